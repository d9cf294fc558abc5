// CCheckList: clicks and keys that leave one row (or one range) selected. The list view
// deselects the other rows one at a time and repaints each as it goes, which under Wine takes
// minutes once many rows are selected (a batch list opens with all its rows selected). Before
// it does, the rows are deselected here in one step with the painting paused, so that the list
// view finds only what it selects; what the user sees afterwards is the same.
#include "common/controls/check_list.h"

#include <windowsx.h>

namespace {

// Below this many selected rows the list view's own way is quick.
constexpr LRESULT kManySelected = 256;

bool Plain(WPARAM keys) { return !(keys & (MK_CONTROL | MK_SHIFT)); }

}  // namespace

bool CCheckList::ManySelected() const { return SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0) > kManySelected; }

void CCheckList::DeselectAllBut(int keep) {
    CRedrawPause pause(*this);
    SetListItemState(m_hWnd, -1, 0, LVIS_SELECTED);
    if (keep >= 0) SetListItemState(m_hWnd, keep, LVIS_SELECTED, LVIS_SELECTED);
}

int CCheckList::RowAt(LPARAM lp, UINT* flags) const {
    LVHITTESTINFO hit{};
    hit.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const int row = static_cast<int>(SendMessageW(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (flags) *flags = hit.flags;
    return row;
}

bool CCheckList::RowSelected(int row) const {
    return row >= 0 && (SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED);
}

void CCheckList::BeforeButtonDown(UINT msg, WPARAM keys, LPARAM lp) {
    pressedRow_ = -1;
    if (!Plain(keys) || !ManySelected()) return;
    UINT flags = 0;
    const int row = RowAt(lp, &flags);
    if (row >= 0 && (flags & LVHT_ONITEMSTATEICON)) return;  // a check box: the selection stays
    if (row >= 0 && RowSelected(row)) {
        // A press on a selected row keeps the selection for a drag; the release selects the row alone.
        if (msg == WM_LBUTTONDOWN) pressedRow_ = row;
        return;
    }
    DeselectAllBut(-1);
}

LRESULT CCheckList::OnButtonUp(UINT, WPARAM keys, LPARAM lp, BOOL& handled) {
    handled = FALSE;
    const int pressed = pressedRow_;
    pressedRow_ = -1;
    if (pressed >= 0 && Plain(keys) && RowAt(lp, nullptr) == pressed && ManySelected()) DeselectAllBut(pressed);
    return 0;
}

LRESULT CCheckList::OnRButtonDown(UINT msg, WPARAM keys, LPARAM lp, BOOL& handled) {
    handled = FALSE;
    BeforeButtonDown(msg, keys, lp);
    return 0;
}

void CCheckList::BeforeSelectingKey(WPARAM key, bool ctrl) {
    if (ctrl || !ManySelected()) return;
    const int count = RowCount();
    const int focused = static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (focused < 0) return;
    // Only the keys that move the focus to another row select anew; with Shift they select the
    // range from the mark, which the list view sets again in full.
    const bool moves = ((key == VK_UP || key == VK_PRIOR || key == VK_HOME) && focused > 0) ||
                       ((key == VK_DOWN || key == VK_NEXT || key == VK_END) && focused < count - 1);
    if (moves) DeselectAllBut(-1);
}
