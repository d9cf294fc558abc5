// The Find in Files dialog's batch modes: the batch run, adding searches to the list, the batch
// buttons and menus, and its side of the batch list's protocol.
#include "common/boxes/message_box.h"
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
#include "search/core/dialog_util.h"
#include "search/core/requests.h"
#include "search/find_in_files/dialog.h"
#include "search/find_in_files/folders.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <iterator>
#include <memory>
#include <new>
#include <vector>
#include <wchar.h>

namespace {

// The bits of the dialog's word a batch run hands on: 7, 9-14, 18, 19, 23-26, 28, 32-34, 45, 51.
constexpr SearchFlags kGrepBatchWordMask = 0x93007178C7FC6ull;

void CopyText(wchar_t* field, size_t capacity, std::wstring_view text) {
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    wmemcpy(field, text.data(), n);
    field[n] = 0;
}

std::wstring FieldText(const wchar_t* field, size_t capacity) { return std::wstring(field, wcsnlen(field, capacity - 1)); }

bool IsBatchRunButton(UINT id) {
    return id == IDC_BATCH_GREP_FIND || id == IDC_BATCH_GREP_EXTRACT || id == IDC_BATCH_GREP_REPLACE ||
           id == IDC_BATCH_GREP_REPLACE_ALL;
}

}  // namespace

// ---- The run ----------------------------------------------------------------------------------------

void CGrepDlg::RunBatchGrep(UINT id) {
    if (!batch_ || record_->batchRunning || !batchList_.Attached()) return;
    const bool replaceRun = id == IDC_BATCH_GREP_REPLACE_ALL || id == IDC_BATCH_GREP_REPLACE;
    if (replaceRun && !replace_) return;
    batchList_.SyncRowChecks();
    // The dialog's own texts take no part: each row brings its own.
    GrepTexts texts;
    const SearchFlags collected = CollectGrepOptions(&texts, replaceRun ? GREP_RUN_REPLACE : GREP_RUN_FIND);
    if (!StillOpen() || !texts.folders || !texts.fileTypes) return;
    SearchFlags word = collected & ~BATCH_ROW_FLAG_MASK & kGrepBatchWordMask;
    if (id == IDC_BATCH_GREP_EXTRACT || id == IDC_BATCH_GREP_REPLACE) word = (word | BATCH_CMD_2152) & ~FIND_COUNT_COLUMN;
    else word &= ~BATCH_CMD_2152;
    record_->options = word;

    std::vector<int> sent = CheckedBatchRows();
    BatchRow* rows = AllocBatchRunArray(batchRows_, sent);
    if (!rows) return;
    const size_t n = sent.size();
    const SearchFlags rowWord = replaceRun ? word & ~(EXTRACT_DEST_A | FIND_REQUEST_BIT_28) : word;
    for (size_t k = 0; k < n; ++k) rows[k].flags |= rowWord;
    auto stop = [rows] { FreeBatchRunArray(rows); };

    // Every row is checked as a single request would be, before anything is sent.
    EnterModal();
    const BatchRowCheck check = CheckBatchRunRows(m_hWnd, host_, rows, n, replaceRun,
                                                  static_cast<uint32_t>(replaceRun ? FC_REPLACE_ALL : FC_FIND));
    LeaveModal();
    if (check.refused >= 0 || !StillOpen()) {
        RefuseBatchRun(check, sent);
        return stop();
    }
    if (regexFileTypes_) {
        EnterModal();
        const bool valid = CheckRegexWithHost(host_, texts.fileTypes->c_str(), 0);
        LeaveModal();
        if (!valid) {
            FocusLater(GetDlgItem(IDC_GREP_FILE_TYPES));
            return stop();
        }
    }
    EnterModal();
    const bool foldersOk = ValidateGrepFolders(*texts.folders, replaceRun, word);
    LeaveModal();
    if (!foldersOk || !StillOpen()) return stop();
    const std::wstring folders = FieldText(record_->folders, std::size(record_->folders));
    if (folders.empty() || n == 0) return stop();
    const std::wstring pattern = BuildPathPattern(folders, *texts.fileTypes, regexFileTypes_);
    if (pattern.size() >= std::size(record_->folders)) {
        EnterModal();
        ShowMessageById(m_hWnd, IDS_GREP_TAIL_TOO_LONG, MB_ICONERROR);
        LeaveModal();
        return stop();
    }
    CopyText(record_->folders, std::size(record_->folders), pattern);
    record_->earliestDate = earliestDate_;
    record_->latestDate = latestDate_;
    record_->batchRows = rows;
    record_->batchRowCount = static_cast<uint32_t>(n);
    record_->batchRunning = 1;
    record_->runKind = replaceRun ? GREP_RUN_REPLACE : GREP_RUN_FIND;
    EnterModal();
    const LRESULT answer = SendMessageW(host_, HM_GREP_RUN, 1, 0);
    LeaveModal();
    record_->batchRunning = 0;
    record_->batchRows = nullptr;
    record_->batchRowCount = 0;
    // The rows go before the dialog can: closing it may delete it.
    FreeBatchRunArray(rows);
    if (answer != 0 && !(word & GREP_KEEP_DIALOG_OPEN) && StillOpen()) {
        closeReason_ = GREP_CLOSED;
        DestroyWindow();
    }
}

// ---- Adding to the batch list --------------------------------------------------------------------------

void CGrepDlg::AddSearchToBatch(bool fileRow) {
    std::wstring path;
    if (fileRow && !PromptFileRow(&path)) return;
    if (batch_) batchList_.SyncRowChecks();
    GrepTexts texts;
    const SearchFlags collected = CollectGrepOptions(&texts, replace_ ? GREP_RUN_REPLACE : GREP_RUN_FIND);
    if (!StillOpen()) return;
    EnterModal();
    const bool fits = CheckFindTextLength(m_hWnd, texts.find ? texts.find->c_str() : nullptr,
                                          texts.replace ? texts.replace->c_str() : nullptr);
    LeaveModal();
    if (!fits || !StillOpen()) return;
    auto copy = [](wchar_t* field, size_t capacity, const std::optional<std::wstring>& text) {
        if (text) CopyText(field, capacity, *text);
    };
    copy(record_->findText, std::size(record_->findText), texts.find);
    copy(record_->fileTypes, std::size(record_->fileTypes), texts.fileTypes);
    copy(record_->folders, std::size(record_->folders), texts.folders);
    if (replace_) copy(record_->replaceText, std::size(record_->replaceText), texts.replace);
    if (!batch_) LoadBatchRowList(batchRows_, kDataBatchRows);

    SearchFlags flags = collected & BATCH_ROW_FLAG_MASK;
    std::wstring find, with;
    bool add = true;
    if (fileRow) {
        flags = (flags & FIND_MATCH_CASE) | BATCH_ROW_FILE;
        find = path;
    } else {
        const bool normal = IsDlgChecked(m_hWnd, IDC_MODE_NORMAL);
        find = RequestTextAsRowText(FieldText(record_->findText, std::size(record_->findText)), normal, &flags);
        const std::wstring recorded = FieldText(record_->replaceText, std::size(record_->replaceText));
        with = replace_ ? RequestTextAsRowText(recorded, normal, &flags) : recorded;
        // The escapes may have made a text too long for a request.
        EnterModal();
        add = CheckFindTextLength(m_hWnd, find.c_str(), with.c_str());
        LeaveModal();
        if (!StillOpen()) return;
    }
    std::optional<CBatchRow> row;
    if (add) row.emplace(find, with, flags | BATCH_ROW_CHECKED, std::wstring_view());
    TakeBatchRow(std::move(row));
}

// ---- Buttons, menus ------------------------------------------------------------------------------------

bool CGrepDlg::OnBatchButton(WORD id) {
    if (id == IDC_ADD_TO_BATCH) {
        AddSearchToBatch(false);
        return true;
    }
    if (!batch_ || !batchList_.Attached()) return false;
    if (IsBatchRunButton(id)) {
        RunBatchGrep(id);
        return true;
    }
    return batchList_.OnOwnerButton(id);
}
