// Anchors, sizing, the editor font, the multi-line fields and the saved placement of the
// Find in Files dialog.
#include "common/dialogs/dpi.h"
#include "common/dialogs/window_layout.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "search/core/layout.h"
#include "search/find_in_files/dialog.h"
#include "search/find_in_files/settings.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include <qzxdlg.h>

namespace {

constexpr uint32_t K = ANCHOR_KEEP_Y;
constexpr uint32_t Y = ANCHOR_MOVE_Y;
constexpr uint32_t M = kAnchorM;
constexpr uint32_t S = kAnchorS;
constexpr uint32_t MYH = ANCHOR_MOVE_Y_HALF;
constexpr uint32_t All = kFindModesAll;
constexpr uint32_t Find = kFindModeFind;
constexpr uint32_t Replace = kFindModeReplace;
constexpr uint32_t BatchFind = kFindModeBatchFind;
constexpr uint32_t BatchReplace = kFindModeBatchReplace;
constexpr uint32_t Batch = kFindModesBatch;
constexpr uint32_t FindLike = kFindModesFindLike;
constexpr uint32_t ReplaceLike = kFindModesReplaceLike;

// Which controls follow which edge in which mode. M and S are the horizontal move and size,
// whole in the single modes and half in the batch modes; a second value is the anchor of
// layout set 2 (set 1 serves the batch modes with single-line fields).
const FindAnchorRow kGrepAnchors[] = {
    {IDOK, All, M, 0},
    {IDC_ADVANCED, All, M, 0},
    {IDC_FIND_OPTIONS_BUTTON, All, M, 0},
    {IDCANCEL, All, M, 0},
    {IDC_FIND_COMBO, All, S, 0},
    {IDC_FIND_MULTILINE, All, S, 0},
    // Below the text fields: stay while the batch list grows, move down under taller fields.
    {IDC_GREP_FILE_TYPES_LABEL, All, K, Y},
    {IDC_GREP_FOLDERS_LABEL, All, K, Y},
    {IDC_MATCH_CASE, All, K, Y},
    {IDC_GREP_SUBFOLDERS, All, K, Y},
    {IDC_MODE_GROUP, All, K, Y},
    {IDC_MODE_NORMAL, All, K, Y},
    {IDC_MODE_REGEX, All, K, Y},
    {IDC_MODE_ESCAPE, All, K, Y},
    {IDC_MODE_NUMBER_RANGE, All, K, Y},
    {IDC_FUZZY, All, K, Y},
    {IDC_FUZZY_OPTIONS, All, K, Y},
    {IDC_WHOLE_WORD, All, K, Y},
    {IDC_GREP_CLOSE_ON_RUN, All, K, Y},
    {IDC_GREP_ENCODING_LABEL, All, K, Y},
    {IDC_GREP_DETECT_1292, All, K, Y},
    {IDC_GREP_DETECT_1291, All, K, Y},
    {IDC_GREP_DETECT_1290, All, K, Y},
    {IDC_GREP_KEEP_ENCODING, All, K, Y},
    {IDC_GREP_MAX_MATCHES_ON, All, K, Y},
    {IDC_GREP_MAX_MATCHES, All, K, Y},
    {IDC_GREP_MAX_MATCHES_SPIN, All, K, Y},
    {IDC_GREP_FILE_TYPE_MENU, All, M | K, M | Y},
    {IDC_GREP_FOLDER_MENU, All, M | K, M | Y},
    {IDC_GREP_FILE_TYPES, All, S | K, S | Y},
    {IDC_GREP_FOLDERS, All, S | K, S | Y},
    {IDC_GREP_ENCODING, All, S | K, S | Y},
    {IDC_ADD_TO_BATCH, All, M | Y, 0},
    // Batch modes: the list takes the right half and the height.
    {IDC_MODE_REPLACE, BatchReplace, ANCHOR_MOVE_X_HALF | Y, 0},
    {IDC_MODE_FIND, BatchFind, ANCHOR_MOVE_X_HALF | Y, 0},
    {IDC_BATCH_LIST_MENU, Batch, ANCHOR_MOVE_X | Y, 0},
    {IDC_BATCH_IMPORT, Batch, M | Y, 0},
    {IDC_BATCH_EXPORT, Batch, M | Y, 0},
    {IDC_BATCH_SAVE_ROW, Batch, M | Y, 0},
    {IDC_BATCH_LIST, Batch, ANCHOR_RIGHT_HALF | ANCHOR_SIZE_Y, 0},
    {IDC_BATCH_CHECK_ALL, Batch, ANCHOR_RIGHT_HALF | Y, 0},
    {IDC_BATCH_GREP_FIND, Batch, ANCHOR_MOVE_X, 0},
    {IDC_BATCH_GREP_EXTRACT, Batch, ANCHOR_MOVE_X, 0},
    {IDC_BATCH_GREP_REPLACE, BatchReplace, ANCHOR_MOVE_X, 0},
    {IDC_BATCH_GREP_REPLACE_ALL, BatchReplace, ANCHOR_MOVE_X, 0},
    {IDC_MODE_BATCH_REPLACE, Replace, ANCHOR_MOVE_X | K, ANCHOR_MOVE_X | Y},
    {IDC_MODE_BATCH_FIND, Find, ANCHOR_MOVE_X | K, ANCHOR_MOVE_X | Y},
    // Replace modes: the two text fields share the growth in height.
    {IDC_FIND_MULTILINE, ReplaceLike, ANCHOR_SIZE_Y_HALF, 0},
    {IDC_FIND_HISTORY_BUTTON, ReplaceLike, M | MYH, 0},
    {IDC_GREP_REPLACE_LABEL, ReplaceLike, K, MYH},
    {IDC_REPLACE_OPTIONS_BUTTON, ReplaceLike, M | K, M | MYH},
    {IDC_REPLACE_MULTILINE, ReplaceLike, S | ANCHOR_LOWER_HALF, 0},
    {IDC_GREP_KEEP_OPEN, ReplaceLike, K, Y},
    {IDC_GREP_BACKUP, ReplaceLike, K, Y},
    {IDC_GREP_BACKUP_LABEL, ReplaceLike, K, Y},
    {IDC_GREP_BACKUP_BROWSE, ReplaceLike, M | K, M | Y},
    {IDC_REPLACE_HISTORY_BUTTON, ReplaceLike, M | K, M | Y},
    {IDC_REPLACE_ALL, ReplaceLike, M, 0},
    {IDC_REPLACE_COMBO, ReplaceLike, S | K, S | MYH},
    {IDC_GREP_BACKUP_FOLDER, ReplaceLike, S | K, S | Y},
    {IDC_MODE_BATCH_FIND, BatchReplace, M, 0},
    {IDC_MODE_FIND, Replace, M, 0},
    // Find modes: the find edit takes all the growth in height.
    {IDC_EXTRACT, FindLike, M, 0},
    {IDC_FIND_MULTILINE, FindLike, ANCHOR_SIZE_Y, 0},
    {IDC_FIND_HISTORY_BUTTON, FindLike, M | Y, 0},
    {IDC_GREP_FILE_NAMES_LABEL, FindLike, K, Y},
    {IDC_GREP_OUTPUT_LABEL, FindLike, K, Y},
    {IDC_MODE_BATCH_REPLACE, BatchFind, M, 0},
    {IDC_MODE_REPLACE, Find, M, 0},
    {IDC_GREP_OUTPUT, FindLike, S | K, S | Y},
    {IDC_GREP_FILE_NAMES, FindLike, S | K, S | Y},
};

constexpr int kMultilineLines = 3;         // text lines a multi-line field adds
constexpr int kMinMultilineLinesFind = 2;  // lines the minimum height keeps for it
constexpr int kMinMultilineLinesReplace = 4;
constexpr int kFullScale = 100;
constexpr UINT kResizeFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

int Height(const RECT& r) { return r.bottom - r.top; }
int Width(const RECT& r) { return r.right - r.left; }
bool HasVisibleStyle(HWND w) { return w && (GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE); }

int ControlTop(HWND dialog, int id) {
    RECT r;
    return GetDlgItemClientRect(dialog, id, &r) ? r.top : 0;
}

}  // namespace

// ---- anchors and sizing -----------------------------------------------------------------------

void CGrepDlg::SetupAnchors() {
    lineStep_ = ControlTop(m_hWnd, IDC_GREP_SUBFOLDERS) - ControlTop(m_hWnd, IDC_MATCH_CASE);
    const uint32_t mode = FindModeBit(replace_, batch_);
    for (const FindAnchorRow& row : kGrepAnchors) {
        if (!(row.modes & mode) || !GetDlgItem(row.controlId)) continue;
        if (row.second)
            resizer_.AddMoveSize(row.controlId, ResolveFindAnchor(row.first, batch_), ResolveFindAnchor(row.second, batch_));
        else
            resizer_.AddAnchor(row.controlId, ResolveFindAnchor(row.first, batch_));
    }
    resizer_.ComputeOffsets();
}

int CGrepDlg::ExtraHeightNow() const {
    if (!fontExtra_ || !fontExtraScale_) return fontExtra_;
    return MulDiv(fontExtra_, static_cast<int>(GetDpiScalePercent(m_hWnd)), static_cast<int>(fontExtraScale_));
}

int CGrepDlg::LineStepNow() const {
    const int scale = static_cast<int>(resizer_.ScalePercent());
    if (!scale || !IsThreadPerMonitorV2()) return lineStep_;
    return MulDiv(lineStep_, static_cast<int>(GetDpiScalePercent(m_hWnd)), scale);
}

void CGrepDlg::OnSize() {
    resizer_.OnSize(batch_ && !multiline_ ? kAnchorMaskMove : kAnchorMaskSize);
    if (initialised_) {
        SwapTextFields();
        placementChanged_ = true;
    }
    // The combos show their edit selection again only once they had the focus.
    if (!multiline_ && GetActiveWindow() == m_hWnd && !refocusing_) {
        refocusing_ = true;
        HWND had = ::GetFocus();
        const int fields[] = {IDC_FIND_COMBO, IDC_REPLACE_COMBO, IDC_GREP_FILE_TYPES, IDC_GREP_FOLDERS};
        for (int id : fields)
            if (HWND f = GetDlgItem(id); f && IsWindowVisible(f)) ::SetFocus(f);
        if (had) ::SetFocus(had);
        refocusing_ = false;
    }
}

void CGrepDlg::OnGetMinMaxInfo(MINMAXINFO* info) const {
    if (!info || initialSize_.cx == 0) return;
    const int from = static_cast<int>(resizer_.ScalePercent());
    const int to = IsThreadPerMonitorV2() ? static_cast<int>(GetDpiScalePercent(m_hWnd)) : from;
    auto scale = [&](int v) { return from ? MulDiv(v, to, from) : v; };
    ApplySearchTrackLimits(info, initialSize_, from, to, batch_ || multiline_, ExtraHeightNow());
    if (multiline_)
        info->ptMinTrackSize.y =
            scale(initialSize_.cy + (replace_ ? kMinMultilineLinesReplace : kMinMultilineLinesFind) * lineStep_);
}

// ---- editor font and multi-line fields ----------------------------------------------------------

void CGrepDlg::ApplyFindFont() {
    const int fieldIds[] = {IDC_FIND_COMBO, IDC_FIND_MULTILINE, IDC_REPLACE_COMBO, IDC_REPLACE_MULTILINE};
    const size_t fieldCount = replace_ ? 4 : 2;
    if (GetSchemaValue(kRowChangeFindFont) != 2) {
        if (!fieldFont_) return;
        for (size_t i = 0; i < fieldCount; ++i)
            SendDlgItemMessageW(m_hWnd, fieldIds[i], WM_SETFONT, reinterpret_cast<WPARAM>(fieldFont_), TRUE);
        return;
    }
    HWND combo = GetDlgItem(IDC_FIND_COMBO);
    const bool first = !fieldFont_;
    if (first) {
        fieldFont_ = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
        if (!fieldFont_) fieldFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        fieldItemHeight_ = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        fontExtraScale_ = GetDpiScalePercent(m_hWnd);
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

void CGrepDlg::ToggleMultiline() {
    multiline_ = !multiline_;
    const int from = static_cast<int>(resizer_.ScalePercent());
    const int to = static_cast<int>(GetDpiScalePercent(m_hWnd));
    int height = (from ? MulDiv(initialSize_.cy, to, from) : initialSize_.cy) + ExtraHeightNow();
    if (multiline_) height += (replace_ ? 2 : 1) * kMultilineLines * LineStepNow();
    RECT r;
    GetWindowRect(m_hWnd, &r);
    SetWindowPos(m_hWnd, nullptr, 0, 0, Width(r), height, kResizeFlags);
    SwapTextFields();
}

void CGrepDlg::SwapTextFields() {
    HWND want = GetDlgItem(multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO);
    if (!want || HasVisibleStyle(want)) {
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return;
    }
    const SearchTextFields f = GetSearchTextFields(m_hWnd, multiline_);

    // The shown field is read while the old pair is still the visible one; a regular
    // expression goes into the edit as it is, other texts with their "\n" as line breaks.
    const bool regex = CheckedSearchMode(m_hWnd) == kSearchModeRegex;
    auto move = [&](HWND combo, HWND edit, int list) {
        auto text = ReadFindTextAndRemember(m_hWnd, combo, list, true);
        if (multiline_ && text && edit) SetMultilineFindText(edit, *text, !regex);
    };
    move(f.findCombo, f.findEdit, kHistoryFind);
    if (replace_) move(f.replaceCombo, f.replaceEdit, kHistoryReplace);
    ShowSearchTextFields(m_hWnd, f, multiline_, replace_);
}

// ---- placement ------------------------------------------------------------------------------------

void CGrepDlg::RestoreGrepDlgPos() {
    RECT r;
    GetWindowRect(m_hWnd, &r);
    const int h0 = Height(r);
    const uint32_t scale = resizer_.ScalePercent() ? resizer_.ScalePercent() : kFullScale;
    const uint32_t dpi = GetSystemDpi();
    FindPlacement p{};
    const bool have = ReadSearchPlacement(kGrepPosKey, kBatchGrepPosKey, batch_, &p);
    if (have) {
        savedSize_ = PlacementSize{p.width, p.height};
        ApplySearchPlacement(m_hWnd, host_, p, h0, batch_, replace_, dpi, scale,
                             IsWindowVisible(host_) ? kFitWorkArea : kFitWorkArea | kFitCentre);
    } else if (multiline_) {
        multiline_ = false;
        ToggleMultiline();
    }
    SwapTextFields();
    baseHeight100_ = MulDiv(h0, kFullScale, static_cast<int>(scale));
}

void CGrepDlg::SaveGrepDlgPos() {
    SetSchemaValue(kRowGrepMultiline, multiline_ ? 1 : 0);
    if (!host_ || !IsWindowVisible(host_)) return;
    RECT r;
    if (!GetWindowRect(m_hWnd, &r)) return;
    POINT pt{r.left, r.top};
    ScreenToClient(host_, &pt);
    FindPlacement p{pt.x, pt.y, savedSize_.width, savedSize_.height};
    if (placementChanged_ || !p.width) {
        const uint32_t scale = resizer_.ScalePercent() ? resizer_.ScalePercent() : kFullScale;
        const uint32_t dpi = GetSystemDpi();
        const int base = MulDiv(baseHeight100_, static_cast<int>(scale), kFullScale);
        p.width = StoredPlacementWidth(Width(r), dpi, scale);
        p.height = StoredPlacementHeight(Height(r), base, !batch_, replace_, dpi, scale);
    }
    WriteSearchPlacement(kGrepPosKey, kBatchGrepPosKey, batch_, p);
}
