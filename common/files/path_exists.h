// Existence tests that cannot hang a dialog on an unreachable network path: each asks a
// short-lived worker thread and waits at most the "FileTimeout" setting; a test that times
// out counts the path as absent.
#pragma once
#include <windows.h>

bool FileExistsTimeout(const wchar_t* path);
bool DirectoryExistsTimeout(const wchar_t* path);
// The attributes, or INVALID_FILE_ATTRIBUTES when missing, on time-out or when no worker starts.
DWORD GetFileAttributesTimeout(const wchar_t* path, DWORD ms);
// The wait of FileExistsTimeout and DirectoryExistsTimeout, in milliseconds.
DWORD PathTestTimeoutMs();
