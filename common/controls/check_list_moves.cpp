// Row moves of a list view: check states, selection and focus move with the rows; the owner
// moves its data through the row-swap callback, one pair of adjacent rows at a time.
#include "common/controls/check_list.h"

#include <algorithm>

namespace {

UINT RowState(HWND list, int row, UINT mask) {
    return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

}  // namespace

void MoveListItem(HWND list, int from, int to, void* context, RowSwapCallback callback) {
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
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
    SetListItemState(list, from, 0, LVIS_FOCUSED | LVIS_SELECTED);
    SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(std::min(from, to)), std::max(from, to));
    SetListItemState(list, to, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

void ShiftListRows(HWND list, const std::vector<int>& rows, int shift, void* context, RowSwapCallback callback) {
    if (rows.empty() || shift == 0) return;
    if (shift > 0) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) MoveListItem(list, *it, *it + shift, context, callback);
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows.back() + shift), FALSE);
    } else {
        for (int row : rows) MoveListItem(list, row, row + shift, context, callback);
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows.front() + shift), FALSE);
    }
}

void GetSelectedListRows(HWND list, std::vector<int>& rows) {
    rows.clear();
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
    if (target < first) {
        ShiftListRows(list, rows, -std::min(first, first - target - 1), context, callback);
    } else if (target > last && last < count - 1) {
        ShiftListRows(list, rows, std::min(count - 1 - last, target - last), context, callback);
    }
}
