# The Windows resources of a program: the icon (16, 32 and 48 px), the version
# information and a manifest (common controls 6, per-monitor DPI awareness).
#   pelnix_windows_resources(TARGET DESCRIPTION)
function(pelnix_windows_resources target description)
  set(PELNIX_EXE_NAME ${target})
  set(PELNIX_FILE_DESCRIPTION "${description}")
  set(PELNIX_ICON ${PROJECT_SOURCE_DIR}/resources/pelnix.ico)
  set(PELNIX_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(PELNIX_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(PELNIX_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/resources/pelnix.manifest ${PELNIX_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/pelnix.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
