; The Windows installer of Zimbalo, for NSIS 3.08 (makensis). The build passes:
;   VERSION    the program's version, 1.0.0
;   PUBLISHER  who ships it, for the version resources and the list of programs
;   HOME_PAGE  the home page, for the entry in the system's list of programs
;   FILES      the folder of the files it installs: zimbalo.exe, LICENSE.txt, and
;              zimbalo-close-running.exe, which it runs but does not install
;   ICON       the program icon in every size (assets/icon/)
;   MSI_UPGRADE_CODE  the UpgradeCode of the Windows Installer package
;   OUTFILE    where the installer goes
;   SIGN       (optional) a command that signs the file it is given in place:
;              the uninstaller inside the installer and the installer itself
; It installs zimbalo.exe, the licence and an uninstaller into Program
; Files\Zimbalo, a Start-menu entry for all users, and the entry in "Apps" (Add
; or remove programs). Before it replaces files, and before the uninstaller
; removes them, a running Zimbalo is closed. It refuses to install where the
; Windows Installer package has installed Zimbalo (exit code 2). /S installs
; and uninstalls without asking anything.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

Name "Zimbalo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zimbalo"
InstallDirRegKey HKLM "Software\Zimbalo" "InstallDir"
RequestExecutionLevel admin
BrandingText "Zimbalo ${VERSION}"

; The uninstaller is written from this installer, so it carries the same version resources.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Zimbalo ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The Zimbalo developers, MIT licence"
VIAddVersionKey /LANG=1033 "OriginalFilename" "zimbalo-${VERSION}-setup.exe"
VIAddVersionKey /LANG=1033 "ProductName" "Zimbalo"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!ifdef SIGN
  ; Run by makensis on the finished uninstaller (before it is packed into the
  ; installer, so the installed one is signed) and on the finished installer.
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zimbalo"
!define CLOSE_RUNNING "$PLUGINSDIR\zimbalo-close-running.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${FILES}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Zimbalo"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ; Zimbalo installed from the .msi: its files and entry belong to Windows
  ; Installer, which this installer must not overwrite. Nothing is changed yet.
  System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
  ${If} $0 == 0
    MessageBox MB_OK|MB_ICONSTOP "Zimbalo is already installed from its Windows Installer package \
      (zimbalo-...msi). Uninstall that first, in Settings, Apps (or with msiexec /x), then run this \
      installer again." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; The installer runs elevated, and a program it started would be too: the shell,
; which runs as the user, starts it instead.
Function StartAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\zimbalo.exe"'
FunctionEnd

; Closes a running Zimbalo (zimbalo-close-running.exe: WM_CLOSE, 5 seconds).
; One that stays is ended when installing silently; otherwise the user is asked
; to close it, and may cancel, which changes nothing.
!macro CLOSE_RUNNING_FUNCTION prefix
Function ${prefix}CloseRunning
  InitPluginsDir
  File "/oname=${CLOSE_RUNNING}" "${FILES}/zimbalo-close-running.exe"
  ${If} ${Silent}
    ExecWait '"${CLOSE_RUNNING}" --end' $0
    ${IfThen} $0 != 0 ${|} Abort "Zimbalo is still running and could not be ended." ${|}
    Return
  ${EndIf}
  ${Do}
    ExecWait '"${CLOSE_RUNNING}"' $0
    ${IfThen} $0 == 0 ${|} Return ${|}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Zimbalo is still running. Close it, then choose Retry." \
      IDRETRY retry
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_FUNCTION ""
!insertmacro CLOSE_RUNNING_FUNCTION "un."

Section "Zimbalo"
  Call CloseRunning
  SetOutPath "$INSTDIR"
  File "${FILES}/zimbalo.exe"
  File "${FILES}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Zimbalo.lnk" "$INSTDIR\zimbalo.exe" "" "$INSTDIR\zimbalo.exe" 0

  WriteRegStr HKLM "Software\Zimbalo" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zimbalo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zimbalo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "${HOME_PAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; What the folder takes, in KiB, as the list of programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.CloseRunning
  Delete "$SMPROGRAMS\Zimbalo.lnk"
  Delete "$INSTDIR\zimbalo.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Zimbalo"
SectionEnd
