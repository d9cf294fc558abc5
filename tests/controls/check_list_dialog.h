// The check-box list's test dialog: an owner that keeps its rows (name and value) in a vector,
// answers the list's requests the way the library's dialogs do, and records what it was asked.
#pragma once
#include "common/controls/check_list.h"
#include "common/controls/check_list_text.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/dialogs/number_text.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <shellapi.h>
#include <string>
#include <vector>

// Hosts a check-box list whose texts live in a vector of the dialog, while selection and check
// states live in the control. The list reaches the vector by row index, through display requests,
// WM_CHECKLIST_PARENT codes and the swap callback, so the vector and the control must keep the
// same rows in the same order. Inserting and deleting therefore change both sides, whereas a swap
// changes the vector alone because the list moves its own part. The public fields are either
// settings a test makes or records it reads afterwards.
struct TestRow {
    std::wstring name, value;
    bool operator==(const TestRow&) const = default;
};

constexpr wchar_t kTestRowsWord[] = L"rows";

// Settings read in OnInitDialog (checks, threeState, frameDrops, virtualRows) must be made before
// the window is created. The others, acceptInserts, measureDelta and fillToCapacity, are read at
// each request and may change while the dialog is open.
class CCheckListTestDlg : public CMyDialogImpl<CCheckListTestDlg> {
public:
    enum { IDD = IDD_CHECKLIST_TEST };

    // Rows and checks the dialog opens with.
    std::vector<TestRow> rows;
    // Used at opening if it has one entry per row, and otherwise ignored. It is not updated later;
    // the current checks come from the list.
    std::vector<uint8_t> checks;
    CCheckList list;
    CDialogResizer resizer;
    bool threeState = false;
    bool frameDrops = true;          // files may be dropped on the list
    bool acceptInserts = true;       // CLN_INSERTROW answered with a new row
    bool virtualRows = false;        // the list is made again as a virtual list (LVS_OWNERDATA)
    // May be shorter than the rows; those past its end are measured exactly.
    std::vector<int> measureDelta;   // per row: added to the size CLN_GETROWTEXT measures
    bool fillToCapacity = false;     // a row's text fills the buffer, without a terminator when it is full
    // What the owner was asked.
    std::vector<WPARAM> requests;    // every WM_CHECKLIST_PARENT code
    int checkChanged = 0;
    // Just the handle. The captions are copied while the menu is being opened, so they can still
    // be compared after it is gone.
    HMENU lastMenu = nullptr;
    std::vector<std::wstring> menuItems;  // captions of the last menu, "-" for greyed ones
    std::vector<std::wstring> droppedFiles;
    std::vector<uint8_t> insertedTabbed;  // the tabbed flag of each CLN_INSERTROW

    CCheckListTestDlg() {
        list.rowSwap = &SwapRows;
        // The list calls back through this pointer, so the dialog must stay at its address while
        // the list is in use.
        list.rowSwapContext = this;
        list.emptyTextId = IDS_CLT_EMPTY;
        list.emptyTextArg = kTestRowsWord;
        list.importAllowed = list.exportAllowed = 1;
    }

    // Handlers that set handled to FALSE let the message go on to the base class at the end of the
    // map.
    FW_BEGIN_MSG_MAP()
        FW_CHECKLIST_RELAY(list)
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_CHECKLIST_PARENT, OnListRequest)
        FW_NOTIFY_CODE_HANDLER(LVN_GETDISPINFOW, OnGetDispInfo)
        FW_NOTIFY_CODE_HANDLER(LVN_ENDLABELEDITW, OnEndLabelEdit)
        FW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        FW_MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        FW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        FW_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        FW_COMMAND_ID_HANDLER(IDCANCEL, OnClose)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CCheckListTestDlg>)
    FW_END_MSG_MAP()

    static void SwapRows(void* context, int a, int b) {
        // The indexes are not checked here: the list must pass two existing rows. Moving row 2 up
        // swaps entries 2 and 1.
        auto& r = static_cast<CCheckListTestDlg*>(context)->rows;
        std::swap(r[static_cast<size_t>(a)], r[static_cast<size_t>(b)]);
    }

    HWND List() const { return list.m_hWnd; }
    int Count() const { return static_cast<int>(SendMessageW(list.m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }
    std::wstring CountText() const {
        wchar_t text[64] = {};
        GetDlgItemTextW(m_hWnd, IDC_CLT_COUNT, text, 64);
        return text;
    }

    // Inserts a row into the vector and the list, selected.
    void InsertRow(int index, TestRow row, int check) {
        // Out-of-range positions are pulled in: with three rows, -1 inserts at the front and 9
        // appends.
        index = std::clamp(index, 0, static_cast<int>(rows.size()));
        // The vector comes first because the control fetches texts by index. Were the item
        // inserted first, a request in between would find another row's text or none.
        rows.insert(rows.begin() + index, std::move(row));
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.iItem = index;
        item.pszText = LPSTR_TEXTCALLBACKW;
        item.stateMask = item.state = LVIS_SELECTED;
        int at = static_cast<int>(SendMessageW(list.m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        // The insert gives -1 on failure, and then there is no row to check.
        if (check > 0 && at >= 0) list.SetCheck(at, check);
    }

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
        // Has to precede the subclassing: it destroys the template's control, and the list would
        // otherwise be attached to a dead window.
        if (virtualRows) MakeListVirtual();
        // Editable, reorderable rows with check boxes and a check-all box: the list's defaults.
        list.SubclassDlgItem(m_hWnd, IDC_CHECKLIST, false);
        list.SetExtendedStyle();
        list.InsertColumns(IDS_CLT_COLUMN_NAME, 120, IDS_CLT_COLUMN_VALUE, 0);
        list.UseExtraStateImages(threeState);
        if (frameDrops) list.RegisterFrameDropTarget();
        // A check array of another length is withheld, because the list gets a bare pointer and
        // could read past its end.
        list.ResetItems(static_cast<int>(rows.size()), checks.size() == rows.size() ? checks.data() : nullptr);
        resizer.Init(m_hWnd);
        resizer.AddAnchor(IDC_CHECKLIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
        for (int id : {ID_CHECKLIST_MOVE_UP, ID_CHECKLIST_MOVE_DOWN, ID_CHECKLIST_MOVE_TOP, ID_CHECKLIST_MOVE_BOTTOM})
            resizer.AddAnchor(id, ANCHOR_MOVE_X);
        resizer.AddAnchor(IDC_CHECKLIST_CHECK_ALL, ANCHOR_MOVE_Y);
        resizer.AddAnchor(IDC_CLT_COUNT, ANCHOR_MOVE_Y);
        resizer.AddAnchor(IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
        resizer.RestorePlacement(nullptr, 0);
        handled = FALSE;
        return 0;
    }

    // What lp points to depends on the code: a CheckListRowText for CLN_GETROWTEXT and
    // CLN_INSERTROW, a menu handle for CLN_INITMENU, a drop handle for CLN_DROPFILES. The request
    // pointer may be used in the first two cases alone.
    LRESULT OnListRequest(UINT, WPARAM code, LPARAM lp, BOOL&) {
        // Recorded before the switch, so refused and unknown codes are counted too.
        requests.push_back(code);
        auto* request = reinterpret_cast<CheckListRowText*>(lp);
        switch (code) {
        case kListCmdDelete:
            DeleteSelected();
            return 0;
        case kListCmdCut:
            // The copy must come before the deletion, while the selected rows still exist.
            list.CopyToClipboard();
            DeleteSelected();
            return 0;
        case kListCmdPaste:
            list.PasteFromClipboard();
            return 0;
        case kListCmdInsert: {
            // Read before the deselection below, which would make it -1. With no selection the new
            // row goes to the end.
            int at = list.GetFirstSelected();
            DeselectAllListItems(list.m_hWnd);
            InsertRow(at < 0 ? Count() : at, TestRow{L"New row", L""}, 0);
            return 0;
        }
        case CLN_GETROWTEXT: {
            const TestRow& row = rows[static_cast<size_t>(request->index)];
            std::wstring text = row.name + L"\t" + row.value;
            const size_t r = static_cast<size_t>(request->index);
            // A null text asks for the size, terminator included: "ab" and "c" make 4 characters
            // with the tab, so the answer is 5, or 8 with a delta of 3.
            if (!request->text)
                return static_cast<LRESULT>(text.size() + 1) + (r < measureDelta.size() ? measureDelta[r] : 0);
            if (request->capacity < 1) return 0;
            // Normally one place is kept for the terminator. With fillToCapacity, a 4-character
            // text in a buffer of 4 takes every place and the terminator is left out.
            const size_t room = static_cast<size_t>(request->capacity) - (fillToCapacity ? 0 : 1);
            size_t n = std::min(text.size(), room);
            wmemcpy(request->text, text.data(), n);
            if (n < static_cast<size_t>(request->capacity)) request->text[n] = 0;
            return 1;
        }
        case CLN_INSERTROW: {
            // Noted ahead of the refusal, so a test sees the flag of rows the owner turned down as
            // well.
            insertedTabbed.push_back(request->tabbed);
            if (!acceptInserts) return 0;
            CheckListRowFields f = ParseCheckListRow(request->first, request->end, request->tabbed, list.checkBoxes);
            // Columns missing from the parsed row become empty texts, and those beyond the second
            // are dropped.
            TestRow row{f.columns.empty() ? L"" : f.columns[0], f.columns.size() > 1 ? f.columns[1] : L""};
            InsertRow(request->index, std::move(row), f.check);
            return 1;
        }
        case CLN_CHECKCHANGED:
            ++checkChanged;
            ShowCount();
            return 0;
        case CLN_INITMENU:
            ReadMenu(reinterpret_cast<HMENU>(lp));
            return 0;
        case CLN_DROPFILES:
            AddDroppedFiles(reinterpret_cast<HDROP>(lp));
            return 0;
        default:
            return 0;
        }
    }

    LRESULT OnGetDispInfo(int, NMHDR* header, BOOL& handled) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        if (header->hwndFrom != list.m_hWnd || !(info->item.mask & LVIF_TEXT)) {
            handled = FALSE;
            return 0;
        }
        size_t row = static_cast<size_t>(info->item.iItem);
        // A negative index turns into a huge size_t, so the one comparison catches both ends.
        if (row >= rows.size() || info->item.cchTextMax < 1) return 0;
        const std::wstring& text = info->item.iSubItem == 0 ? rows[row].name : rows[row].value;
        // Longer texts are cut to leave room for the terminator: a buffer of 4 shows "Row 12" as
        // "Row".
        size_t n = std::min(text.size(), static_cast<size_t>(info->item.cchTextMax - 1));
        wmemcpy(info->item.pszText, text.data(), n);
        info->item.pszText[n] = 0;
        return 0;
    }

    LRESULT OnEndLabelEdit(int, NMHDR* header, BOOL&) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        size_t row = static_cast<size_t>(info->item.iItem);
        // A null text means the edit was cancelled. The name changes only together with the TRUE
        // that makes the list keep the new label.
        if (!info->item.pszText || row >= rows.size()) return FALSE;
        rows[row].name = info->item.pszText;
        return TRUE;
    }

    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled) {
        resizer.OnSize(kAnchorMaskAll);
        handled = FALSE;
        return 0;
    }
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM lp, BOOL&) { return resizer.OnNcHitTest(lp, kSizeBoth); }
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lp, BOOL&) {
        resizer.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp), kSizeBoth);
        return 0;
    }
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;
        // Gets the flag itself, so the resizer can still mark the message as handled.
        resizer.OnPaint(handled);
        return 0;
    }
    LRESULT OnClose(WORD, WORD, HWND, BOOL&) {
        DestroyWindow();
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
        resizer.OnDestroy();
        // A parent receives WM_DESTROY before its children are destroyed, so the list's window
        // still exists at this point.
        list.Detach();
        handled = FALSE;
        return 0;
    }

private:
    // The template's list in the same place, order and font, with LVS_OWNERDATA (a style a
    // list view takes only when it is made).
    void MakeListVirtual() {
        HWND old = GetDlgItem(IDC_CHECKLIST);
        RECT r{};
        ::GetWindowRect(old, &r);
        // GetWindowRect gives screen coordinates, but a child window is created in its parent's
        // client coordinates.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(old, GWL_STYLE)) | LVS_OWNERDATA;
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(old, GWL_EXSTYLE));
        // The old control must outlive this call: its font and its place in the z-order, which
        // decides the tab order, are read from it afterwards. Until it is destroyed two children
        // share the same id.
        HWND made = CreateWindowExW(exStyle, WC_LISTVIEWW, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_CHECKLIST)), nullptr, nullptr);
        ::SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SendMessageW(made, WM_SETFONT, ::SendMessageW(old, WM_GETFONT, 0, 0), FALSE);
        ::DestroyWindow(old);
    }

    void DeleteSelected() {
        std::vector<int> selected;
        list.GetSelectedItems(selected);
        // Deletes from the highest index down, which relies on the selection being listed in
        // ascending order. For rows 1 and 3, removing 1 first would turn 3 into 2 and the wrong
        // row would go.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            rows.erase(rows.begin() + *it);
            SendMessageW(list.m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(*it), 0);
        }
        // Selects the row that took the first deleted place, or the last row if there is none:
        // deleting row 2 of three selects row 1.
        if (!selected.empty() && Count() > 0) SelectListItem(list.m_hWnd, std::min(selected.front(), Count() - 1));
    }

    void ShowCount() {
        int checked = 0;
        // The third state counts as checked here.
        for (int i = 0; i < Count(); ++i) checked += list.GetCheck(i) != kUnchecked;
        wchar_t label[32] = {}, a[32], b[32];
        LoadStringW(g_hInstLoc, IDS_CLT_COUNT, label, 32);
        FormatCountGrouped(checked, a, 32);
        FormatCountGrouped(Count(), b, 32);
        std::wstring text = std::wstring(label) + L" " + a + L" / " + b;
        SetDlgItemTextW(m_hWnd, IDC_CLT_COUNT, text.c_str());
    }

    void ReadMenu(HMENU menu) {
        lastMenu = menu;
        menuItems.clear();
        for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
            wchar_t caption[260] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), caption, 260, MF_BYPOSITION);
            UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            // Skipped, so an index into menuItems is not the item's position in the menu.
            if (state & MF_SEPARATOR) continue;
            menuItems.push_back((state & MF_GRAYED) ? std::wstring(L"-") + caption : std::wstring(caption));
        }
    }

    void AddDroppedFiles(HDROP drop) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        // Done once before the loop: InsertRow selects what it adds, so afterwards the dropped
        // files are the selection.
        DeselectAllListItems(list.m_hWnd);
        for (UINT i = 0; i < count; ++i) {
            wchar_t path[MAX_PATH] = {};
            if (!DragQueryFileW(drop, i, path, MAX_PATH)) continue;
            droppedFiles.push_back(path);
            const wchar_t* name = wcsrchr(path, L'\\');
            // "C:\a\b.txt" gives the name "b.txt" and the folder "C:\a". Without a backslash the
            // whole path is the name and the folder is empty.
            std::wstring folder(path, name ? static_cast<size_t>(name - path) : 0);
            InsertRow(Count(), TestRow{name ? name + 1 : path, folder}, 0);
        }
    }
};
