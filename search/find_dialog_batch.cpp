// The batch list of the batch modes as far as this dialog shows it: the stored rows with their
// check marks. Running, editing and importing rows belong to the batch list itself.
#include "common/storage/data_file_table.h"
#include "resources/resource_ids.h"
#include "search/batch_list_view.h"
#include "search/batch_storage.h"
#include "search/find_dialog.h"

void CFindDlg::SetUpBatchList() { SetUpBatchListView(GetDlgItem(IDC_BATCH_LIST), replace_); }

void CFindDlg::FillBatchList() { FillBatchListView(GetDlgItem(IDC_BATCH_LIST), batchRows_, replace_); }

void CFindDlg::SaveBatchList() {
    // Unchanged rows are not written back: a file this dialog could not read stays as it is.
    if (TakeBatchListChecks(GetDlgItem(IDC_BATCH_LIST), batchRows_)) SaveBatchRowList(batchRows_, kDataBatchRows);
}
