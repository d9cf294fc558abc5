// The batch list of the batch modes as far as this dialog shows it: the stored rows with their
// check marks. Running, editing and importing rows belong to the batch list itself.
#include "common/data_file_table.h"
#include "resources/resource_ids.h"
#include "search/batch_storage.h"
#include "search/find_dialog.h"
#include "search/search_flags.h"

#include <commctrl.h>
#include <string>

namespace {

struct BatchColumn {
    UINT titleId;
    int width;  // in dialog units of the list's width, per mille
    bool replaceOnly;
};
constexpr BatchColumn kBatchColumns[] = {
    {IDS_BATCH_COLUMN_FIND, 380, false},
    {IDS_BATCH_COLUMN_REPLACE, 300, true},
    {IDS_BATCH_COLUMN_OPTIONS, 160, false},
    {IDS_BATCH_COLUMN_TITLE, 160, false},
};
constexpr size_t kTitleChars = 64;
constexpr int kPerMille = 1000;

}  // namespace

void CFindDlg::SetUpBatchList() {
    HWND list = GetDlgItem(IDC_BATCH_LIST);
    if (!list) return;
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT r;
    GetClientRect(list, &r);
    int column = 0;
    for (const BatchColumn& c : kBatchColumns) {
        if (c.replaceOnly && !replace_) continue;
        wchar_t title[kTitleChars] = {};
        LoadStringW(fw::Module().ResourceInstance(), c.titleId, title, kTitleChars);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = title;
        col.cx = MulDiv(r.right, c.width, kPerMille);
        ListView_InsertColumn(list, column++, &col);
    }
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
