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
constexpr int kWholeText = -1;

// CB_SETEDITSEL packs both ends into 16-bit halves of one value, start low and end high, so an end
// of -1 travels as 0xFFFF and means the end of the text.
void RestoreComboSelection(HWND combo, const CComboEditDelete& edit) {
    if (combo) SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(edit.selStart, edit.selEnd));
}

}  // namespace

void CFindDlg::OnFindOptionsMenu() {
    // The menu works on this local copy, and nothing here writes it back to the record.
    SearchFlags flags = FlagsShownInMenus(record_->flags);
    HWND combo = GetDlgItem(IDC_FIND_COMBO);
    const bool comboShown = !multiline_;
    if (comboShown && !(flags & FIND_NUMBER_RANGE)) RestoreComboSelection(combo, fieldEdits_.findComboEdit);
    const uint32_t cmd = ShowTextMenu(IDC_FIND_OPTIONS_BUTTON, multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO, false,
                                      &flags, &findInitMode_, batch_ ? kBatchFindMenuOptions : kFindMenuOptions);
    // Tested ahead of the switch because it depends on the copied flags as the menu left them:
    // without the range bit the same command takes the default branch.
    if (cmd == ID_TEXTMENU_NUMBER_RANGE && (flags & FIND_NUMBER_RANGE)) {
        RunNumberRangeDlg();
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
        // The remembered selection becomes the whole text, so the next opening of this menu
        // selects everything instead of restoring an old caret position.
        if (comboShown) fieldEdits_.findComboEdit.selStart = 0, fieldEdits_.findComboEdit.selEnd = kWholeText;
        break;
    case ID_TEXTMENU_HIGHLIGHT: {
        // The new state is the opposite of the stored one. Switching on sends a highlight request
        // at once, with the histories untouched because it is automatic; switching off has the
        // host clear its highlighting.
        const bool on = GetSchemaValue(kRowAutoFindHighlight) == 0;
        SetSchemaValue(kRowAutoFindHighlight, on ? 1 : 0);
        if (on) RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
        else SendMessageW(host_, HM_RUN_COMMAND, RUN_CMD_CLEAR_HIGHLIGHT, 0);
        return;
    }
    default:
        if (TakeTextMenuChoiceAndStop(cmd)) return;
        break;
    }
    // Reached only by choices that break out of the switch; those that return above leave the
    // batch row unmarked.
    MarkBatchRowChanged(true, false);
}

void CFindDlg::OnReplaceOptionsMenu() {
    SearchFlags flags = FlagsShownInMenus(record_->flags);
    if (!multiline_) RestoreComboSelection(GetDlgItem(IDC_REPLACE_COMBO), fieldEdits_.replaceComboEdit);
    const uint32_t cmd =
        ShowTextMenu(IDC_REPLACE_OPTIONS_BUTTON, multiline_ ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO, true, &flags,
                     nullptr, kReplaceMenuOptions | (syncFindReplace_ ? uint32_t{kTextMenuSyncChecked} : 0u));
    switch (cmd) {
    case 0:
        return;
    case ID_TEXTMENU_SYNC_REPLACE:
        // Member and setting must change together: the menu's check mark comes from the member,
        // while SyncReplaceText reads the setting.
        syncFindReplace_ = !syncFindReplace_;
        SetSchemaValue(kRowSyncFindReplace, syncFindReplace_ ? 1 : 0);
        return;
    case ID_TEXTMENU_SWAP:
        SwapFindAndReplaceTexts();
        break;
    default:
        break;
    }
    MarkBatchRowChanged(false, true);
}

void CFindDlg::OnAdvanced() {
    // The advanced dialog edits a copy, so any result but IDOK leaves the record's flags as they
    // were. An accepted result is stored even if this dialog's window was closed meanwhile; only
    // the steps that need the window are then skipped.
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
