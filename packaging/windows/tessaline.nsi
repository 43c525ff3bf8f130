; SPDX-License-Identifier: MIT
; The Windows installer of Tessaline, for makensis (NSIS 3). CPack's script (NSIS.template.in)
; defines these and then includes this one:
;   VERSION            the program's version (1.0.1), VERSION_QUAD the same in four numbers
;   OUTFILE            the installer to write
;   ICON               the die icon (.ico)
;   FILES_NSH          the tree's folders and files to install
;   FILE_LIST          uninstall.lst: the installed files, then their folders from the deepest up
;   SHIPPED_NSH        the function IsShipped: whether such a path is one of this release's
;   INSTALLED_KB       the tree's size, shown in Add/Remove Programs
;   MAX_FOLDER_LENGTH  the longest install folder in which every file of the tree can be opened
;   LICENSE_TXT        the licence shown on the licence page
; It installs for the current user only, needs no administrator rights, and writes nothing but
; the tree, its list of files, its uninstaller, one Start-menu shortcut and the Add/Remove
; Programs entry; the uninstaller removes exactly these, by the list that the installation keeps.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define PRODUCT "Tessaline"
!define PUBLISHER "The Tessaline developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The named mutex that a running game holds (ui/app/start_up_win.cpp).
!define RUNNING_MUTEX "Local\org.tessaline.Tessaline.running"
; The list of the installed files, kept in the install folder.
!define LIST "uninstall.lst"

; The version shows in the title and on every page; our name where NSIS's would be.
Name "${PRODUCT} ${VERSION}"
BrandingText "${PUBLISHER}"
OutFile "${OUTFILE}"
; Per user, where Windows puts programs installed without elevation; an earlier install's folder
; is offered again.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2023 ${PUBLISHER}, MIT License"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The game reads its data from its working directory: the finish page starts it in its folder.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame

!insertmacro MUI_PAGE_LICENSE "${LICENSE_TXT}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${SHIPPED_NSH}"

; CloseRunningGame: while a game runs (it holds the mutex), asks the player to close it; Cancel,
; and a silent run, end the installer or uninstaller without a change (Abort). The program's
; files cannot be written or removed while it runs.
!macro CLOSE_RUNNING_GAME PREFIX
  Function ${PREFIX}CloseRunningGame
    ${Do}
      ; SYNCHRONIZE (0x00100000) is the least right that opens a mutex.
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
      ${If} $0 == 0
        ${Break}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r0)'
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running. Close it, then choose Retry." \
        /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Abort
      retry:
    ${Loop}
  FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_GAME ""
!insertmacro CLOSE_RUNNING_GAME "un."

; ReadListLine: the next line of the list open as $R8 into $R9, without its line end; sets the
; error flag at the end of the list. A line that names no path inside the install folder (a
; drive, .., a path from the root) is skipped, so that no list removes anything outside it.
!macro READ_LIST_LINE PREFIX
  Function ${PREFIX}ReadListLine
    ${Do}
      ClearErrors
      FileRead $R8 $R9
      ${If} ${Errors}
        ; Testing the flag cleared it: set again for the caller.
        SetErrors
        Return
      ${EndIf}
      ${Do}
        StrCpy $0 $R9 1 -1
        ${If} $0 != "$\r"
        ${AndIf} $0 != "$\n"
          ${Break}
        ${EndIf}
        StrCpy $R9 $R9 -1
      ${Loop}
      StrCpy $0 $R9 1
      ${If} $R9 == ""
      ${OrIf} $0 == "\"
      ${OrIf} $0 == "/"
        ${Continue}
      ${EndIf}
      ; No ':' and no '..' anywhere in the path.
      StrLen $1 $R9
      StrCpy $2 0
      ${DoWhile} $2 < $1
        StrCpy $0 $R9 1 $2
        ${If} $0 == ":"
          ${Break}
        ${EndIf}
        StrCpy $0 $R9 2 $2
        ${If} $0 == ".."
          ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
      ${Loop}
      ${If} $2 == $1
        Return
      ${EndIf}
    ${Loop}
  FunctionEnd
!macroend
!insertmacro READ_LIST_LINE ""
!insertmacro READ_LIST_LINE "un."

; RemoveListed: removes what the list $R7 names inside the install folder: each file, and each
; folder once it is empty (a folder that holds files of the player's own stays). The files that
; stay although they were to go, one per line, end up in $R6 (empty when all went).
!macro REMOVE_LISTED PREFIX
  Function ${PREFIX}RemoveListed
    StrCpy $R6 ""
    ClearErrors
    FileOpen $R8 $R7 r
    ${If} ${Errors}
      Return
    ${EndIf}
    ${Do}
      Call ${PREFIX}ReadListLine
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      !ifdef KEEP_SHIPPED
        ; On an upgrade only what this release no longer has goes; the rest is written anew.
        StrCpy $3 $R9
        Call IsShipped
        ${If} $R9 == 1
          ${Continue}
        ${EndIf}
        StrCpy $R9 $3
      !endif
      StrCpy $0 $R9 1 -1
      ${If} $0 == "\"
        RMDir "$INSTDIR\$R9"
      ${Else}
        Delete "$INSTDIR\$R9"
        ${If} ${FileExists} "$INSTDIR\$R9"
          StrCpy $R6 "$R6$INSTDIR\$R9$\r$\n"
        ${EndIf}
      ${EndIf}
    ${Loop}
    FileClose $R8
  FunctionEnd
!macroend
!define KEEP_SHIPPED
!insertmacro REMOVE_LISTED ""
!undef KEEP_SHIPPED
!insertmacro REMOVE_LISTED "un."

; CheckFolder: refuses an install folder so long that Windows could not open the game's files in
; it, nor start the game there (its working folder): on the directory page the player chooses
; another; a silent install (/D=) ends without a change.
!define FOLDER_TOO_LONG "The folder is too long for ${PRODUCT}: Windows cannot start the game in a folder whose path has more than ${MAX_FOLDER_LENGTH} characters, and this one has $0.$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nChoose a shorter folder."
Function CheckFolder
  StrLen $0 $INSTDIR
  ${If} $0 > ${MAX_FOLDER_LENGTH}
    MessageBox MB_OK|MB_ICONEXCLAMATION "${FOLDER_TOO_LONG}" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
FunctionEnd

Function StartGame
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\tessaline.exe"'
FunctionEnd

Function .onInit
  SetShellVarContext current
  Call CloseRunningGame
FunctionEnd

Function un.onInit
  SetShellVarContext current
  Call un.CloseRunningGame
FunctionEnd

Section "Install"
  Call CheckFolder
  Call CloseRunningGame
  !include "${FILES_NSH}"
  ; An earlier release's files that this one no longer has, by the list of that installation.
  StrCpy $R7 "$INSTDIR\${LIST}"
  Call RemoveListed
  ${If} $R6 != ""
    DetailPrint "Not removed: $R6"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "/oname=${LIST}" "${FILE_LIST}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's working folder is the one of its last SetOutPath: the folder that holds
  ; Scores.txt, help.txt and dices\, beside the program.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tessaline.exe" "" \
    "$INSTDIR\tessaline.exe" 0 SW_SHOWNORMAL "" "A dice game for one player"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tessaline.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

!define NOT_REMOVED "These files of ${PRODUCT} could not be removed, as a program is using them:$\r$\n$\r$\n$R6$\r$\nClose that program and uninstall ${PRODUCT} again."
Section "Uninstall"
  Call un.CloseRunningGame
  ; File by file and folder by folder, by the installation's list, never the folder as a whole: a
  ; player may have chosen a folder that holds files of their own, and those stay. Without the
  ; list (removed by hand) the uninstaller's own copy of it serves.
  StrCpy $R7 "$INSTDIR\${LIST}"
  ${IfNot} ${FileExists} $R7
    InitPluginsDir
    File "/oname=$PLUGINSDIR\${LIST}" "${FILE_LIST}"
    StrCpy $R7 "$PLUGINSDIR\${LIST}"
  ${EndIf}
  Call un.RemoveListed
  ; A file that would not go (a program uses it): the player is told, and the uninstaller, its
  ; list, the shortcut and the Add/Remove Programs entry stay for another try.
  ${If} $R6 != ""
    DetailPrint "Not removed: $R6"
    MessageBox MB_OK|MB_ICONSTOP "${NOT_REMOVED}" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$INSTDIR\${LIST}"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
