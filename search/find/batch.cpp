// The Find dialog's batch modes: the batch runs, adding searches to the list, the batch buttons
// and menus, and its side of the batch list's protocol.
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/files/file_prompts.h"
#include "common/storage/data_file_table.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"
#include "search/batch/checks.h"
#include "search/batch/commands.h"
#include "search/batch/options_dlg.h"
#include "search/batch/storage.h"
#include "search/find/dialog.h"
#include "search/find/dialog_util.h"
#include "search/core/requests.h"
#include "search/core/fields.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <memory>
#include <new>
#include <vector>

namespace {


// The request code of each batch run button.
struct BatchRunCode {
    UINT id;
    WPARAM code;         // FC_FIND_OR_REPLACE_ALL: by the mode
    SearchFlags added;   // bits the run's word gains
    SearchFlags removed;
};
// Stands for a code chosen when the run starts: FC_REPLACE_ALL in Replace mode, else FC_FIND.
constexpr WPARAM kByMode = ~WPARAM(0);
constexpr BatchRunCode kBatchRunCodes[] = {
    {kBatchCountRefresh, FC_BATCH_COUNT, 0, 0},
    {IDC_BATCH_FIND_PREVIOUS, FC_FIND, 0, 0},
    {IDC_BATCH_FIND_NEXT, FC_FIND, 0, 0},
    {IDC_BATCH_EXTRACT, kByMode, 0, 0},
    {IDC_BATCH_COUNT, FC_FIND, 0, 0},
    {IDC_BATCH_REPLACE_ALL, FC_BATCH_REPLACE, BATCH_CMD_2062, 0},
    {IDC_BATCH_BOOKMARK, FC_BATCH_BOOKMARK, 0, 0},
    {IDC_BATCH_SELECT_ALL, FC_BATCH_SELECT, 0, 0},
    {IDC_BATCH_REPLACE, FC_BATCH_REPLACE, BATCH_CMD_2062 | BATCH_CMD_2152, FIND_COUNT_COLUMN},
};

// Gives null for an id without an entry, which is how OnBatchButton() tells the run buttons from
// the rest.
const BatchRunCode* FindRunCode(UINT id) {
    for (const BatchRunCode& c : kBatchRunCodes)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace

// ---- The run ----------------------------------------------------------------------------------------

void CFindDlg::RunBatchFind(UINT id) {
    // The host works on an allocated copy of the checked rows, lent to it through record_ for the
    // length of the run. Afterwards the counts are carried back to the list and the flags
    // restored. StillOpen() is asked again after steps during which the window may have closed.
    const BatchRunCode* run = FindRunCode(id);
    // One run at a time: the host may let the user press a button while it works.
    if (!batch_ || !run || record_->batchRunning || !batchList_.Attached()) return;
    const WPARAM code = run->code == kByMode ? (replace_ ? FC_REPLACE_ALL : FC_FIND) : run->code;
    batchList_.SyncRowChecks();
    if (!CollectFindOptions(static_cast<uint16_t>(id)) || !StillOpen()) return;
    // The word is OR-ed into each sent row further down, so a row bit left in it would turn up on
    // all of them.
    record_->flags &= ~BATCH_ROW_FLAG_MASK;
    if (record_->flags & FIND_IN_SELECTION) {
        if (SendMessageW(host_, HM_FIND_COMMAND, FC_QUERY_SELECTION, 0) == 0) {
            EnterModal();
            ShowMessageById(m_hWnd, IDS_BATCH_SELECTION_EMPTY, MB_ICONEXCLAMATION);
            LeaveModal();
            return;
        }
        if (!StillOpen()) return;
    }
    // Holds list positions: with rows 0, 2 and 5 checked it is {0, 2, 5}, and rows[1] is the copy
    // of list row 2.
    std::vector<int> sent = CheckedBatchRows();
    if (sent.empty()) return;
    BatchRow* rows = AllocBatchRunArray(batchRows_, sent);
    if (!rows) return;
    const size_t n = sent.size();

    // saved is what the record gets back; word is what this run sends. The removed bits are taken
    // out after the added ones go in.
    const SearchFlags saved = record_->flags;
    SearchFlags word = (saved | run->added) & ~run->removed;
    if (!replace_) word &= ~EXTRACT_DEST_B;
    for (size_t k = 0; k < n; ++k) rows[k].flags = (rows[k].flags & ~BATCH_ROW_CHECKED) | word;
    EnterModal();
    const BatchRowCheck check = CheckBatchRunRows(m_hWnd, host_, rows, n, replace_, static_cast<uint32_t>(code));
    LeaveModal();
    // A refusal ends the run before FC_BATCH_BEGIN is sent, so only the copy and the flags have to
    // be undone.
    if (check.refused >= 0 || !StillOpen()) {
        RefuseBatchRun(check, sent);
        FreeBatchRunArray(rows);
        record_->flags = saved;
        return;
    }

    record_->flags = word;
    // Pointer and count must be in place before the first message, and the array must live until
    // both SendMessageW calls have returned.
    record_->batchRows = rows;
    record_->batchRowCount = static_cast<uint32_t>(n);
    record_->batchRunning = 1;
    // The rows that were sent, wherever the user moves them while the host works.
    batchList_.Marks().Watch(&sent);
    EnterModal();
    SendMessageW(host_, HM_FIND_COMMAND, FC_BATCH_BEGIN, 0);
    SendMessageW(host_, HM_FIND_COMMAND, code, 0);
    LeaveModal();
    // The watch holds the address of the local vector, so it has to end before this method
    // returns.
    batchList_.Marks().Forget(&sent);
    record_->flags = saved;
    record_->batchRunning = 0;

    // Counts go to the rows that were sent, read only from the rows this run allocated.
    if ((saved & FIND_COUNT_COLUMN) && StillOpen()) {
        std::vector<bool> counted(batchRows_.size(), false);
        for (size_t k = 0; k < n; ++k) {
            const int row = sent[k];
            // The list can change while the host works, so a position that is negative or past the
            // end is skipped.
            if (row < 0 || static_cast<size_t>(row) >= batchRows_.size()) continue;
            batchRows_[static_cast<size_t>(row)].count = rows[k].count;
            counted[static_cast<size_t>(row)] = true;
        }
        // Rows that were not part of this run lose their old count, so it can't be taken for a new
        // one.
        for (size_t i = 0; i < batchRows_.size(); ++i)
            if (!counted[i]) batchRows_[i].count = -1;
    }
    FreeBatchRunArray(rows);
    record_->batchRows = nullptr;
    record_->batchRowCount = 0;
    if (!StillOpen()) return;
    // A count refresh uses FC_BATCH_COUNT itself and therefore leaves the dialog open.
    if ((saved & FIND_CLOSE_WHEN_DONE) && code < FC_BATCH_COUNT) {
        closeReason_ = 0;
        DestroyWindow();
        return;
    }
    InvalidateRect(GetDlgItem(IDC_BATCH_LIST), nullptr, TRUE);
}

// ---- Adding to the batch list --------------------------------------------------------------------------

void CFindDlg::AddSearchToBatch(bool fileRow) {
    std::wstring path;
    // The prompt comes first: cancelling it leaves the fields and the list as they were.
    if (fileRow && !PromptFileRow(&path)) return;
    if (batch_) batchList_.SyncRowChecks();
    // Must come before the lines below, which take the flags and texts from record_.
    if (!RunFindCommand(true, false, FC_STORE_ONLY, false, IDC_ADD_TO_BATCH) || !StillOpen()) return;
    // Outside batch mode the stored rows are read first, so that the new row joins them.
    if (!batch_) LoadBatchRowList(batchRows_, kDataBatchRows);

    SearchFlags flags = record_->flags & BATCH_ROW_FLAG_MASK;
    std::wstring find, with;
    if (fileRow) {
        // Of the search's own bits a file row keeps only match case; the path serves as its find
        // text and the replacement stays empty.
        flags = (flags & FIND_MATCH_CASE) | BATCH_ROW_FILE;
        find = path;
    } else {
        const bool normal = IsDlgChecked(m_hWnd, IDC_MODE_NORMAL);
        // The conversions are given the flags to change, so the row is built only after both.
        find = RequestTextAsRowText(RecordText(record_->findText), normal, &flags);
        with = replace_ ? RequestTextAsRowText(RecordText(record_->replaceText), normal, &flags) : RecordText(record_->replaceText);
    }
    TakeBatchRow(CBatchRow(find, with, flags | BATCH_ROW_CHECKED, std::wstring_view()));
}

// ---- Buttons, menus, notifications -----------------------------------------------------------------------

bool CFindDlg::OnBatchButton(WORD id) {
    // kBatchCountRefresh has a table entry but is started by code, when the count column is shown,
    // and not from here.
    if (FindRunCode(id) && id != kBatchCountRefresh) {
        RunBatchFind(id);
        return true;
    }
    switch (id) {
    case IDC_ADD_TO_BATCH:
        AddSearchToBatch(false);
        return true;
    case IDC_SHOW_COUNT:
        // The count column belongs to batch Find; elsewhere the click is reported as not handled.
        if (!batch_ || replace_) return false;
        batchList_.ToggleCountColumn(IsDlgChecked(m_hWnd, IDC_SHOW_COUNT));
        if (batchList_.countShown) RunBatchFind(kBatchCountRefresh);
        return true;
    default:
        break;
    }
    if (!batch_ || !batchList_.Attached()) return false;
    return batchList_.OnOwnerButton(id);
}
