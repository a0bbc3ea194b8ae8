; SPDX-FileCopyrightText: 2026 The Zabrolo developers
;
; SPDX-License-Identifier: MIT

; The installer of Zabrolo for Windows, made by the build (packaging/windows/CMakeLists.txt),
; which writes its settings as defines and what the package ships as lists into
; PACKAGE_NSH: ZABROLO_SHIPPED_FILES (folder, name, PROGRAM or DATA) and
; ZABROLO_SHIPPED_FOLDERS, each inserting the macro it is given once a row.
;
; It speaks French whatever the system's language, as the game does; installs into
; Program Files\Zabrolo with a Start-menu link and an entry among the installed programs;
; an install over an earlier one takes its place; and neither it nor its uninstaller
; changes anything while the game runs, so that no file is ever left without its entry.

!include /CHARSET=UTF8 "${PACKAGE_NSH}"
!include "${SIZE_NSH}"

; A 64-bit installer: it runs where 64-bit programs run, into the 64-bit Program Files.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zabrolo"

Name "Zabrolo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zabrolo"
; Installed already: there again.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Zabrolo ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; French alone: NSIS takes the system's language among those listed here, and the first
; one listed when the system's is not.
!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "Zabrolo"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de Zabrolo"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "${COPYRIGHT}"

; Defines ZABROLO_PATH as a shipped file's path in the install: FOLDER\NAME, or NAME in
; the install's own folder.
!macro ZABROLO_PATH FOLDER NAME
    !if "${FOLDER}" == ""
        !define /redef ZABROLO_PATH "${NAME}"
    !else
        !define /redef ZABROLO_PATH "${FOLDER}\${NAME}"
    !endif
!macroend

; Each file into its folder, the output folder set where it changes from the file before's
; ("|" is no folder's name: the first file sets it).
!define ZABROLO_OUT_FOLDER "|"
!macro ZABROLO_INSTALL_FILE FOLDER NAME KIND
    !if "${FOLDER}" != "${ZABROLO_OUT_FOLDER}"
        !if "${FOLDER}" == ""
            SetOutPath "$INSTDIR"
        !else
            SetOutPath "$INSTDIR\${FOLDER}"
        !endif
        !define /redef ZABROLO_OUT_FOLDER "${FOLDER}"
    !endif
    !insertmacro ZABROLO_PATH "${FOLDER}" "${NAME}"
    File "${STAGE}\${ZABROLO_PATH}"
!macroend

!macro ZABROLO_REMOVE_FILE FOLDER NAME KIND
    !insertmacro ZABROLO_PATH "${FOLDER}" "${NAME}"
    Delete "$INSTDIR\${ZABROLO_PATH}"
!macroend

; Once empty: a file of the user's own keeps its folder.
!macro ZABROLO_REMOVE_FOLDER FOLDER
    RMDir "$INSTDIR\${FOLDER}"
!macroend

; For a program or library: sets $R0 to its path when $R0 is still empty and the file of
; the install in $R1 is held by a running program. Windows opens no running program or
; loaded library for writing.
!macro ZABROLO_CHECK_BUSY FOLDER NAME KIND
    !if ${KIND} == PROGRAM
        !insertmacro ZABROLO_PATH "${FOLDER}" "${NAME}"
        ${If} $R0 == ""
        ${AndIf} ${FileExists} "$R1\${ZABROLO_PATH}"
            ClearErrors
            FileOpen $R2 "$R1\${ZABROLO_PATH}" a
            ${If} ${Errors}
                StrCpy $R0 "${ZABROLO_PATH}"
            ${Else}
                FileClose $R2
            ${EndIf}
        ${EndIf}
    !endif
!macroend

; Returns once no program or library of the install in $R1 runs, asking the user to close
; the game for as long as one does. When the user gives up, or at once when silent, it
; aborts with status 2, before anything is changed.
!macro ZABROLO_WAIT_UNTIL_CLOSED UN
    Function ${UN}WaitUntilClosed
        ${Do}
            StrCpy $R0 ""
            !insertmacro ZABROLO_SHIPPED_FILES ZABROLO_CHECK_BUSY
            ${If} $R0 == ""
                Return
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "Zabrolo est ouvert : fermez le jeu, puis réessayez.$\r$\n$\r$\n($R1\$R0 est en cours d'utilisation.)" \
                /SD IDCANCEL IDRETRY retry
            SetErrorLevel 2
            Abort "Zabrolo est ouvert : rien n'a été changé."
          retry:
        ${Loop}
    FunctionEnd
!macroend
!insertmacro ZABROLO_WAIT_UNTIL_CLOSED ""
!insertmacro ZABROLO_WAIT_UNTIL_CLOSED "un."

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section
    ; An earlier install, where its entry says: here, or elsewhere when this install was
    ; given another folder.
    ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R1 "$INSTDIR"
    Call WaitUntilClosed
    ${If} $R3 != ""
    ${AndIf} $R3 != $INSTDIR
        StrCpy $R1 $R3
        Call WaitUntilClosed
    ${EndIf}
    ; Its own uninstaller removes what it put there, and is waited for where it is (_?=),
    ; so that no file of it stays behind beside this one's, nor in a folder left for this.
    ${If} $R3 != ""
    ${AndIf} ${FileExists} "$R3\Uninstall.exe"
        DetailPrint "Désinstallation de la version installée dans $R3"
        ClearErrors
        ExecWait '"$R3\Uninstall.exe" /S _?=$R3' $R4
        ${If} ${Errors}
        ${OrIf} $R4 != "0"
            SetErrorLevel 2
            Abort "La version installée dans $R3 n'a pas pu être désinstallée."
        ${EndIf}
        Delete "$R3\Uninstall.exe"
        RMDir "$R3"
    ${EndIf}

    !insertmacro ZABROLO_SHIPPED_FILES ZABROLO_INSTALL_FILE
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ; The link starts the game in its own folder (the output folder's), with its icon.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Zabrolo.lnk" "$INSTDIR\zabrolo.exe" "" "$INSTDIR\zabrolo.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zabrolo"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zabrolo.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    ; In KiB, of the files the package ships.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    !ifdef ABOUT_URL
        WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${ABOUT_URL}"
    !endif
SectionEnd

Section "Uninstall"
    StrCpy $R1 "$INSTDIR"
    Call un.WaitUntilClosed
    !insertmacro ZABROLO_SHIPPED_FILES ZABROLO_REMOVE_FILE
    !insertmacro ZABROLO_SHIPPED_FOLDERS ZABROLO_REMOVE_FOLDER
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Zabrolo.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
