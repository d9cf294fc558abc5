// The text options menus of the Find/Replace dialog's find and replace fields, and what the
// dialog itself does with the choices the menus hand back.
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "search/find/advanced_dlg.h"
#include "search/find/dialog.h"
#include "search/fuzzy/options_dlg.h"
#include "search/core/fields.h"
#include "search/core/text.h"
#include "search/core/text_menus.h"
#include <qzxdlg.h>

namespace {

constexpr uint32_t kFindMenuOptions = kTextMenuFieldOptions | kTextMenuClearInSelection | kTextMenuBatchRows;  // 0x61
constexpr uint32_t kBatchFindMenuOptions = kTextMenuFieldOptions | kTextMenuClearInSelection;              // 0x21
constexpr uint32_t kReplaceMenuOptions = kTextMenuSwap | kTextMenuSync | kTextMenuClearInSelection;       // 0x26
constexpr wchar_t kFindInitFixedKey[] = L"FindInitFixed";
constexpr int kWholeText = -1;

void RestoreComboSelection(HWND combo, const CComboEditDelete& edit) {
    if (combo) SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(edit.selStart, edit.selEnd));
}

void SwapWindowTexts(HWND a, HWND b) {
    std::wstring ta = GetWindowString(a), tb = GetWindowString(b);
    SetWindowTextW(a, tb.c_str());
    SetWindowTextW(b, ta.c_str());
}

}  // namespace

SearchFlags CFindDlg::FlagsShownInMenus() const {
    SearchFlags f = record_->flags & ~(kSearchModeMask | FIND_FUZZY);
    if (IsDlgButtonChecked(m_hWnd, IDC_MODE_REGEX) == BST_CHECKED) f |= FIND_REGEX;
    if (IsDlgButtonChecked(m_hWnd, IDC_MODE_ESCAPE) == BST_CHECKED) f |= FIND_ESCAPE_SEQ;
    if (IsDlgButtonChecked(m_hWnd, IDC_MODE_NUMBER_RANGE) == BST_CHECKED) f |= FIND_NUMBER_RANGE;
    if (IsDlgButtonChecked(m_hWnd, IDC_FUZZY) == BST_CHECKED) f |= FIND_FUZZY;
    return f;
}

void CFindDlg::OnFindOptionsMenu() {
    SearchFlags flags = FlagsShownInMenus();
    HWND combo = GetDlgItem(IDC_FIND_COMBO);
    const bool comboShown = !multiline_;
    if (comboShown && !(flags & FIND_NUMBER_RANGE)) RestoreComboSelection(combo, fieldEdits_.findComboEdit);
    ++subDialogs_;
    const uint32_t cmd = ShowTextMenuFromButton(m_hWnd, IDC_FIND_OPTIONS_BUTTON,
                                                multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO, false, comboShown,
                                                &flags, &findInitMode_, host_,
                                                batch_ ? kBatchFindMenuOptions : kFindMenuOptions);
    --subDialogs_;
    if (!StillOpen()) return;
    if (cmd == ID_TEXTMENU_NUMBER_RANGE && (flags & FIND_NUMBER_RANGE)) {
        OnNumberRangeDlg();
        return;
    }
    switch (cmd) {
    case 0:
        return;
    case ID_TEXTMENU_FUZZY:
        ++subDialogs_;
        RunFuzzyOptionsDlg(host_);
        --subDialogs_;
        return;
    case ID_TEXTMENU_INIT_SEL_OR_WORD:
    case ID_TEXTMENU_INIT_SELECTION:
    case ID_TEXTMENU_INIT_WORD:
        if (comboShown) fieldEdits_.findComboEdit.selStart = 0, fieldEdits_.findComboEdit.selEnd = kWholeText;
        break;
    case ID_TEXTMENU_INIT_FIXED:
        SetCommonString(kFindInitFixedKey, AutomaticFindText().c_str());
        break;
    case ID_TEXTMENU_MULTILINE:
        ToggleMultiline();
        return;
    case ID_TEXTMENU_FIND_FONT:
        SetSchemaValue(kRowChangeFindFont, GetSchemaValue(kRowChangeFindFont) == kFindFontEditor ? 0 : kFindFontEditor);
        ApplyFindFont();
        return;
    case ID_TEXTMENU_HIGHLIGHT: {
        const bool on = GetSchemaValue(kRowAutoFindHighlight) == 0;
        SetSchemaValue(kRowAutoFindHighlight, on ? 1 : 0);
        if (on) RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
        else SendMessageW(host_, HM_RUN_COMMAND, RUN_CMD_CLEAR_HIGHLIGHT, 0);
        return;
    }
    default:
        break;
    }
    MarkBatchRowChanged(true, false);
}

void CFindDlg::OnReplaceOptionsMenu() {
    SearchFlags flags = FlagsShownInMenus();
    if (!multiline_) RestoreComboSelection(GetDlgItem(IDC_REPLACE_COMBO), fieldEdits_.replaceComboEdit);
    ++subDialogs_;
    const uint32_t cmd = ShowTextMenuFromButton(
        m_hWnd, IDC_REPLACE_OPTIONS_BUTTON, multiline_ ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO, true, !multiline_,
        &flags, nullptr, host_, kReplaceMenuOptions | (syncFindReplace_ ? uint32_t{kTextMenuSyncChecked} : 0u));
    --subDialogs_;
    if (!StillOpen()) return;
    switch (cmd) {
    case 0:
        return;
    case ID_TEXTMENU_SYNC_REPLACE:
        syncFindReplace_ = !syncFindReplace_;
        SetSchemaValue(kRowSyncFindReplace, syncFindReplace_ ? 1 : 0);
        return;
    case ID_TEXTMENU_SWAP:
        if (multiline_) SwapWindowTexts(GetDlgItem(IDC_FIND_MULTILINE), GetDlgItem(IDC_REPLACE_MULTILINE));
        else SwapWindowTexts(GetDlgItem(IDC_FIND_COMBO), GetDlgItem(IDC_REPLACE_COMBO));
        break;
    default:
        break;
    }
    MarkBatchRowChanged(false, true);
}

void CFindDlg::OnAdvanced() {
    SearchFlags flags = record_->flags;
    ++subDialogs_;
    const uint64_t result = RunFindAdvancedDlg(host_, &flags);
    --subDialogs_;
    if (result == IDOK) record_->flags = flags;
    if (!StillOpen()) return;
    SetForegroundWindow(m_hWnd);
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}
