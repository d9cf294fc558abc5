#include "commands/tool_paths.h"
#include "common/files/file_tests.h"
#include "common/files/path_exists.h"
#include "common/files/paths.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <vector>

namespace {

constexpr DWORD kLongPathChars = 32768;

bool IsNetworkPath(const std::wstring& path) {
    if (PathIsUNCW(path.c_str())) return true;
    if (path.size() < 2 || path[1] != L':') return false;
    wchar_t root[] = {path[0], L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

}  // namespace

bool ResolveToolPath(const wchar_t* stored, std::wstring* out) {
    out->clear();
    if (!stored || !stored[0]) return false;
    std::vector<wchar_t> buffer(kLongPathChars);
    DWORD n = ExpandEnvironmentStringsW(stored, buffer.data(), kLongPathChars);
    if (n == 0 || n > kLongPathChars) return false;
    MakeAbsoluteFromAppDir(buffer.data(), kLongPathChars);
    *out = buffer.data();
    return true;
}

bool ToolFileExists(const std::wstring& path) {
    if (path.empty()) return false;
    return IsNetworkPath(path) ? FileExistsTimeout(path.c_str()) : FileExists(path.c_str());
}

bool CToolFileTests::Exists(const std::wstring& path) {
    for (const auto& k : known_)
        if (k.first == path) return k.second;
    known_.emplace_back(path, ToolFileExists(path));
    return known_.back().second;
}

HICON ExtractToolIcon(const std::wstring& path, int index, bool small, CToolFileTests& tests) {
    if (!tests.Exists(path)) return nullptr;
    HICON icon = nullptr;
    UINT got = small ? ExtractIconExW(path.c_str(), index, nullptr, &icon, 1) : ExtractIconExW(path.c_str(), index, &icon, nullptr, 1);
    return got && icon ? icon : nullptr;
}

int AddFileIcons(HIMAGELIST list, const std::wstring& path) {
    if (!list || !ToolFileExists(path)) return 0;
    UINT count = ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0);
    if (count == UINT_MAX) return 0;
    // One icon a call: asked for several, Wine fills only the first.
    // Item n of the caller's list stands for icon n of the file: the run stops at a gap.
    int added = 0;
    for (UINT i = 0; i < count; ++i) {
        HICON icon = nullptr;
        if (!ExtractIconExW(path.c_str(), static_cast<int>(i), &icon, nullptr, 1) || !icon) break;
        bool ok = ImageList_AddIcon(list, icon) >= 0;
        DestroyIcon(icon);
        if (!ok) break;
        ++added;
    }
    return added;
}
