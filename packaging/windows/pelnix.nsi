; The Pelnix installer: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Pelnix, with a Start-menu shortcut and an
; uninstaller registered in the current user's Uninstall key, and the list
; files (*.pelnix) opened by pelnix.exe for the current user. /S installs and
; uninstalls silently. Made by build.sh, which defines:
;   INSTALLS  an include file that installs the files, one by one in a fixed order
;   FILES     an include file that deletes exactly those files (for the uninstaller)
;   VERSION   the program's version
;   SIZE_KB   the installed size
;   OUTFILE   the installer to write
;   ICON      the program icon
;   COPYRIGHT the notice line
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define PRODUCT "Korvane Pelnix"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane Pelnix"
!define LIST_EXTENSION "Software\Classes\.pelnix"
!define LIST_CLASS "Korvane.Pelnix.Lists"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pelnix"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "CompanyName" "Korvane"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !include "${INSTALLS}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\pelnix.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Korvane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelnix.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKCU "${LIST_EXTENSION}" "" "${LIST_CLASS}"
  WriteRegStr HKCU "Software\Classes\${LIST_CLASS}" "" "Pelnix 列表文件"
  WriteRegStr HKCU "Software\Classes\${LIST_CLASS}\DefaultIcon" "" "$INSTDIR\pelnix.exe,0"
  WriteRegStr HKCU "Software\Classes\${LIST_CLASS}\shell\open\command" "" '"$INSTDIR\pelnix.exe" "%1"'
  ; The shell shows the new icon and opens with the new command at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

; Removes what was installed, file by file, and the Uninstall entry; the
; user's setting under Software\Korvane\Pelnix stays.
Section "Uninstall"
  SetShellVarContext current
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Classes\${LIST_CLASS}"
  ; The extension goes only while it is still ours.
  ReadRegStr $0 HKCU "${LIST_EXTENSION}" ""
  StrCmp $0 "${LIST_CLASS}" 0 +2
    DeleteRegKey HKCU "${LIST_EXTENSION}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
