; The Windows installer of Tachlyn, built by scripts/package-windows.sh with makensis from the
; staged download: makensis -DVERSION=... -DSTAGE=... -DICON=... -DSIZE_KB=... -DOUTFILE=...
; It installs for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tachlyn, with an entry in the user's Start menu and an uninstaller that
; Windows' list of programs knows. The simulator stand-in goes into demo\, never beside
; tachlyn.exe. Uninstalling removes what was installed and nothing else: Tachlyn.ini, beside
; tachlyn.exe or in %APPDATA%\Tachlyn, is the user's and stays.
; Windows neither replaces nor deletes a running program: both first ask a running Tachlyn to quit
; (as "Quit" from its menu) and wait for it, and ask the user to quit it when it does not.
; A 64-bit installer for a 64-bit program; Wine without its 32-bit part runs it too.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tachlyn"
; The strip's window: its class, which other programs' main windows share, and the window property
; that only Tachlyn's strip has.
!define STRIP_CLASS "TForm1"
!define STRIP_MARK "Tachlyn.Strip"
; How long a quit may take, in tenths of a second: it pauses 4 s for the simulator.
!define QUIT_WAIT 150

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

LangString TachlynRunning ${LANG_ENGLISH} "Tachlyn is still running, and Windows does not replace or remove a running program. Quit Tachlyn from the menu of its strip (right-click it), then choose Retry."
LangString TachlynRunning ${LANG_GERMAN} "Tachlyn läuft noch, und Windows ersetzt oder entfernt kein laufendes Programm. Beende Tachlyn über das Menü seines Streifens (Rechtsklick) und wähle dann Wiederholen."

; Asks every running strip of Tachlyn to quit, then waits until none is left and
; $INSTDIR\tachlyn.exe may be written (a running program may not); when that takes too long, asks
; the user to quit Tachlyn and retry, or ends the setup.
!macro CLOSE_RUNNING_TACHLYN PREFIX
; $0: the next strip of a running Tachlyn after the window $0 (0: from the first), or 0.
Function ${PREFIX}NextStrip
  ${Do}
    FindWindow $0 "${STRIP_CLASS}" "" 0 $0
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetPropW(p r0, w "${STRIP_MARK}") p .r1'
    ${If} $1 P<> 0
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd

; $1: 1 while a strip of Tachlyn is left or $INSTDIR\tachlyn.exe may not be written, else 0.
Function ${PREFIX}TachlynRuns
  StrCpy $0 0
  Call ${PREFIX}NextStrip
  StrCpy $1 1
  ${If} $0 = 0
    StrCpy $1 0
    ${If} ${FileExists} "$INSTDIR\tachlyn.exe"
      ClearErrors
      FileOpen $0 "$INSTDIR\tachlyn.exe" a
      ${If} ${Errors}
        StrCpy $1 1
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function ${PREFIX}CloseRunningTachlyn
  Push $0
  Push $1
  Push $2
  ${Do}
    StrCpy $0 0
    ${Do}
      Call ${PREFIX}NextStrip
      ${If} $0 = 0
        ${Break}
      ${EndIf}
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    ${Loop}
    StrCpy $2 0
    ${Do}
      Call ${PREFIX}TachlynRuns
      ${If} $1 = 0
      ${OrIf} $2 >= ${QUIT_WAIT}
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $2 $2 + 1
    ${Loop}
    ${If} $1 = 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(TachlynRunning)" /SD IDCANCEL IDRETRY retry
    Abort
    retry:
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_TACHLYN ""
!insertmacro CLOSE_RUNNING_TACHLYN "un."

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section
  Call CloseRunningTachlyn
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
  Call un.CloseRunningTachlyn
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
