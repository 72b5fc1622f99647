; The lesson's Windows installer: per machine, under Program Files, with the Start-menu entries,
; an Add/Remove Programs entry and an uninstaller that leaves the students' lesson folders.
;   lesson-player-setup-<version>.exe [/S] [/CLASSFOLDER=<folder>]
; /CLASSFOLDER= sets the class folder for every user of the machine (a folder on the school's
; share, in which each student gets a folder of their own).
; Made by packaging/windows/installer/make, which defines VERSION, FILES (the files to install, as
; they lie under Program Files), LISTS (the folder of install.nsh and uninstall.nsh, which list
; them) and OUTFILE.
; A 64-bit installer (Unicode): the lesson is a 64-bit program, and a 64-bit Windows without its
; 32-bit part (a Wine without wine32) runs it too.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "nsDialogs.nsh"

!define APP "lesson-player"
!define LESSON_ENTRY "Електронен урок - обобщение линейни програми"
!define SETTINGS_ENTRY "Настройка на урока „Обобщение линейни програми“"
; "Класът: …" on Linux; a Windows file name takes no colon.
!define CLASS_ENTRY "Класът - обобщение линейни програми"
!define PUBLISHER "Lesson player authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
; $APPDATA is ProgramData for the machine's settings: the shell folders are the machine's (all users).
!define MACHINE_SETTINGS "$APPDATA\${APP}\${APP}.conf"

Name "${LESSON_ENTRY}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
BrandingText "${LESSON_ENTRY} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1026 "ProductName" "${LESSON_ENTRY}"
VIAddVersionKey /LANG=1026 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1026 "FileDescription" "Инсталиране на ${LESSON_ENTRY}"
VIAddVersionKey /LANG=1026 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1026 "LegalCopyright" "2026 ${PUBLISHER}, GPL-3.0-or-later"

!define MUI_ICON "${FILES}/${APP}.ico"
!define MUI_UNICON "${FILES}/${APP}.ico"
!insertmacro MUI_PAGE_LICENSE "${FILES}/COPYING"
!insertmacro MUI_PAGE_DIRECTORY
Page custom ClassFolderPage ClassFolderPageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Bulgarian"

Var classFolder
Var classFolderField

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ${GetParameters} $0
  ; "/CLASSFOLDER=a b" (the whole option quoted) read as /CLASSFOLDER="a b"
  ${WordReplace} $0 '"/CLASSFOLDER=' '/CLASSFOLDER="' "+" $0
  ClearErrors
  ${GetOptions} $0 "/CLASSFOLDER=" $classFolder
  ${If} ${Errors}
    StrCpy $classFolder ""
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; The same setting as /CLASSFOLDER=, optional: empty leaves the machine without a class.
Function ClassFolderPage
  !insertmacro MUI_HEADER_TEXT "Папка на класа" "По избор: папка в училищната мрежа, в която всеки ученик получава своя папка."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 36u "Ако класът работи в обща папка, изберете я (например \\сървър\информатика\7а). Оставете полето празно, за да работи всеки ученик в своята папка Documents. Подгответе правата на папката с „Класът“ → „Папка“ → „Подготви папката на класа“."
  Pop $0
  ${NSD_CreateText} 0 42u 78% 13u "$classFolder"
  Pop $classFolderField
  ${NSD_CreateBrowseButton} 80% 41u 20% 15u "Избор…"
  Pop $0
  ${NSD_OnClick} $0 ChooseClassFolder
  nsDialogs::Show
FunctionEnd

Function ChooseClassFolder
  ${NSD_GetText} $classFolderField $1
  nsDialogs::SelectFolderDialog "Папка на класа" "$1"
  Pop $1
  ${If} $1 != "error"
    ${NSD_SetText} $classFolderField $1
  ${EndIf}
FunctionEnd

Function ClassFolderPageLeave
  ${NSD_GetText} $classFolderField $classFolder
FunctionEnd

; QSettings reads the file as UTF-8, a backslash as an escape and a comma as a list: the folder is
; written in UTF-8, with forward slashes, in quotes.
Function WriteClassFolder
  ${WordReplace} $classFolder "\" "/" "+" $R0
  StrCpy $R0 '[class]$\r$\nfolder="$R0"$\r$\n'
  CreateDirectory "$APPDATA\${APP}"
  System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R0, i -1, p 0, i 0, p 0, p 0) i .R1'
  System::Alloc $R1
  Pop $R2
  System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R0, i -1, p R2, i R1, p 0, p 0) i .R1'
  IntOp $R1 $R1 - 1
  ClearErrors
  FileOpen $R3 "${MACHINE_SETTINGS}" w
  ${If} ${Errors}
    System::Free $R2
    MessageBox MB_ICONSTOP "Папката на класа не може да бъде записана в ${MACHINE_SETTINGS}." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  System::Call 'kernel32::WriteFile(p R3, p R2, i R1, *i .R4, p 0) i .R5'
  FileClose $R3
  System::Free $R2
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  !include "${LISTS}/install.nsh"
  ; The template is copied into each student's folder; the copy is adapted, never the template.
  SetFileAttributes "$INSTDIR\LINPROG.LCF" READONLY
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The lesson starts through the launcher, which prepares the student's lesson folder.
  SetOutPath "$DOCUMENTS"
  CreateShortCut "$SMPROGRAMS\${LESSON_ENTRY}.lnk" "$INSTDIR\lesson-player-start.exe" "" "$INSTDIR\${APP}.ico"
  CreateShortCut "$SMPROGRAMS\${SETTINGS_ENTRY}.lnk" "$INSTDIR\lesson-settings.exe" "" "$INSTDIR\${APP}.ico"
  CreateShortCut "$SMPROGRAMS\${CLASS_ENTRY}.lnk" "$INSTDIR\lesson-class.exe" "" "$INSTDIR\${APP}.ico"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${LESSON_ENTRY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP}.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  ${If} $classFolder != ""
    Call WriteClassFolder
    ; so that the uninstaller removes the setting only when the installer wrote it
    WriteRegStr HKLM "${UNINSTALL_KEY}" "ClassFolderSettings" "${MACHINE_SETTINGS}"
  ${EndIf}
SectionEnd

; Only what the installer put: the students' lesson folders (in their Documents) and the class
; folder with its students' work stay.
Section "Uninstall"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "ClassFolderSettings"
  ${If} $0 != ""
    Delete "$0"
    RMDir "$APPDATA\${APP}"
  ${EndIf}
  Delete "$SMPROGRAMS\${LESSON_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${SETTINGS_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${CLASS_ENTRY}.lnk"
  SetFileAttributes "$INSTDIR\LINPROG.LCF" NORMAL
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
