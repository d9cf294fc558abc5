// The host executable's folder and existence tests that ask the file system directly
// (they can block on an unreachable network path; dialogs use the path-exists worker).
#pragma once
#include <windows.h>
#include <stddef.h>

void GetAppFilePath(const wchar_t* name, wchar_t* out, size_t cch);
void GetPathFolder(wchar_t* path, size_t cch);
bool FileExists(const wchar_t* path);
bool DirectoryExists(const wchar_t* path);
int GetPathKind(const wchar_t* path);  // 0 missing, 1 file, 2 directory
