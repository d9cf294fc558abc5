// Row moves of a list view: check states, selection and focus move with the rows; the owner
// moves its data through the row-swap callback, one pair of adjacent rows at a time.
#include "common/controls/check_list.h"

#include <algorithm>

namespace {

UINT RowState(HWND list, int row, UINT mask) {
    return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

// Moves the row with its check state and selection; focus (a slow change in some list views)
// only when asked.
bool MoveRow(HWND list, int from, int to, void* context, RowSwapCallback callback, UINT carried) {
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
    int step = to > from ? 1 : -1;
    for (int row = from; row != to; row += step) {
        int next = row + step;
        UINT a = RowState(list, row, LVIS_STATEIMAGEMASK), b = RowState(list, next, LVIS_STATEIMAGEMASK);
        if (callback) callback(context, row, next);
        if (a != b) {
            SetListItemState(list, row, b, LVIS_STATEIMAGEMASK);
            SetListItemState(list, next, a, LVIS_STATEIMAGEMASK);
        }
    }
    SetListItemState(list, from, 0, carried);
    SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(std::min(from, to)), std::max(from, to));
    SetListItemState(list, to, carried, carried);
    return true;
}

}  // namespace

void MoveListItem(HWND list, int from, int to, void* context, RowSwapCallback callback) {
    MoveRow(list, from, to, context, callback, LVIS_FOCUSED | LVIS_SELECTED);
}

int ShiftListRows(HWND list, const std::vector<int>& rows, int shift, void* context, RowSwapCallback callback) {
    if (rows.empty() || shift == 0) return -1;
    // Each row carries its selection; the focus goes once to the row that moved last.
    int focused = -1;
    if (shift > 0) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (MoveRow(list, *it, *it + shift, context, callback, LVIS_SELECTED)) focused = *it + shift;
    } else {
        for (int row : rows)
            if (MoveRow(list, row, row + shift, context, callback, LVIS_SELECTED)) focused = row + shift;
    }
    if (focused < 0) return -1;
    SetListItemState(list, focused, LVIS_FOCUSED, LVIS_FOCUSED);
    return shift > 0 ? rows.back() + shift : rows.front() + shift;
}

void GetSelectedListRows(HWND list, std::vector<int>& rows) {
    rows.clear();
    // Every row selected (as a batch list opens): no walk through them.
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (count > 0 && SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) == count) {
        rows.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = i;
        return;
    }
    for (int i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
         i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
        rows.push_back(i);
}

void MoveSelectedListItems(HWND list, int target, void* context, RowSwapCallback callback) {
    std::vector<int> rows;
    GetSelectedListRows(list, rows);
    if (rows.empty()) return;
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    int first = rows.front(), last = rows.back();
    int shown = -1;
    if (target < first) shown = ShiftListRows(list, rows, -std::min(first, first - target - 1), context, callback);
    else if (target > last && last < count - 1)
        shown = ShiftListRows(list, rows, std::min(count - 1 - last, target - last), context, callback);
    if (shown >= 0) SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(shown), FALSE);
}
