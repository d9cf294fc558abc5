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
#include <iterator>

namespace {

constexpr int kMinMultilineRowsFind = 2;   // rows the minimum height keeps for it
constexpr int kMinMultilineRowsReplace = 4;

// The options that move down under the editor font's extra height in the batch modes.
constexpr int kOptionsBelowFields[] = {
    IDC_MATCH_CASE,    IDC_WHOLE_WORD,   IDC_MODE_GROUP,  IDC_SEARCH_WHILE_TYPING, IDC_ALL_DOCUMENTS,
    IDC_IN_SELECTION,  IDC_CLOSE_WHEN_DONE, IDC_MODE_NORMAL, IDC_MODE_REGEX, IDC_MODE_ESCAPE,
    IDC_MODE_NUMBER_RANGE, IDC_SEARCH_AROUND, IDC_FUZZY, IDC_FUZZY_OPTIONS,
};
constexpr int kReplaceRowControls[] = {IDC_REPLACE_COMBO, IDC_REPLACE_LABEL, IDC_REPLACE_OPTIONS_BUTTON};

using namespace search_anchors;

// Which controls follow which edge in which mode.
const SearchAnchorGroup kFindAnchors[] = {
    {All, M, 0, {IDC_FIND_NEXT, IDC_EXTRACT}},
    {All, K, Y, {IDC_SEARCH_WHILE_TYPING, IDC_ALL_DOCUMENTS, IDC_IN_SELECTION, IDC_SEARCH_AROUND,
                IDC_CLOSE_WHEN_DONE}},
    {FindLike, K, Y, {IDC_SHOW_COUNT}},
    {Find, M | Y, 0, {IDC_MODE_BATCH_FIND}},
    {Replace, M | Y, 0, {IDC_MODE_BATCH_REPLACE}},
    {Batch, ANCHOR_MOVE_X, 0, {IDC_BATCH_FIND_NEXT, IDC_BATCH_EXTRACT, IDC_BATCH_BOOKMARK, IDC_BATCH_SELECT_ALL}},
    {BatchFind, ANCHOR_MOVE_X, 0, {IDC_BATCH_FIND_PREVIOUS, IDC_BATCH_COUNT}},
    {BatchReplace, ANCHOR_MOVE_X, 0, {IDC_BATCH_REPLACE, IDC_BATCH_REPLACE_ALL}},
    {FindLike, M, 0, {IDC_COUNT, IDC_SELECT_ALL, IDC_FIND_PREVIOUS}},
    {ReplaceLike, K, ANCHOR_MOVE_Y_HALF, {IDC_REPLACE_LABEL}},
    {ReplaceLike, M, 0, {IDC_REPLACE}},
    {ReplaceLike, M | Y, 0, {IDC_REPLACE_HISTORY_BUTTON}},
};

}  // namespace

// ---- anchors and sizing ---------------------------------------------------------------------

void CFindDlg::SetUpAnchors() {
    AddSearchAnchors(resizer_, m_hWnd, kFindAnchors, std::size(kFindAnchors), replace_, batch_);
    MeasureLineStep(IDC_ALL_DOCUMENTS, IDC_SEARCH_WHILE_TYPING);
    RECT list, client;
    if (batch_ && GetDlgItemClientRect(m_hWnd, IDC_BATCH_LIST, &list) && GetClientRect(m_hWnd, &client))
        batchListRightGap_ = client.right - list.left;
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

int CFindDlg::MultilineMinTrackHeight(int height, int, int) const {
    return height + (replace_ ? kMinMultilineRowsReplace : kMinMultilineRowsFind) * LineStepNow();
}

// ---- editor font and multi-line fields ----------------------------------------------------------

void CFindDlg::ToggleMultiline() {
    multiline_ = !multiline_;
    SetSchemaValue(kRowFindMultiline, multiline_ ? 1 : 0);
    ResizeForFields();
}

// While the dialog opens, a find edit that holds a text got it from the host in that text's own
// form (a path keeps its backslashes); only a history text of the combo moves.
void CFindDlg::SwapTextFields() { SwapSearchFields(true, true); }
