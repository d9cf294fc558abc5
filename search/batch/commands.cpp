/*
 * Runs the split buttons' menus, asks for a file path, has the host check regular expressions, and
 * turns request text into row text. Nothing is kept between calls: results go back to the caller,
 * and only a refused pattern changes the list's selection.
 */
#include "search/batch/commands.h"
#include "common/files/file_prompts.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"
#include "search/batch/checks.h"
#include "search/batch/options_dlg.h"
#include "search/find/dialog_util.h"
#include "search/core/requests.h"
#include "search/core/text.h"

#include <memory>
#include <new>

namespace {

constexpr size_t kFileRowChars = 32768;
constexpr int kMenuTextChars = 260;
constexpr UINT kMenuFlags = TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD;

UINT TrackBelow(HMENU menu, HWND dialog, int buttonId) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, buttonId), &r);
    // TPM_RETURNCMD makes the result the chosen item's id, or 0 when the menu is dismissed, so
    // callers compare it directly.
    return TrackPopupMenu(menu, kMenuFlags, r.left, r.bottom, 0, dialog, nullptr);
}

}  // namespace

bool ChooseFileRowFromMenu(HWND dialog, int buttonId) {
    CScopedMenu menu(CreatePopupMenu());
    if (!menu.Get()) return false;
    const std::wstring text = LoadLocalizedString(IDS_BATCH_MENU_FILE_ROW, kMenuTextChars);
    AppendMenuW(menu.Get(), MF_STRING, ID_BATCH_FILE_ROW, text.c_str());
    return TrackBelow(menu.Get(), dialog, buttonId) == ID_BATCH_FILE_ROW;
}

void RunBatchOptionsMenu(HWND dialog, int buttonId, HWND host) {
    CScopedMenu menu(LoadMenuW(g_hInstLoc, MAKEINTRESOURCEW(IDM_BATCH_OPTIONS)));
    HMENU popup = menu.Get() ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (popup && TrackBelow(popup, dialog, buttonId) == ID_BATCH_OPTIONS_DIALOG) RunBatchOptionsDlg(host);
}

std::wstring PromptFileRowPath(HWND owner) {
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kFileRowChars]());
    if (!path || PromptOpenFile(owner, path.get(), kFileRowChars, nullptr, 0, nullptr, 1, kNoFilterRow, 0) < 0) return {};
    return path.get();
}

bool ValidateBatchRegexRows(HWND dialog, HWND host, HWND list, const BatchRowList& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const CBatchRow& row = rows[i];
        if (!(row.flags & BATCH_ROW_CHECKED) || !(row.flags & FIND_REGEX)) continue;
        const std::wstring pattern(row.Find().substr(0, kRecordTextChars - 1));
        if (CheckRegexWithHost(host, pattern.c_str(), row.flags)) continue;
        // The dialog may be gone when the host has answered; the result is false either way, but
        // only a live window gets the selection.
        if (IsWindow(dialog)) SelectRefusedBatchRow(dialog, list, static_cast<int>(i));
        return false;
    }
    return true;
}

// Text without control characters comes back unchanged and leaves the flags alone. Otherwise only
// normal mode sets FIND_ESCAPE_SEQ, so the caller must store the flags together with the returned
// text.
std::wstring RequestTextAsRowText(std::wstring text, bool normalMode, SearchFlags* flags) {
    if (!HasControlChar(text)) return text;
    if (normalMode) {
        *flags |= FIND_ESCAPE_SEQ;
        return EscapeSearchTextForDisplay(text, false, false);
    }
    return EscapeControlChars(text);
}
