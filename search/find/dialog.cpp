// Creation, modes, opening and closing of the Find/Replace dialog, and its text fields.
#include "search/find/dialog.h"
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
#include "search/core/history_list.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <iterator>
#include <new>
#include <wchar.h>

namespace {

constexpr size_t kTitleChars = 80;

// Mode buttons and the mode each selects.
struct ModeButton {
    UINT id;
    bool replace;
    bool batch;
};
constexpr ModeButton kModeButtons[] = {
    {IDC_MODE_FIND, false, false},
    {IDC_MODE_REPLACE, true, false},
    {IDC_MODE_BATCH_FIND, false, true},
    {IDC_MODE_BATCH_REPLACE, true, true},
};

const ModeButton* FindModeButton(UINT id) {
    for (const ModeButton& m : kModeButtons)
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace

// ---- creation and modes ---------------------------------------------------------------------

CFindDlg::CFindDlg(HWND host, FindRecord* record)
    : host_(host), record_(record), replace_(record->replace != 0), batch_(record->batch != 0) {
    templateId_ = TemplateFor(replace_, batch_);
}

UINT CFindDlg::TemplateFor(bool replace, bool batch) {
    if (batch) return replace ? IDD_BATCH_REPLACE : IDD_BATCH_FIND;
    return replace ? IDD_REPLACE : IDD_FIND;
}

bool CFindDlg::IsModeButton(UINT id) { return FindModeButton(id) != nullptr; }

CFindDlg* CFindDlg::FromWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    return dynamic_cast<CFindDlg*>(fw::CMessageMapWindow::FromHandle(hwnd));
}

CFindDlg* CFindDlg::Open(HWND host, FindRecord* record) {
    if (!record || !host || !::IsWindow(host)) return nullptr;
    const uint32_t history = GetSchemaValue(kRowMaxFindHistory);
    SetFindHistoryLength(history & 0xFF);
    SetFindPairLimit(history & 0xFF);
    CFindDlg* dlg = new (std::nothrow) CFindDlg(host, record);
    if (!dlg) return nullptr;
    if (!dlg->CreateModeWindow()) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool CFindDlg::CreateModeWindow() {
    HWND w = Create(host_);
    if (!w) return false;
    ShowWindow(w, SW_SHOWNORMAL);
    return true;
}

void CFindDlg::SwitchMode(UINT modeButton) {
    // A sub-dialog of this window is still open and returns into it: the window stays.
    if (subDialogs_ > 0) return;
    RunFindCommand(true, false, FC_NONE, false, static_cast<uint16_t>(modeButton));
    closeReason_ = modeButton;
    DestroyWindow();
}

void CFindDlg::OnFinalMessage(HWND) {
    const ModeButton* mode = FindModeButton(closeReason_);
    if (!mode) {
        delete this;
        return;
    }
    initialised_ = false;
    fieldFont_ = nullptr;
    fontExtra_ = 0;
    batch_ = mode->batch;
    SetSchemaValue(kRowBatchOpen, batch_ ? 1 : 0);
    replace_ = mode->replace;
    templateId_ = TemplateFor(replace_, batch_);
    record_->findText[0] = 0;
    record_->replace = replace_ ? 1 : 0;
    record_->batch = batch_ ? 1 : 0;
    record_->inSelection = static_cast<uint32_t>(record_->flags & FIND_IN_SELECTION);
    if (CreateModeWindow()) return;
    // The old window is gone and no new one came: the host must not keep a dead handle.
    record_->dialog = nullptr;
    PostMessageW(host_, HM_FIND_CLOSED, 0, 0);
    delete this;
}

// ---- WM_INITDIALOG ----------------------------------------------------------------------------

LRESULT CFindDlg::OnInitDialog() {
    resizer_.Init(m_hWnd);
    GetDlgItemTextW(m_hWnd, IDC_ADVANCED, record_->advancedCaption, kAdvancedCaptionChars);
    RECT wr;
    GetWindowRect(m_hWnd, &wr);
    initialSize_ = SIZE{wr.right - wr.left, wr.bottom - wr.top};
    GetWindowTextW(m_hWnd, title_, kTitleChars);

    if (!IsModeButton(closeReason_)) {
        wchar_t* fixed = record_->findText;
        findInitMode_ = GetFindInitMode(fixed, kRecordTextChars);
    }
    closeReason_ = IDCANCEL;
    record_->dialog = m_hWnd;
    for (auto& dropped : droppedText_) dropped.reset();

    fieldEdits_.Attach(m_hWnd, host_);
    FindRequestControls();
    findHistory_.Attach(controls_.findCombo, controls_.findEdit);
    if (replace_) replaceHistory_.Attach(GetDlgItem(IDC_REPLACE_COMBO), GetDlgItem(IDC_REPLACE_MULTILINE));
    findFlagWritten_ = false;
    multiline_ = GetSchemaValue(kRowFindMultiline) != 0;
    SetUpAnchors();
    ApplyFindFont();

    if (replace_) LoadBatchRowList(pairs_, kDataFindReplacePairs);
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
    RestorePlacement();

    SetWindowTextW(m_hWnd, title_);
    if (replace_) ::SetFocus(GetDlgItem(multiline_ ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO));
    ::SetFocus(ShownFindField());

    if (batch_ && batchList_.Init(this)) {
        LoadBatchRowList(batchRows_, kDataBatchRows);
        batchList_.FillItems();
    }
    if (HWND extract = GetDlgItem(IDC_EXTRACT))
        SetWindowLongPtrW(extract, GWL_STYLE, GetWindowLongPtrW(extract, GWL_STYLE) | BS_SPLITBUTTON);
    if (GetSchemaValue(kRowDisableShortcuts)) RemoveAccessKeysFromDialog(m_hWnd);
    if (GetSchemaValue(kRowAutoFindHighlight)) RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
    initialised_ = true;
    // The counts of the rows, when the list shows them.
    if (batch_ && batchList_.countShown) RunBatchFind(kBatchCountRefresh);
    return 0;
}

void CFindDlg::SetTextFieldsAtInit() {
    // The edits that stay hidden get their texts when they are shown.
    SetFindTextFromHost(m_hWnd, RecordText(record_->findText), nullptr, true, findInitMode_, record_->hostFlags,
                        record_->flags, multiline_);
    if (!replace_) return;
    syncFindReplace_ = GetSchemaValue(kRowSyncFindReplace) != 0;
    HWND combo = GetDlgItem(IDC_REPLACE_COMBO);
    FillFindHistoryCombo(combo, kHistoryReplace, L"");
    if (HWND edit = GetDlgItem(IDC_REPLACE_MULTILINE); edit && multiline_)
        SetMultilineFindText(edit, GetWindowString(combo), true);
    SyncReplaceText(m_hWnd, pairs_);
}

// ---- texts --------------------------------------------------------------------------------------

void CFindDlg::FindRequestControls() {
    static_assert(std::size(kFindOptionChecks) == std::size(RequestControls{}.checks));
    for (size_t i = 0; i < std::size(kFindOptionChecks); ++i) controls_.checks[i] = GetDlgItem(kFindOptionChecks[i].id);
    controls_.showCount = GetDlgItem(IDC_SHOW_COUNT);
    const int radios[] = {IDC_MODE_REGEX, IDC_MODE_ESCAPE, IDC_MODE_NUMBER_RANGE};
    for (size_t i = 0; i < std::size(radios); ++i) controls_.modeRadios[i] = GetDlgItem(radios[i]);
    controls_.findCombo = GetDlgItem(IDC_FIND_COMBO);
    controls_.findEdit = GetDlgItem(IDC_FIND_MULTILINE);
}

HWND CFindDlg::ShownFindField() const { return multiline_ ? controls_.findEdit : controls_.findCombo; }

std::wstring CFindDlg::AutomaticFindText() const {
    if (IsMultilineFindVisible(m_hWnd)) {
        if (auto text = GetMultilineFindText(m_hWnd, false)) return *text;
        return {};
    }
    return GetWindowString(controls_.findCombo);
}

void CFindDlg::SaveHistories() {
    ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_FIND_COMBO), kHistoryFind, false);
    if (replace_) ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_REPLACE_COMBO), kHistoryReplace, false);
}

void CFindDlg::OnComboDropDown(int comboId) {
    HWND combo = GetDlgItem(comboId);
    SetComboDropWidth(combo);
    droppedText_[comboId == IDC_REPLACE_COMBO] = GetWindowString(combo);
}

void CFindDlg::OnHistoryChoice(int comboId) {
    HWND combo = GetDlgItem(comboId);
    std::optional<std::wstring> dropped = std::move(droppedText_[comboId == IDC_REPLACE_COMBO]);
    droppedText_[comboId == IDC_REPLACE_COMBO].reset();
    int sel = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (sel != CB_ERR) {
        int n = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, sel, 0));
        if (n >= 0) {
            std::wstring text(static_cast<size_t>(n) + 1, L'\0');
            SendMessageW(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(n));
            if (dropped && *dropped != text && IsWindowVisible(combo)) TakeMultilineChoice(comboId, &text);
            SetWindowTextW(combo, text.c_str());
            SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
    }
    MarkBatchRowChanged(comboId == IDC_FIND_COMBO, comboId == IDC_REPLACE_COMBO);
    if (comboId != IDC_FIND_COMBO) return;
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
    if (lines.find(L'\n') == std::wstring::npos) return;
    *text = std::wstring(CutAtWholeEscape(EscapeSearchTextForDisplay(lines, false, false), kMaxSearchText));
    const int other = comboId == IDC_FIND_COMBO ? IDC_REPLACE_COMBO : IDC_FIND_COMBO;
    if (HWND o = GetDlgItem(other)) {
        std::wstring escaped(CutAtWholeEscape(EscapeSearchTextForDisplay(GetWindowString(o), false, false), kMaxSearchText));
        SetWindowTextW(o, escaped.c_str());
    }
    CheckSearchModeRadio(m_hWnd, IDC_MODE_ESCAPE);
    UpdateFindDlgStates(m_hWnd, record_);
}

void CFindDlg::MarkBatchRowChanged(bool findText, bool replaceText) {
    // Rows shown in the fields are no change the user made.
    if (!batch_ || batchList_.loading) return;
    batchList_.pending = 1;
    if (findText) batchList_.findChanged = 1;
    if (replaceText) batchList_.replaceChanged = 1;
    EnableDlgItem(m_hWnd, IDC_BATCH_SAVE_ROW, true);
}

// ---- destruction ----------------------------------------------------------------------------------

void CFindDlg::OnDestroy() {
    if (batch_) {
        batchList_.SaveRows();
        if (closeReason_ == IDC_MODE_FIND || closeReason_ == IDC_MODE_REPLACE) {
            batchRows_.clear();
            batchList_.Marks().Cleared();
        }
        batchList_.Detach();
    }
    SavePlacement();
    resizer_.OnDestroy();
    if (!IsModeButton(closeReason_)) PostMessageW(host_, HM_FIND_CLOSED, 0, 0);
}

