// CBatchList: drag and clipboard. Rows swapped as the list moves or drags them, copied as row
// text, pasted over the selection, and files dropped on the list taken as file rows.
#include "search/batch/list_internal.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/global_memory.h"
#include "common/dialogs/number_text.h"
#include "common/files/file_tests.h"
#include "common/system/scoped_handle.h"
#include "search/batch/text.h"
#include "search/find/dialog.h"
#include "search/find_in_files/dialog.h"

#include <pathcch.h>
#include <shellapi.h>
#include <memory>
#include <new>
#include <type_traits>

using namespace batch_list_parts;

template <class T>
void CBatchList<T>::SwapRowsCallback(void* context, int a, int b) {
    auto* list = static_cast<CBatchList<T>*>(context);
    BatchRowList& rows = list->Rows();
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= rows.size() || static_cast<size_t>(b) >= rows.size()) return;
    std::swap(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
    list->marks_.Swapped(a, b);
    if (list->editRow == a) list->editRow = b;
    else if (list->editRow == b) list->editRow = a;
    list->rowsChanged = true;
}

template <class T>
void CBatchList<T>::PasteFromClipboard() {
    if (!Attached()) return;
    SyncRowChecks();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
    std::wstring text;
    {
        CClipboardScope clipboard(Dialog());
        if (!clipboard.IsOpen()) return;
        text = ReadGlobalWideText(GetClipboardData(CF_UNICODETEXT));
    }
    BatchRowList pasted;
    ParseBatchRowsText(pasted, text.data(), static_cast<ptrdiff_t>(text.size()));
    if (pasted.empty()) return;
    std::vector<int> selected;
    GetSelectedItems(selected);
    // Over one row the new rows take its place, the last row's too; over several they follow
    // the rows that are left.
    const bool one = selected.size() == 1;
    const int at = one ? selected.front() : -1;
    if (!DeleteSelectedRows()) return;
    const int count = static_cast<int>(Rows().size());
    int index = one ? std::min(at, count) : GetFirstSelected();
    if (index < 0 || index > count) index = count;
    InsertRows(index, std::move(pasted));
}

template <class T>
bool CBatchList<T>::GetItemsText(std::wstring* text, bool fullRows, bool selectedOnly) {
    text->clear();
    if (!Attached()) return false;
    try {
        const BatchRowList& rows = Rows();
        bool counts = false;
        if constexpr (std::is_same_v<T, CFindDlg>) counts = selectedOnly && !owner_->ReplaceMode();
        const UINT which = selectedOnly ? LVNI_SELECTED : LVNI_ALL;
        for (int row = static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which)); row >= 0;
             row = static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(row), which))) {
            if (static_cast<size_t>(row) >= rows.size()) break;
            const CBatchRow& r = rows[static_cast<size_t>(row)];
            wchar_t count[kCountChars] = {};
            if (counts && r.count >= 0) FormatCountGrouped(r.count, count, kCountChars);
            AppendBatchRowText(*text, r, StateImage(row) != 1, fullRows, count[0] ? count : nullptr);
        }
        return true;
    } catch (const std::bad_alloc&) {
        text->clear();
        return false;
    }
}

template <class T>
void CBatchList<T>::OnDropFiles(HDROP drop) {
    const UINT files = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    bool any = false;
    for (UINT i = 0; i < files; ++i) {
        // Each path at its real length: a long one is neither cut nor read past.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0 || length >= kFileRowChars) continue;
        std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kFileRowChars]());
        if (!path || DragQueryFileW(drop, i, path.get(), length + 1) != length) continue;
        if (DirectoryExists(path.get()) &&
            FAILED(PathCchAppendEx(path.get(), kFileRowChars, L"*", PATHCCH_ALLOW_LONG_PATHS)))
            continue;
        AddFileRow(path.get());
        any = true;
        if (!Attached()) return;
    }
    if (!any && files == 0) {
        const DWORD error = GetLastError();
        owner_->EnterModal();
        ShowErrorMessage(Dialog(), error ? error : ERROR_FILE_NOT_FOUND, nullptr, MB_ICONHAND);
        owner_->LeaveModal();
    }
}

// The members above, for both dialogs.
#define BATCH_LIST_CLIPBOARD(T) \
    template void CBatchList<T>::SwapRowsCallback(void*, int, int); \
    template void CBatchList<T>::PasteFromClipboard(); \
    template bool CBatchList<T>::GetItemsText(std::wstring*, bool, bool); \
    template void CBatchList<T>::OnDropFiles(HDROP);
BATCH_LIST_CLIPBOARD(CFindDlg)
BATCH_LIST_CLIPBOARD(CGrepDlg)
