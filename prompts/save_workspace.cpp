#include "prompts/save_workspace.h"
#include "common/files/data_folders.h"
#include "common/files/file_prompts.h"
#include "common/files/folders.h"
#include "common/files/paths.h"
#include "common/settings/settings_store.h"
#include "common/system/host_windows.h"
#include "common/system/seams.h"
#include "common/system/system_version.h"
#include "prompts/workspace_file.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <dwmapi.h>
#include <pathcch.h>
#include <wchar.h>
#include <new>

namespace {

constexpr size_t kNameChars = 80;
constexpr size_t kPathChars = MAX_PATH;
const wchar_t kPromptRecovery[] = L"PromptRecovery";
const wchar_t kWorkspaceExtension[] = L"qvWorkspace";

UINT MessageOf(int32_t mode) {
    switch (mode) {
        case 4: case 5: case 6: case 7: case 10: case 11: case 12: case 13: return HM_GET_WORKSPACE_DATA_EX;
        default: return HM_GET_WORKSPACE_DATA;
    }
}

// What "PromptRecovery" says after a named file was written.
uint32_t RecoveryPromptOf(int32_t mode) {
    switch (mode) {
        case 6: case 7: case 10: case 11: case 12: case 13: return static_cast<uint32_t>(mode);
        default: return 0;
    }
}

struct Collected {
    WorkspaceBlocks blocks;
    HWND dialogOwner = nullptr;
    HWND firstGiver = nullptr;
};

void Collect(const HostFrameList& frames, UINT msg, const wchar_t* baseName, bool currentDesktopOnly, Collected* c) {
    for (uint32_t i = 0; i < frames.count; ++i) {
        HWND frame = frames.frames[i];
        if (!IsOwnProcessWindow(frame) || (currentDesktopOnly && !IsWindowOnCurrentDesktop(frame))) continue;
        const auto size = static_cast<uint32_t>(SendMessageW(frame, msg, 0, reinterpret_cast<LPARAM>(baseName)));
        if (size == 0) continue;
        c->dialogOwner = frame;
        WorkspaceBlock block;
        block.data.reset(new (std::nothrow) uint8_t[size]);
        if (!block.data) continue;
        block.size = size;
        if (!SendMessageW(frame, msg, size, reinterpret_cast<LPARAM>(block.data.get()))) continue;
        if (!c->firstGiver) c->firstGiver = frame;
        c->blocks.push_back(std::move(block));
    }
}

uint32_t HeaderValueOf(HWND frame, const wchar_t* baseName) {
    const auto answer = static_cast<uint64_t>(SendMessageW(frame, HM_QUERY, HQ_WORKSPACE_HEADER, reinterpret_cast<LPARAM>(baseName)));
    return (answer >> 32) == (WORKSPACE_HEADER_SUPPLIED >> 32) ? static_cast<uint32_t>(answer) : WORKSPACE_NO_HEADER_VALUE;
}

// The path the user picks; false when cancelled or when it cannot be handed back whole.
bool AskPath(HWND owner, wchar_t* path, uint32_t cchPath, wchar_t* chosen /*[260]*/) {
    chosen[0] = 0;
    if (path && wcsnlen(path, kPathChars) < kPathChars && (!cchPath || wcsnlen(path, cchPath) < cchPath))
        wcscpy(chosen, path);
    if (PromptSaveFile(owner, chosen, kPathChars, nullptr, IDS_WORKSPACE_FILTER, kWorkspaceExtension, kNoFilterRow) < 0)
        return false;
    if (path && cchPath) {
        if (wcslen(chosen) >= cchPath) return false;  // a cut path would name another file
        wcscpy(path, chosen);
    }
    return true;
}

}  // namespace

bool IsWindowOnCurrentDesktop(HWND hwnd) {
    if (!IsWindows10OrLater()) return true;
    DWORD cloaked = 0;
    if (FAILED(GetSeams().windowCloaked(hwnd, &cloaked))) return true;
    return (cloaked & DWM_CLOAKED_SHELL) == 0;
}

uint32_t RunSaveWorkspace(uint32_t modeBits, wchar_t* path, uint32_t cchPath, uint32_t currentDesktopOnly) {
    const auto mode = static_cast<int32_t>(modeBits);
    HostFrameList frames{};
    EnumWindows(&EnumHostFramesProc, reinterpret_cast<LPARAM>(&frames));
    if (frames.count == 0) return 0;

    wchar_t name[kNameChars];
    WorkspaceDataFileName(name, mode);
    wchar_t baseName[kNameChars];
    wcscpy(baseName, name);
    if (wchar_t* dot = wcschr(baseName, L'.')) *dot = 0;
    // The frames may put the workspace's own files into its folder while they answer.
    if (name[0]) DeleteWorkspaceFolder(name);

    Collected c;
    Collect(frames, MessageOf(mode), baseName, currentDesktopOnly != 0, &c);
    if (c.blocks.empty()) {
        if (name[0]) DeleteWorkspaceFile(name);
        return 0;
    }
    const uint32_t header = HeaderValueOf(c.firstGiver, baseName);

    if (name[0]) {
        LongBuffer target = NewLongBuffer();
        if (!target) return 0;
        EnsureDataFolderLong(target.get(), L"Workspace", false);
        if (FAILED(PathCchAppendEx(target.get(), kLongPathChars, name, PATHCCH_ALLOW_LONG_PATHS))) return 0;
        if (!WriteWorkspaceFile(c.blocks, header, target.get())) return 0;
        SetCommonDwordOrDelete(kPromptRecovery, RecoveryPromptOf(mode), 0);
        return 1;
    }
    wchar_t target[kPathChars];
    if (mode == WORKSPACE_MODE_PATH && path && path[0]) {
        const size_t n = wcsnlen(path, cchPath ? (cchPath < kPathChars ? cchPath : kPathChars) : kPathChars);
        if (n >= kPathChars || (cchPath && n >= cchPath)) return 0;  // refused, never cut to another file
        wmemcpy(target, path, n);
        target[n] = 0;
    } else if (!AskPath(c.dialogOwner, path, cchPath, target)) {
        return 0;
    }
    return WriteWorkspaceFile(c.blocks, header, target) ? 1 : 0;
}
