// CBatchList: cell editing. The list's own label editor is refused and CEditLabel opens over the
// cell instead; Tab and Shift+Tab walk the cells, the editor grows with its text.
#include "search/batch/list_internal.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"
#include "search/batch/text.h"
#include "search/find/dialog.h"
#include "search/find_in_files/dialog.h"

using namespace batch_list_parts;

namespace {

constexpr int kEditorGrowth = 24;  // pixels at 96 dpi beyond the text's extent

}  // namespace

template <class T>
LRESULT CBatchList<T>::OnBeginListLabelEdit(const NMLVDISPINFOW* info) {
    const int row = info->item.iItem;
    if (row < 0 || static_cast<size_t>(row) >= Rows().size()) return 1;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    LVHITTESTINFO hit{};
    hit.pt = cursor;
    // F2 with the mouse elsewhere edits the row's first column.
    const int hitRow = static_cast<int>(SendMessageW(m_hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    const int display = hitRow == row && hit.iSubItem >= 0 ? hit.iSubItem : 0;
    if (display < 0 || display >= columnCount) return 1;
    const int logical = LogicalColumn(display);
    if (logical >= (owner_->ReplaceMode() ? 3 : 2)) return 1;
    if (!SendMessageW(m_hWnd, LVM_GETEDITCONTROL, 0, 0)) return 1;
    // The list's own editor is refused; ours opens once the list is done with the message.
    PostMessageW(m_hWnd, WM_EDITLABEL_BEGIN, static_cast<WPARAM>(row), logical);
    return 1;
}

template <class T>
LRESULT CBatchList<T>::BeginLabelEdit(int row, int column) {
    const bool replace = owner_ && owner_->ReplaceMode();
    if (column < 0 || column > (replace ? 2 : 1) || !Attached()) return 0;
    if (row < 0 || static_cast<size_t>(row) >= Rows().size()) return 0;
    if (column == 0 && !titleShown) return 0;
    CloseEditor(true);
    editRow = row;
    editColumn = column;
    const CBatchRow& r = Rows()[static_cast<size_t>(row)];
    const std::wstring text(column == 0 ? r.Title() : column == 1 ? r.Find() : r.Replace());
    auto font = reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    const RECT cell = GetCellRect(row, DisplayColumn(column));
    if (!editor_.Create(m_hWnd, cell, font, column == 0 ? kBatchTitleMaxChars : kBatchFieldMaxChars, text.c_str())) {
        editRow = -1;
        return 1;
    }
    RedrawRow(row);
    return 1;
}

template <class T>
RECT CBatchList<T>::GetCellRect(int row, int displayColumn) const {
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    const std::vector<int> widths = ColumnWidths();
    int x = bounds.left;  // the first column's left edge, horizontal scrolling included
    for (int c = 0; c < displayColumn && c < static_cast<int>(widths.size()); ++c) x += widths[static_cast<size_t>(c)];
    const int width = displayColumn < static_cast<int>(widths.size()) ? widths[static_cast<size_t>(displayColumn)] : 0;
    RECT cell{};
    if (displayColumn == 0) {
        RECT icon{LVIR_ICON, 0, 0, 0};
        SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
        cell = icon;
        cell.left = icon.right - MulDiv(1, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
    } else {
        RECT label{LVIR_LABEL, 0, 0, 0};
        SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
        cell = label;
        cell.left = x;
    }
    cell.right = x + width;
    cell.top = bounds.top;
    cell.bottom = bounds.bottom;
    return cell;
}

template <class T>
void CBatchList<T>::GrowEditLabel() {
    if (!editor_.IsOpen()) return;
    const std::wstring text = editor_.Text();
    CWindowDc dc(editor_.m_hWnd);
    SIZE extent{};
    if (dc.Get()) {
        auto font = reinterpret_cast<HFONT>(SendMessageW(editor_.m_hWnd, WM_GETFONT, 0, 0));
        HGDIOBJ old = font ? SelectObject(dc.Get(), font) : nullptr;
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        if (old) SelectObject(dc.Get(), old);
    }
    RECT r{};
    GetWindowRect(editor_.m_hWnd, &r);
    const int width = extent.cx + MulDiv(kEditorGrowth, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
    SetWindowPos(editor_.m_hWnd, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class T>
bool CBatchList<T>::EndLabelEdit(int direction, bool commit) {
    BatchRowList& rows = Rows();
    const bool replace = owner_->ReplaceMode();
    const int row = editRow;
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) {
        editRow = -1;
        return true;
    }
    if (commit) {
        std::wstring text = editor_.Text();
        CBatchRow& r = rows[static_cast<size_t>(row)];
        if (editColumn == 0) r.SetTitle(std::wstring_view(text).substr(0, kBatchTitleMaxChars));
        else if (editColumn == 1) r.SetFind(text);
        else if (replace) r.SetReplace(text);
        rowsChanged = true;
        RedrawRow(row);
        LoadSelectionIntoDialog();
    }
    const int first = titleShown ? 0 : 1, last = replace ? 2 : 1;
    int nextRow = row, nextColumn = editColumn + direction;
    if (direction > 0 && nextColumn > last) {
        if (row + 1 >= static_cast<int>(rows.size())) return false;  // the last cell: the editor stays
        nextRow = row + 1;
        nextColumn = first;
    } else if (direction < 0 && nextColumn < first) {
        if (row == 0) return false;
        nextRow = row - 1;
        nextColumn = last;
    }
    editRow = -1;
    RedrawRow(row);
    if (direction != 0) PostMessageW(m_hWnd, WM_EDITLABEL_BEGIN, static_cast<WPARAM>(nextRow), nextColumn);
    return true;
}

template <class T>
void CBatchList<T>::CloseEditor(bool commit) {
    if (!editor_.IsOpen()) {
        editRow = -1;
        return;
    }
    if (commit && owner_) EndLabelEdit(0, true);
    const int row = editRow;
    editRow = -1;
    editor_.Close();
    RedrawRow(row);
}

template <class T>
LRESULT CBatchList<T>::OnEditorCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (LOWORD(wp) != IDC_BATCH_CELL_EDITOR || HIWORD(wp) == 0) {
        handled = FALSE;
        return 0;
    }
    // The editor's notifications end here: the list view would hand them on to the dialog.
    if (HIWORD(wp) == EN_UPDATE) GrowEditLabel();
    return 0;
}

// The members above, for both dialogs.
#define BATCH_LIST_EDITING(T) \
    template LRESULT CBatchList<T>::OnBeginListLabelEdit(const NMLVDISPINFOW*); \
    template LRESULT CBatchList<T>::BeginLabelEdit(int, int); \
    template RECT CBatchList<T>::GetCellRect(int, int) const; \
    template void CBatchList<T>::GrowEditLabel(); \
    template bool CBatchList<T>::EndLabelEdit(int, bool); \
    template void CBatchList<T>::CloseEditor(bool); \
    template LRESULT CBatchList<T>::OnEditorCommand(UINT, WPARAM, LPARAM, BOOL&);
BATCH_LIST_EDITING(CFindDlg)
BATCH_LIST_EDITING(CGrepDlg)
