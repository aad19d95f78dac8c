; The Windows installer of Tachlyn, built by scripts/package-windows.sh with makensis from the
; staged download: makensis -DVERSION=... -DSTAGE=... -DICON=... -DSIZE_KB=... -DOUTFILE=...
; It installs for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tachlyn, with an entry in the user's Start menu and an uninstaller that
; Windows' list of programs knows. The simulator stand-in goes into demo\, never beside
; tachlyn.exe. Uninstalling removes what was installed and nothing else: Tachlyn.ini, beside
; tachlyn.exe or in %APPDATA%\Tachlyn, is the user's and stays.
; A 64-bit installer for a 64-bit program; Wine without its 32-bit part runs it too.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tachlyn"

Name "Tachlyn ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tachlyn"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tachlyn ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tachlyn"
VIAddVersionKey /LANG=0 "FileDescription" "Tachlyn ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Tachlyn"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tachlyn.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README-windows.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\tachlyn.exe"
  File "${STAGE}\README-windows.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\DSEG-font-licence.txt"
  File "${STAGE}\Library-licences.txt"
  SetOutPath "$INSTDIR\demo"
  File "${STAGE}\demo\LFS.exe"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tachlyn.lnk" "$INSTDIR\tachlyn.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tachlyn"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tachlyn.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tachlyn"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only the files the installer put there: a folder that still holds the user's Tachlyn.ini (or
; anything else of theirs) stays.
Section "Uninstall"
  Delete "$INSTDIR\tachlyn.exe"
  Delete "$INSTDIR\README-windows.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\DSEG-font-licence.txt"
  Delete "$INSTDIR\Library-licences.txt"
  Delete "$INSTDIR\demo\LFS.exe"
  RMDir "$INSTDIR\demo"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tachlyn.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
