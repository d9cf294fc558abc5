/*
 * Runs the common open and save dialogs. Each prompt fills one structure through a shared
 * initializer, adds its own flags and hands it to a common runner, which switches the thread's DPI
 * awareness for the call and stores the chosen filter in a settings row. The next prompt with the
 * same row starts on that filter. Start folders are vetted first, and an unsuitable one is left
 * out rather than failing the prompt.
 */
#include "common/files/file_prompts.h"
#include "common/dialogs/dpi.h"
#include "common/files/path_exists.h"
#include "common/system/module_startup.h"
#include "common/settings/settings_schema.h"

#include <string.h>
#include <wchar.h>

namespace {

constexpr DWORD kOpenFileNameSize = 136;  // the structure without the Windows 2000 tail
constexpr int kFilterChars = 260;

// The names Windows keeps for devices in every folder, whatever extension follows them.
const wchar_t* const kDeviceNames[] = {L"CON",  L"PRN",  L"AUX",  L"NUL",  L"CONIN$", L"CONOUT$", L"COM1", L"COM2",
                                       L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",   L"COM8",    L"COM9", L"LPT1",
                                       L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6",   L"LPT7",    L"LPT8", L"LPT9",
                                       L"COM\u00B9", L"COM\u00B2", L"COM\u00B3", L"LPT\u00B9", L"LPT\u00B2", L"LPT\u00B3"};

// A path in the device or long-path namespace (beginning with two backslashes, then "." or "?"),
// or whose last element names a device.
bool NamesDevice(const wchar_t* path, size_t length) {
    if (length >= 4 && path[0] == L'\\' && path[1] == L'\\' && (path[2] == L'.' || path[2] == L'?') && path[3] == L'\\')
        return true;
    while (length && (path[length - 1] == L'\\' || path[length - 1] == L'/')) --length;
    // A colon also ends the search, so "C:NUL" yields "NUL". For "C:\" the element is empty and
    // matches no device.
    size_t start = length;
    while (start && path[start - 1] != L'\\' && path[start - 1] != L'/' && path[start - 1] != L':') --start;
    // The name ends at the first dot, less any spaces before it: "nul .txt" is compared as "nul".
    size_t end = start;
    while (end < length && path[end] != L'.') ++end;
    while (end > start && path[end - 1] == L' ') --end;
    for (const wchar_t* device : kDeviceNames)
        if (wcslen(device) == end - start &&
            CompareStringOrdinal(path + start, static_cast<int>(end - start), device, -1, TRUE) == CSTR_EQUAL)
            return true;
    return false;
}

// Filter indexes count from 1, so a stored 0 means no choice yet and gives the fallback, as does a
// negative row.
DWORD StartIndex(int row, DWORD fallback) {
    if (row < 0) return fallback;
    uint32_t v = GetSchemaValue(row);
    return v >= 1 ? v : fallback;
}

// Any failure of the prompt returns -1 as cancelling does, and leaves the stored filter as it was.
int RunPrompt(BOOL(WINAPI* prompt)(OPENFILENAMEW*), OPENFILENAMEW* ofn, int row) {
    CSystemAwareScope scope;
    if (!prompt(ofn)) return -1;
    if (row >= 0) SetSchemaValue(static_cast<unsigned>(row), ofn->nFilterIndex);
    return static_cast<int>(ofn->nFilterIndex);
}

}  // namespace

bool IsShowableStartFolder(const wchar_t* folder) {
    // The bounded count reads at most MAX_PATH characters; reaching that number means the path is
    // too long. Null counts as empty.
    const size_t length = folder ? wcsnlen(folder, MAX_PATH) : 0;
    // The order matters: a device name is turned away before the folder query could touch it.
    return length > 0 && length < MAX_PATH && !NamesDevice(folder, length) && DirectoryExistsTimeout(folder);
}

// The structure keeps the pointers to file, initialDir, filter and defaultExt, so these must stay
// valid until the prompt returns. The file buffer must hold a suggested name or an empty string,
// as the prompt reads it first.
void InitOpenFileName(HWND owner, OPENFILENAMEW* ofn, wchar_t* file, DWORD fileChars, const wchar_t* initialDir,
                      wchar_t* filter, UINT filterId, const wchar_t* defaultExt, DWORD filterIndex) {
    memset(ofn, 0, sizeof(*ofn));
    ofn->lStructSize = kOpenFileNameSize;
    ofn->hwndOwner = owner;
    ofn->lpstrFile = file;
    ofn->nMaxFile = fileChars;
    ofn->lpstrInitialDir = initialDir && IsShowableStartFolder(initialDir) ? initialDir : nullptr;
    // Two terminators form an empty filter list, which remains when filterId is 0.
    filter[0] = filter[1] = 0;
    if (filterId) {
        // Room for the final double terminator.
        int n = LoadStringW(g_hInstLoc, filterId, filter, kFilterChars - 1);
        // The list ends with two terminators. "Text|*.txt" has 10 characters, so they go to 10 and
        // 11, and the bar at 4 then separates label and pattern.
        filter[n > 0 ? n : 0] = 0;
        filter[(n > 0 ? n : 0) + 1] = 0;
        for (int i = 0; i < n; ++i)
            if (filter[i] == L'|') filter[i] = 0;
    }
    ofn->lpstrFilter = filter;
    ofn->nFilterIndex = filterIndex;
    ofn->lpstrDefExt = defaultExt;
    ofn->Flags = kPromptFlags;
}

int PromptSaveFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, int row) {
    OPENFILENAMEW ofn;
    wchar_t filter[kFilterChars];
    InitOpenFileName(owner, &ofn, file, fileChars, initialDir, filter, filterId, defaultExt, StartIndex(row, 1));
    // Makes the prompt refuse a read-only file or a write-protected folder.
    ofn.Flags |= OFN_NOREADONLYRETURN;
    return RunPrompt(&GetSaveFileNameW, &ofn, row);
}

// The caller's defaultIndex applies only while the row holds no earlier choice.
int PromptOpenFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, DWORD defaultIndex, int row, DWORD extraFlags) {
    OPENFILENAMEW ofn;
    wchar_t filter[kFilterChars];
    InitOpenFileName(owner, &ofn, file, fileChars, initialDir, filter, filterId, defaultExt,
                     StartIndex(row, defaultIndex));
    ofn.Flags |= extraFlags | OFN_FILEMUSTEXIST;
    return RunPrompt(&GetOpenFileNameW, &ofn, row);
}
