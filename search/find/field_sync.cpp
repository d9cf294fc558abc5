#include "search/find/field_sync.h"
#include "common/settings/settings_schema.h"
#include "resources/resource_ids.h"
#include "search/core/fields.h"
#include "search/core/text.h"

void SyncReplaceText(HWND dialog, BatchRowList& pairs) {
    if (!GetSchemaValue(kRowSyncFindReplace)) return;
    bool multi = IsMultilineFindVisible(dialog);
    std::wstring find = multi ? GetMultilineFindText(dialog, false).value_or(std::wstring())
                              : GetWindowString(GetDlgItem(dialog, IDC_FIND_COMBO));
    if (find.empty()) return;
    auto pair = FindPairByFindText(pairs, find);
    if (pair == pairs.end()) return;
    std::wstring replace(pair->Replace());
    if (multi) SetMultilineFindText(GetDlgItem(dialog, IDC_REPLACE_MULTILINE), replace, CheckedSearchMode(dialog) == kSearchModeEscape);
    else SetWindowTextW(GetDlgItem(dialog, IDC_REPLACE_COMBO), replace.c_str());
}

void SelectFindText(HWND dialog) {
    SelectFindText(dialog, GetDlgItem(dialog, IDC_FIND_COMBO), GetDlgItem(dialog, IDC_FIND_MULTILINE));
}

namespace {
// True when the whole text is selected already (selecting it again costs a measure of the
// whole line under Wine).
bool AllSelected(HWND field, UINT getSel) {
    DWORD start = 0, end = 0;
    SendMessageW(field, getSel, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(field));
}
}  // namespace

void SelectFindText(HWND dialog, HWND combo, HWND edit) {
    HWND focus = GetFocus();
    if (combo && IsWindowVisible(combo) && focus && GetParent(focus) == combo) {
        if (!AllSelected(combo, CB_GETEDITSEL)) SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        PostMessageW(dialog, WM_FIND_KEEP_FOCUS, reinterpret_cast<WPARAM>(combo), 1);
    } else if (edit && IsWindowVisible(edit) && focus == edit) {
        if (!AllSelected(edit, EM_GETSEL)) SendMessageW(edit, EM_SETSEL, 0, -1);
        PostMessageW(dialog, WM_FIND_KEEP_FOCUS, reinterpret_cast<WPARAM>(edit), 0);
    }
}

void KeepFindFocus(HWND dialog, HWND field, bool combo) {
    // With the focus still in the field and its whole text selected, the dialog manager's step
    // (focus, default button, selection) has nothing to change. Wine would still bounce the
    // focus through the combo, repaint the text and tell the dialog the combo got the focus,
    // whose highlighting then asks the host again: about 1.7 ms a Find Next, more with the text.
    HWND focus = GetFocus();
    const bool inField = focus && (combo ? GetParent(focus) == field : focus == field);
    if (inField && AllSelected(field, combo ? CB_GETEDITSEL : EM_GETSEL)) return;
    // Something moved the focus or the selection since: the step as the dialog manager does it,
    // now that the messages posted before it have run.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
}
