/*
 * Fills a wizard page's macro edit in two ways: BrowseMacroFile runs a file prompt that starts
 * from the edit's present text, and ShowRecentMacroMenu offers the entries of a freshly loaded
 * CMacroList as a popup. Both write the edit only after something was chosen, so cancelling leaves
 * it untouched. The menu shows bare file names, while the full stored path goes into the edit.
 */
#include "wizards/macro_file_button.h"
#include "common/files/file_prompts.h"
#include "common/formats/macro_folder.h"
#include "common/formats/macro_list.h"
#include "common/system/scoped_handle.h"
#include "wizards/util.h"
#include "resources/resource_ids.h"

#include <shlobj.h>

namespace {
constexpr size_t kMacroChars = MAX_PATH;
constexpr wchar_t kMacroExtension[] = L"jsqv";

// A menu shows '&' as an access key; a file name keeps it as it is.
std::wstring MenuLabel(const std::wstring& name) {
    std::wstring label;
    for (wchar_t c : name) {
        // "a&b" becomes "a&&b", which the menu draws as "a&b".
        if (c == L'&') label += L'&';
        label += c;
    }
    return label;
}
}  // namespace

std::wstring StripToFileName(const std::wstring& path) {
    std::wstring p = path;
    // Without this "C:\m\" would give an empty name instead of "m".
    if (!p.empty() && p.back() == L'\\') p.pop_back();
    size_t slash = p.find_last_of(L'\\');
    return slash == std::wstring::npos ? p : p.substr(slash + 1);
}

void BrowseMacroFile(HWND page, int editId) {
    wchar_t folder[MAX_PATH] = L"";
    GetMacroFolder(folder, MAX_PATH);
    if (folder[0] && GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES) SHCreateDirectoryExW(nullptr, folder, nullptr);
    wchar_t file[kMacroChars];
    CopyToField(file, kMacroChars, ItemText(page, editId, kMacroChars));
    DWORD index = GetMFIndex(1 + (GetDefMacroLang() ? 1 : 0));
    int chosen = PromptOpenFile(page, file, kMacroChars, folder[0] ? folder : nullptr, IDS_MACRO_FILTER, kMacroExtension,
                                index, kNoFilterRow, 0);
    // A negative answer means no choice: neither the index nor the edit changes.
    if (chosen < 0) return;
    SetMFIndex(static_cast<uint32_t>(chosen));
    SetDlgItemTextW(page, editId, file);
}

void ShowRecentMacroMenu(HWND page, HWND button, int editId) {
    CMacroList list;
    list.Load(false, false);
    if (list.entries.empty()) return;
    CScopedMenu menu(CreatePopupMenu());
    if (!menu.Get()) return;
    // The command id carries the entry's position, so the list must stay unchanged until the
    // choice is looked up.
    for (size_t i = 0; i < list.entries.size(); ++i)
        AppendMenuW(menu.Get(), MF_STRING, ID_RECENT_MACRO_FIRST + i,
                    MenuLabel(StripToFileName(list.entries[i].storedPath)).c_str());
    RECT r{};
    GetWindowRect(button, &r);
    UINT id = static_cast<UINT>(
        TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, r.left, r.bottom, 0, page, nullptr));
    // The lower bound is tested first because the unsigned subtraction would wrap for 0, the
    // result of a cancelled menu.
    if (id >= ID_RECENT_MACRO_FIRST && id - ID_RECENT_MACRO_FIRST < list.entries.size())
        SetDlgItemTextW(page, editId, list.entries[id - ID_RECENT_MACRO_FIRST].storedPath.c_str());
}
