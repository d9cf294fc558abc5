// Creation, modes, opening and closing of the Find/Replace dialog, and its text fields.
#include "search/find/dialog.h"
#include "search/core/dialog_impl.h"
#include "search/find/dialog_util.h"
#include "common/storage/data_file_table.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/boxes/help_pages.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/storage/string_history.h"
#include "resources/resource_ids.h"
#include "search/batch/storage.h"
#include "search/find/field_sync.h"
#include "search/fuzzy/options_dlg.h"
#include "search/number_range/dialog.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <iterator>
#include <new>
#include <wchar.h>

namespace {

// GetWindowTextW counts the ending null, so at most 79 characters of a title are kept.
constexpr size_t kTitleChars = 80;

// The plain templates come first, then the batch ones, with Find before Replace in each pair.
const SearchDialogKind kFindKind = {
    {{IDD_FIND, IDD_REPLACE}, {IDD_BATCH_FIND, IDD_BATCH_REPLACE}},
    "dlg/find/index.html",
    "dlg/replace/index.html",
    L"FindDlgPos",
    L"BatchFindDlgPos",
    kRowBatchOpen,
    IDC_BATCH_EXTRACT,
    false,
    &RunNumberRangeDlgOnField,
    &RunFuzzyOptionsDlg,
};

}  // namespace

// ---- creation and modes ---------------------------------------------------------------------

template class CSearchDialog<CFindDlg, FindRecord>;

CFindDlg::CFindDlg(HWND host, FindRecord* record) : CSearchDialog(host, record, kFindKind) {}

CFindDlg* CFindDlg::Open(HWND host, FindRecord* record) {
    if (!record || !host || !::IsWindow(host)) return nullptr;
    // The limits are set before the window exists, because OnInitDialog() fills the histories and
    // loads the pairs. Only the low byte of the setting is used, so they lie between 0 and 255.
    const uint32_t history = GetSchemaValue(kRowMaxFindHistory);
    SetFindHistoryLength(history & 0xFF);
    SetFindPairLimit(history & 0xFF);
    return ShowNew(new (std::nothrow) CFindDlg(host, record));
}

void CFindDlg::SwitchMode(UINT modeButton) {
    // A sub-dialog of this window is still open and returns into it: the window stays.
    if (subDialogs_ > 0) return;
    // Runs while the fields still exist. closeReason_ must then be set before DestroyWindow(),
    // because OnDestroy() reads it to tell a mode switch from a real close.
    RunFindCommand(true, false, FC_NONE, false, static_cast<uint16_t>(modeButton));
    closeReason_ = modeButton;
    DestroyWindow();
}

void CFindDlg::OnModeChanged() {
    // The next OnInitDialog() replaces the flags with the stored ones, so the in-selection state
    // is carried over in a field of its own, from which the check box is set.
    record_->findText[0] = 0;
    record_->inSelection = static_cast<uint32_t>(record_->flags & FIND_IN_SELECTION);
}

// Posted rather than sent, so the host deals with it after the current message is done.
void CFindDlg::PostClosed(UINT) { PostMessageW(host_, HM_FIND_CLOSED, 0, 0); }

// ---- WM_INITDIALOG ----------------------------------------------------------------------------

LRESULT CFindDlg::OnInitDialog() {
    // The order matters: controls are found first, then flags are read and shown, then the texts
    // that depend on them are set. The batch list and the first highlight come after that, and
    // initialised_ is set near the end.
    BeginInitDialog();
    GetWindowTextW(m_hWnd, title_, kTitleChars);

    // A switch between modes keeps the findInitMode_ worked out at the earlier opening.
    if (!IsModeButton(closeReason_)) {
        wchar_t* fixed = record_->findText;
        findInitMode_ = GetFindInitMode(fixed, kRecordTextChars);
    }
    // Reset only after the test above; from here a close counts as a cancel unless SwitchMode() or
    // a finished run sets another reason.
    closeReason_ = IDCANCEL;
    record_->dialog = m_hWnd;
    for (auto& dropped : droppedText_) dropped.reset();

    fieldEdits_.Attach(m_hWnd, host_);
    // Has to precede the history attachment and ShownFindField(), which use the handles it stores.
    FindRequestControls();
    findHistory_.Attach(controls_.findCombo, controls_.findEdit);
    if (replace_) replaceHistory_.Attach(GetDlgItem(IDC_REPLACE_COMBO), GetDlgItem(IDC_REPLACE_MULTILINE));
    findFlagWritten_ = false;
    multiline_ = GetSchemaValue(kRowFindMultiline) != 0;
    SetUpAnchors();
    ApplyFindFont();

    if (replace_) LoadBatchRowList(pairs_, kDataFindReplacePairs);
    // Taken from inSelection and not from the flags, which are overwritten just below.
    SetDlgCheck(m_hWnd, IDC_IN_SELECTION, record_->inSelection != 0);

    SettingsKey key = OpenCommonKey(kKeyRead);
    record_->flags = ReadFindFlag(key, false);
    CloseSettingsKey(key);
    CheckSearchModeRadio(m_hWnd, SearchModeRadioFromFlags(record_->flags));
    for (const FindOptionCheck& c : kFindOptionChecks)
        if (c.setAtOpening) SetDlgCheck(m_hWnd, c.id, (record_->flags & c.bit) != 0);
    if (!replace_) SetDlgCheck(m_hWnd, IDC_SHOW_COUNT, (record_->flags & FIND_COUNT_COLUMN) != 0);

    SetTextFieldsAtInit();
    UpdateFindDlgStates(m_hWnd, record_);
    RestoreSearchPlacement(0);

    SetWindowTextW(m_hWnd, title_);
    // The focus ends in the find field. Passing through a multi-line replace field makes
    // OnCommand() select its whole text on the way.
    if (replace_) ::SetFocus(GetDlgItem(multiline_ ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO));
    ::SetFocus(ShownFindField());

    // The rows are loaded only when the list could be set up, and before FillItems() shows them.
    if (batch_ && batchList_.Init(this)) {
        LoadBatchRowList(batchRows_, kDataBatchRows);
        batchList_.FillItems();
    }
    // The added style gives the button its arrow part; a template without this button is passed
    // over.
    if (HWND extract = GetDlgItem(IDC_EXTRACT))
        SetWindowLongPtrW(extract, GWL_STYLE, GetWindowLongPtrW(extract, GWL_STYLE) | BS_SPLITBUTTON);
    if (GetSchemaValue(kRowDisableShortcuts)) RemoveAccessKeysFromDialog(m_hWnd);
    if (GetSchemaValue(kRowAutoFindHighlight)) RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
    // Until this point OnCommand() starts no search for the focus and text changes caused by the
    // steps above.
    initialised_ = true;
    // The counts of the rows, when the list shows them.
    if (batch_ && batchList_.countShown) RunBatchFind(kBatchCountRefresh);
    return 0;
}

void CFindDlg::SetTextFieldsAtInit() {
    // The edits that stay hidden get their texts when they are shown.
    SetFindTextFromHost(m_hWnd, RecordText(record_->findText), nullptr, true, findInitMode_, record_->hostFlags,
                        record_->flags, multiline_);
    // The rest concerns the replace field, which Find mode does not fill.
    if (!replace_) return;
    syncFindReplace_ = GetSchemaValue(kRowSyncFindReplace) != 0;
    HWND combo = GetDlgItem(IDC_REPLACE_COMBO);
    // The combo is filled first because the multi-line edit takes its text from it.
    FillFindHistoryCombo(combo, kHistoryReplace, L"");
    if (HWND edit = GetDlgItem(IDC_REPLACE_MULTILINE); edit && multiline_)
        SetMultilineFindText(edit, GetWindowString(combo), true);
    // Comes last: it looks up the find text set at the top and, when a pair matches, replaces the
    // text taken from the history.
    SyncReplaceText(m_hWnd, pairs_);
}

// ---- texts --------------------------------------------------------------------------------------

void CFindDlg::FindRequestControls() {
    // An option added to the table without a slot for its handle stops the build instead of
    // writing past the array.
    static_assert(std::size(kFindOptionChecks) == std::size(RequestControls{}.checks));
    for (size_t i = 0; i < std::size(kFindOptionChecks); ++i) controls_.checks[i] = GetDlgItem(kFindOptionChecks[i].id);
    controls_.showCount = GetDlgItem(IDC_SHOW_COUNT);
    // The position here is the index in modeRadios, so the order must match what its readers
    // expect. Normal mode has no entry.
    const int radios[] = {IDC_MODE_REGEX, IDC_MODE_ESCAPE, IDC_MODE_NUMBER_RANGE};
    for (size_t i = 0; i < std::size(radios); ++i) controls_.modeRadios[i] = GetDlgItem(radios[i]);
    controls_.findCombo = GetDlgItem(IDC_FIND_COMBO);
    controls_.findEdit = GetDlgItem(IDC_FIND_MULTILINE);
}

// Valid only after FindRequestControls() has stored the handles.
HWND CFindDlg::ShownFindField() const { return multiline_ ? controls_.findEdit : controls_.findCombo; }

std::wstring CFindDlg::AutomaticFindText() const {
    if (IsMultilineFindVisible(m_hWnd)) {
        if (auto text = GetMultilineFindText(m_hWnd, false)) return *text;
        return {};
    }
    return GetWindowString(controls_.findCombo);
}

void CFindDlg::OnComboDropDown(int comboId) {
    HWND combo = GetDlgItem(comboId);
    SetComboDropWidth(combo);
    // Slot 0 is the find combo and slot 1 the replace combo. OnHistoryChoice() compares this text
    // with the chosen one.
    droppedText_[comboId == IDC_REPLACE_COMBO] = GetWindowString(combo);
}

void CFindDlg::OnHistoryChoice(int comboId) {
    HWND combo = GetDlgItem(comboId);
    std::optional<std::wstring> dropped = std::move(droppedText_[comboId == IDC_REPLACE_COMBO]);
    // A moved-from optional still holds a value, so it is emptied by hand; otherwise the next
    // choice could be compared with a stale text.
    droppedText_[comboId == IDC_REPLACE_COMBO].reset();
    int sel = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (sel != CB_ERR) {
        int n = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, sel, 0));
        if (n >= 0) {
            // CB_GETLBTEXTLEN leaves out the ending null that CB_GETLBTEXT writes: for "cat" n is
            // 3, the buffer has 4 characters and is cut back to 3.
            std::wstring text(static_cast<size_t>(n) + 1, L'\0');
            SendMessageW(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(n));
            // Closing the list on the text that was there before converts nothing.
            if (dropped && *dropped != text && IsWindowVisible(combo)) TakeMultilineChoice(comboId, &text);
            // Set explicitly because the text may have been converted just above and then differs
            // from the list entry.
            SetWindowTextW(combo, text.c_str());
            SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
    }
    MarkBatchRowChanged(comboId == IDC_FIND_COMBO, comboId == IDC_REPLACE_COMBO);
    if (comboId != IDC_FIND_COMBO) return;
    // The paired replacement is put in before the changed find text is acted on.
    if (replace_) SyncReplaceText(m_hWnd, pairs_);
    OnFindTextChanged();
}

// A text the user chose from a combo's history: a multi-line text stands there with "\n" for
// its line breaks. In normal mode that "\n" would be searched as typed, so the text takes
// the escape-sequence form, which reads it as the line break it is, and the other field is
// put into that form too so that it keeps its meaning.
void CFindDlg::TakeMultilineChoice(int comboId, std::wstring* text) {
    if (CheckedSearchMode(m_hWnd) != kSearchModeNormal) return;
    std::wstring lines = HistoryItemToMultiline(*text);
    // An entry without a line break stays as it is, in normal mode. An entry a\nb becomes two
    // lines here and is then escaped to a\nb again, now to be read in escape mode.
    if (lines.find(L'\n') == std::wstring::npos) return;
    *text = std::wstring(CutAtWholeEscape(EscapeSearchTextForDisplay(lines, false, false), kMaxSearchText));
    const int other = comboId == IDC_FIND_COMBO ? IDC_REPLACE_COMBO : IDC_FIND_COMBO;
    // Find mode has no replace combo, so there may be no other field to convert.
    if (HWND o = GetDlgItem(other)) {
        std::wstring escaped(CutAtWholeEscape(EscapeSearchTextForDisplay(GetWindowString(o), false, false), kMaxSearchText));
        SetWindowTextW(o, escaped.c_str());
    }
    // The mode changes only after both texts are converted, and the dialog's states are then
    // brought in line with it.
    CheckSearchModeRadio(m_hWnd, IDC_MODE_ESCAPE);
    UpdateFindDlgStates(m_hWnd, record_);
}

// ---- destruction ----------------------------------------------------------------------------------

void CFindDlg::OnDestroy() {
    // The placement is saved while the window still exists. The host is told last, and only of a
    // real close: a mode switch is not announced.
    CloseBatchList();
    SaveSearchPlacement(false);
    resizer_.OnDestroy();
    if (!IsModeButton(closeReason_)) AnnounceClosed();
}

