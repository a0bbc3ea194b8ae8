// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

/* An earlier install's Uninstall.exe that fails: it removes nothing, writes the command line
 * it was given into MARK in the temporary folder, and exits with status FAILURE. An installer
 * that waits for it sees the failure; one that does not goes on.
 */

#include <string.h>
#include <wchar.h>
#include <windows.h>

#define MARK L"zabrolo-failing-uninstaller.txt"
enum { FAILURE = 1 };

int main(void) {
    wchar_t path[MAX_PATH + sizeof(MARK) / sizeof(wchar_t)];
    DWORD folder = GetTempPathW(MAX_PATH, path);
    if (folder == 0 || folder > MAX_PATH) {
        return FAILURE;
    }
    wcscpy(path + folder, MARK);
    HANDLE mark =
        CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (mark != INVALID_HANDLE_VALUE) {
        const wchar_t* line = GetCommandLineW();
        DWORD written;
        WriteFile(mark, line, (DWORD)(wcslen(line) * sizeof(wchar_t)), &written, NULL);
        CloseHandle(mark);
    }
    return FAILURE;
}
