#include "settings_transfer/staged_outputs.h"
#include "common/files/folders.h"

#include <stdio.h>

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// target + ".<pid><counter>" + ending, a name nothing stands under.
std::wstring FreeNameBeside(const std::wstring& target, const wchar_t* ending) {
    static LONG counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        wchar_t suffix[40];
        swprintf(suffix, 40, L".%lx%lx%ls", GetCurrentProcessId(), static_cast<unsigned long>(InterlockedIncrement(&counter)), ending);
        std::wstring name = target + suffix;
        if (!Exists(name)) return name;
    }
    return {};
}

DWORD LastError() { return GetLastError() ? GetLastError() : ERROR_CANNOT_MAKE; }

// A file takes the place of the old one in one step; anything else goes through a name aside.
DWORD PutInPlace(const std::wstring& staged, const std::wstring& target) {
    const DWORD a = GetFileAttributesW(staged.c_str());
    const DWORD t = GetFileAttributesW(target.c_str());
    if (!(a & FILE_ATTRIBUTE_DIRECTORY) && (t == INVALID_FILE_ATTRIBUTES || !(t & FILE_ATTRIBUTE_DIRECTORY)))
        return MoveFileExW(staged.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : LastError();
    std::wstring aside;
    if (t != INVALID_FILE_ATTRIBUTES) {
        aside = FreeNameBeside(target, L".old");
        if (aside.empty()) return ERROR_CANNOT_MAKE;
        if (!MoveFileExW(target.c_str(), aside.c_str(), 0)) return LastError();
    }
    if (!MoveFileExW(staged.c_str(), target.c_str(), 0)) {
        DWORD error = LastError();
        if (!aside.empty()) MoveFileExW(aside.c_str(), target.c_str(), 0);
        return error;
    }
    if (!aside.empty()) RemoveFileOrFolder(aside);
    return 0;
}

}  // namespace

void RemoveFileOrFolder(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return;
    if (a & FILE_ATTRIBUTE_DIRECTORY) RemoveFolderTree(path.c_str());
    else DeleteFileW(path.c_str());
}

CStagedOutputs::~CStagedOutputs() {
    for (const Entry& e : entries_) RemoveFileOrFolder(e.staged);
}

std::wstring CStagedOutputs::Stage(const std::wstring& target) {
    std::wstring staged = FreeNameBeside(target, L".new");
    if (!staged.empty()) entries_.push_back({target, staged});
    return staged;
}

DWORD CStagedOutputs::Commit(std::wstring* failed) {
    for (Entry& e : entries_) {
        if (!Exists(e.staged)) continue;
        if (DWORD error = PutInPlace(e.staged, e.target)) {
            if (failed) *failed = e.target;
            return error;
        }
        e.staged.clear();
    }
    entries_.clear();
    return 0;
}
