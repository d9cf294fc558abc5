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
// An INI file's text as UTF-8: UTF-16LE after its byte-order mark, else its bytes as they are.
std::string IniFileText(const std::wstring& path);
bool CopyFileTo(const std::wstring& from, const std::wstring& to);
// The file's identity on its volume (a file written anew under the old name gets another one);
// 0 when it cannot be opened.
uint64_t FileIndex(const std::wstring& path);
// Sets the file's last-write time (FILETIME units), as another program's write leaves its own.
bool SetLastWriteTime(const std::wstring& path, uint64_t time);
