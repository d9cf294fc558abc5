/*
 * Each step finds out from the dialog's windows whether the combo or the multi-line edit is in
 * use, so nothing is remembered here between calls.
 */
#include "search/field_sync.h"
#include "common/settings/settings_schema.h"
#include "resources/resource_ids.h"
#include "search/search_fields.h"
#include "search/search_text.h"

void SyncReplaceText(HWND dialog, BatchRowList& pairs) {
    if (!GetSchemaValue(kRowSyncFindReplace)) return;
    bool multi = IsMultilineFindVisible(dialog);
    std::wstring find = multi ? GetMultilineFindText(dialog, false).value_or(std::wstring())
                              : GetWindowString(GetDlgItem(dialog, IDC_FIND_COMBO));
    // With an empty find text, or one that no pair has, the replace field keeps what it holds.
    if (find.empty()) return;
    auto pair = FindPairByFindText(pairs, find);
    if (pair == pairs.end()) return;
    std::wstring replace(pair->Replace());
    if (multi) SetMultilineFindText(GetDlgItem(dialog, IDC_REPLACE_MULTILINE), replace, CheckedSearchMode(dialog) == kSearchModeEscape);
    else SetWindowTextW(GetDlgItem(dialog, IDC_REPLACE_COMBO), replace.c_str());
}

void SelectFindText(HWND dialog) {
    HWND focus = GetFocus();
    HWND combo = GetDlgItem(dialog, IDC_FIND_COMBO);
    HWND edit = GetDlgItem(dialog, IDC_FIND_MULTILINE);
    // A combo's focus sits in its inner edit, so the parent is compared; the multi-line edit has
    // the focus itself.
    if (combo && IsWindowVisible(combo) && focus && GetParent(focus) == combo) {
        SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        // Posted, so it runs after the current message; TRUE marks wParam as a window handle.
        PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    } else if (edit && IsWindowVisible(edit) && focus == edit) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    }
}
