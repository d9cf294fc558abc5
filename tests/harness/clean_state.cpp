/*
 * Brings the settings a test can leave behind back to a blank start, and gives tests small helpers
 * for paths and files. ResetSettingsState removes a registry key, fixed file names beside the
 * executable and two data folders, then calls the hook kept in g_afterReset. It ignores the
 * results of those removals, so a reset with nothing to remove still runs through. The helpers
 * that open a file close it before they return and report a failed open as false, 0 or an empty
 * string.
 */
#include "harness/clean_state.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <stdint.h>
#include <string.h>

namespace {
void (*g_afterReset)() = nullptr;
}

// There is one slot: a second call replaces the first hook, and null turns the hook off.
void SetAfterResetHook(void (*hook)()) { g_afterReset = hook; }

std::wstring AppDir() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash) slash[1] = 0;
    return path;
}

std::wstring AppFile(const wchar_t* name) { return AppDir() + name; }

bool RemoveTree(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    // A path whose attributes cannot be read counts as removed, so callers need not check that it
    // exists.
    if (a == INVALID_FILE_ATTRIBUTES) return true;
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        return DeleteFileW(path.c_str()) != FALSE;
    }
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // Without this test the recursion would enter the same folder again and climb into its
            // parent. In a do-while loop, continue still evaluates the condition, so the search
            // moves on.
            if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0) continue;
            // The result is not needed here: an entry that stays behind makes RemoveDirectoryW
            // below fail, because it takes only empty folders.
            RemoveTree(path + L"\\" + fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return RemoveDirectoryW(path.c_str()) != FALSE;
}

std::wstring MakeTempDir(const wchar_t* prefix) {
    static unsigned counter = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    for (;;) {
        wchar_t name[MAX_PATH];
        // The process id keeps parallel runs apart and the counter keeps calls apart: the second
        // call in process 812 with prefix "t" ends in t-812-2. CreateDirectoryW fails on an
        // existing folder, so leftovers under a reused id are removed first.
        swprintf(name, MAX_PATH, L"%ls%ls-%lu-%u", temp, prefix, GetCurrentProcessId(), ++counter);
        RemoveTree(name);
        if (CreateDirectoryW(name, nullptr)) return name;
    }
}

bool WriteFileBytes(const std::wstring& path, const void* data, size_t size) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(h);
    // A short write counts as failure too.
    return ok && written == size;
}

bool WriteFileText(const std::wstring& path, const std::string& utf8) {
    return WriteFileBytes(path, utf8.data(), utf8.size());
}

std::string ReadFileBytes(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got) out.append(buf, got);
    CloseHandle(h);
    return out;
}

std::string IniFileText(const std::wstring& path) {
    std::string bytes = ReadFileBytes(path);
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xFE) return bytes;
    // The two mark bytes are left out: FF FE 41 00 gives (4 - 2) / 2 = 1 character. An odd last
    // byte is dropped.
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    if (!text.empty()) memcpy(&text[0], bytes.data() + 2, text.size() * sizeof(wchar_t));
    // The first call only measures. For empty text it returns 0, and the second call is then
    // skipped.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

bool CopyFileTo(const std::wstring& from, const std::wstring& to) { return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE; }

uint64_t FileIndex(const std::wstring& path) {
    // Asking for no access is enough to query the file's information.
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return ok ? (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

bool SetLastWriteTime(const std::wstring& path, uint64_t time) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Splits the value into its 32-bit halves, the reverse of the join in FileIndex.
    FILETIME t{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    BOOL ok = SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
    return ok != FALSE;
}

void ResetSettingsState() {
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quorvel");
    for (const wchar_t* name : {L"qvUseIni.ini", L"qvCommon.ini", L"qvConfig.ini", L"qvLM.ini", L"AppxManifest.xml"})
        DeleteFileW(AppFile(name).c_str());
    RemoveTree(AppFile(L"AppData"));
    wchar_t* roaming = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming))) {
        RemoveTree(std::wstring(roaming) + L"\\Quorvane");
        CoTaskMemFree(roaming);
    }
    // Runs last, so the hook sees the state already cleared.
    if (g_afterReset) g_afterReset();
}
