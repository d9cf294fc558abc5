/*
 * Builds paths in the executable's folder, cuts a path back to its folder and asks the file system
 * what a path names. Nothing is kept between calls, and each test runs on the calling thread.
 */
#include "common/files/file_tests.h"
#include <pathcch.h>
#include <shlwapi.h>
#include <wchar.h>

void GetAppFilePath(const wchar_t* name, wchar_t* out, size_t cch) {
    if (!out || cch == 0) return;
    wchar_t exe[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // A return of MAX_PATH means the module path was cut, so it is dropped and out receives name
    // alone.
    if (n == 0 || n >= MAX_PATH) exe[0] = 0;
    wchar_t* slash = wcsrchr(exe, L'\\');
    if (slash) slash[1] = 0; else exe[0] = 0;
    if (!name) name = L"";
    if (wcslen(exe) + wcslen(name) + 1 > cch) { out[0] = 0; return; }
    wcscpy(out, exe);
    wcscat(out, name);
}

void GetPathFolder(wchar_t* path, size_t cch) {
    if (!path || cch == 0) return;
    if (FAILED(PathCchRemoveFileSpec(path, cch))) return;
    size_t len = wcsnlen(path, cch);
    // A folder that still ends in a colon loses the colon and is cut back once more.
    if (len && path[len - 1] == L':') {
        path[len - 1] = 0;
        PathCchRemoveFileSpec(path, cch);
    }
}

bool FileExists(const wchar_t* path) {
    return path && PathFileExistsW(path) && !PathIsDirectoryW(path);
}

bool DirectoryExists(const wchar_t* path) {
    if (!path) return false;
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int GetPathKind(const wchar_t* path) {
    if (!path) return 0;
    DWORD a = GetFileAttributesW(path);
    if (a == INVALID_FILE_ATTRIBUTES) return 0;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
}
