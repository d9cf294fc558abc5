// The settings state every test starts from: no product key, no INI files or marker beside
// the test executable, no data folder.
#pragma once
#include <windows.h>
#include <string>

void ResetSettingsState();
// Runs after every reset (unit tests re-decide the storage mode here).
void SetAfterResetHook(void (*hook)());

// The test executable's folder, with a trailing backslash.
std::wstring AppDir();
std::wstring AppFile(const wchar_t* name);
// A new empty folder below the temporary folder.
std::wstring MakeTempDir(const wchar_t* prefix);
bool RemoveTree(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const void* data, size_t size);
bool WriteFileText(const std::wstring& path, const std::string& utf8);
std::string ReadFileBytes(const std::wstring& path);
bool CopyFileTo(const std::wstring& from, const std::wstring& to);
