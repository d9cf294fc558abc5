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
#include <iterator>

namespace {

using namespace search_anchors;

// Which controls follow which edge in which mode. M and S are the horizontal move and size,
// whole in the single modes and half in the batch modes; a second value is the anchor of
// layout set 2 (set 1 serves the batch modes with single-line fields).
const SearchAnchorGroup kGrepAnchors[] = {
    {All, M, 0, {IDOK}},
    {All, K, Y, {IDC_GREP_FILE_TYPES_LABEL, IDC_GREP_FOLDERS_LABEL, IDC_GREP_SUBFOLDERS, IDC_GREP_CLOSE_ON_RUN,
                IDC_GREP_ENCODING_LABEL, IDC_GREP_DETECT_1292, IDC_GREP_DETECT_1291, IDC_GREP_DETECT_1290,
                IDC_GREP_KEEP_ENCODING, IDC_GREP_MAX_MATCHES_ON, IDC_GREP_MAX_MATCHES, IDC_GREP_MAX_MATCHES_SPIN}},
    {All, M | K, M | Y, {IDC_GREP_FILE_TYPE_MENU, IDC_GREP_FOLDER_MENU}},
    {All, S | K, S | Y, {IDC_GREP_FILE_TYPES, IDC_GREP_FOLDERS, IDC_GREP_ENCODING}},
    {Batch, ANCHOR_MOVE_X, 0, {IDC_BATCH_GREP_FIND, IDC_BATCH_GREP_EXTRACT}},
    {BatchReplace, ANCHOR_MOVE_X, 0, {IDC_BATCH_GREP_REPLACE, IDC_BATCH_GREP_REPLACE_ALL}},
    {Replace, ANCHOR_MOVE_X | K, ANCHOR_MOVE_X | Y, {IDC_MODE_BATCH_REPLACE}},
    {Find, ANCHOR_MOVE_X | K, ANCHOR_MOVE_X | Y, {IDC_MODE_BATCH_FIND}},
    {ReplaceLike, K, MYH, {IDC_GREP_REPLACE_LABEL}},
    {ReplaceLike, K, Y, {IDC_GREP_KEEP_OPEN, IDC_GREP_BACKUP, IDC_GREP_BACKUP_LABEL}},
    {ReplaceLike, M | K, M | Y, {IDC_GREP_BACKUP_BROWSE, IDC_REPLACE_HISTORY_BUTTON}},
    {ReplaceLike, S | K, S | Y, {IDC_GREP_BACKUP_FOLDER}},
    {FindLike, M, 0, {IDC_EXTRACT}},
    {FindLike, K, Y, {IDC_GREP_FILE_NAMES_LABEL, IDC_GREP_OUTPUT_LABEL}},
    {FindLike, S | K, S | Y, {IDC_GREP_OUTPUT, IDC_GREP_FILE_NAMES}},
};

constexpr int kMinMultilineLinesFind = 2;  // lines the minimum height keeps for it
constexpr int kMinMultilineLinesReplace = 4;

}  // namespace

// ---- anchors and sizing -----------------------------------------------------------------------

void CGrepDlg::SetupAnchors() {
    MeasureLineStep(IDC_MATCH_CASE, IDC_GREP_SUBFOLDERS);
    AddSearchAnchors(resizer_, m_hWnd, kGrepAnchors, std::size(kGrepAnchors), replace_, batch_);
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

int CGrepDlg::MultilineMinTrackHeight(int, int from, int to) const {
    const int v = initialSize_.cy + (replace_ ? kMinMultilineLinesReplace : kMinMultilineLinesFind) * lineStep_;
    return from ? MulDiv(v, to, from) : v;
}

// ---- editor font and multi-line fields ----------------------------------------------------------

void CGrepDlg::ToggleMultiline() {
    multiline_ = !multiline_;
    ResizeForFields();
}

// A regular expression goes into the edit as it is, other texts with their "\n" as line breaks.
void CGrepDlg::SwapTextFields() {
    if (!SwapSearchFields(CheckedSearchMode(m_hWnd) != kSearchModeRegex, false))
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}
