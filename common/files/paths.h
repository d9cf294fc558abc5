// Path resolution, the long-path prefix, portable and display forms, and small text helpers
// for names and titles.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <string>

// GetFullPathNameW; when it fails or does not fit, the path is copied unchanged. Always 1.
int GetFullPath(wchar_t* out, size_t cch, const wchar_t* path);
// "/" to "\", environment variables expanded, long-path prefix, then made absolute (against
// base when given). False when joining with base failed (out then holds the expanded text).
bool ResolvePath(wchar_t* out, size_t cch, const wchar_t* path, const wchar_t* base);
// ResolvePath, then the long form of an existing path.
void ResolveLongPath(wchar_t* out, size_t cch, const wchar_t* path, const wchar_t* base);

// "\\?\" before a path of 260 characters or more ("\\?\UNC\server\..." for "\\server\...").
// E_FAIL when the result would not fit the 32768-character buffer (nothing changes).
HRESULT AddLongPathPrefix(wchar_t* path /*[32768]*/);
constexpr DWORD kResultPathTooLong = 0xA0000037;
// The reverse of AddLongPathPrefix: 0, or kResultPathTooLong when a UNC path stays 260
// characters or longer (it is stripped all the same).
DWORD StripLongPathPrefix(wchar_t* out /*[32768]*/, const wchar_t* path);

// A relative path that is no URL becomes a full path in the host executable's folder.
void MakeAbsoluteFromAppDir(wchar_t* path, size_t cch);
// path relative to folder (".\\x", "..\\x"); false when it cannot be made so. The folder's
// final backslash is dropped first: with it, Wine counts the folder one level deeper.
bool RelativePathFrom(wchar_t* out /*[260]*/, const wchar_t* folder, const wchar_t* path, bool pathIsFolder);
// INI mode: path relative to the host executable's folder when it can be made so.
void MakePortablePath(wchar_t* path, size_t cch, bool isFolder);
// path relative to base (when relative is set and that works), with "/" separators.
void MakeDisplayRelativePath(wchar_t* out /*[260]*/, const wchar_t* path, const wchar_t* base, bool relative);

// Replaces every occurrence left to right; the count of replacements.
int ReplaceAll(std::wstring& text, const wchar_t* find, const wchar_t* replacement);
void ReplaceChar(wchar_t* text, wchar_t from, wchar_t to);
// Cuts a menu or button caption at its first "(&" (the "(&X)" access key of Asian captions).
void TrimAccessKeySuffix(wchar_t* text);
// PathCleanupSpec on a file name (no folder) of at most 259 characters; true when it changed.
bool CleanupFileName(wchar_t* name /*[260]*/);
// Drops a trailing " *" (or "*") mark, then the extension of the last path element.
void StripTitleMarkAndExtension(wchar_t* text);
// "<name of path1>-<name of path2>.qvCompare" in the folder the two paths suggest.
void DefaultCompareReportName(wchar_t* out /*[260]*/, const wchar_t* path1, const wchar_t* path2);
// The file name of a workspace kind: "RecoveryData.qvWorkspace", "AWS-n.qvWorkspace", "" or "LastData.bin".
void WorkspaceDataFileName(wchar_t* out /*[80]*/, int kind);
