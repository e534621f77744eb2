# The transcendental tables are generated: the file in the engine must be
# exactly what the generator writes, or the two have drifted apart.
#   cmake -DGENERATOR=... -DTABLES=... -DOUTPUT=... -P TranscendentalTablesCurrent.cmake
# Prints "SKIP:" (which the test takes as skipped) when python3 is missing.
find_program(PYTHON3 python3)
if(NOT PYTHON3)
  message("SKIP: python3 is not installed, so ${GENERATOR} cannot run")
  return()
endif()
execute_process(COMMAND ${PYTHON3} ${GENERATOR} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${TABLES} RESULT_VARIABLE different)
if(different)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${TABLES} ${OUTPUT})
  endif()
  message(FATAL_ERROR "${TABLES} is not what ${GENERATOR} writes (its output: ${OUTPUT}); "
                      "regenerate the file with the script, or mend the script")
endif()
