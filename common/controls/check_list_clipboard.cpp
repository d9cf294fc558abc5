// CCheckList: the rows' text, the clipboard and the tab-separated UTF-16 text files.
#include "common/controls/check_list.h"
#include "common/boxes/message_box.h"
#include "common/controls/check_list_text.h"
#include "common/dialogs/global_memory.h"
#include "common/files/file_prompts.h"
#include "common/settings/settings_schema.h"
#include "common/storage/byte_block.h"
#include "common/storage/whole_file.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string.h>

namespace {

constexpr size_t kPathChars = 32768;
constexpr size_t kFirstTextChars = 256;
// Cap on the growth in AppendColumnText: doubling from 256 reaches 16777216 exactly, and a column
// longer than that is cut there instead of being retried without end.
constexpr size_t kMaxColumnChars = size_t(1) << 24;
constexpr wchar_t kFileExtension[] = L"tsv";

// A column's text as the list view gives it (the owner's LVN_GETDISPINFO answer), read into
// a buffer that grows until the text fits.
void AppendColumnText(HWND list, int row, int column, std::wstring& buffer, std::wstring& out) {
    // The caller passes the same buffer for each column, so the search starts at the size an
    // earlier long text needed and seldom repeats the growth.
    for (size_t size = std::max(buffer.size(), kFirstTextChars);; size *= 2) {
        if (buffer.size() < size) buffer.resize(size);
        // Without this, a request that writes nothing would leave the previous column's text in
        // the shared buffer, and it would be appended again.
        buffer[0] = 0;
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(size);
        size_t n = static_cast<size_t>(
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // The message's count is only an upper bound here; the terminator found inside the buffer
        // decides, so no character past size is ever read.
        n = std::min(n, wcsnlen(buffer.data(), size));
        // A text that fills the buffer may have been cut. With size 256, 254 characters are
        // accepted (255 < 256), while 255 cause another try with 512.
        if (n + 1 < size || size >= kMaxColumnChars) {
            out.append(buffer.data(), n);
            return;
        }
    }
}

// Calls visit(row) for every row, or every selected row, in order.
template <class Visit>
void ForEachRow(HWND list, bool selectedOnly, Visit visit) {
    UINT which = selectedOnly ? LVNI_SELECTED : LVNI_ALL;
    // LVM_GETNEXTITEM looks after the given row, so starting at -1 includes row 0. The next row is
    // asked for only after the visit, so visit must leave the rows and the selection alone.
    for (int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which)); row >= 0;
         row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), which)))
        if (!visit(row)) return;
}


}  // namespace

// ---- The rows' text ----

bool CCheckList::GetItemsText(std::wstring* text, bool fullRows, bool selectedOnly) {
    text->clear();
    try {
        std::wstring buffer;
        ForEachRow(m_hWnd, selectedOnly, [&](int row) {
            // Image 1 is the unchecked box; any other image, the third state included, is written
            // as "on". A checked row with columns a and b becomes on, TAB, a, TAB, b, CR LF.
            if (fullRows && checkBoxes) text->append(StateImage(row) == 1 ? L"off\t" : L"on\t");
            AppendColumnText(m_hWnd, row, 0, buffer, *text);
            for (int column = 1; fullRows && column < columnCount; ++column) {
                text->push_back(L'\t');
                AppendColumnText(m_hWnd, row, column, buffer, *text);
            }
            text->append(L"\r\n");
            return true;
        });
        return true;
    } catch (const std::bad_alloc&) {
        text->clear();
        return false;
    }
}

// A failure returns 0 when measuring too, which cannot be mistaken for an empty list, whose
// measure is 1.
size_t CCheckList::GetItemsText(wchar_t* buffer, size_t capacity, bool fullRows, bool selectedOnly) {
    std::wstring text;
    if (!GetItemsText(&text, fullRows, selectedOnly)) return 0;
    if (!buffer) return text.size() + 1;
    if (capacity < 1) return 0;
    // One place is kept for the terminator: 10 characters into a capacity of 8 copy 7, and the
    // result is still 1.
    size_t n = std::min(text.size(), capacity - 1);
    wmemcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return 1;
}

// Asks the owner twice per row, first for the size and then for the text. A row answered with zero
// or less in either call adds no line at all, not even an empty one.
bool CCheckList::GetParentRowsText(std::wstring* text, bool selectedOnly) {
    text->clear();
    try {
        std::wstring scratch;
        bool ok = true;
        ForEachRow(m_hWnd, selectedOnly, [&](int row) {
            CheckListRowText request{};
            request.index = row;
            request.text = nullptr;
            LRESULT needed = SendToOwner(CLN_GETROWTEXT, reinterpret_cast<LPARAM>(&request));
            if (needed <= 0) return true;
            // The record's capacity is 32-bit; a larger answer is no text that fits anywhere.
            if (needed > 0x7FFFFFFF) return ok = false;
            scratch.assign(static_cast<size_t>(needed), L'\0');
            request.text = scratch.data();
            request.capacity = static_cast<int32_t>(needed);
            if (SendToOwner(CLN_GETROWTEXT, reinterpret_cast<LPARAM>(&request)) <= 0) return true;
            // Works whether or not the owner counted the terminator: an answer of 6 for "hello"
            // appends 5 characters, and an unterminated text ends at the buffer's size.
            text->append(scratch.data(), wcsnlen(scratch.data(), scratch.size()));
            text->append(L"\r\n");
            return true;
        });
        if (!ok) text->clear();
        return ok;
    } catch (const std::bad_alloc&) {
        text->clear();
        return false;
    }
}

// ---- Clipboard ----

void CCheckList::CopyToClipboard() {
    std::wstring text;
    // The text is complete before the clipboard is opened, so a failure or an empty selection
    // leaves the old clipboard content in place.
    bool ok = parentSuppliesText ? GetParentRowsText(&text, true) : GetItemsText(&text, true, true);
    if (!ok || text.empty()) return;
    CClipboardScope clipboard(m_hWnd);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return;
    HGLOBAL block;
    wchar_t* p = GlobalAllocWide(&block, text.size() + 1);
    if (!p) return;
    wmemcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the system owns the block; it may be freed here only when the
    // call fails.
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
}

void CCheckList::PasteFromClipboard() {
    int index = GetFirstSelected();
    if (index < 0) index = RowCount();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
    std::wstring text;
    {
        CClipboardScope clipboard(m_hWnd);
        if (!clipboard.IsOpen()) return;
        // Another program's block: read no further than its real size.
        text = ReadGlobalWideText(GetClipboardData(CF_UNICODETEXT));
    }
    // The selection is noted before the insertion, so that afterwards just these rows can be
    // deselected and the new ones keep the state the owner gave them.
    std::vector<int> before;
    GetSelectedItems(before);
    int inserted = InsertRowsFromText(text.data(), text.data() + text.size(), index);
    if (inserted <= 0 || !m_hWnd) return;
    // Rows at or below the insertion point have moved down. With rows 2 and 5 selected, three
    // lines pasted at 2 make them 5 and 8.
    for (int& row : before)
        if (row >= index) row += inserted;
    DeselectItems(before);
}

int CCheckList::InsertRowsFromText(const wchar_t* first, const wchar_t* end, int index) {
    int inserted = 0;
    bool decided = false, tabbed = false;
    HWND self = m_hWnd;
    CRedrawPause pause(*this);
    // Room for the rows the owner is about to insert.
    size_t lines = ForEachTextLine(first, end, [](const wchar_t*, const wchar_t*) { return true; });
    ReserveRows(static_cast<size_t>(RowCount()) + lines);
    ForEachTextLine(first, end, [&](const wchar_t* lineFirst, const wchar_t* lineEnd) {
        // The first line the owner accepts decides for all the others.
        if (!decided) tabbed = std::find(lineFirst, lineEnd, L'\t') != lineEnd;
        CheckListRowText request{};
        request.index = index;
        request.first = lineFirst;
        request.end = lineEnd;
        request.tabbed = tabbed ? 1 : 0;
        // The index advances only for an accepted line, so a refused one leaves no gap and the
        // next line is offered for the same place.
        if (SendToOwner(CLN_INSERTROW, reinterpret_cast<LPARAM>(&request)) > 0) {
            ++index;
            ++inserted;
            decided = true;
        }
        // The owner's handler may destroy the list; the handle noted at the start tells, and the
        // remaining lines are then dropped.
        return m_hWnd == self && ::IsWindow(self);
    });
    return inserted;
}

// ---- Text files ----

void CCheckList::ExportTsv() {
    // A non-zero answer means the owner has done the export itself, so no prompt follows.
    if (!exportAllowed || SendToOwner(kListCmdExport, 0)) return;
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kPathChars]());
    if (!path) return;
    if (PromptSaveFile(Owner(), path.get(), kPathChars, nullptr, IDS_CHECKLIST_FILTER, kFileExtension, kRowDFIExpCheck) < 0)
        return;
    ExportTsvTo(path.get());
}

void CCheckList::ImportTsv() {
    if (!importAllowed || SendToOwner(kListCmdImport, 0)) return;
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kPathChars]());
    if (!path) return;
    if (PromptOpenFile(Owner(), path.get(), kPathChars, nullptr, IDS_CHECKLIST_FILTER, kFileExtension, 1,
                       kRowDFIImpCheck, 0) < 0)
        return;
    ImportTsvFrom(path.get());
}

bool CCheckList::ExportTsvTo(const wchar_t* path) {
    std::wstring text;
    bool ok = parentSuppliesText ? GetParentRowsText(&text, false) : GetItemsText(&text, true, false);
    // Stands for the failures that set no system error: text that could not be gathered, or no
    // memory for the file's bytes.
    DWORD error = ERROR_NOT_ENOUGH_MEMORY;
    if (ok) {
        try {
            std::string bytes = CheckListFileBytes(text);
            if (WriteWholeFile(path, bytes.data(), bytes.size())) return true;
            error = GetLastError();
        } catch (const std::bad_alloc&) {
        }
    }
    // The safe writer leaves the old file as it was and no partial one beside it.
    ShowWin32ErrorWarning(Owner(), error ? error : ERROR_WRITE_FAULT, path);
    return false;
}

int CCheckList::ImportTsvFrom(const wchar_t* path) {
    CByteBlock data;
    uint32_t size = 0;
    // The file is read and its characters located before the user is asked or a row is deleted, so
    // an unreadable file costs no rows.
    if (ReadWholeFile(path, &data, &size, nullptr) != kWholeFileRead) return -1;
    const wchar_t *first = nullptr, *end = nullptr;
    if (!CheckListFileChars(data.Data(), size, &first, &end)) return -1;
    if (RowCount() > 0) {
        // Yes replaces the rows, No appends to them, and anything else cancels. No is the default
        // button, so a hasty Enter deletes nothing.
        int answer = ShowMessageById(Owner(), IDS_CHECKLIST_IMPORT_REPLACE, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
        if (answer == IDYES) {
            CRedrawPause pause(*this);
            SetListItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
            SendToOwner(kListCmdDelete, 0);
        } else if (answer != IDNO) {
            return -1;
        }
    }
    // The count is taken anew because the delete may have changed it: the lines go after whatever
    // rows the owner kept.
    return InsertRowsFromText(first, end, RowCount());
}
