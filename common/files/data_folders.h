// Where the per-user data lives: "Quorvane\Tavrix" ("TavrixUWP" for a packaged host) in the
// roaming or local application-data folder, or the folder "AppData" beside the INI files in
// INI mode. The Ensure* variants create missing folders; the Get* variants create nothing.
#pragma once
#include <windows.h>
#include <shlobj.h>
#include <stddef.h>
#include <stdint.h>
#include <memory>
#include <new>

constexpr size_t kLongPathChars = 32768;

// A path buffer of kLongPathChars on the heap, empty; null when memory is short.
using LongBuffer = std::unique_ptr<wchar_t[]>;
inline LongBuffer NewLongBuffer() {
    LongBuffer b(new (std::nothrow) wchar_t[kLongPathChars]);
    if (b) b[0] = 0;
    return b;
}

// SHGetKnownFolderPath; false (with the Windows drive such as "C:" in out) when it fails.
bool GetKnownFolder(wchar_t* out, size_t cch, REFKNOWNFOLDERID id);

enum : uint32_t {
    kCreatedMakerFolder = 1,
    kCreatedProductFolder = 2,
};
// Bits of what was newly created (kCreated*).
uint32_t EnsureUserDataFolder(wchar_t* out, size_t cch, bool roaming);
void GetUserDataFolder(wchar_t* out, size_t cch, bool roaming);

// subFolder may be null or empty.
void EnsureDataFolder(wchar_t* out, size_t cch, const wchar_t* subFolder, bool roaming);
void GetDataFolder(wchar_t* out, size_t cch, const wchar_t* subFolder, bool roaming);
void EnsureDataFolderLong(wchar_t* out /*[32768]*/, const wchar_t* subFolder, bool roaming);
void GetDataFolderLong(wchar_t* out /*[32768]*/, const wchar_t* subFolder, bool roaming);

// Roaming data folder, then folder ("Common", "Config" or null), then stem + ".bin".
void EnsureDataFilePath(wchar_t* out /*[32768]*/, const wchar_t* folder, const wchar_t* stem);
void GetDataFilePath(wchar_t* out /*[32768]*/, const wchar_t* folder, const wchar_t* stem);
