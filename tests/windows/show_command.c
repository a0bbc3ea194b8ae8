// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

/* Starts a program with a show command in its start-up information, as Explorer starts a
 * shortcut's target with the shortcut's "Run" setting, waits for it and exits with its
 * status. The command is a number (SW_...), or "none" for start-up information that gives
 * no show command.
 *
 *     show_command.exe COMMAND PROGRAM
 */

#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

// Its own failures, apart from any status of the program's own: sysexits' usage and
// system faults, and the shell's program not started.
enum { USAGE = 64, SYSTEM = 70, NOT_STARTED = 127 };

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return USAGE;
    }
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    if (wcscmp(argv[1], L"none") != 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = (WORD)wcstoul(argv[1], NULL, 10);
    }
    // The program's path quoted as its command line: it may hold spaces.
    size_t length = wcslen(argv[2]);
    wchar_t* command = calloc(length + 3, sizeof(wchar_t));
    if (command == NULL) {
        return SYSTEM;
    }
    command[0] = L'"';
    wmemcpy(command + 1, argv[2], length);
    command[length + 1] = L'"';
    PROCESS_INFORMATION process;
    if (!CreateProcessW(argv[2], command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        return NOT_STARTED;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = SYSTEM;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
