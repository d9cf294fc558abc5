// CBatchList: text files. Rows imported from a text file before the selection, after asking
// whether they replace the list, and exported in the format the user chose.
#include "search/batch/list_internal.h"
#include "common/boxes/message_box.h"
#include "common/files/file_prompts.h"
#include "common/settings/settings_schema.h"
#include "common/storage/whole_file.h"
#include "resources/resource_ids.h"
#include "search/batch/text.h"
#include "search/find/dialog.h"
#include "search/find_in_files/dialog.h"

#include <new>
#include <string>

using namespace batch_list_parts;

namespace {

constexpr size_t kPromptPathChars = MAX_PATH;
constexpr UINT kImportAsk = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
constexpr wchar_t kImportExtension[] = L"tsv";

}  // namespace

template <class T>
void CBatchList<T>::ImportFile() {
    if (!Attached()) return;
    SyncRowChecks();
    wchar_t path[kPromptPathChars] = {};
    owner_->EnterModal();
    const int index = PromptOpenFile(m_hWnd, path, kPromptPathChars, nullptr, IDS_BATCH_IMPORT_FILTER, kImportExtension,
                                     1, kRowDFIImpBatch, 0);
    owner_->LeaveModal();
    if (index < 0 || !path[0]) return;
    ImportFrom(path);
}

template <class T>
void CBatchList<T>::ImportFrom(const wchar_t* path) {
    if (!Attached()) return;
    // The file is read and decoded before anything is asked: a file that gives no rows, or a
    // question answered Cancel, leaves the list and the stored rows as they are.
    BatchRowList added;
    owner_->EnterModal();
    const HRESULT read = ReadBatchRowsFile(added, path);
    owner_->LeaveModal();
    if (FAILED(read) || added.empty() || !Attached()) return;
    if (!Rows().empty()) {
        owner_->EnterModal();
        const int answer = ShowMessageById(Dialog(), IDS_BATCH_IMPORT_REPLACE, kImportAsk);
        owner_->LeaveModal();
        if (!Attached()) return;
        if (answer == IDYES) {
            CloseEditor(false);
            SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
            Rows().clear();
            marks_.Cleared();
        } else if (answer != IDNO) {
            return;
        }
    }
    int index = GetFirstSelected();
    if (index < 0) index = static_cast<int>(Rows().size());
    InsertRows(index, std::move(added));
    owner_->ValidateBatchRegex();
}

template <class T>
void CBatchList<T>::ExportFile() {
    if (!Attached()) return;
    wchar_t path[kPromptPathChars] = {};
    owner_->EnterModal();
    const int index = PromptSaveFile(m_hWnd, path, kPromptPathChars, nullptr, IDS_BATCH_EXPORT_FILTER, kImportExtension,
                                     kRowDFIExpBatch);
    owner_->LeaveModal();
    if (index < 0 || !path[0] || !Attached()) return;
    SyncRowChecks();
    ExportTo(path, index);
}

template <class T>
bool CBatchList<T>::ExportTo(const wchar_t* path, int filterIndex) {
    try {
        const std::wstring text =
            BuildBatchExportText(Rows(), BatchExportFormatFromIndex(filterIndex), owner_->ReplaceMode());
        std::string bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        // A file that cannot be written is left as it was; nothing is said.
        return WriteWholeFile(path, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The members above, for both dialogs.
#define BATCH_LIST_FILES(T) \
    template void CBatchList<T>::ImportFile(); \
    template void CBatchList<T>::ImportFrom(const wchar_t*); \
    template void CBatchList<T>::ExportFile(); \
    template bool CBatchList<T>::ExportTo(const wchar_t*, int);
BATCH_LIST_FILES(CFindDlg)
BATCH_LIST_FILES(CGrepDlg)
