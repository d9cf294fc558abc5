// ActivateFindDlg, the dependent enabled states and the history combos of the exports.
#include "common/dialogs/dialog_utils.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "search/find/dialog.h"
#include "search/find/dialog_util.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <wchar.h>

namespace {

constexpr wchar_t kAdvancedMark[] = L" *";

}  // namespace

// ---- ActivateFindDlg ------------------------------------------------------------------------------

BOOL CFindDlg::Activate(BOOL activate, BOOL replace) {
    CFindDlg* dlg = this;
    FindRecord* record = record_;
    // Both sides are reduced to zero or non-zero first, so 1 and 2 count as the same mode.
    if ((record->replace == 0) != (replace == 0)) {
        // The host's find text is copied out and put back after the switch, so nothing the switch
        // writes into the record can displace it.
        std::wstring kept = RecordText(record->findText);
        const UINT button = SearchModeButtonFor(replace != 0, record->batch != 0);
        // Sent rather than posted: the lines below rely on the switch being finished and on
        // record->dialog naming the new window.
        SendMessageW(record->dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        wcsncpy(record->findText, kept.c_str(), kRecordTextChars - 1);
        record->findText[kRecordTextChars - 1] = 0;
        dlg = FromWindow(record->dialog);
        if (!dlg) return FALSE;  // the new mode's window could not be made
    }
    // Read only now, because a mode switch destroys the window this call started with.
    HWND w = dlg->m_hWnd;
    // UpdateFindDlgStates would uncheck the box again while all documents are searched.
    if (record->inSelection && !IsDlgChecked(w, IDC_ALL_DOCUMENTS)) SetDlgCheck(w, IDC_IN_SELECTION, true);
    SettingsKey key = OpenCommonKey(kKeyWrite);
    if (key) {
        dlg->findInitMode_ = GetFindInitMode(nullptr, 0);
        // In the fixed mode the host's text is dropped, so the call below receives an empty find
        // text.
        if (dlg->findInitMode_ == kFindInitFixed) record->findText[0] = 0;
        if (record->applyHostFlags) {
            SetDlgCheck(w, IDC_MATCH_CASE, (record->hostFlags & FIND_MATCH_CASE) != 0);
            SetDlgCheck(w, IDC_WHOLE_WORD, (record->hostFlags & FIND_WHOLE_WORD) != 0);
            SetDlgCheck(w, IDC_FUZZY, (record->hostFlags & FIND_FUZZY) != 0);
            CheckSearchModeRadio(w, SearchModeRadioFromFlags(record->hostFlags));
        }
        std::wstring replaceText = RecordText(record->replaceText);
        SetFindTextFromHost(w, RecordText(record->findText), dlg->replace_ ? replaceText.c_str() : nullptr, false,
                            dlg->findInitMode_, record->hostFlags, record->flags, dlg->multiline_);
        CloseSettingsKey(key);
        // A close-up the dialog sends itself, without a list having been dropped down. Its
        // handling may end the window, which is why the handle is tested next.
        SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_CLOSEUP),
                     reinterpret_cast<LPARAM>(::GetDlgItem(w, IDC_FIND_COMBO)));
    }
    if (!::IsWindow(w)) return FALSE;
    UpdateFindDlgStates(w, record);
    // FALSE does not mean failure here: texts, options and states are already updated. TRUE is
    // returned only when the focus step was posted.
    if (!activate) return FALSE;
    SetActiveWindow(w);
    return PostMessageW(w, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg->ShownFindField()), TRUE);
}

// ---- states and combos ------------------------------------------------------------------------------

void UpdateFindDlgStates(HWND dialog, const FindRecord* record) {
    if (!dialog) return;
    const bool allDocs = IsDlgChecked(dialog, IDC_ALL_DOCUMENTS);
    EnableDlgItem(dialog, IDC_SEARCH_AROUND, !allDocs);
    // All documents wins over in selection: the box is unchecked before it is disabled, so no
    // greyed check mark can reach a request.
    if (allDocs) SetDlgCheck(dialog, IDC_IN_SELECTION, false);
    EnableDlgItem(dialog, IDC_IN_SELECTION, !allDocs);
    const bool range = IsDlgChecked(dialog, IDC_MODE_NUMBER_RANGE);
    const bool regex = IsDlgChecked(dialog, IDC_MODE_REGEX);
    // Only disabled, not unchecked, so the user's choice is back after leaving these modes;
    // SendFindRequest drops the bit meanwhile.
    EnableDlgItem(dialog, IDC_FUZZY, !range && !regex);
    EnableDlgItem(dialog, IDC_WHOLE_WORD, !range);
    if (record) {
        // The caption is cut to kAdvancedCaptionChars - 1 characters; the two of the mark and the
        // terminator then fill the buffer exactly.
        wchar_t caption[kAdvancedCaptionChars + 2];
        size_t n = wcsnlen(record->advancedCaption, kAdvancedCaptionChars - 1);
        wmemcpy(caption, record->advancedCaption, n);
        caption[n] = 0;
        if (IsAdvancedFindActive(record->flags)) wcscat(caption, kAdvancedMark);
        SetDlgItemTextW(dialog, IDC_ADVANCED, caption);
    }
    EnableDlgItem(dialog, IDC_FUZZY_OPTIONS, IsDlgChecked(dialog, IDC_FUZZY) && !range && !regex);
}

void AddTextToFindCombo(HWND dialog, int comboId, const wchar_t* text, int editId, SearchFlags flags) {
    if (!text) return;
    // The length is capped, so a longer text is cut and reading stops at the limit.
    std::wstring s(text, wcsnlen(text, kMaxSearchText));
    if (HWND combo = GetDlgItem(dialog, comboId)) {
        const int length = static_cast<int>(FindHistoryLength());
        LRESULT found = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(s.c_str()));
        // A known text moves to the top instead of appearing twice. CB_FINDSTRINGEXACT ignores
        // case, so "Foo" takes the place of "foo". Otherwise a full list loses an entry first:
        // with a length of 10 and 9 entries, index 8, the last, goes, and the insertion brings the
        // list back to 9.
        if (found != CB_ERR) SendMessageW(combo, CB_DELETESTRING, found, 0);
        else if (SendMessageW(combo, CB_GETCOUNT, 0, 0) >= length - 1 && length >= 2)
            SendMessageW(combo, CB_DELETESTRING, length - 2, 0);
        SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
    // "\n" is a line break only in an escape-sequence text; in a normal one (a path) it stays.
    const bool escaped = (flags & FIND_ESCAPE_SEQ) ? SearchModeIndexFromFlags(flags) == kSearchModeEscape
                                                   : CheckedSearchMode(dialog) == kSearchModeEscape;
    if (HWND edit = GetDlgItem(dialog, editId)) SetMultilineFindText(edit, s, escaped);
    // Only an escape-sequence text changes the mode; with other flags the radio stays as the user
    // set it.
    if (flags & FIND_ESCAPE_SEQ) CheckSearchModeRadio(dialog, SearchModeRadioFromFlags(flags));
}
