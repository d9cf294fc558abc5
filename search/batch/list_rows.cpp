// CBatchList: rows. Every change of the dialog's rows is followed by the matching list item:
// the rows shown, added, inserted, deleted, their check states taken back and stored.
#include "search/batch/list_internal.h"
#include "common/boxes/message_box.h"
#include "common/files/paths.h"
#include "common/storage/data_file_table.h"
#include "resources/resource_ids.h"
#include "search/batch/storage.h"
#include "search/find/dialog.h"
#include "search/find_in_files/dialog.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

using namespace batch_list_parts;

namespace {

constexpr UINT kDeleteAsk = MB_YESNO | MB_ICONEXCLAMATION;

}  // namespace

template <class T>
void CBatchList<T>::SetRowImage(int row) {
    const BatchRowList& rows = Rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    SetStateImages(row, (rows[static_cast<size_t>(row)].flags & BATCH_ROW_CHECKED) ? 2 : 1);
}

template <class T>
std::vector<uint8_t> CBatchList<T>::RowImages(size_t first, size_t count) const {
    const BatchRowList& rows = Rows();
    std::vector<uint8_t> images;
    images.reserve(count);
    for (size_t i = first; i < first + count && i < rows.size(); ++i)
        images.push_back((rows[i].flags & BATCH_ROW_CHECKED) ? 2 : 1);
    return images;
}

template <class T>
void CBatchList<T>::FillItems() {
    if (!Attached()) return;
    {
        CRedrawPause pause(*this);
        bulk_ = 1;
        const BatchRowList& rows = Rows();
        ReplaceRows(RowImages(0, rows.size()));
        SetListItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
        if (!rows.empty()) SetListItemState(m_hWnd, 0, LVIS_FOCUSED, LVIS_FOCUSED);
        bulk_ = 0;
    }
    UpdateOwnerButtons();
}

template <class T>
void CBatchList<T>::RedrawRow(int row) {
    if (!Attached() || row < 0 || row >= RowCount()) return;
    // A virtual list asks for every text as it paints.
    if (OwnerDataRows()) SendMessageW(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
    for (int column = 0; column < columnCount && !OwnerDataRows(); ++column) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // Between two takings the check is the list's (the user may have cleared it): the row's bit
    // follows it here, so that no redraw gives the row its old check back.
    if (TakeRowCheck(row)) rowsChanged = true;
}

template <class T>
bool CBatchList<T>::TakeRowCheck(int row) {
    BatchRowList& rows = Rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return false;
    CBatchRow& r = rows[static_cast<size_t>(row)];
    const bool on = StateImage(row) != 1;
    if (on == ((r.flags & BATCH_ROW_CHECKED) != 0)) return false;
    r.flags ^= BATCH_ROW_CHECKED;
    return true;
}

template <class T>
void CBatchList<T>::RedrawAllRows() {
    if (!Attached()) return;
    CRedrawPause pause(*this);
    if (OwnerDataRows()) return;  // painted anew when the pause ends
    for (int row = 0, n = RowCount(); row < n; ++row) RedrawRow(row);
}

template <class T>
int CBatchList<T>::AddRow(CBatchRow row, bool append) {
    if (!Attached()) return -1;
    BatchRowList& rows = Rows();
    int index = static_cast<int>(rows.size());
    if (!append) {
        const int first = GetFirstSelected();
        if (first >= 0 && first < index) index = first;
    }
    SetListItemState(m_hWnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    rows.insert(rows.begin() + index, std::move(row));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = LPSTR_TEXTCALLBACKW;
    if (SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) {
        rows.erase(rows.begin() + index);  // the list and the rows stay in step
        return -1;
    }
    marks_.Inserted(index, 1);
    if (editRow >= index) ++editRow;
    rowsChanged = true;
    SetRowImage(index);
    SetListItemState(m_hWnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), TRUE);
    UpdateOwnerButtons();
    return index;
}

template <class T>
void CBatchList<T>::InsertRows(int index, BatchRowList added) {
    if (added.empty() || !Attached()) return;
    BatchRowList& rows = Rows();
    index = std::clamp(index, 0, static_cast<int>(rows.size()));
    const int n = static_cast<int>(added.size());
    {
        CRedrawPause pause(*this);
        std::vector<int> before;
        GetSelectedItems(before);
        ReserveRows(rows.size() + added.size());
        rows.insert(rows.begin() + index, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        marks_.Inserted(index, n);
        if (editRow >= index) editRow += n;
        rowsChanged = true;
        InsertRowsAt(index, RowImages(static_cast<size_t>(index), added.size()), LVIS_SELECTED | LVIS_FOCUSED);
        for (int& row : before)
            if (row >= index) row += n;
        DeselectItems(before);
    }
    UpdateOwnerButtons();
}

template <class T>
void CBatchList<T>::AddNewRow() {
    const BatchRowList& rows = Rows();
    const int first = GetFirstSelected();
    SearchFlags flags = first >= 0 && static_cast<size_t>(first) < rows.size() ? rows[static_cast<size_t>(first)].flags
                                                                               : DefaultFlags() & BATCH_ROW_FLAG_MASK;
    const int index = AddRow(CBatchRow(kEmpty, kEmpty, flags | BATCH_ROW_CHECKED, kEmpty), false);
    if (index >= 0) BeginLabelEdit(index, titleShown ? 0 : 1);
}

template <class T>
void CBatchList<T>::AddFileRow(const wchar_t* path) {
    if (!path || !path[0]) return;
    const size_t n = wcsnlen(path, kFileRowChars);
    if (n >= kFileRowChars) return;
    std::unique_ptr<wchar_t[]> portable(new (std::nothrow) wchar_t[kFileRowChars]());
    if (!portable) return;
    wmemcpy(portable.get(), path, n);
    MakePortablePath(portable.get(), kFileRowChars, false);
    const BatchRowList& rows = Rows();
    const int first = GetFirstSelected();
    const SearchFlags from = first >= 0 && static_cast<size_t>(first) < rows.size() ? rows[static_cast<size_t>(first)].flags
                                                                                    : DefaultFlags();
    const SearchFlags flags = (from & FIND_MATCH_CASE) | BATCH_ROW_FILE | BATCH_ROW_CHECKED;
    AddRow(CBatchRow(portable.get(), kEmpty, flags, kEmpty), false);
}

template <class T>
bool CBatchList<T>::DeleteSelectedRows() {
    if (!Attached()) return false;
    std::vector<int> selected;
    GetSelectedItems(selected);
    if (selected.empty()) return true;
    owner_->EnterModal();
    const int answer = ShowMessageById(Dialog(), IDS_BATCH_DELETE_ASK, kDeleteAsk);
    owner_->LeaveModal();
    if (answer != IDYES || !Attached()) return false;
    BatchRowList& rows = Rows();
    if (selected.size() == rows.size() && static_cast<int>(selected.size()) == RowCount()) {
        CloseEditor(false);
        SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
        rows.clear();
        marks_.Cleared();
    } else {
        const int remembered = selected.size() == 1 ? selected.front() : -1;
        {
            CRedrawPause pause(*this);
            if (std::binary_search(selected.begin(), selected.end(), editRow)) CloseEditor(false);
            // The rows that stay, in one pass: a long list is not moved up once per deleted row.
            std::vector<uint8_t> gone(rows.size(), 0);
            for (int row : selected)
                if (row >= 0 && static_cast<size_t>(row) < rows.size()) gone[static_cast<size_t>(row)] = 1;
            size_t kept = 0;
            for (size_t i = 0; i < rows.size(); ++i)
                if (!gone[i]) {
                    if (kept != i) rows[kept] = std::move(rows[i]);
                    ++kept;
                }
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(kept), rows.end());
            for (size_t k = selected.size(); k-- > 0;) {
                const int row = selected[k];
                marks_.Erased(row);
                if (editRow > row) --editRow;
            }
            DeleteRows(selected);
        }
        const int count = RowCount();
        if (remembered >= 0 && count > 0) SelectOnly(std::min(remembered, count - 1));
    }
    rowsChanged = true;
    UpdateOwnerButtons();
    return true;
}

template <class T>
void CBatchList<T>::SelectOnly(int row) {
    if (!Attached()) return;
    SetListItemState(m_hWnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetListItemState(m_hWnd, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

template <class T>
bool CBatchList<T>::SyncRowChecks() {
    if (!Attached()) return false;
    bool changed = false;
    const int n = std::min(RowCount(), static_cast<int>(Rows().size()));
    for (int i = 0; i < n; ++i) changed = TakeRowCheck(i) || changed;
    return changed;
}

template <class T>
void CBatchList<T>::SaveRows() {
    CloseEditor(true);
    const bool checks = SyncRowChecks();
    if (!checks && !rowsChanged) return;
    SaveBatchRowList(Rows(), kDataBatchRows);
    rowsChanged = false;
}

// The members above, for both dialogs.
#define BATCH_LIST_ROWS(T) \
    template void CBatchList<T>::SetRowImage(int); \
    template std::vector<uint8_t> CBatchList<T>::RowImages(size_t, size_t) const; \
    template void CBatchList<T>::FillItems(); \
    template void CBatchList<T>::RedrawRow(int); \
    template void CBatchList<T>::RedrawAllRows(); \
    template bool CBatchList<T>::TakeRowCheck(int); \
    template int CBatchList<T>::AddRow(CBatchRow, bool); \
    template void CBatchList<T>::InsertRows(int, BatchRowList); \
    template void CBatchList<T>::AddNewRow(); \
    template void CBatchList<T>::AddFileRow(const wchar_t*); \
    template bool CBatchList<T>::DeleteSelectedRows(); \
    template void CBatchList<T>::SelectOnly(int); \
    template bool CBatchList<T>::SyncRowChecks(); \
    template void CBatchList<T>::SaveRows();
BATCH_LIST_ROWS(CFindDlg)
BATCH_LIST_ROWS(CGrepDlg)
