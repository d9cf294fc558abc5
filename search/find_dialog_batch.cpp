// The batch list of the batch modes as far as this dialog shows it: the stored rows with their
// check marks. Running, editing and importing rows belong to the batch list itself.
#include "common/storage/data_file_table.h"
#include "common/dialogs/dialog_utils.h"
#include "resources/resource_ids.h"
#include "search/batch_storage.h"
#include "search/find_dialog.h"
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

void CFindDlg::SetUpBatchList() {
    HWND list = GetDlgItem(IDC_BATCH_LIST);
    if (!list) return;
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (replace_) InsertListColumnsPercent(list, kReplaceColumns, 4);
    else InsertListColumnsPercent(list, kFindColumns, 3);
}

void CFindDlg::FillBatchList() {
    HWND list = GetDlgItem(IDC_BATCH_LIST);
    if (!list) return;
    ListView_DeleteAllItems(list);
    for (size_t i = 0; i < batchRows_.size(); ++i) {
        const CBatchRow& row = batchRows_[i];
        std::wstring find(row.Find()), with(row.Replace()), title(row.Title());
        wchar_t letters[8];
        BatchRowOptionLetters(row, letters);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = find.data();
        int at = ListView_InsertItem(list, &item);
        int sub = 1;
        if (replace_) ListView_SetItemText(list, at, sub++, with.data());
        ListView_SetItemText(list, at, sub++, letters);
        ListView_SetItemText(list, at, sub, title.data());
        ListView_SetCheckState(list, at, (row.flags & BATCH_ROW_CHECKED) != 0);
    }
}

void CFindDlg::SaveBatchList() {
    HWND list = GetDlgItem(IDC_BATCH_LIST);
    if (!list) return;
    bool changed = false;
    for (size_t i = 0; i < batchRows_.size(); ++i) {
        const bool on = ListView_GetCheckState(list, static_cast<int>(i)) != 0;
        if (on == ((batchRows_[i].flags & BATCH_ROW_CHECKED) != 0)) continue;
        batchRows_[i].flags ^= BATCH_ROW_CHECKED;
        changed = true;
    }
    // Unchanged rows are not written back: a file this dialog could not read stays as it is.
    if (changed) SaveBatchRowList(batchRows_, kDataBatchRows);
}
