/*
 * Shows batch rows in a list view and takes the check marks back into them. The columns are set up
 * first and the rows filled in after; the marks are read back by position, so item i has to stay
 * row i in between. Set-up and filling need the same replace value, because it decides which
 * columns there are.
 */
#include "search/batch_list_view.h"
#include "common/dialogs/dialog_utils.h"
#include "resources/resource_ids.h"
#include "search/search_flags.h"

#include <commctrl.h>
#include <string>

namespace {

// Column widths in percent of the list's width, with and without the replacement column.
constexpr ListColumnPercent kFindColumns[] = {
    {IDS_BATCH_COLUMN_FIND, 55}, {IDS_BATCH_COLUMN_OPTIONS, 20}, {IDS_BATCH_COLUMN_TITLE, 25}};
constexpr ListColumnPercent kReplaceColumns[] = {{IDS_BATCH_COLUMN_FIND, 35},
                                                 {IDS_BATCH_COLUMN_REPLACE, 30},
                                                 {IDS_BATCH_COLUMN_OPTIONS, 15},
                                                 {IDS_BATCH_COLUMN_TITLE, 20}};

}  // namespace

void SetUpBatchListView(HWND list, bool replace) {
    if (!list) return;
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (replace) InsertListColumnsPercent(list, kReplaceColumns, 4);
    else InsertListColumnsPercent(list, kFindColumns, 3);
}

void FillBatchListView(HWND list, const BatchRowList& rows, bool replace) {
    if (!list) return;
    ListView_DeleteAllItems(list);
    for (size_t i = 0; i < rows.size(); ++i) {
        const CBatchRow& row = rows[i];
        // Copies, because the list view wants a writable pointer to zero-terminated text, and a
        // view promises neither.
        std::wstring find(row.Find()), with(row.Replace()), title(row.Title());
        wchar_t letters[8];
        BatchRowOptionLetters(row, letters);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = find.data();
        int at = ListView_InsertItem(list, &item);
        // Sub-items count from 1: with replace they are replacement 1, letters 2, title 3; without
        // it letters 1, title 2.
        int sub = 1;
        if (replace) ListView_SetItemText(list, at, sub++, with.data());
        ListView_SetItemText(list, at, sub++, letters);
        ListView_SetItemText(list, at, sub, title.data());
        ListView_SetCheckState(list, at, (row.flags & BATCH_ROW_CHECKED) != 0);
    }
}

bool TakeBatchListChecks(HWND list, BatchRowList& rows) {
    if (!list) return false;
    bool changed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool on = ListView_GetCheckState(list, static_cast<int>(i)) != 0;
        if (on == ((rows[i].flags & BATCH_ROW_CHECKED) != 0)) continue;
        // The bit is known to differ here, so flipping it matches the list and leaves the other
        // flags alone.
        rows[i].flags ^= BATCH_ROW_CHECKED;
        changed = true;
    }
    return changed;
}
