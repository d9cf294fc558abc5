// The members of CSearchDialog. Included by the one source file of each dialog that
// instantiates the base over its class; other files see only search/core/dialog.h.
#pragma once
#include "common/boxes/help_pages.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/dialogs/window_layout.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "search/batch/commands.h"
#include "search/core/dialog.h"
#include "search/core/dialog_util.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/history_list.h"
#include "search/core/layout.h"
#include "search/core/text.h"
#include "search/core/text_menus.h"

#include <commctrl.h>

namespace search_dialog_detail {

constexpr int kFullScale = 100;  // percent
constexpr int kMultilineLines = 3;  // text lines a several-line field adds
constexpr UINT kResizeFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

inline int Height(const RECT& r) { return r.bottom - r.top; }
inline int Width(const RECT& r) { return r.right - r.left; }

}  // namespace search_dialog_detail

// ---- creation and modes ---------------------------------------------------------------------

template <class T, class R>
CSearchDialog<T, R>::CSearchDialog(HWND host, R* record, const SearchDialogKind& kind)
    : kind_(kind), host_(host), record_(record), replace_(record->replace != 0), batch_(record->batch != 0) {
    templateId_ = TemplateFor(replace_, batch_);
}

template <class T, class R>
T* CSearchDialog<T, R>::FromWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    return dynamic_cast<T*>(fw::CMessageMapWindow::FromHandle(hwnd));
}

template <class T, class R>
T* CSearchDialog<T, R>::ShowNew(T* dlg) {
    if (!dlg) return nullptr;
    if (!dlg->CreateModeWindow()) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

template <class T, class R>
bool CSearchDialog<T, R>::CreateModeWindow() {
    HWND w = this->Create(host_);
    if (!w) return false;
    ShowWindow(w, SW_SHOWNORMAL);
    return true;
}

template <class T, class R>
void CSearchDialog<T, R>::OnFinalMessage(HWND) {
    const SearchModeButton* mode = FindSearchModeButton(closeReason_);
    if (!mode) {
        if (closedPending_) Self()->PostClosed(closeReason_);
        delete Self();
        return;
    }
    initialised_ = false;
    fieldFont_ = nullptr;
    fontExtra_ = 0;
    batch_ = mode->batch;
    SetSchemaValue(kind_.batchOpenRow, batch_ ? 1 : 0);
    replace_ = mode->replace;
    templateId_ = TemplateFor(replace_, batch_);
    record_->replace = replace_ ? 1 : 0;
    record_->batch = batch_ ? 1 : 0;
    Self()->OnModeChanged();
    if (CreateModeWindow()) return;
    // The old window is gone and no new one came: the host must not keep a dead handle.
    record_->dialog = nullptr;
    Self()->PostClosed(IDCANCEL);  // IDCANCEL is also GREP_CLOSED, a close without a run
    delete Self();
}

template <class T, class R>
void CSearchDialog<T, R>::AnnounceClosed() {
    if (subDialogs_ > 0) closedPending_ = true;
    else Self()->PostClosed(closeReason_);
}

template <class T, class R>
void CSearchDialog<T, R>::BeginInitDialog() {
    resizer_.Init(this->m_hWnd);
    GetDlgItemTextW(this->m_hWnd, IDC_ADVANCED, record_->advancedCaption, kAdvancedCaptionChars);
    RECT wr;
    GetWindowRect(this->m_hWnd, &wr);
    initialSize_ = SIZE{wr.right - wr.left, wr.bottom - wr.top};
}

template <class T, class R>
void CSearchDialog<T, R>::CloseBatchList() {
    if (!batch_) return;
    batchList_.SaveRows();
    if (closeReason_ == IDC_MODE_FIND || closeReason_ == IDC_MODE_REPLACE) {
        batchRows_.clear();
        batchList_.Marks().Cleared();
    }
    batchList_.Detach();
}

// ---- messages -----------------------------------------------------------------------------------

template <class T, class R>
BOOL CSearchDialog<T, R>::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result,
                                               DWORD mapId) {
    if (mapId != 0) return FALSE;
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && OnSearchOptionButton(LOWORD(wp))) {
        result = 0;
        return TRUE;
    }
    if (Self()->OnOwnMessage(hWnd, msg, wp, lp, result)) return TRUE;
    switch (msg) {
    case WM_SIZE:
        Self()->OnSize();
        result = 0;
        return TRUE;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp));
        result = 0;
        return TRUE;
    case WM_NCHITTEST:
        result = resizer_.OnNcHitTest(lp, (multiline_ || batch_) ? kSizeBoth : kSizeWidthOnly);
        return TRUE;
    case WM_PAINT: {
        BOOL handled = FALSE;
        resizer_.OnPaint(handled);
        if (handled) {
            result = 0;
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        Self()->OnDestroy();
        break;
    case WM_HELP:
        ShowHelp();
        result = 1;
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_CONTEXTHELP) {
            ShowHelp();
            result = 0;
            return TRUE;
        }
        break;
    case WM_FINDLIST_CHANGED:
        SaveTextHistories();
        result = 0;
        return TRUE;
    case WM_FINDLIST_DESTROYED:
        record_->popupList = nullptr;
        result = 0;
        return TRUE;
    case WM_DPICHANGED:
        if (IsThreadPerMonitorV2()) ApplyFindFont();
        break;
    case WM_CHECKLIST_PARENT:
        result = OnBatchListCommand(wp, lp);
        return TRUE;
    default:
        break;
    }
    if (batch_ && batchList_.RelayOwnerMessage(msg, wp, lp, &result)) return TRUE;
    return CMyDialogImpl<T>::ProcessWindowMessage(hWnd, msg, wp, lp, result, 0);
}

template <class T, class R>
bool CSearchDialog<T, R>::OnSearchNotify(NMHDR* h, LRESULT* result) {
    if (!h) return false;
    if (h->code == BCN_DROPDOWN) {
        if (h->idFrom == IDC_EXTRACT) Self()->ShowExtractMenu();
        else if (h->idFrom == IDC_ADD_TO_BATCH) ShowAddBatchMenu();
        else if (h->idFrom == static_cast<UINT_PTR>(kind_.batchOptionsButton) && batch_) ShowBatchOptionsMenu();
        else return false;
        *result = 0;
        return true;
    }
    return batch_ && h->idFrom == IDC_BATCH_LIST && batchList_.OnOwnerNotify(h, result);
}

template <class T, class R>
bool CSearchDialog<T, R>::OnSearchOptionButton(WORD id) {
    switch (id) {
    case IDC_FIND_HISTORY_BUTTON:
    case IDC_REPLACE_HISTORY_BUTTON:
        ShowFindHistoryPopup(this->m_hWnd, &record_->popupList, id == IDC_REPLACE_HISTORY_BUTTON);
        if (kind_.historyPopupMarksRow) MarkBatchRowChanged(false, false);
        return true;
    case IDC_MATCH_CASE:
    case IDC_WHOLE_WORD:
        ToggleDlgButton(this->m_hWnd, id);
        OnOptionTail();
        return true;
    case IDC_MODE_NORMAL:
    case IDC_MODE_REGEX:
    case IDC_MODE_ESCAPE:
        CheckSearchModeRadio(this->m_hWnd, id);
        OnOptionTail();
        return true;
    case IDC_MODE_NUMBER_RANGE:
        OnNumberRangeRadio();
        return true;
    case IDC_FUZZY:
        OnFuzzyCheck();
        return true;
    case IDC_FUZZY_OPTIONS:
        OnFuzzyOptions();
        return true;
    case IDC_MODE_FIND:
    case IDC_MODE_REPLACE:
    case IDC_MODE_BATCH_FIND:
    case IDC_MODE_BATCH_REPLACE:
        Self()->SwitchMode(id);
        return true;
    default:
        return false;
    }
}

template <class T, class R>
bool CSearchDialog<T, R>::OnTextFieldEdited(WORD id) {
    if (id == IDC_FIND_COMBO || id == IDC_FIND_MULTILINE) {
        MarkBatchRowChanged(true, false);
        return true;
    }
    if ((id == IDC_REPLACE_COMBO || id == IDC_REPLACE_MULTILINE) && replace_) MarkBatchRowChanged(false, true);
    return false;
}

template <class T, class R>
void CSearchDialog<T, R>::OnOptionTail() {
    MarkBatchRowChanged(false, false);
    Self()->OnStatesChanged();
}

template <class T, class R>
void CSearchDialog<T, R>::OnNumberRangeRadio() {
    const int previous = IDC_MODE_NORMAL + CheckedSearchMode(this->m_hWnd);
    CheckSearchModeRadio(this->m_hWnd, IDC_MODE_NUMBER_RANGE);
    if (!GetSchemaValue(kRowSkipNumRange) && !RunNumberRangeDlg()) {
        if (StillOpen()) CheckSearchModeRadio(this->m_hWnd, previous);
        return;
    }
    if (StillOpen()) Self()->OnStatesChanged();
}

template <class T, class R>
bool CSearchDialog<T, R>::RunNumberRangeDlg() {
    ++subDialogs_;
    const INT_PTR result = kind_.numberRangeDialog(host_, this->m_hWnd, Self()->ShownFindField(), multiline_);
    --subDialogs_;
    if (!StillOpen()) return false;
    if (result == IDOK) MarkBatchRowChanged(true, false);
    SetForegroundWindow(this->m_hWnd);
    return result == IDOK;
}

template <class T, class R>
bool CSearchDialog<T, R>::RunFuzzyOptions() {
    ++subDialogs_;
    const uint64_t confirmed = kind_.fuzzyOptionsDialog(host_);
    --subDialogs_;
    return confirmed != 0;
}

template <class T, class R>
void CSearchDialog<T, R>::OnFuzzyCheck() {
    if (!GetSchemaValue(kRowSkipFuzzyOptions) && !IsDlgChecked(this->m_hWnd, IDC_FUZZY)) {
        const bool confirmed = RunFuzzyOptions();
        if (!confirmed || !StillOpen()) return;
    }
    ToggleDlgButton(this->m_hWnd, IDC_FUZZY);
    OnOptionTail();
}

template <class T, class R>
void CSearchDialog<T, R>::OnFuzzyOptions() {
    RunFuzzyOptions();
    if (!StillOpen()) return;
    SetForegroundWindow(this->m_hWnd);
    Self()->OnStatesChanged();
}

template <class T, class R>
void CSearchDialog<T, R>::MarkBatchRowChanged(bool findText, bool replaceText) {
    // Rows shown in the fields are no change the user made.
    if (!batch_ || batchList_.loading) return;
    batchList_.pending = 1;
    if (findText) batchList_.findChanged = 1;
    if (replaceText) batchList_.replaceChanged = 1;
    EnableDlgItem(this->m_hWnd, IDC_BATCH_SAVE_ROW, true);
}

template <class T, class R>
SearchFlags CSearchDialog<T, R>::FlagsShownInMenus(SearchFlags recordWord) const {
    SearchFlags f = recordWord & ~(kSearchModeMask | FIND_FUZZY);
    if (IsDlgChecked(this->m_hWnd, IDC_MODE_REGEX)) f |= FIND_REGEX;
    if (IsDlgChecked(this->m_hWnd, IDC_MODE_ESCAPE)) f |= FIND_ESCAPE_SEQ;
    if (IsDlgChecked(this->m_hWnd, IDC_MODE_NUMBER_RANGE)) f |= FIND_NUMBER_RANGE;
    if (IsDlgChecked(this->m_hWnd, IDC_FUZZY)) f |= FIND_FUZZY;
    return f;
}

template <class T, class R>
void CSearchDialog<T, R>::SwapFindAndReplaceTexts() {
    HWND a = this->GetDlgItem(multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO);
    HWND b = this->GetDlgItem(multiline_ ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO);
    std::wstring ta = GetWindowString(a), tb = GetWindowString(b);
    SetWindowTextW(a, tb.c_str());
    SetWindowTextW(b, ta.c_str());
}

template <class T, class R>
uint32_t CSearchDialog<T, R>::ShowTextMenu(int buttonId, int fieldId, bool replaceField, SearchFlags* flags,
                                           uint32_t* findInitMode, uint32_t options) {
    ++subDialogs_;
    const uint32_t cmd = ShowTextMenuFromButton(this->m_hWnd, buttonId, fieldId, replaceField, !multiline_, flags,
                                                findInitMode, host_, options);
    --subDialogs_;
    return StillOpen() ? cmd : 0;
}

template <class T, class R>
bool CSearchDialog<T, R>::TakeTextMenuChoiceAndStop(uint32_t cmd) {
    switch (cmd) {
    case ID_TEXTMENU_INIT_FIXED: {
        std::wstring text;
        if (IsMultilineFindVisible(this->m_hWnd)) text = GetMultilineFindText(this->m_hWnd, false).value_or(std::wstring());
        else text = GetWindowString(this->GetDlgItem(IDC_FIND_COMBO));
        SetCommonString(L"FindInitFixed", text.c_str());
        return false;
    }
    case ID_TEXTMENU_MULTILINE:
        Self()->ToggleMultiline();
        return true;
    case ID_TEXTMENU_FIND_FONT:
        SetSchemaValue(kRowChangeFindFont, GetSchemaValue(kRowChangeFindFont) == kFindFontEditor ? 0 : kFindFontEditor);
        ApplyFindFont();
        return true;
    default:
        return false;
    }
}

template <class T, class R>
void CSearchDialog<T, R>::SaveTextHistories() {
    ReadFindTextAndRemember(this->m_hWnd, this->GetDlgItem(IDC_FIND_COMBO), kHistoryFind, false);
    if (replace_) ReadFindTextAndRemember(this->m_hWnd, this->GetDlgItem(IDC_REPLACE_COMBO), kHistoryReplace, false);
}

template <class T, class R>
void CSearchDialog<T, R>::ShowHelp() {
    ShowHelpPage(this->m_hWnd, record_->replace ? kind_.helpReplace : kind_.helpFind);
}

// ---- layout, fonts and placement ---------------------------------------------------------------

template <class T, class R>
int CSearchDialog<T, R>::ExtraHeightNow() const {
    if (!fontExtra_ || !fontExtraScale_) return fontExtra_;
    return MulDiv(fontExtra_, static_cast<int>(GetDpiScalePercent(this->m_hWnd)), static_cast<int>(fontExtraScale_));
}

template <class T, class R>
int CSearchDialog<T, R>::LineStepNow() const {
    const int scale = static_cast<int>(resizer_.ScalePercent());
    if (!scale || !IsThreadPerMonitorV2()) return lineStep_;
    return MulDiv(lineStep_, static_cast<int>(GetDpiScalePercent(this->m_hWnd)), scale);
}

template <class T, class R>
void CSearchDialog<T, R>::OnGetMinMaxInfo(MINMAXINFO* info) const {
    if (!info || initialSize_.cx == 0) return;
    const int from = static_cast<int>(resizer_.ScalePercent());
    const int to = IsThreadPerMonitorV2() ? static_cast<int>(GetDpiScalePercent(this->m_hWnd)) : from;
    const int height = ApplySearchTrackLimits(info, initialSize_, from, to, batch_ || multiline_, ExtraHeightNow());
    if (multiline_) info->ptMinTrackSize.y = Self()->MultilineMinTrackHeight(height, from, to);
}

template <class T, class R>
void CSearchDialog<T, R>::ApplyFindFont() {
    using namespace search_dialog_detail;
    const int fieldIds[] = {IDC_FIND_COMBO, IDC_FIND_MULTILINE, IDC_REPLACE_COMBO, IDC_REPLACE_MULTILINE};
    const size_t fieldCount = replace_ ? 4 : 2;
    HWND dialog = this->m_hWnd;
    if (GetSchemaValue(kRowChangeFindFont) != kFindFontEditor) {
        if (!fieldFont_) return;
        for (size_t i = 0; i < fieldCount; ++i)
            SendDlgItemMessageW(dialog, fieldIds[i], WM_SETFONT, reinterpret_cast<WPARAM>(fieldFont_), TRUE);
        return;
    }
    HWND combo = this->GetDlgItem(IDC_FIND_COMBO);
    const bool first = !fieldFont_;
    if (first) {
        fieldFont_ = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
        if (!fieldFont_) fieldFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        fieldItemHeight_ = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        fontExtraScale_ = GetDpiScalePercent(dialog);
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(host_, HM_QUERY, HQ_FONT, 0));
    if (font && GetObjectType(font) == OBJ_FONT)
        for (size_t i = 0; i < fieldCount; ++i)
            SendDlgItemMessageW(dialog, fieldIds[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (!first) return;
    const int grown = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)) - fieldItemHeight_;
    fontExtra_ = grown > 0 ? grown * (replace_ ? 2 : 1) : 0;
    if (!fontExtra_) return;
    RECT r;
    GetWindowRect(dialog, &r);
    SetWindowPos(dialog, nullptr, 0, 0, Width(r), Height(r) + fontExtra_, kResizeFlags);
    // A font switched on after the dialog opened grows the opening height too.
    if (initialised_ && resizer_.ScalePercent())
        baseHeight100_ += MulDiv(fontExtra_, kFullScale, static_cast<int>(resizer_.ScalePercent()));
}

template <class T, class R>
void CSearchDialog<T, R>::MeasureLineStep(int upperId, int lowerId) {
    RECT upper, lower;
    const int top = GetDlgItemClientRect(this->m_hWnd, upperId, &upper) ? upper.top : 0;
    lineStep_ = (GetDlgItemClientRect(this->m_hWnd, lowerId, &lower) ? lower.top : 0) - top;
}

template <class T, class R>
bool CSearchDialog<T, R>::SwapSearchFields(bool escapedForm, bool keepHostText) {
    HWND want = this->GetDlgItem(multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO);
    if (!want || (GetWindowLongPtrW(want, GWL_STYLE) & WS_VISIBLE)) return false;
    const SearchTextFields f = GetSearchTextFields(this->m_hWnd, multiline_);
    // The text moves with the fields: into the combo in its one-line form, or into the edit.
    // The shown field is read while the old pair is still the visible one.
    auto move = [&](HWND combo, HWND edit, int list) {
        const bool hostText =
            keepHostText && !initialised_ && list == kHistoryFind && edit && GetWindowTextLengthW(edit) > 0;
        auto text = ReadFindTextAndRemember(this->m_hWnd, combo, list, true);
        if (multiline_ && text && edit && !hostText) SetMultilineFindText(edit, *text, escapedForm);
    };
    move(f.findCombo, f.findEdit, kHistoryFind);
    if (replace_) move(f.replaceCombo, f.replaceEdit, kHistoryReplace);
    ShowSearchTextFields(this->m_hWnd, f, multiline_, replace_);
    return true;
}

template <class T, class R>
void CSearchDialog<T, R>::ResizeForFields() {
    using namespace search_dialog_detail;
    const int from = static_cast<int>(resizer_.ScalePercent());
    const int to = static_cast<int>(GetDpiScalePercent(this->m_hWnd));
    int height = (from ? MulDiv(initialSize_.cy, to, from) : initialSize_.cy) + ExtraHeightNow();
    if (multiline_) height += (replace_ ? 2 : 1) * kMultilineLines * LineStepNow();
    RECT r;
    GetWindowRect(this->m_hWnd, &r);
    SetWindowPos(this->m_hWnd, nullptr, 0, 0, Width(r), height, kResizeFlags);
    Self()->SwapTextFields();
}

template <class T, class R>
void CSearchDialog<T, R>::RestoreSearchPlacement(unsigned firstFit) {
    using namespace search_dialog_detail;
    RECT r;
    GetWindowRect(this->m_hWnd, &r);
    const int h0 = Height(r);
    const uint32_t scale = resizer_.ScalePercent() ? resizer_.ScalePercent() : kFullScale;
    FindPlacement p{};
    if (ReadSearchPlacement(kind_.placementKey, kind_.batchPlacementKey, batch_, &p)) {
        savedSize_ = PlacementSize{p.width, p.height};
        ApplySearchPlacement(this->m_hWnd, host_, p, h0, batch_, replace_, GetSystemDpi(), scale, firstFit);
    } else if (multiline_) {
        ResizeForFields();
    }
    Self()->SwapTextFields();
    baseHeight100_ = MulDiv(h0, kFullScale, static_cast<int>(scale));
    placementChanged_ = false;
}

template <class T, class R>
void CSearchDialog<T, R>::SaveSearchPlacement(bool measureUnsaved) {
    using namespace search_dialog_detail;
    RECT r;
    if (!GetWindowRect(this->m_hWnd, &r)) return;
    POINT pt{r.left, r.top};
    ScreenToClient(host_, &pt);
    FindPlacement p{pt.x, pt.y, savedSize_.width, savedSize_.height};
    if (placementChanged_ || (measureUnsaved && !p.width)) {
        const uint32_t scale = resizer_.ScalePercent() ? resizer_.ScalePercent() : kFullScale;
        const uint32_t dpi = GetSystemDpi();
        const int base = MulDiv(baseHeight100_, static_cast<int>(scale), kFullScale);
        p.width = StoredPlacementWidth(Width(r), dpi, scale);
        p.height = StoredPlacementHeight(Height(r), base, !batch_, replace_, dpi, scale);
    }
    WriteSearchPlacement(kind_.placementKey, kind_.batchPlacementKey, batch_, p);
}

// ---- batch helpers ----------------------------------------------------------------------------------

template <class T, class R>
LRESULT CSearchDialog<T, R>::OnBatchListCommand(WPARAM code, LPARAM lp) {
    if (!batch_) return 0;
    return batchList_.OnOwnerCommand(code, lp);
}

template <class T, class R>
std::vector<int> CSearchDialog<T, R>::CheckedBatchRows() const {
    std::vector<int> rows;
    for (size_t i = 0; i < batchRows_.size(); ++i)
        if (batchRows_[i].flags & BATCH_ROW_CHECKED) rows.push_back(static_cast<int>(i));
    return rows;
}

template <class T, class R>
void CSearchDialog<T, R>::RefuseBatchRun(const BatchRowCheck& check, const std::vector<int>& sent) {
    const int row = check.refused >= 0 ? sent[static_cast<size_t>(check.refused)] : -1;
    if (check.dropNumberRange && row >= 0) {
        batchRows_[static_cast<size_t>(row)].flags &= ~FIND_NUMBER_RANGE;
        batchList_.rowsChanged = true;
        batchList_.RedrawRow(row);
    }
    if (StillOpen()) SelectRefusedBatchRow(this->m_hWnd, this->GetDlgItem(IDC_BATCH_LIST), row);
}

template <class T, class R>
bool CSearchDialog<T, R>::PromptFileRow(std::wstring* path) {
    EnterModal();
    *path = PromptFileRowPath(this->m_hWnd);
    LeaveModal();
    return !path->empty() && StillOpen();
}

template <class T, class R>
void CSearchDialog<T, R>::TakeBatchRow(std::optional<CBatchRow> row) {
    if (batch_) {
        if (row) batchList_.AddRow(std::move(*row), true);
        return;
    }
    if (row) {
        batchRows_.push_back(std::move(*row));
        batchList_.rowsChanged = true;
    }
    Self()->SwitchMode(replace_ ? IDC_MODE_BATCH_REPLACE : IDC_MODE_BATCH_FIND);
}

template <class T, class R>
void CSearchDialog<T, R>::ShowAddBatchMenu() {
    EnterModal();
    const bool fileRow = ChooseFileRowFromMenu(this->m_hWnd, IDC_ADD_TO_BATCH);
    LeaveModal();
    if (fileRow && StillOpen()) Self()->AddSearchToBatch(true);
}

template <class T, class R>
void CSearchDialog<T, R>::ShowBatchOptionsMenu() {
    EnterModal();
    RunBatchOptionsMenu(this->m_hWnd, kind_.batchOptionsButton, host_);
    LeaveModal();
}
