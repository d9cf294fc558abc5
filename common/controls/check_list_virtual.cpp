// CCheckList: rows in bulk, and the rows of a virtual list (LVS_OWNERDATA). A virtual list
// view keeps only selection and focus, and its row count; the list keeps the check states
// beside it and answers the row messages as a list view with items does, so that its owners,
// the moves and drags, the clipboard and the text files see no difference.
#include "common/controls/check_list.h"

#include <algorithm>

namespace {

// LVIS_STATEIMAGEMASK covers bits 12 to 15, so a state of 0x2000 holds image 2, the checked box,
// and 0x1000 image 1, the unchecked one.
constexpr UINT kImageShift = 12;
constexpr UINT kSelectionBits = LVIS_SELECTED | LVIS_FOCUSED;

uint32_t ImageOf(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> kImageShift; }

}  // namespace

// ---- Rows in bulk ----

void CCheckList::ReplaceRows(const std::vector<uint8_t>& images) {
    CRedrawPause pause(*this);
    if (ownerData_) {
        DefaultProc(LVM_DELETEALLITEMS, 0, 0);
        // The images go in before the count is set, so the resize in SetVirtualCount finds the
        // right size already and adds no default entries.
        rowImages_ = images;
        SetVirtualCount(static_cast<int>(images.size()));
        return;
    }
    SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    ReserveRows(images.size());
    InsertRowsAt(0, images, 0);
}

// The index is clamped to the list: with 5 rows, 9 appends and -1 inserts at the front. Of state,
// the selection and focus bits alone are used. When focus is asked for, the last inserted row ends
// up with it, in both kinds of list.
void CCheckList::InsertRowsAt(int index, const std::vector<uint8_t>& images, UINT state) {
    if (images.empty()) return;
    CRedrawPause pause(*this);
    const int count = RowCount(), n = static_cast<int>(images.size());
    index = std::clamp(index, 0, count);
    state &= kSelectionBits;
    if (!ownerData_) {
        // Each row goes in with its selection (the list view moves the rows after it), then
        // takes its image: a list view with check boxes starts every new row unchecked.
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.pszText = LPSTR_TEXTCALLBACKW;
        item.stateMask = item.state = state;
        for (int k = 0; k < n; ++k) {
            item.iItem = index + k;
            const int at = static_cast<int>(SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
            // The image goes to the row number the list view returned, which can differ from the
            // one asked for in a sorted list. A failed insertion returns -1 and is skipped.
            if (at >= 0) SetStateImages(at, images[static_cast<size_t>(k)]);
        }
        return;
    }
    // The images must be inserted before the count grows, or SetVirtualCount would first add
    // default entries at the end and the table would become too long. With 5 rows and 2 inserted
    // at 3, the old images 3 and 4 move to 5 and 6.
    rowImages_.insert(rowImages_.begin() + index, images.begin(), images.end());
    SetVirtualCount(count + n);
    // A virtual list view knows selection and focus by row number alone, so they have to follow
    // their rows here. The count is already larger, which puts the new places in range.
    ShiftRowStates(index, n);
    if (state & LVIS_SELECTED)
        for (int k = 0; k < n; ++k) SetListItemState(m_hWnd, index + k, LVIS_SELECTED, LVIS_SELECTED);
    if (state & LVIS_FOCUSED) SetListItemState(m_hWnd, index + n - 1, LVIS_FOCUSED, LVIS_FOCUSED);
}

void CCheckList::DeleteRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    CRedrawPause pause(*this);
    if (!ownerData_) {
        // Deleting from the last entry back keeps the remaining row numbers valid, provided that
        // rows is in ascending order. The virtual branch below marks rows in a table instead, and
        // so takes them in any order, with duplicates and out-of-range numbers ignored.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            SendMessageW(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(*it), 0);
        return;
    }
    const int count = RowCount();
    std::vector<uint8_t> gone(static_cast<size_t>(count), 0);
    int removed = 0;
    for (int row : rows)
        if (row >= 0 && row < count && !gone[static_cast<size_t>(row)]) {
            gone[static_cast<size_t>(row)] = 1;
            ++removed;
        }
    if (!removed) return;
    if (removed == count) {
        DefaultProc(LVM_DELETEALLITEMS, 0, 0);
        rowImages_.clear();
        return;
    }
    // The rows that stay keep their selection and focus at their new places.
    std::vector<int> selected;
    // Selection and focus are read while the old row numbers still hold; newIndex translates them
    // afterwards.
    GetSelectedListRows(m_hWnd, selected);
    const int focused = static_cast<int>(DefaultProc(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    // Maps old row numbers to new ones, -1 for a deleted row. Deleting 1 and 3 of 5 rows gives 0,
    // -1, 1, -1, 2. The images are packed in place in the same pass, which works because kept
    // never runs ahead of i.
    std::vector<int> newIndex(static_cast<size_t>(count), -1);
    size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        if (gone[static_cast<size_t>(i)]) continue;
        newIndex[static_cast<size_t>(i)] = static_cast<int>(kept);
        rowImages_[kept++] = rowImages_[static_cast<size_t>(i)];
    }
    rowImages_.resize(kept);
    // Cleared before the count shrinks; otherwise the selection of a deleted row would pass to the
    // row that takes its number.
    SetListItemState(m_hWnd, -1, 0, kSelectionBits);
    SetVirtualCount(static_cast<int>(kept));
    for (int row : selected)
        if (row < count && newIndex[static_cast<size_t>(row)] >= 0)
            SetListItemState(m_hWnd, newIndex[static_cast<size_t>(row)], LVIS_SELECTED, LVIS_SELECTED);
    if (focused >= 0 && focused < count && newIndex[static_cast<size_t>(focused)] >= 0)
        SetListItemState(m_hWnd, newIndex[static_cast<size_t>(focused)], LVIS_FOCUSED, LVIS_FOCUSED);
}

// Any image other than 1 counts as checked, including 0 and images above 2. An empty list gives
// false.
bool CCheckList::AnyRowChecked() const {
    if (ownerData_) return std::any_of(rowImages_.begin(), rowImages_.end(), [](uint8_t image) { return image != 1; });
    for (int row = 0, n = RowCount(); row < n; ++row)
        if (StateImage(row) != 1) return true;
    return false;
}

// ---- Rows of a virtual list ----

uint32_t CCheckList::NewRowImage() const {
    // As a list view with check boxes gives its new rows.
    return (SendMessageW(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES) ? 1 : 0;
}

// Keeps the image table and the list view's count equal. Added rows get the default image, and
// LVSICF_NOSCROLL leaves the scroll position alone.
void CCheckList::SetVirtualCount(int count) {
    rowImages_.resize(static_cast<size_t>(std::max(count, 0)), static_cast<uint8_t>(NewRowImage()));
    DefaultProc(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL);
}

// Moves the selection, focus and selection mark of the rows at or after from by delta, once the
// count has been changed. Places outside the list are dropped for selection and focus.
void CCheckList::ShiftRowStates(int from, int delta) {
    if (!delta) return;
    const int count = RowCount();
    std::vector<int> moved;
    if (DefaultProc(LVM_GETSELECTEDCOUNT, 0, 0) > 0)
        for (int row = static_cast<int>(DefaultProc(LVM_GETNEXTITEM, static_cast<WPARAM>(from - 1), LVNI_SELECTED));
             row >= 0 && row < count;
             row = static_cast<int>(DefaultProc(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
            moved.push_back(row);
    const int focused = static_cast<int>(DefaultProc(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    const int mark = static_cast<int>(DefaultProc(LVM_GETSELECTIONMARK, 0, 0));
    CRedrawPause pause(*this);
    // All old places are cleared before a new one is set. With rows 3 and 4 selected and a delta
    // of 1, moving them one by one would select 4 for the first and then clear it for the second.
    for (int row : moved) SetListItemState(m_hWnd, row, 0, LVIS_SELECTED);
    for (int row : moved)
        if (row + delta >= 0 && row + delta < count) SetListItemState(m_hWnd, row + delta, LVIS_SELECTED, LVIS_SELECTED);
    if (focused >= from && focused + delta >= 0 && focused + delta < count)
        SetListItemState(m_hWnd, focused + delta, LVIS_FOCUSED, LVIS_FOCUSED);
    if (mark >= from) DefaultProc(LVM_SETSELECTIONMARK, 0, mark + delta);
}

// A row of -1 means all rows. When filtered, FilterImageChange has the last word on each image,
// and a negative answer leaves the row as it is. A call starts at most one notification however
// many rows change, and none while bulk_ is set.
bool CCheckList::PutRowImage(int row, uint32_t image, bool filtered) {
    const int count = static_cast<int>(rowImages_.size());
    if (row < -1 || row >= count) return false;
    bool changed = false;
    auto put = [&](int r) {
        uint8_t& slot = rowImages_[static_cast<size_t>(r)];
        const int next = filtered ? FilterImageChange(slot, image) : static_cast<int>(image);
        if (next < 0 || slot == static_cast<uint8_t>(next)) return;
        slot = static_cast<uint8_t>(next);
        changed = true;
        // A single row is redrawn by itself; a change to all rows is painted by the one
        // InvalidateRect after the loop.
        if (!redrawPauses_ && row >= 0) DefaultProc(LVM_REDRAWITEMS, static_cast<WPARAM>(r), r);
    };
    if (row >= 0) put(row);
    else
        for (int r = 0; r < count; ++r) put(r);
    if (changed && row < 0 && !redrawPauses_) InvalidateRect(m_hWnd, nullptr, TRUE);
    if (changed && !bulk_) StartStateNotify();
    return changed;
}

void CCheckList::CycleRowImage(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rowImages_.size()) return;
    // A click steps through the state images as the list view does, after the last to the first.
    auto images = reinterpret_cast<HIMAGELIST>(DefaultProc(LVM_GETIMAGELIST, LVSIL_STATE, 0));
    // Without a state image list two images are assumed, so a click goes from 1 to 2 and back to
    // 1. With three images, 3 is followed by 1.
    const uint32_t n = images ? static_cast<uint32_t>(std::max(ImageList_GetImageCount(images), 1)) : 2;
    const uint32_t image = rowImages_[static_cast<size_t>(row)];
    PutRowImage(row, image >= n ? 1 : image + 1, true);
}

LRESULT CCheckList::OnGetItemState(UINT msg, WPARAM row, LPARAM mask, BOOL& handled) {
    if (!ownerData_) {
        handled = FALSE;
        return 0;
    }
    const UINT want = static_cast<UINT>(mask);
    // The answer is put together from two sources: the list view supplies the bits it keeps, and
    // rowImages_ the state image, for example 0x2000 for image 2. A row of -1 becomes a huge
    // WPARAM and fails the range test.
    LRESULT state = (want & ~LVIS_STATEIMAGEMASK) ? DefaultProc(msg, row, want & ~LVIS_STATEIMAGEMASK) : 0;
    if ((want & LVIS_STATEIMAGEMASK) && row < rowImages_.size())
        state |= INDEXTOSTATEIMAGEMASK(rowImages_[row]) & want;
    return state;
}

LRESULT CCheckList::OnSetItemState(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    if (!ownerData_ || !lp) {
        handled = FALSE;
        return 0;
    }
    // Works on a copy, because the image bits are taken out of the mask before the list view sees
    // the rest; the caller's structure stays unchanged.
    LVITEMW item = *reinterpret_cast<const LVITEMW*>(lp);
    const int row = static_cast<int>(wp);
    if (item.stateMask & LVIS_STATEIMAGEMASK) {
        if (row < -1 || row >= static_cast<int>(rowImages_.size())) return FALSE;
        // The filter is skipped while settingCheck_ is set. The message still succeeds when the
        // filter refuses the change.
        PutRowImage(row, ImageOf(item.state), !settingCheck_);
    }
    item.stateMask &= ~LVIS_STATEIMAGEMASK;
    if (!item.stateMask) return TRUE;
    return DefaultProc(msg, wp, reinterpret_cast<LPARAM>(&item));
}

LRESULT CCheckList::OnInsertItem(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    if (!ownerData_) {
        handled = FALSE;
        return 0;
    }
    const auto* item = reinterpret_cast<const LVITEMW*>(lp);
    // Only whole rows can be inserted, so a subitem fails with -1. The item's text is not used,
    // since a virtual list stores none.
    if (!item || item->iSubItem) return -1;
    const int index = std::clamp(item->iItem, 0, RowCount());
    uint32_t image = NewRowImage();
    UINT state = 0;
    if (item->mask & LVIF_STATE) {
        if (item->stateMask & LVIS_STATEIMAGEMASK) image = ImageOf(item->state);
        state = item->state & item->stateMask & kSelectionBits;
    }
    InsertRowsAt(index, {static_cast<uint8_t>(image)}, state);
    return index;
}

LRESULT CCheckList::OnDeleteItem(UINT, WPARAM row, LPARAM, BOOL& handled) {
    if (!ownerData_) {
        handled = FALSE;
        return 0;
    }
    if (row >= rowImages_.size()) return FALSE;
    DeleteRows({static_cast<int>(row)});
    return TRUE;
}

LRESULT CCheckList::OnDeleteAllItems(UINT, WPARAM, LPARAM, BOOL& handled) {
    // The message then goes on to the list view, so both sides are emptied. The bulk methods above
    // call DefaultProc and look after rowImages_ themselves.
    if (ownerData_) rowImages_.clear();
    handled = FALSE;
    return 0;
}

LRESULT CCheckList::OnSetItemCount(UINT, WPARAM count, LPARAM, BOOL& handled) {
    if (ownerData_) rowImages_.resize(count, static_cast<uint8_t>(NewRowImage()));
    handled = FALSE;
    return 0;
}

LRESULT CCheckList::OnLButtonDown(UINT msg, WPARAM keys, LPARAM lp, BOOL& handled) {
    handled = FALSE;
    BeforeButtonDown(msg, keys, lp);
    if (!ownerData_ || !(SendMessageW(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES)) return 0;
    LVHITTESTINFO hit{};
    // The coordinates are read as signed words, since a point can lie at negative positions.
    hit.pt = POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const int row = static_cast<int>(DefaultProc(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return 0;
    // The click on a check box changes the check alone, as on a list view with items.
    handled = TRUE;
    // The list view does not get to see this click, so the focus it would have taken is set here.
    SetFocus(m_hWnd);
    CycleRowImage(row);
    return 0;
}
