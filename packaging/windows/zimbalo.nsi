; The Windows installer of Zimbalo, for NSIS 3 (makensis). The build passes:
;   VERSION    the program's version, 1.0.0
;   PROGRAM    the built zimbalo.exe
;   ICON       assets/icon/zimbalo.ico
;   HOME_PAGE  the home page, for the entry in the system's list of programs
;   OUTFILE    where the installer goes
; It installs zimbalo.exe and an uninstaller into Program Files\Zimbalo, a
; Start-menu entry for all users, and the entry in "Apps" (Add or remove
; programs). /S installs and uninstalls without asking anything.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

Name "Zimbalo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zimbalo"
InstallDirRegKey HKLM "Software\Zimbalo" "InstallDir"
RequestExecutionLevel admin
BrandingText "Zimbalo ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Zimbalo"
VIAddVersionKey /LANG=1033 "FileDescription" "Zimbalo installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "2026 The Zimbalo developers (MIT licence)"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zimbalo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zimbalo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Zimbalo"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Zimbalo"
  SetOutPath "$INSTDIR"
  File "/oname=zimbalo.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Zimbalo.lnk" "$INSTDIR\zimbalo.exe" "" "$INSTDIR\zimbalo.exe" 0

  WriteRegStr HKLM "Software\Zimbalo" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zimbalo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zimbalo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Zimbalo.lnk"
  Delete "$INSTDIR\zimbalo.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Zimbalo"
SectionEnd
