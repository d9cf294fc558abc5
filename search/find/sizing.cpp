// Anchors, sizing, the editor font, the multi-line fields and the saved placement of the
// Find/Replace dialog.
#include "common/dialogs/dpi.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/dialogs/window_layout.h"
#include "resources/resource_ids.h"
#include "search/find/dialog.h"
#include "search/core/layout.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include <qzxdlg.h>

namespace {

constexpr wchar_t kFindPosKey[] = L"FindDlgPos";
constexpr wchar_t kBatchPosKey[] = L"BatchFindDlgPos";
constexpr int kMultilineRows = 3;          // rows a multi-line field adds
constexpr int kMinMultilineRowsFind = 2;   // rows the minimum height keeps for it
constexpr int kMinMultilineRowsReplace = 4;
constexpr int kFullScale = 100;  // percent
constexpr UINT kResizeFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// The options that move down under the editor font's extra height in the batch modes.
constexpr int kOptionsBelowFields[] = {
    IDC_MATCH_CASE,    IDC_WHOLE_WORD,   IDC_MODE_GROUP,  IDC_SEARCH_WHILE_TYPING, IDC_ALL_DOCUMENTS,
    IDC_IN_SELECTION,  IDC_CLOSE_WHEN_DONE, IDC_MODE_NORMAL, IDC_MODE_REGEX, IDC_MODE_ESCAPE,
    IDC_MODE_NUMBER_RANGE, IDC_SEARCH_AROUND, IDC_FUZZY, IDC_FUZZY_OPTIONS,
};
constexpr int kReplaceRowControls[] = {IDC_REPLACE_COMBO, IDC_REPLACE_LABEL, IDC_REPLACE_OPTIONS_BUTTON};

int Height(const RECT& r) { return r.bottom - r.top; }
int Width(const RECT& r) { return r.right - r.left; }

bool HasVisibleStyle(HWND w) { return w && (GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE); }

int ControlTop(HWND dialog, int id) {
    RECT r;
    return GetDlgItemClientRect(dialog, id, &r) ? r.top : 0;
}

}  // namespace

// ---- anchors and sizing ---------------------------------------------------------------------

void CFindDlg::SetUpAnchors() {
    const uint32_t mode = FindModeBit(replace_, batch_);
    for (size_t i = 0; i < kFindAnchorCount; ++i) {
        const FindAnchorRow& row = kFindAnchors[i];
        if (!(row.modes & mode)) continue;
        if (row.second)
            resizer_.AddMoveSize(row.controlId, ResolveFindAnchor(row.first, batch_),
                                 ResolveFindAnchor(row.second, batch_));
        else
            resizer_.AddAnchor(row.controlId, ResolveFindAnchor(row.first, batch_));
    }
    resizer_.ComputeOffsets();
    checkRowHeight_ = ControlTop(m_hWnd, IDC_SEARCH_WHILE_TYPING) - ControlTop(m_hWnd, IDC_ALL_DOCUMENTS);
    RECT list, client;
    if (batch_ && GetDlgItemClientRect(m_hWnd, IDC_BATCH_LIST, &list) && GetClientRect(m_hWnd, &client))
        batchListRightGap_ = client.right - list.left;
}

int CFindDlg::ExtraHeightNow() const {
    if (!fontExtra_ || !fontExtraScale_) return fontExtra_;
    return MulDiv(fontExtra_, static_cast<int>(GetDpiScalePercent(m_hWnd)), static_cast<int>(fontExtraScale_));
}

int CFindDlg::RowHeightNow() const {
    const int scale = static_cast<int>(resizer_.ScalePercent());
    if (!scale || !IsThreadPerMonitorV2()) return checkRowHeight_;
    return MulDiv(checkRowHeight_, static_cast<int>(GetDpiScalePercent(m_hWnd)), scale);
}

void CFindDlg::OnSize() {
    const bool singleBatch = batch_ && !multiline_;
    resizer_.OnSize(singleBatch ? kAnchorMaskMove : kAnchorMaskSize);
    // Until the texts are in the fields (the editor font grows the window before that) there
    // is nothing to carry over, and an empty combo must not become the saved history.
    if (initialised_) SwapTextFields();
    placementChanged_ = true;
    if (singleBatch && fontExtra_) {
        const int extra = ExtraHeightNow();
        if (replace_)
            for (int id : kReplaceRowControls) MoveDlgItemDown(m_hWnd, id, extra / 2);
        for (int id : kOptionsBelowFields) MoveDlgItemDown(m_hWnd, id, extra);
        if (!replace_) MoveDlgItemDown(m_hWnd, IDC_SHOW_COUNT, extra);
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    // The combos show their edit selection again only once they had the focus. This passing
    // focus is no visit of the user's: it asks the host for no highlighting.
    if (!multiline_ && GetActiveWindow() == m_hWnd) {
        refocusing_ = true;
        HWND had = ::GetFocus();
        ::SetFocus(GetDlgItem(IDC_FIND_COMBO));
        if (replace_) ::SetFocus(GetDlgItem(IDC_REPLACE_COMBO));
        if (had) ::SetFocus(had);
        refocusing_ = false;
    }
}

void CFindDlg::OnGetMinMaxInfo(MINMAXINFO* info) const {
    if (!info || initialSize_.cx == 0) return;
    const int from = static_cast<int>(resizer_.ScalePercent());
    const int to = IsThreadPerMonitorV2() ? static_cast<int>(GetDpiScalePercent(m_hWnd)) : from;
    const int height = ApplySearchTrackLimits(info, initialSize_, from, to, batch_ || multiline_, ExtraHeightNow());
    if (multiline_)
        info->ptMinTrackSize.y = height + (replace_ ? kMinMultilineRowsReplace : kMinMultilineRowsFind) * RowHeightNow();
}

// ---- editor font and multi-line fields ----------------------------------------------------------

void CFindDlg::ApplyFindFont() {
    HWND combo = GetDlgItem(IDC_FIND_COMBO);
    const int fieldIds[] = {IDC_FIND_COMBO, IDC_FIND_MULTILINE, IDC_REPLACE_COMBO, IDC_REPLACE_MULTILINE};
    const size_t fieldCount = replace_ ? 4 : 2;
    if (GetSchemaValue(kRowChangeFindFont) != kFindFontEditor) {
        if (!fieldFont_) return;
        for (size_t i = 0; i < fieldCount; ++i)
            SendDlgItemMessageW(m_hWnd, fieldIds[i], WM_SETFONT, reinterpret_cast<WPARAM>(fieldFont_), TRUE);
        return;
    }
    const bool first = !fieldFont_;
    if (first) {
        fieldFont_ = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
        fieldItemHeight_ = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        fontExtraScale_ = GetDpiScalePercent(m_hWnd);
        if (!fieldFont_) fieldFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(host_, HM_QUERY, HQ_FONT, 0));
    if (font && GetObjectType(font) == OBJ_FONT)
        for (size_t i = 0; i < fieldCount; ++i)
            SendDlgItemMessageW(m_hWnd, fieldIds[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (!first) return;
    const int grown = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)) - fieldItemHeight_;
    fontExtra_ = grown > 0 ? grown * (replace_ ? 2 : 1) : 0;
    if (!fontExtra_) return;
    RECT r;
    GetWindowRect(m_hWnd, &r);
    SetWindowPos(m_hWnd, nullptr, 0, 0, Width(r), Height(r) + fontExtra_, kResizeFlags);
    // A font switched on after the dialog opened grows the opening height too.
    if (initialised_ && resizer_.ScalePercent())
        baseHeight100_ += MulDiv(fontExtra_, kFullScale, static_cast<int>(resizer_.ScalePercent()));
}

void CFindDlg::ToggleMultiline() {
    multiline_ = !multiline_;
    SetSchemaValue(kRowFindMultiline, multiline_ ? 1 : 0);
    ResizeForFields();
}

void CFindDlg::ResizeForFields() {
    const int from = static_cast<int>(resizer_.ScalePercent());
    const int to = static_cast<int>(GetDpiScalePercent(m_hWnd));
    int height = (from ? MulDiv(initialSize_.cy, to, from) : initialSize_.cy) + ExtraHeightNow();
    if (multiline_) height += (replace_ ? 2 : 1) * kMultilineRows * RowHeightNow();
    RECT r;
    GetWindowRect(m_hWnd, &r);
    SetWindowPos(m_hWnd, nullptr, 0, 0, Width(r), height, kResizeFlags);
    SwapTextFields();
}

void CFindDlg::SwapTextFields() {
    HWND want = GetDlgItem(multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO);
    if (!want || HasVisibleStyle(want)) return;
    const SearchTextFields f = GetSearchTextFields(m_hWnd, multiline_);

    // The text moves with the fields: into the combo in its one-line form, or into the edit.
    // The shown field is read while the old pair is still the visible one.
    // While the dialog opens, a find edit that holds a text got it from the host in that
    // text's own form (a path keeps its backslashes); only a history text of the combo moves.
    auto move = [this](HWND combo, HWND edit, int list) {
        const bool hostText = !initialised_ && list == kHistoryFind && edit && GetWindowTextLengthW(edit) > 0;
        auto text = ReadFindTextAndRemember(m_hWnd, combo, list, true);
        if (multiline_ && text && edit && !hostText) SetMultilineFindText(edit, *text, true);
    };
    move(f.findCombo, f.findEdit, kHistoryFind);
    if (replace_) move(f.replaceCombo, f.replaceEdit, kHistoryReplace);
    ShowSearchTextFields(m_hWnd, f, multiline_, replace_);
}

// ---- placement ------------------------------------------------------------------------------------

void CFindDlg::RestorePlacement() {
    RECT r;
    GetWindowRect(m_hWnd, &r);
    const int h0 = Height(r);
    const uint32_t scale = resizer_.ScalePercent() ? resizer_.ScalePercent() : kFullScale;
    const uint32_t dpi = GetSystemDpi();
    FindPlacement p{};
    const bool have = ReadSearchPlacement(kFindPosKey, kBatchPosKey, batch_, &p);
    if (have) {
        placement_ = PlacementSize{p.width, p.height};
        ApplySearchPlacement(m_hWnd, host_, p, h0, batch_, replace_, dpi, scale, 0);
    } else if (multiline_) {
        ResizeForFields();
    }
    SwapTextFields();
    baseHeight100_ = MulDiv(h0, kFullScale, static_cast<int>(scale));
    placementChanged_ = false;
}

void CFindDlg::SavePlacement() {
    RECT r;
    if (!GetWindowRect(m_hWnd, &r)) return;
    POINT pt{r.left, r.top};
    ScreenToClient(host_, &pt);
    FindPlacement p{pt.x, pt.y, placement_.width, placement_.height};
    if (placementChanged_) {
        const uint32_t scale = resizer_.ScalePercent() ? resizer_.ScalePercent() : kFullScale;
        const uint32_t dpi = GetSystemDpi();
        const int base = MulDiv(baseHeight100_, static_cast<int>(scale), kFullScale);
        p.width = StoredPlacementWidth(Width(r), dpi, scale);
        p.height = StoredPlacementHeight(Height(r), base, !batch_, replace_, dpi, scale);
    }
    WriteSearchPlacement(kFindPosKey, kBatchPosKey, batch_, p);
}
