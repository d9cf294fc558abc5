// The batch list of the batch modes as far as this dialog shows it: the stored rows with their
// check marks. Running, editing and importing rows belong to the batch list itself.
#include "common/storage/data_file_table.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "resources/resource_ids.h"
#include "search/batch_storage.h"
#include "search/find_dialog.h"
#include "search/search_flags.h"

#include <commctrl.h>
#include <algorithm>
#include <string>

namespace {

// The columns: each is as wide as its heading needs (the option letters, share 0, also as their
// rows need), and the find text, the replacement and the title share what is left of the
// list's width in these proportions, so nothing is cut and no empty column is left over.
constexpr ListColumnPercent kFindColumns[] = {{IDS_BATCH_COLUMN_FIND, 70}, {IDS_BATCH_COLUMN_OPTIONS, 0},
                                              {IDS_BATCH_COLUMN_TITLE, 30}};
constexpr ListColumnPercent kReplaceColumns[] = {{IDS_BATCH_COLUMN_FIND, 40},
                                                 {IDS_BATCH_COLUMN_REPLACE, 35},
                                                 {IDS_BATCH_COLUMN_OPTIONS, 0},
                                                 {IDS_BATCH_COLUMN_TITLE, 25}};
constexpr int kMaxBatchColumns = 4;
constexpr int kHeadingPadding = 16;  // pixels at 96 dpi: the header's margins around its text

// The width a column needs for its heading and for the texts of its rows.
int NeededColumnWidth(HWND list, int column, bool ofRows) {
    wchar_t text[128] = {};
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = text;
    col.cchTextMax = 128;
    ListView_GetColumn(list, column, &col);
    int width = ListView_GetStringWidth(list, text);
    if (ofRows)
        for (int row = 0, n = ListView_GetItemCount(list); row < n; ++row) {
            wchar_t cell[16] = {};
            ListView_GetItemText(list, row, column, cell, 16);
            width = std::max(width, ListView_GetStringWidth(list, cell));
        }
    return width + MulDiv(kHeadingPadding, static_cast<int>(GetWindowDpi(list)), 96);
}

}  // namespace

void CFindDlg::SetUpBatchList() {
    HWND list = GetDlgItem(IDC_BATCH_LIST);
    if (!list) return;
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (replace_) InsertListColumnsPercent(list, kReplaceColumns, 4);
    else InsertListColumnsPercent(list, kFindColumns, 3);
    LayoutBatchColumns();
}

void CFindDlg::LayoutBatchColumns() {
    HWND list = GetDlgItem(IDC_BATCH_LIST);
    RECT client;
    if (!list || !GetClientRect(list, &client)) return;
    const ListColumnPercent* columns = replace_ ? kReplaceColumns : kFindColumns;
    const int count = replace_ ? 4 : 3;
    // Every column gets what its heading needs; the shared ones split what is left over.
    int width[kMaxBatchColumns] = {}, shares = 0, spare = client.right, last = -1;
    for (int i = 0; i < count; ++i) {
        width[i] = NeededColumnWidth(list, i, columns[i].percent == 0);
        spare -= width[i];
        if (columns[i].percent) {
            shares += columns[i].percent;
            last = i;
        }
    }
    if (spare > 0 && shares > 0) {
        int given = 0;
        for (int i = 0; i < count; ++i) {
            if (!columns[i].percent) continue;
            const int part = i == last ? spare - given : MulDiv(spare, columns[i].percent, shares);
            width[i] += part;
            given += part;
        }
    }
    for (int i = 0; i < count; ++i) ListView_SetColumnWidth(list, i, width[i]);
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
    LayoutBatchColumns();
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
