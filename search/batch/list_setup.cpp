// CBatchList: set-up and columns. The list is made over the dialog's rows, its column sets by
// mode, the title and count columns turned on and off, and the cell texts it asks for.
#include "search/batch/list_internal.h"
#include "common/dialogs/number_text.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"
#include "search/find/dialog.h"
#include "search/find_in_files/dialog.h"

#include <iterator>
#include <type_traits>

using namespace batch_list_parts;

namespace {

// Column sets by mode: titles with percent widths.
constexpr ListColumnPercent kReplaceWithTitle[] = {{IDS_BATCH_COLUMN_TITLE, 30}, {IDS_BATCH_COLUMN_FIND, 25},
                                                   {IDS_BATCH_COLUMN_REPLACE, 25}, {IDS_BATCH_COLUMN_OPTIONS, 20}};
constexpr ListColumnPercent kReplaceNoTitle[] = {{IDS_BATCH_COLUMN_FIND, 40}, {IDS_BATCH_COLUMN_REPLACE, 40},
                                                 {IDS_BATCH_COLUMN_OPTIONS, 20}};
constexpr ListColumnPercent kCountWithTitle[] = {{IDS_BATCH_COLUMN_TITLE, 30}, {IDS_BATCH_COLUMN_FIND, 35},
                                                 {IDS_BATCH_COLUMN_OPTIONS, 20}, {IDS_BATCH_COLUMN_COUNT, 15}};
constexpr ListColumnPercent kCountNoTitle[] = {{IDS_BATCH_COLUMN_FIND, 60}, {IDS_BATCH_COLUMN_OPTIONS, 20},
                                               {IDS_BATCH_COLUMN_COUNT, 20}};
constexpr ListColumnPercent kFindWithTitle[] = {{IDS_BATCH_COLUMN_TITLE, 30}, {IDS_BATCH_COLUMN_FIND, 50},
                                                {IDS_BATCH_COLUMN_OPTIONS, 20}};
constexpr ListColumnPercent kFindNoTitle[] = {{IDS_BATCH_COLUMN_FIND, 80}, {IDS_BATCH_COLUMN_OPTIONS, 20}};

}  // namespace

template <class T>
CBatchList<T>::CBatchList() {
    rowSwap = &SwapRowsCallback;
    rowSwapContext = this;
    emptyTextArg = addCaption;
    emptyTextId = IDS_BATCH_EMPTY;
    checkAllId = IDC_BATCH_CHECK_ALL;
    updateUpDown = updateTopBottom = 0;
    importAllowed = exportAllowed = 1;
}

template <class T>
CBatchList<T>::~CBatchList() = default;

template <class T>
BatchRowList& CBatchList<T>::Rows() const {
    return owner_->BatchRows();
}

template <class T>
HWND CBatchList<T>::Dialog() const {
    return owner_ ? owner_->m_hWnd : nullptr;
}

template <class T>
SearchFlags CBatchList<T>::DefaultFlags() const {
    return owner_->BatchRowDefaults();
}

template <class T>
bool CBatchList<T>::HasCountColumn() const {
    if constexpr (std::is_same_v<T, CFindDlg>) return !owner_->ReplaceMode();
    return false;
}

template <class T>
bool CBatchList<T>::Init(T* owner) {
    owner_ = owner;
    countShown = 0;
    editRow = -1;
    titleShown = GetSchemaValue(kRowBatchShowTitle) ? 1 : 0;
    savedFont_ = nullptr;
    GetDlgItemTextW(owner->m_hWnd, IDC_ADD_TO_BATCH, addCaption, static_cast<int>(std::size(addCaption)));
    RemoveAccessKey(addCaption);
    if (!SubclassDlgItem(owner->m_hWnd, IDC_BATCH_LIST, false)) return false;
    if (GetSchemaValue(kRowBatchListFont)) UseHostFont(owner->Host(), true);
    bool count = false;
    if constexpr (std::is_same_v<T, CFindDlg>) count = !owner->ReplaceMode() && (owner->Record()->flags & FIND_COUNT_COLUMN);
    countShown = count ? 1 : 0;
    const bool title = titleShown != 0;
    if (owner->ReplaceMode()) InsertColumnsPercent(title ? kReplaceWithTitle : kReplaceNoTitle, title ? 4 : 3);
    else if (count) InsertColumnsPercent(title ? kCountWithTitle : kCountNoTitle, title ? 4 : 3);
    else InsertColumnsPercent(title ? kFindWithTitle : kFindNoTitle, title ? 3 : 2);
    SetExtendedStyle();
    RegisterFrameDropTarget();
    return true;
}

template <class T>
void CBatchList<T>::Detach() {
    CloseEditor(true);
    CCheckList::Detach();
    rowSwap = &SwapRowsCallback;
}

template <class T>
int CBatchList<T>::LogicalColumn(int displayColumn) const {
    return displayColumn + (titleShown ? 0 : 1);
}

template <class T>
int CBatchList<T>::DisplayColumn(int logical) const {
    return logical - (titleShown ? 0 : 1);
}

template <class T>
typename CBatchList<T>::ColumnKind CBatchList<T>::KindOf(int displayColumn) const {
    const int logical = LogicalColumn(displayColumn);
    switch (logical) {
    case 0: return kTitleColumn;
    case 1: return kFindColumn;
    default: break;
    }
    if (owner_->ReplaceMode()) return logical == 2 ? kReplaceColumn : kOptionsColumn;
    return logical == 2 ? kOptionsColumn : kCountColumn;
}

template <class T>
std::vector<int> CBatchList<T>::ColumnWidths() const {
    std::vector<int> widths;
    for (int c = 0; c < columnCount; ++c) widths.push_back(static_cast<int>(SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, c, 0)));
    return widths;
}

// The columns re-titled and re-sized in place; a column is added or taken away at the end only,
// so the list's first column, which a list view cannot always delete, stays.
template <class T>
void CBatchList<T>::SetColumnWidths(const std::vector<UINT>& titles, const std::vector<int>& widths) {
    CRedrawPause pause(*this);
    const int want = static_cast<int>(titles.size());
    for (int c = columnCount; c > want; --c) SendMessageW(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(c - 1), 0);
    for (int c = 0; c < want; ++c) {
        std::wstring title = LoadLocalizedString(titles[static_cast<size_t>(c)], kMenuTextChars);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[static_cast<size_t>(c)];
        column.pszText = title.data();
        const UINT message = c < columnCount ? LVM_SETCOLUMNW : LVM_INSERTCOLUMNW;
        SendMessageW(m_hWnd, message, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    columnCount = static_cast<uint16_t>(want);
    RedrawAllRows();
}

template <class T>
void CBatchList<T>::ToggleTitleColumn() {
    if (!Attached()) return;
    CloseEditor(true);
    std::vector<int> widths = ColumnWidths();
    std::vector<UINT> titles;
    for (int c = 0; c < columnCount; ++c) {
        static constexpr UINT kTitles[] = {IDS_BATCH_COLUMN_TITLE, IDS_BATCH_COLUMN_FIND, IDS_BATCH_COLUMN_REPLACE,
                                           IDS_BATCH_COLUMN_OPTIONS, IDS_BATCH_COLUMN_COUNT};
        titles.push_back(kTitles[KindOf(c)]);
    }
    if (titleShown && widths.size() >= 2) {
        widths[1] += widths[0];
        widths.erase(widths.begin());
        titles.erase(titles.begin());
    } else if (!titleShown && !widths.empty()) {
        const int w = widths[0];
        widths[0] = w * 5 / 8;
        widths.insert(widths.begin(), w * 3 / 8);
        titles.insert(titles.begin(), IDS_BATCH_COLUMN_TITLE);
    }
    titleShown = titleShown ? 0 : 1;
    SetColumnWidths(titles, widths);
    SetSchemaValue(kRowBatchShowTitle, titleShown);
}

template <class T>
void CBatchList<T>::ToggleCountColumn(bool on) {
    if (!Attached() || !HasCountColumn() || on == (countShown != 0)) return;
    std::vector<int> widths = ColumnWidths();
    std::vector<UINT> titles;
    if (titleShown) titles.push_back(IDS_BATCH_COLUMN_TITLE);
    titles.push_back(IDS_BATCH_COLUMN_FIND);
    titles.push_back(IDS_BATCH_COLUMN_OPTIONS);
    const size_t find = titleShown ? 1 : 0;
    if (widths.size() <= find) return;
    if (!on) {
        if (widths.size() > find + 2) widths[find] += widths[find + 2];
        widths.resize(find + 2);
    } else {
        const int w = widths[find];
        widths[find] = w * 7 / 10;
        widths.resize(find + 2);
        widths.push_back(w * 3 / 10);
        titles.push_back(IDS_BATCH_COLUMN_COUNT);
    }
    countShown = on ? 1 : 0;
    SetColumnWidths(titles, widths);
}

template <class T>
void CBatchList<T>::OnGetDispInfo(NMLVDISPINFOW* info) {
    if (!(info->item.mask & LVIF_TEXT)) return;
    const int row = info->item.iItem;
    const BatchRowList& rows = Rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    const CBatchRow& r = rows[static_cast<size_t>(row)];
    const int display = info->item.iSubItem;
    const bool editing = editor_.IsOpen() && row == editRow && LogicalColumn(display) == editColumn;
    switch (KindOf(display)) {
    case kTitleColumn:
        info->item.pszText = const_cast<wchar_t*>(editing ? kEmpty : r.Title().data());
        break;
    case kFindColumn:
        info->item.pszText = const_cast<wchar_t*>(editing ? kEmpty : r.Find().data());
        break;
    case kReplaceColumn:
        info->item.pszText = const_cast<wchar_t*>(editing ? kEmpty : r.Replace().data());
        break;
    case kOptionsColumn:
        BatchRowOptionLetters(r, letters_);
        info->item.pszText = letters_;
        break;
    case kCountColumn: {
        wchar_t count[kCountChars] = {};
        if (r.count >= 0) FormatCountGrouped(r.count, count, kCountChars);
        countText_ = count;
        info->item.pszText = countText_.data();
        break;
    }
    }
}

// The class itself (its vtable) and the members above; the other files instantiate their own.
template class CBatchList<CFindDlg>;
template class CBatchList<CGrepDlg>;
