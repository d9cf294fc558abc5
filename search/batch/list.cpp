// CBatchList: set-up, rows, the dialog's options on the rows, the menu, columns, cell editing,
// text, files and the owner's side of the list protocol. Both instances are made here.
#include "search/batch/list.h"
#include "common/boxes/launch.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/dialogs/global_memory.h"
#include "common/dialogs/number_text.h"
#include "common/files/file_prompts.h"
#include "common/files/file_tests.h"
#include "common/files/paths.h"
#include "common/settings/settings_schema.h"
#include "common/storage/data_file_table.h"
#include "common/storage/whole_file.h"
#include "common/system/resource_modules.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"
#include "search/batch/commands.h"
#include "search/batch/storage.h"
#include "search/batch/text.h"
#include "search/find/dialog.h"
#include "search/find/dialog_util.h"
#include "search/find_in_files/dialog.h"
#include "search/core/fields.h"
#include "search/core/text.h"

#include <pathcch.h>
#include <shellapi.h>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <new>
#include <type_traits>

namespace {

constexpr size_t kPromptPathChars = MAX_PATH;
constexpr size_t kFileRowChars = 32768;
constexpr int kMenuTextChars = 260;
constexpr int kCountChars = 64;
constexpr int kEditorGrowth = 24;  // pixels at 96 dpi beyond the text's extent
constexpr UINT kDeleteAsk = MB_YESNO | MB_ICONEXCLAMATION;
constexpr UINT kImportAsk = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
constexpr wchar_t kImportExtension[] = L"tsv";
constexpr wchar_t kEmpty[] = L"";

// Column sets by mode: titles with percent widths.
constexpr ListColumnPercent kReplaceWithTitle[] = {{IDS_BATCH_COLUMN_TITLE, 30}, {IDS_BATCH_COLUMN_FIND, 25},
                                                   {IDS_BATCH_COLUMN_REPLACE, 25}, {IDS_BATCH_COLUMN_OPTIONS, 20}};
// The widths of each set add up to 100 percent, here 40 + 40 + 20. The order of the columns must
// agree with KindOf, which works out a column's content from its position, the title setting and
// the replace mode.
constexpr ListColumnPercent kReplaceNoTitle[] = {{IDS_BATCH_COLUMN_FIND, 40}, {IDS_BATCH_COLUMN_REPLACE, 40},
                                                 {IDS_BATCH_COLUMN_OPTIONS, 20}};
constexpr ListColumnPercent kCountWithTitle[] = {{IDS_BATCH_COLUMN_TITLE, 30}, {IDS_BATCH_COLUMN_FIND, 35},
                                                 {IDS_BATCH_COLUMN_OPTIONS, 20}, {IDS_BATCH_COLUMN_COUNT, 15}};
constexpr ListColumnPercent kCountNoTitle[] = {{IDS_BATCH_COLUMN_FIND, 60}, {IDS_BATCH_COLUMN_OPTIONS, 20},
                                               {IDS_BATCH_COLUMN_COUNT, 20}};
constexpr ListColumnPercent kFindWithTitle[] = {{IDS_BATCH_COLUMN_TITLE, 30}, {IDS_BATCH_COLUMN_FIND, 50},
                                                {IDS_BATCH_COLUMN_OPTIONS, 20}};
constexpr ListColumnPercent kFindNoTitle[] = {{IDS_BATCH_COLUMN_FIND, 80}, {IDS_BATCH_COLUMN_OPTIONS, 20}};

// Menu items that set or toggle options on the selected rows.
struct RowFlagCommand {
    UINT id;
    // The bits cleared in a row before the new value goes in. For a mode item these are the mode
    // bits, so a regular-expression row set to escape sequences loses FIND_REGEX as it gains
    // FIND_ESCAPE_SEQ.
    SearchFlags mask;
    SearchFlags value;
    bool toggles;  // cleared when every selected row has it, else set
};
constexpr SearchFlags kModeBits = kSearchModeMask;
constexpr RowFlagCommand kRowFlagCommands[] = {
    {ID_BATCH_MATCH_CASE, FIND_MATCH_CASE, FIND_MATCH_CASE, true},
    {ID_BATCH_WHOLE_WORD, FIND_WHOLE_WORD, FIND_WHOLE_WORD, true},
    {ID_BATCH_FUZZY, FIND_FUZZY, FIND_FUZZY, true},
    {ID_BATCH_MODE_NORMAL, kModeBits, 0, false},
    {ID_BATCH_MODE_REGEX, kModeBits, FIND_REGEX, false},
    {ID_BATCH_MODE_ESCAPE, kModeBits, FIND_ESCAPE_SEQ, false},
    {ID_BATCH_MODE_NUMBER_RANGE, kModeBits, FIND_NUMBER_RANGE, false},
};
// The mode radios in the order of the search modes.
constexpr int kModeRadios[] = {IDC_MODE_NORMAL, IDC_MODE_REGEX, IDC_MODE_ESCAPE, IDC_MODE_NUMBER_RANGE};

// Brings a flag to 0 or 1, which leaves 2 free to mean that the selected rows differ.
int Bit(SearchFlags flags, SearchFlags bit) { return (flags & bit) ? 1 : 0; }

// The 2 for rows that differ is tested first, because it would also count as true and show a plain
// check mark.
UINT ButtonState(int value) { return value == 2 ? BST_INDETERMINATE : value ? BST_CHECKED : BST_UNCHECKED; }

// The caption of a dialog control as a menu item: cut at its "(&X)" suffix.
std::wstring ControlCaption(HWND dialog, int id) {
    wchar_t text[kMenuTextChars] = {};
    GetDlgItemTextW(dialog, id, text, kMenuTextChars);
    TrimAccessKeySuffix(text);
    return text;
}

// String 4097 after its first line feed.
std::wstring OpenFileRowsLabel() {
    std::wstring text = LoadLocalizedString(IDS_BATCH_MENU_OPEN_FILES, kMenuTextChars);
    size_t lf = text.find(L'\n');
    return lf == std::wstring::npos ? text : text.substr(lf + 1);
}

// A file row's path as a full path: in INI mode it is stored relative to the host's folder.
std::wstring ResolvedFileRowPath(std::wstring_view stored) {
    // A stored path must leave room for its terminating null: 32767 characters fit, 32768 give an
    // empty result. The view need not end in a null, since the buffer starts zero-filled and only
    // the characters are copied into it.
    if (stored.empty() || stored.size() >= kFileRowChars) return {};
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kFileRowChars]());
    if (!path) return {};
    wmemcpy(path.get(), stored.data(), stored.size());
    MakeAbsoluteFromAppDir(path.get(), kFileRowChars);
    return path.get();
}

bool NamesExistingFile(std::wstring_view stored) {
    std::wstring path = ResolvedFileRowPath(stored);
    return !path.empty() && FileExists(path.c_str());
}

std::wstring FieldText(HWND dialog, int editId, int comboId, bool multiline) {
    if (multiline) return RemoveCarriageReturns(GetWindowString(GetDlgItem(dialog, editId)));
    return GetWindowString(GetDlgItem(dialog, comboId));
}

// Holds the clipboard open for the length of a block. CloseClipboard is called only after a
// successful OpenClipboard, and copying is ruled out because two holders would close it twice.
class CClipboardScope {
public:
    explicit CClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~CClipboardScope() {
        if (open_) CloseClipboard();
    }
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

}  // namespace

// ---- Set-up --------------------------------------------------------------------------------------

template <class T>
CBatchList<T>::CBatchList() {
    // The callback is static, so rowSwapContext has to bring the object back to it. The stored
    // pointer ties the object to its address: a copy would go on swapping the rows of the first
    // one.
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

// The owner keeps the rows, and the control holds only items whose text is asked for when needed.
// Index i in this array and item i in the control must therefore stay the same row through each
// insertion, deletion and swap. owner_ is used unchecked, so Init has to come first.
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

// Ties the list to a dialog, first resetting what may be left from an earlier one, such as
// editRow. titleShown is set before the columns go in, since both the set chosen here and the
// later mapping in LogicalColumn depend on it. If subclassing fails, the result is false and no
// column exists yet.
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
    // The second argument must be the length of the chosen array: the replace and count sets have
    // 4 columns with a title and 3 without, the plain find set 3 and 2.
    if (owner->ReplaceMode()) InsertColumnsPercent(title ? kReplaceWithTitle : kReplaceNoTitle, title ? 4 : 3);
    else if (count) InsertColumnsPercent(title ? kCountWithTitle : kCountNoTitle, title ? 4 : 3);
    else InsertColumnsPercent(title ? kFindWithTitle : kFindNoTitle, title ? 3 : 2);
    SetExtendedStyle();
    RegisterFrameDropTarget();
    return true;
}

template <class T>
void CBatchList<T>::Detach() {
    // The editor is closed first, while the window is still attached, so that typed text reaches
    // its row and the row can be redrawn.
    CloseEditor(true);
    CCheckList::Detach();
    rowSwap = &SwapRowsCallback;
}

template <class T>
void CBatchList<T>::SwapRowsCallback(void* context, int a, int b) {
    auto* list = static_cast<CBatchList<T>*>(context);
    BatchRowList& rows = list->Rows();
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= rows.size() || static_cast<size_t>(b) >= rows.size()) return;
    std::swap(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
    // Whatever is kept by row index has to follow the swap. With the editor on row 3 and rows 3
    // and 5 changing places, editRow becomes 5, so a later commit still writes to the row it was
    // opened for.
    list->marks_.Swapped(a, b);
    if (list->editRow == a) list->editRow = b;
    else if (list->editRow == b) list->editRow = a;
    list->rowsChanged = true;
}

// ---- Rows ----------------------------------------------------------------------------------------

template <class T>
void CBatchList<T>::SetRowImage(int row) {
    // State image 1 is the empty box and 2 the ticked one. SyncRowChecks reads them back, with
    // everything but 1 counting as ticked.
    const BatchRowList& rows = Rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    SetStateImages(row, (rows[static_cast<size_t>(row)].flags & BATCH_ROW_CHECKED) ? 2 : 1);
}

// The row must already stand in the owner's array, because the item gets only a callback mark for
// its text, and OnGetDispInfo looks that text up by index.
template <class T>
void CBatchList<T>::InsertItemAt(int index, const CBatchRow& row, bool selected) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = LPSTR_TEXTCALLBACKW;
    const int at = static_cast<int>(SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (at < 0) return;
    SetStateImages(at, (row.flags & BATCH_ROW_CHECKED) ? 2 : 1);
    if (selected) SetListItemState(m_hWnd, at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

template <class T>
void CBatchList<T>::FillItems() {
    if (!Attached()) return;
    {
        CRedrawPause pause(*this);
        bulk_ = 1;
        SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
        const BatchRowList& rows = Rows();
        ReserveRows(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) InsertItemAt(static_cast<int>(i), rows[i], false);
        // Item -1 stands for all items: after a refill every row is selected, while the focus goes
        // to the first row only.
        SetListItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
        if (!rows.empty()) SetListItemState(m_hWnd, 0, LVIS_FOCUSED, LVIS_FOCUSED);
        bulk_ = 0;
    }
    UpdateOwnerButtons();
}

template <class T>
void CBatchList<T>::RedrawRow(int row) {
    if (!Attached() || row < 0 || row >= RowCount()) return;
    for (int column = 0; column < columnCount; ++column) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    SetRowImage(row);
}

// Puts one row in front of the first selected row, or at the end when append is set or nothing is
// selected, and leaves it as the only selected row. With five rows and row 2 selected, the new row
// gets index 2 and the old row 2 becomes 3. The result is the index, or -1 on failure.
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
    // The array is changed before the control, which may ask for the new item's text as soon as it
    // is inserted.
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
    // An editor at or behind the new row moves down with its row; a closed one has editRow -1,
    // which is below any index.
    if (editRow >= index) ++editRow;
    rowsChanged = true;
    SetRowImage(index);
    SetListItemState(m_hWnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), TRUE);
    UpdateOwnerButtons();
    return index;
}

// Adds a block of rows at one place and leaves just these selected. The index is clamped, so one
// beyond the end appends. InsertItemAt selects each new item, and the old selection is taken back
// afterwards from the list made before the insertion.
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
        for (int k = 0; k < n; ++k) InsertItemAt(index + k, rows[static_cast<size_t>(index + k)], true);
        // The remembered indexes date from before the insertion. With rows 1 and 4 selected and
        // three rows added at 2, they become 1 and 7, and exactly these are deselected.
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
    // The title cell opens for typing when it is shown, otherwise the find cell. The number is a
    // logical column, so the find cell is 1 in both layouts.
    if (index >= 0) BeginLabelEdit(index, titleShown ? 0 : 1);
}

template <class T>
void CBatchList<T>::AddFileRow(const wchar_t* path) {
    if (!path || !path[0]) return;
    // The count stops at the buffer size, so n equals kFileRowChars only when no null was found
    // within reach; such a path is refused instead of being cut.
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
    // Of the options only match case is taken over; whole word, fuzzy and the search mode are left
    // out for a row that names a file.
    const SearchFlags flags = (from & FIND_MATCH_CASE) | BATCH_ROW_FILE | BATCH_ROW_CHECKED;
    AddRow(CBatchRow(portable.get(), kEmpty, flags, kEmpty), false);
}

// Removes the selected rows after a question. True means the caller may go on: the rows are gone,
// or nothing was selected and nothing was asked. False means the answer was not Yes or the list
// was not attached. PasteFromClipboard relies on this difference.
template <class T>
bool CBatchList<T>::DeleteSelectedRows() {
    if (!Attached()) return false;
    std::vector<int> selected;
    GetSelectedItems(selected);
    if (selected.empty()) return true;
    owner_->EnterModal();
    const int answer = ShowMessageById(Dialog(), IDS_BATCH_DELETE_ASK, kDeleteAsk);
    owner_->LeaveModal();
    // The dialog can close while the message box is up, so attachment is tested again before the
    // window is used.
    if (answer != IDYES || !Attached()) return false;
    BatchRowList& rows = Rows();
    // When every row goes, the control is emptied with one message. The array's and the control's
    // counts are both compared, so this way is taken only while the two agree.
    if (selected.size() == rows.size() && static_cast<int>(selected.size()) == RowCount()) {
        CloseEditor(false);
        SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
        rows.clear();
        marks_.Cleared();
    } else {
        // Only a single deleted row hands its selection on. Deleting row 4 of the rows 0 to 4
        // leaves four rows, and min(4, 3) selects the new last one.
        const int remembered = selected.size() == 1 ? selected.front() : -1;
        {
            CRedrawPause pause(*this);
            // Going from the back keeps the remaining indexes valid: for rows 1 and 3, removing 3
            // first leaves 1 where it was. This needs GetSelectedItems to list them in ascending
            // order.
            for (size_t k = selected.size(); k-- > 0;) {
                const int row = selected[k];
                if (row == editRow) CloseEditor(false);
                if (static_cast<size_t>(row) < rows.size()) rows.erase(rows.begin() + row);
                marks_.Erased(row);
                if (editRow > row) --editRow;
                SendMessageW(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
            }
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
void CBatchList<T>::PasteFromClipboard() {
    if (!Attached()) return;
    SyncRowChecks();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
    std::wstring text;
    {
        // The clipboard owns the memory it hands out, so the text is copied while it is open. The
        // block ends before the delete question, so other programs are not locked out while that
        // box waits.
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
    // The old index is kept because deleting moves the selection. Replacing row 4 of five rows
    // leaves four with row 3 selected; min(4, 4) still puts the new rows at the end, where
    // GetFirstSelected would put them before row 3.
    const int at = one ? selected.front() : -1;
    if (!DeleteSelectedRows()) return;
    const int count = static_cast<int>(Rows().size());
    int index = one ? std::min(at, count) : GetFirstSelected();
    if (index < 0 || index > count) index = count;
    InsertRows(index, std::move(pasted));
}

// The ticks are read from the control, and the BATCH_ROW_CHECKED flags catch up with them only
// when this runs. Code that reads the flags for saving or export therefore calls it first. The
// result tells whether this call changed a flag. The shorter of the two lengths bounds the loop.
template <class T>
bool CBatchList<T>::SyncRowChecks() {
    if (!Attached()) return false;
    BatchRowList& rows = Rows();
    bool changed = false;
    const int n = std::min(RowCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < n; ++i) {
        const bool on = StateImage(i) != 1;
        CBatchRow& row = rows[static_cast<size_t>(i)];
        if (on == ((row.flags & BATCH_ROW_CHECKED) != 0)) continue;
        row.flags ^= BATCH_ROW_CHECKED;
        changed = true;
    }
    return changed;
}

template <class T>
void CBatchList<T>::SaveRows() {
    // Closing with a commit brings half-typed text into its row and sets rowsChanged, so it is
    // part of what is saved.
    CloseEditor(true);
    const bool checks = SyncRowChecks();
    if (!checks && !rowsChanged) return;
    SaveBatchRowList(Rows(), kDataBatchRows);
    rowsChanged = false;
}

// ---- The dialog's options and the rows -------------------------------------------------------------

template <class T>
bool CBatchList<T>::GetSelectionState(BatchSelectionState* s) const {
    // Merges the selected rows into one state for the dialog and the menu. The first valid row
    // fills it, and a later one can only turn a value to "differs": 2 for the three options, -1
    // for the mode. With match case 1, 0, 1 the result becomes 2 at the second row and stays 2,
    // since no row's bit equals 2. Without a valid selected row *s is left untouched and the
    // result is false.
    if (!m_hWnd) return false;
    std::vector<int> selected;
    GetSelectedItems(selected);
    const BatchRowList& rows = Rows();
    const bool replace = owner_->ReplaceMode();
    bool first = true;
    for (int index : selected) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size()) continue;
        const CBatchRow& row = rows[static_cast<size_t>(index)];
        const int mode = SearchModeIndexFromFlags(row.flags);
        if (first) {
            *s = BatchSelectionState{};
            s->find.assign(row.Find());
            if (replace) s->replace.assign(row.Replace());
            s->sameReplace = replace;
            s->matchCase = Bit(row.flags, FIND_MATCH_CASE);
            s->wholeWord = Bit(row.flags, FIND_WHOLE_WORD);
            s->fuzzy = Bit(row.flags, FIND_FUZZY);
            s->mode = mode;
            first = false;
        } else {
            if (s->sameFind && row.Find() != s->find) s->sameFind = false;
            if (s->sameReplace && row.Replace() != s->replace) s->sameReplace = false;
            if (s->matchCase != Bit(row.flags, FIND_MATCH_CASE)) s->matchCase = 2;
            if (s->wholeWord != Bit(row.flags, FIND_WHOLE_WORD)) s->wholeWord = 2;
            if (s->fuzzy != Bit(row.flags, FIND_FUZZY)) s->fuzzy = 2;
            if (s->mode != mode) s->mode = -1;
        }
        // Only file rows can be opened.
        if (!s->anyFile && (row.flags & BATCH_ROW_FILE) && NamesExistingFile(row.Find())) s->anyFile = true;
    }
    return !first;
}

template <class T>
void CBatchList<T>::LoadSelectionIntoDialog() {
    BatchSelectionState s;
    if (!GetSelectionState(&s)) return;
    HWND dlg = Dialog();
    const bool multiline = owner_->MultilineFields();
    // Marks the writes below as the program's own. It has to be 0 again on leaving, so no return
    // may come in between.
    loading = 1;
    // Rows with different texts show an empty field. UpdateSelectedRows writes a field back only
    // if its change mark is set, so the emptiness alone overwrites nothing.
    SetWindowTextW(::GetDlgItem(dlg, multiline ? IDC_FIND_MULTILINE : IDC_FIND_COMBO), s.sameFind ? s.find.c_str() : kEmpty);
    if (owner_->ReplaceMode())
        SetWindowTextW(::GetDlgItem(dlg, multiline ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO),
                       s.sameReplace ? s.replace.c_str() : kEmpty);
    CheckDlgButton(dlg, IDC_MATCH_CASE, ButtonState(s.matchCase));
    CheckDlgButton(dlg, IDC_WHOLE_WORD, ButtonState(s.wholeWord));
    // A mixed mode is -1 and matches no index, so all four radios end up clear.
    for (int i = 0; i < 4; ++i) CheckDlgButton(dlg, kModeRadios[i], i == s.mode ? BST_CHECKED : BST_UNCHECKED);
    loading = 0;
}

// Writes the dialog's fields and options back into the selected rows, the opposite way to
// LoadSelectionIntoDialog. Only settled values are written: a text when its change mark is set, an
// option when its button is not indeterminate, the mode when a radio is on.
template <class T>
void CBatchList<T>::UpdateSelectedRows() {
    if (!Attached()) return;
    HWND dlg = Dialog();
    const bool replace = owner_->ReplaceMode(), multiline = owner_->MultilineFields();
    std::optional<std::wstring> find, with;
    if (findChanged) find = FieldText(dlg, IDC_FIND_MULTILINE, IDC_FIND_COMBO, multiline);
    if (replace && replaceChanged) with = FieldText(dlg, IDC_REPLACE_MULTILINE, IDC_REPLACE_COMBO, multiline);

    // mask holds the bits to be written and value their new state. With match case indeterminate,
    // whole word checked and the regex radio on, a row with match case and escape sequences keeps
    // match case, gains whole word and becomes a regex row.
    SearchFlags value = 0, mask = 0;
    const UINT matchCase = IsDlgButtonChecked(dlg, IDC_MATCH_CASE), wholeWord = IsDlgButtonChecked(dlg, IDC_WHOLE_WORD);
    if (matchCase == BST_CHECKED) value |= FIND_MATCH_CASE;
    if (wholeWord == BST_CHECKED) value |= FIND_WHOLE_WORD;
    if (matchCase != BST_INDETERMINATE) mask |= FIND_MATCH_CASE;
    if (wholeWord != BST_INDETERMINATE) mask |= FIND_WHOLE_WORD;
    if (IsDlgChecked(dlg, IDC_MODE_ESCAPE)) value |= FIND_ESCAPE_SEQ;
    if (IsDlgChecked(dlg, IDC_MODE_REGEX)) value |= FIND_REGEX;
    if (IsDlgChecked(dlg, IDC_MODE_NUMBER_RANGE)) value |= FIND_NUMBER_RANGE;
    // For rows of mixed modes no radio is on; the mode bits then stay out of the mask and each row
    // keeps its own mode.
    for (int radio : kModeRadios)
        if (IsDlgChecked(dlg, radio)) mask |= kModeBits;

    // Control characters cannot stand in a row's single-line text: a normal text takes the
    // escape-sequence form and the rows that mode; other modes spell them as escapes.
    auto convert = [&](std::optional<std::wstring>& text) {
        if (!text || !HasControlChar(*text)) return;
        if (IsDlgChecked(dlg, IDC_MODE_NORMAL)) {
            *text = EscapeSearchTextForDisplay(*text, false, false);
            value = FIND_ESCAPE_SEQ;
            mask = kModeBits;
            CheckSearchModeRadio(dlg, IDC_MODE_ESCAPE);
        } else {
            *text = EscapeControlChars(*text);
        }
    };
    convert(find);
    convert(with);

    std::vector<int> selected;
    GetSelectedItems(selected);
    BatchRowList& rows = Rows();
    for (int index : selected) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size()) continue;
        CBatchRow& row = rows[static_cast<size_t>(index)];
        bool textChanged = false;
        if (find && row.Find() != *find) {
            row.SetFind(*find);
            textChanged = true;
        }
        if (with) row.SetReplace(*with);
        const SearchFlags flags = (row.flags & ~mask) | value;
        // A stored count belongs to one search text and one set of options, so a change of either
        // sets it to -1, which is shown as an empty cell. A new replacement text leaves it alone.
        if (mask && flags != row.flags) {
            row.flags = flags;
            row.count = -1;
        } else if (textChanged) {
            row.count = -1;
        }
        rowsChanged = true;
        RedrawRow(index);
    }
    pending = findChanged = replaceChanged = 0;
    EnableDlgItem(dlg, IDC_BATCH_SAVE_ROW, false);
}

// Applies one menu item to all selected rows. A toggle gives them a common state: if two of three
// rows have match case, the first use sets it on all three and the next clears it. Mode items are
// written as they stand, whatever the rows had.
template <class T>
void CBatchList<T>::ToggleSelectedRowsFlag(UINT menuId) {
    const RowFlagCommand* command = nullptr;
    for (const RowFlagCommand& c : kRowFlagCommands)
        if (c.id == menuId) command = &c;
    if (!command || !Attached()) return;
    std::vector<int> selected;
    GetSelectedItems(selected);
    BatchRowList& rows = Rows();
    // Indexes without a row are dropped first, so the code below can index the array unchecked,
    // and all_of does not get an empty list, for which it would answer true.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&](int i) { return i < 0 || static_cast<size_t>(i) >= rows.size(); }),
                   selected.end());
    if (selected.empty()) return;
    SearchFlags value = command->value;
    if (command->toggles) {
        const bool all = std::all_of(selected.begin(), selected.end(),
                                     [&](int i) { return (rows[static_cast<size_t>(i)].flags & command->mask) != 0; });
        value = all ? 0 : command->mask;
    }
    for (int index : selected) {
        CBatchRow& row = rows[static_cast<size_t>(index)];
        SearchFlags flags = (row.flags & ~command->mask) | value;
        // Patterns do not match fuzzily.
        if (flags & (FIND_REGEX | FIND_NUMBER_RANGE)) flags &= ~FIND_FUZZY;
        if (flags != row.flags) {
            row.flags = flags;
            row.count = -1;
            rowsChanged = true;
        }
        RedrawRow(index);
    }
}

// ---- Menu, columns, file rows, buttons ---------------------------------------------------------------

template <class T>
LRESULT CBatchList<T>::ShowContextMenu(HMENU menu) {
    // Extends the menu it is handed, with a separator ahead of its own items. Without a selection
    // s holds only its initial values, so each mark taken from s also depends on selected.
    HWND dlg = Dialog();
    BatchSelectionState s;
    const bool selected = GetSelectionState(&s);
    auto add = [menu](UINT flags, UINT id, const std::wstring& text) { AppendMenuW(menu, MF_STRING | flags, id, text.c_str()); };
    auto separator = [menu] { AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); };
    const UINT noSelection = selected ? 0 : MF_GRAYED;
    separator();
    add(0, ID_BATCH_NEW_ROW, LoadLocalizedString(IDS_BATCH_MENU_NEW_ROW, kMenuTextChars));
    add(0, ID_BATCH_FILE_ROW, LoadLocalizedString(IDS_BATCH_MENU_FILE_ROW, kMenuTextChars));
    add(selected && s.anyFile ? 0 : MF_GRAYED, ID_BATCH_OPEN_FILE_ROWS, OpenFileRowsLabel());
    separator();
    add(titleShown ? MF_CHECKED : 0, ID_BATCH_TITLE_COLUMN, LoadLocalizedString(IDS_BATCH_COLUMN_TITLE, kMenuTextChars));
    add(GetSchemaValue(kRowBatchFindMarker) ? MF_CHECKED : 0, ID_BATCH_MARKER,
        LoadLocalizedString(IDS_BATCH_MENU_MARKER, kMenuTextChars));
    add(GetSchemaValue(kRowBatchListFont) ? MF_CHECKED : 0, ID_BATCH_LIST_FONT,
        LoadLocalizedString(IDS_BATCH_MENU_LIST_FONT, kMenuTextChars));
    separator();
    add(noSelection | (selected && s.matchCase == 1 ? MF_CHECKED : 0), ID_BATCH_MATCH_CASE, ControlCaption(dlg, IDC_MATCH_CASE));
    add(noSelection | (selected && s.wholeWord == 1 ? MF_CHECKED : 0), ID_BATCH_WHOLE_WORD, ControlCaption(dlg, IDC_WHOLE_WORD));
    const bool patterns = s.mode == kSearchModeRegex || s.mode == kSearchModeNumberRange;
    // Fuzzy is greyed when the selected rows are all regular expressions or all number ranges. For
    // mixed modes it stays usable, and ToggleSelectedRowsFlag keeps the flag off the pattern rows.
    add((selected && !patterns ? 0 : MF_GRAYED) | (selected && s.fuzzy == 1 ? MF_CHECKED : 0), ID_BATCH_FUZZY,
        ControlCaption(dlg, IDC_FUZZY));
    separator();
    // The four command ids must be consecutive and in the order of kModeRadios, because the id,
    // the radio and the mode index are all reached by the same number.
    for (int i = 0; i < 4; ++i) add(noSelection, ID_BATCH_MODE_NORMAL + i, ControlCaption(dlg, kModeRadios[i]));
    if (selected && s.mode >= 0)
        CheckMenuRadioItem(menu, ID_BATCH_MODE_NORMAL, ID_BATCH_MODE_NUMBER_RANGE, ID_BATCH_MODE_NORMAL + s.mode, MF_BYCOMMAND);
    return 1;
}

// A logical column has the same number whether or not the title is shown: 0 title, 1 find text, 2
// and up by mode. With the title hidden, display column 0 is logical 1.
template <class T>
int CBatchList<T>::LogicalColumn(int displayColumn) const {
    return displayColumn + (titleShown ? 0 : 1);
}

// The inverse of LogicalColumn. Logical 0 gives -1 while the title is hidden, so BeginLabelEdit
// turns that case away before calling it.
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
    // Column 2 is the replacement in replace mode and the options otherwise; what follows is the
    // options or the count respectively.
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
    // Set before the rows are redrawn, because RedrawRow goes by columnCount; otherwise an added
    // column would get no callback mark.
    columnCount = static_cast<uint16_t>(want);
    for (int row = 0, n = RowCount(); row < n; ++row) RedrawRow(row);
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
        // Indexed by ColumnKind, so kTitles must keep the order of that enum. KindOf depends on
        // titleShown, which is why the titles are gathered before it is flipped.
        titles.push_back(kTitles[KindOf(c)]);
    }
    if (titleShown && widths.size() >= 2) {
        // Hiding the title gives its width to the find column; showing it takes 3/8 of that column
        // back. 160 pixels split into 60 for the title and 100 for the text, and hiding makes 160
        // again. Integer division can lose a pixel: 101 gives 37 + 63.
        widths[1] += widths[0];
        widths.erase(widths.begin());
        titles.erase(titles.begin());
    } else if (!titleShown && !widths.empty()) {
        const int w = widths[0];
        widths[0] = w * 5 / 8;
        widths.insert(widths.begin(), w * 3 / 8);
        titles.insert(titles.begin(), IDS_BATCH_COLUMN_TITLE);
    }
    // Flipped before the columns are rebuilt, so that a text request during the rebuild is mapped
    // with the new layout.
    titleShown = titleShown ? 0 : 1;
    SetColumnWidths(titles, widths);
    SetSchemaValue(kRowBatchShowTitle, titleShown);
}

template <class T>
void CBatchList<T>::ToggleCountColumn(bool on) {
    // A state that is already as asked is left alone, since a second "on" would cut the find
    // column again.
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
        // The count column is taken out of the find column: 200 pixels become 140 for the text and
        // 60 for the count. Switching it off adds the 60 back.
        widths[find] = w * 7 / 10;
        widths.resize(find + 2);
        widths.push_back(w * 3 / 10);
        titles.push_back(IDS_BATCH_COLUMN_COUNT);
    }
    countShown = on ? 1 : 0;
    SetColumnWidths(titles, widths);
}

template <class T>
void CBatchList<T>::OpenSelectedFileRows() {
    std::vector<int> selected;
    GetSelectedItems(selected);
    const BatchRowList& rows = Rows();
    for (int index : selected) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size()) continue;
        const CBatchRow& row = rows[static_cast<size_t>(index)];
        if (!(row.flags & BATCH_ROW_FILE)) continue;
        const std::wstring path = ResolvedFileRowPath(row.Find());
        if (!path.empty() && FileExists(path.c_str())) OpenFileInNewInstance(path.c_str());
    }
}

template <class T>
void CBatchList<T>::UpdateOwnerButtons() {
    if (!Attached()) return;
    UpdateButtons();
    HWND dlg = Dialog();
    EnableDlgItem(dlg, IDC_BATCH_SAVE_ROW, pending != 0);
    bool any = false;
    // The run buttons need at least one ticked row. The state images are read instead of the
    // flags, which may lag behind until SyncRowChecks runs.
    for (int row = 0, n = RowCount(); row < n && !any; ++row) any = StateImage(row) != 1;
    const bool replace = owner_->ReplaceMode();
    std::vector<int> buttons;
    if constexpr (std::is_same_v<T, CFindDlg>) {
        buttons = {IDC_BATCH_FIND_NEXT, IDC_BATCH_EXTRACT, IDC_BATCH_BOOKMARK,
                   replace ? IDC_BATCH_REPLACE_ALL : IDC_BATCH_FIND_PREVIOUS, replace ? IDC_BATCH_REPLACE : IDC_BATCH_COUNT};
    } else {
        buttons = {IDC_BATCH_GREP_FIND, IDC_BATCH_GREP_EXTRACT};
        if (replace) buttons.insert(buttons.end(), {IDC_BATCH_GREP_REPLACE_ALL, IDC_BATCH_GREP_REPLACE});
    }
    for (int id : buttons) EnableDlgItem(dlg, id, any);
    // Comes last because a button just disabled may have had the focus.
    FixDialogFocus(dlg);
}

// ---- Cell editing -----------------------------------------------------------------------------------

template <class T>
LRESULT CBatchList<T>::OnBeginListLabelEdit(const NMLVDISPINFOW* info) {
    // A result of 1 tells the list view not to start its own editor, so every path returns it,
    // whether or not ours is going to open.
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
    // Only texts can be edited: title, find and, in replace mode, replacement. The options and
    // count columns are refused.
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
    // An editor still open is committed first. This has to precede reading the row's text, as the
    // same cell may be the one just written.
    CloseEditor(true);
    editRow = row;
    editColumn = column;
    const CBatchRow& r = Rows()[static_cast<size_t>(row)];
    const std::wstring text(column == 0 ? r.Title() : column == 1 ? r.Find() : r.Replace());
    auto font = reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    const RECT cell = GetCellRect(row, DisplayColumn(column));
    // If the editor cannot be created, editRow goes back to -1, so that no later commit writes
    // into this row.
    if (!editor_.Create(m_hWnd, cell, font, column == 0 ? kBatchTitleMaxChars : kBatchFieldMaxChars, text.c_str())) {
        editRow = -1;
        return 1;
    }
    // With editRow set and the editor open, OnGetDispInfo gives this cell an empty text, so the
    // old one does not show around the editor.
    RedrawRow(row);
    return 1;
}

template <class T>
RECT CBatchList<T>::GetCellRect(int row, int displayColumn) const {
    // The message takes the wanted part in the left member of the rectangle and overwrites it with
    // the result, so the code goes in first.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    const std::vector<int> widths = ColumnWidths();
    int x = bounds.left;  // the first column's left edge, horizontal scrolling included
    // The left edge is summed from the widths. Scrolled by 30 pixels, with widths 100 and 200,
    // column 1 runs from -30 + 100 = 70 to 270.
    for (int c = 0; c < displayColumn && c < static_cast<int>(widths.size()); ++c) x += widths[static_cast<size_t>(c)];
    const int width = displayColumn < static_cast<int>(widths.size()) ? widths[static_cast<size_t>(displayColumn)] : 0;
    RECT cell{};
    if (displayColumn == 0) {
        RECT icon{LVIR_ICON, 0, 0, 0};
        SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
        cell = icon;
        // The first cell starts at the right edge of its icon, less one pixel at 96 dpi. Its right
        // edge still counts from the left of the whole row, so the icon's space is part of the
        // column width.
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
    // The spare width is scaled: 24 pixels at 96 dpi are 36 at 144. The editor follows its text
    // both ways, growing and shrinking; without a device context the extent is 0 and only the
    // spare width remains.
    const int width = extent.cx + MulDiv(kEditorGrowth, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
    SetWindowPos(editor_.m_hWnd, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Writes the edited text if commit is set, then moves on by direction, with 0 for staying put.
// False means there is no cell to go to, and editRow is kept. After true, editRow is -1, so a
// following CloseEditor(true) finds no row and does not write the text twice. The next cell is
// opened through a posted message, after this one has been dealt with.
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
    // In replace mode with the title shown the columns run from 0 to 2: forward from column 2 of
    // row 3 leads to column 0 of row 4, and back from column 0 of row 3 to column 2 of row 2.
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
    // A commit leaves editRow at -1, and the RedrawRow below then does nothing, as EndLabelEdit
    // has drawn the row. Without a commit the index is saved first, because the cell shows its
    // stored text again only once editRow is cleared.
    if (commit && owner_) EndLabelEdit(0, true);
    const int row = editRow;
    editRow = -1;
    editor_.Close();
    RedrawRow(row);
}

template <class T>
LRESULT CBatchList<T>::OnEditorCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    // Edit notifications have a nonzero code in the high word. A zero there is a menu command and
    // is passed on, as are messages with another id.
    if (LOWORD(wp) != IDC_BATCH_CELL_EDITOR || HIWORD(wp) == 0) {
        handled = FALSE;
        return 0;
    }
    // The editor's notifications end here: the list view would hand them on to the dialog.
    if (HIWORD(wp) == EN_UPDATE) GrowEditLabel();
    return 0;
}

template <class T>
LRESULT CBatchList<T>::OnListKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    HWND dlg = Dialog();
    if (key == VK_TAB && dlg) {
        // With lParam 0 the message moves the focus by one control: wParam 1 goes back, for
        // Shift+Tab, and 0 goes forward. It is posted, so the dialog acts after the list has
        // finished with the key.
        PostMessageW(dlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return 0;
    }
    if (key == VK_ESCAPE && dlg) {
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    handled = FALSE;
    return 0;
}

// ---- Text, files -------------------------------------------------------------------------------------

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
            // The tick is taken from the state image, not from the flag, so it is current even
            // when SyncRowChecks has not run. A count of -1 leaves the buffer empty and is passed
            // as null.
            AppendBatchRowText(*text, r, StateImage(row) != 1, fullRows, count[0] ? count : nullptr);
        }
        return true;
    } catch (const std::bad_alloc&) {
        text->clear();
        return false;
    }
}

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
        // Yes empties the list first, No keeps the rows and inserts among them, anything else
        // leaves without a change. An open editor closes without a commit, as its row is about to
        // go.
        if (answer == IDYES) {
            CloseEditor(false);
            SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
            Rows().clear();
            marks_.Cleared();
        } else if (answer != IDNO) {
            return;
        }
    }
    // After Yes the list is empty and the index is 0; otherwise the rows go before the first
    // selected one or, with none, at the end.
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
    // Done after the prompt, so the export carries the ticks as they are when the file is written.
    SyncRowChecks();
    ExportTo(path, index);
}

template <class T>
bool CBatchList<T>::ExportTo(const wchar_t* path, int filterIndex) {
    try {
        const std::wstring text =
            BuildBatchExportText(Rows(), BatchExportFormatFromIndex(filterIndex), owner_->ReplaceMode());
        // FF FE is the byte order mark of little-endian UTF-16. The text follows as raw wchar_t
        // units, two bytes each on Windows, so no conversion takes place.
        std::string bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        // A file that cannot be written is left as it was; nothing is said.
        return WriteWholeFile(path, bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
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
        // A dropped folder becomes a mask for its files: C:\src is added as C:\src\*. One that
        // would no longer fit is skipped.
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

template <class T>
void CBatchList<T>::ChooseFileRow() {
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kFileRowChars]());
    if (!path) return;
    owner_->EnterModal();
    const int index = PromptOpenFile(m_hWnd, path.get(), kFileRowChars, nullptr, 0, nullptr, 1, kNoFilterRow, 0);
    owner_->LeaveModal();
    if (index >= 0 && path[0] && Attached()) AddFileRow(path.get());
}

template <class T>
void CBatchList<T>::ToggleSchemaSetting(uint16_t row) {
    SetSchemaValue(row, GetSchemaValue(row) ? 0 : 1);
}

// ---- The owner's side ----------------------------------------------------------------------------------

template <class T>
void CBatchList<T>::OnGetDispInfo(NMLVDISPINFOW* info) {
    // Answers for cells that carry the callback mark. The control and the array can differ for a
    // moment during a deletion or a refill, so an index beyond the array is left unanswered.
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
        // The list reads pszText after this function has returned, so letters and counts are built
        // in members; a local buffer would be gone by then. The next request overwrites them.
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

template <class T>
bool CBatchList<T>::OnOwnerNotify(NMHDR* header, LRESULT* result) {
    if (!Attached() || !header || header->hwndFrom != m_hWnd) return false;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
        *result = 0;
        return true;
    case LVN_BEGINLABELEDITW:
        *result = OnBeginListLabelEdit(reinterpret_cast<const NMLVDISPINFOW*>(header));
        return true;
    case LVN_KEYDOWN:
        // Enter does the same as a double click; other keys are left to the caller with false.
        // *result is set only along with true.
        if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_RETURN) return false;
        [[fallthrough]];
    case NM_DBLCLK:
        LoadSelectionIntoDialog();
        UpdateOwnerButtons();
        *result = 0;
        return true;
    default:
        return false;
    }
}

template <class T>
bool CBatchList<T>::OnOwnerButton(WORD id) {
    if (!Attached()) return false;
    switch (id) {
    case IDC_BATCH_IMPORT:
        ImportFile();
        return true;
    case IDC_BATCH_EXPORT:
        ExportFile();
        return true;
    case IDC_BATCH_SAVE_ROW:
        UpdateSelectedRows();
        return true;
    case IDC_BATCH_LIST_MENU: {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(Dialog(), IDC_BATCH_LIST_MENU), &r);
        // Named with its class because this class's own ShowContextMenu, which takes a menu
        // handle, hides the base version that takes a position.
        CCheckList::ShowContextMenu(static_cast<int>(r.left), static_cast<int>(r.bottom));
        return true;
    }
    default:
        return false;
    }
}

template <class T>
bool CBatchList<T>::ValidateRegexRows() {
    owner_->EnterModal();
    const bool valid = ValidateBatchRegexRows(Dialog(), owner_->Host(), m_hWnd, Rows());
    owner_->LeaveModal();
    return valid;
}

template <class T>
LRESULT CBatchList<T>::OnOwnerCommand(WPARAM code, LPARAM lp) {
    if (!Attached()) return 0;
    switch (code) {
    case kListCmdCut: {
        const DWORD before = GetClipboardSequenceNumber();
        CopyToClipboard();
        // The sequence number changes only when the clipboard's contents do, so a copy that failed
        // does not lead to the rows being deleted. DeleteSelectedRows still asks.
        if (GetClipboardSequenceNumber() != before) DeleteSelectedRows();
        return 0;
    }
    case kListCmdCopy:
        CopyToClipboard();
        return 0;
    case kListCmdPaste:
        PasteFromClipboard();
        return 0;
    case kListCmdDelete:
        DeleteSelectedRows();
        return 0;
    case kListCmdImport:
        ImportFile();
        return 1;
    case kListCmdExport:
        ExportFile();
        return 1;
    case CLN_CHECKCHANGED:
        UpdateOwnerButtons();
        return 0;
    case CLN_INITMENU:
        return ShowContextMenu(reinterpret_cast<HMENU>(lp));
    case CLN_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(lp));
        return 0;
    case ID_BATCH_TITLE_COLUMN:
        ToggleTitleColumn();
        return 0;
    case ID_BATCH_MARKER:
        ToggleSchemaSetting(kRowBatchFindMarker);
        // Read again after the toggle, so the host receives the new value.
        PostMessageW(owner_->Host(), HM_FIND_COMMAND, FC_BATCH_MARKER, GetSchemaValue(kRowBatchFindMarker));
        return 0;
    case ID_BATCH_LIST_FONT:
        ToggleSchemaSetting(kRowBatchListFont);
        UseHostFont(owner_->Host(), GetSchemaValue(kRowBatchListFont) != 0);
        return 0;
    case ID_BATCH_MATCH_CASE:
    case ID_BATCH_WHOLE_WORD:
    case ID_BATCH_MODE_NORMAL:
    case ID_BATCH_MODE_REGEX:
    case ID_BATCH_MODE_ESCAPE:
    case ID_BATCH_MODE_NUMBER_RANGE:
    case ID_BATCH_FUZZY:
        ToggleSelectedRowsFlag(static_cast<UINT>(code));
        return 0;
    case ID_BATCH_NEW_ROW:
        AddNewRow();
        return 0;
    case ID_BATCH_FILE_ROW:
        ChooseFileRow();
        return 0;
    case ID_BATCH_OPEN_FILE_ROWS:
        OpenSelectedFileRows();
        return 0;
    default:
        return 0;
    }
}

// The member functions are defined in this .cpp, so other sources can link only against the two
// types named here. A third dialog type would need a line of its own.
template class CBatchList<CFindDlg>;
template class CBatchList<CGrepDlg>;
