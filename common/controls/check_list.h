// CCheckList: the list-view control with check boxes that the dialogs share. It keeps no row
// data: the owner (always the list's parent) answers LVN_GETDISPINFO for the texts, swaps its
// data when rows move, and carries out every command that changes its data, which the list
// hands it through WM_CHECKLIST_PARENT. The list itself moves only check states, selection and
// focus, and offers the keys, the context menu, the clipboard, text files and drag reordering.
//
// An owner:
//   1. holds a CCheckList member and sets its fields (rowSwap and rowSwapContext to reorder,
//      the flags, menuId, emptyTextId) before WM_INITDIALOG;
//   2. in WM_INITDIALOG calls one Init... routine (or SubclassDlgItem and InsertColumns) and
//      fills the rows (ResetItems, FillNamePairs or its own LVM_INSERTITEM);
//   3. puts FW_CHECKLIST_RELAY(member) first in its message map: it passes the owner's
//      move, select-all and check-all buttons to the list, refuses undefined check states,
//      starts drags and sends one CLN_CHECKCHANGED (after updating the owner's buttons) for
//      each burst of row-state changes;
//   4. answers WM_CHECKLIST_PARENT (wParam: a command id or CLN_*) for what it supports;
//   5. calls Detach in WM_DESTROY.
#pragma once
#include "common/controls/dark_list.h"
#include "common/controls/ole_drag_drop.h"
#include "common/dialogs/dialog_utils.h"

#include <commctrl.h>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

enum : UINT {
    // The list to its owner: wParam a command id below or CLN_*, lParam by wParam.
    WM_CHECKLIST_PARENT = WM_APP + 0x78,
};

// Command ids of the context menu and the owner's buttons; the data-changing ones reach the
// owner as wParam of WM_CHECKLIST_PARENT.
enum : UINT {
    kListCmdDelete = 121,
    kListCmdInsert = 204,  // the Insert key; to the owner only
    kListCmdSelectAll = 206,
    kListCmdImport = 660,  // owner answers non-zero when it handled it
    kListCmdExport = 661,  // likewise
    kListCmdMoveUp = 1365,
    kListCmdMoveDown = 1366,
    kListCmdMoveTop = 1782,
    kListCmdMoveBottom = 1783,
    kListCmdCut = 4126,
    kListCmdCopy = 4127,
    kListCmdPaste = 4129,
    kListCmdRename = 4427,
    // Owner-defined items of an owner's menu: forwarded to the owner as they are.
    kListCmdOwnerFirst = 0xEFF0,
    kListCmdOwnerLast = 0xEFFF,
};

// Notifications to the owner (wParam of WM_CHECKLIST_PARENT).
enum : WPARAM {
    CLN_GETROWTEXT = 0x10000,    // lParam CheckListRowText*: measure (text null) or fill a row
    CLN_INSERTROW = 0x10001,     // lParam CheckListRowText*: insert one pasted or imported line
    CLN_CHECKCHANGED = 0x10002,  // lParam the list: row states changed (10 ms after a burst)
    CLN_INITMENU = 0x10003,      // lParam HMENU: the context menu, before it is shown
    CLN_DROPFILES = 0x10004,     // lParam HDROP: files dropped on the list (valid during the call)
};

// The record of CLN_GETROWTEXT and CLN_INSERTROW.
struct CheckListRowText {
    int32_t index;  // the row; CLN_INSERTROW: where the new row goes
    union {
        wchar_t* text;          // CLN_GETROWTEXT: buffer of capacity characters; null to measure
        const wchar_t* first;   // CLN_INSERTROW: the line's first character (read only)
    };
    const wchar_t* end;         // CLN_INSERTROW: one past its last character; not terminated
    int32_t capacity;           // CLN_GETROWTEXT
    uint8_t tabbed;             // CLN_INSERTROW: the text holds TAB-separated columns
};

// Check values of GetCheck and SetCheck.
enum : int { kUnchecked = 0, kChecked = 1, kThirdState = 2 };

class CCheckList : public CDarkList {
public:
    CCheckList() = default;
    ~CCheckList() override;

    // ---- Set by the owner ----
    RowSwapCallback rowSwap = nullptr;  // swaps the owner's data of two adjacent rows
    void* rowSwapContext = nullptr;
    const wchar_t* emptyTextArg = nullptr;  // replaces the first "%s" of the empty-list hint
    uint16_t menuId = 514;                  // context menu of the localized module; 0: none
    uint16_t controlId = 119;
    uint16_t checkAllId = 1734;             // the owner's three-state check box; 0: none
    // Captions of that box for fewer than two and for several selected rows; 0: the list's
    // own "Check all" and "Check selected". A dialog with two such boxes gives each its own
    // pair, so that each keeps its own access key.
    uint16_t checkAllTextId = 0;
    uint16_t checkSelectedTextId = 0;
    uint16_t columnCount = 1;
    uint16_t emptyTextId = 0;               // hint painted on an empty list; 0: none
    uint8_t editable = 1;                   // cut, paste and delete allowed
    uint8_t reorderable = 1;                // move commands and dragging (with rowSwap)
    uint8_t paste = 1;
    uint8_t cut = 1;
    uint8_t copy = 1;                       // 0: copy is asked of the owner (kListCmdCopy)
    uint8_t checkBoxes = 1;
    uint8_t updateUpDown = 1;               // keep the owner's Up and Down buttons enabled as allowed
    uint8_t updateTopBottom = 1;            // the same for Top and Bottom
    uint8_t parentSuppliesText = 0;         // copy, paste and export go row by row through the owner
    uint8_t threeState = 0;
    uint8_t singleSelect = 0;
    uint8_t importAllowed = 0;
    uint8_t exportAllowed = 0;

    // ---- Set-up (WM_INITDIALOG); false when the item is missing ----
    virtual BOOL SubclassDlgItem(HWND dialog, int id, bool noDarkList);
    // One column titled by titleId filling the width; not editable or reorderable.
    bool InitWithCheckAll(HWND dialog, int id, UINT titleId, uint16_t checkAll);
    bool InitTriState(HWND dialog, int id, UINT titleId, bool triState, uint16_t checkAll);
    // Item 119, editable and reorderable rows without check boxes, one column (string 385).
    bool InitEditable(HWND dialog);
    // Item 119, read-only (no editing, moving or pasting), no columns.
    bool InitPlain(HWND dialog, bool singleSelection, bool withCheckBoxes);
    void Detach();
    void SetExtendedStyle();
    // Adds the state images of the third check state (rows then have it when threeStateRows).
    void UseExtraStateImages(bool threeStateRows);

    // ---- Columns (widths at 96 dpi; the last column takes the rest) ----
    void InsertColumns(UINT title1, int width1, UINT title2 = 0, int width2 = 0, UINT title3 = 0, int width3 = 0);
    void InsertColumnsPercent(const ListColumnPercent* columns, int count);

    // ---- Rows and check states ----
    // A list made with LVS_OWNERDATA (a virtual list, for lists too long to hold as items) is
    // driven as any other: the list keeps its rows' check states itself and answers the row
    // messages (LVM_INSERTITEMW, LVM_DELETEITEM, LVM_DELETEALLITEMS, LVM_SETITEMCOUNT and the
    // state images of LVM_GETITEMSTATE and LVM_SETITEMSTATE) as a list view with items would;
    // its texts come from the owner's LVN_GETDISPINFO, and the owner relays its traffic.
    bool OwnerDataRows() const { return ownerData_ != 0; }
    // The rows in one step, each with its state image (fast on a virtual list). Replace: all rows
    // anew, none selected. Insert: at index, each new row with the selection bits of state (the
    // focus goes to the last one); rows after index keep theirs. Delete: the rows (ascending);
    // the others keep their selection and focus.
    void ReplaceRows(const std::vector<uint8_t>& images);
    void InsertRowsAt(int index, const std::vector<uint8_t>& images, UINT state);
    void DeleteRows(const std::vector<int>& rows);
    bool AnyRowChecked() const;
    int GetCheck(int row) const;
    void SetCheck(int row, int value);
    // count rows with callback texts, checks from the array (unchecked without); row 0 selected.
    void ResetItems(int count, const uint8_t* checks = nullptr);
    // Plain-text rows "name (code)" from ANSI names and codes; row 0 selected.
    void FillNamePairs(int count, const char* const* names, const char* const* codes);
    int GetFirstSelected() const;
    void GetSelectedItems(std::vector<int>& rows) const;
    void DeselectItems(const std::vector<int>& rows);
    // Uses the host window's editor font (on) or the list's own again (off).
    void UseHostFont(HWND host, bool on);
    // The hint an empty list shows: string emptyTextId with its first "%s" replaced by emptyTextArg.
    std::wstring EmptyHintText() const;

    // ---- Owner traffic ----
    // True when the list took the message (result in *result); see FW_CHECKLIST_RELAY.
    bool RelayOwnerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // The check image a virtual list asks for as it draws (LVN_GETDISPINFO with LVIF_STATE); the
    // relay calls it, and so does an owner that answers the list's notifications before it.
    void AnswerStateRequest(NMLVDISPINFOW* info) const;
    // True refuses the change (LVN_ITEMCHANGING of this list); the relay calls it.
    BOOL OnItemChanging(const NMLISTVIEW* change);
    // The owner's check-all button, then its move buttons.
    void UpdateButtons();
    void UpdateCheckAllButton();
    void UpdateMoveButtons();

    // ---- Commands ----
    void ApplyCheckAll();
    void MoveSelection(UINT command);
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    void SelectAll();
    void Rename();
    void CopyToClipboard();
    void PasteFromClipboard();
    // Sends CLN_INSERTROW for each line of the text; returns the rows the owner inserted.
    int InsertRowsFromText(const wchar_t* first, const wchar_t* end, int index);
    // Prompt for a file, then ExportTsvTo / ImportTsvFrom (the owner may handle 661 / 660 instead).
    void ExportTsv();
    void ImportTsv();
    // Writes the rows as a UTF-16 text file; on failure the system error is shown, the file
    // keeps its old content and false is returned.
    bool ExportTsvTo(const wchar_t* path);
    // Reads a UTF-16 text file with byte-order mark and inserts its lines (asking first when
    // the list has rows); the rows inserted, or -1 when the file was not read or the user cancelled.
    int ImportTsvFrom(const wchar_t* path);

    // The rows' text: "on"/"off" and TAB with check boxes and full rows, the columns (all with
    // full rows) separated by TAB, CR LF after each row.
    virtual bool GetItemsText(std::wstring* text, bool fullRows, bool selectedOnly);
    // Buffer form: null measures (characters with the terminator); else fills within capacity
    // and returns 1 (0 for a capacity below 1).
    size_t GetItemsText(wchar_t* buffer, size_t capacity, bool fullRows, bool selectedOnly);

    // ---- Menu ----
    void ShowContextMenu(int screenX, int screenY);

    // ---- Files dropped on the list reach the owner as CLN_DROPFILES ----
    void RegisterFrameDropTarget();
    void RevokeFrameDropTarget();

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(LVM_GETITEMSTATE, OnGetItemState)
        FW_MESSAGE_HANDLER(LVM_SETITEMSTATE, OnSetItemState)
        FW_MESSAGE_HANDLER(LVM_INSERTITEMW, OnInsertItem)
        FW_MESSAGE_HANDLER(LVM_DELETEITEM, OnDeleteItem)
        FW_MESSAGE_HANDLER(LVM_DELETEALLITEMS, OnDeleteAllItems)
        FW_MESSAGE_HANDLER(LVM_SETITEMCOUNT, OnSetItemCount)
        FW_MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        FW_MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
        FW_MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_MESSAGE_HANDLER(WM_CONTEXTMENU, OnContextMenu)
        FW_MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        FW_MESSAGE_HANDLER(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
        FW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        FW_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        FW_MESSAGE_HANDLER(WM_CHECKLIST_DROPFILES, OnDropFiles)
        FW_MESSAGE_HANDLER(kReflectedNotify, OnReflectedNotify)
        FW_MESSAGE_HANDLER(WM_TIMER, OnTimer)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_CHAIN_MSG_MAP(CDarkList)
    FW_END_MSG_MAP()

    // WM_NOTIFY reflected to the control that sent it.
    static constexpr UINT kReflectedNotify = WM_USER + 0x1C00 + WM_NOTIFY;
    enum : UINT_PTR { kAutoScrollTimer = 25, kStateTimer = 26 };

    // The row messages of a virtual list (not handled on other lists).
    LRESULT OnGetItemState(UINT msg, WPARAM row, LPARAM mask, BOOL& handled);
    LRESULT OnSetItemState(UINT msg, WPARAM row, LPARAM lp, BOOL& handled);
    LRESULT OnInsertItem(UINT, WPARAM, LPARAM lp, BOOL& handled);
    LRESULT OnDeleteItem(UINT, WPARAM row, LPARAM, BOOL& handled);
    LRESULT OnDeleteAllItems(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSetItemCount(UINT, WPARAM count, LPARAM, BOOL& handled);
    // A click on a virtual row's check box; clicks that select one row among many.
    LRESULT OnLButtonDown(UINT msg, WPARAM keys, LPARAM lp, BOOL& handled);
    LRESULT OnButtonUp(UINT, WPARAM keys, LPARAM lp, BOOL& handled);
    LRESULT OnRButtonDown(UINT msg, WPARAM keys, LPARAM lp, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM lp, BOOL& handled);
    LRESULT OnContextMenu(UINT, WPARAM wp, LPARAM lp, BOOL& handled);
    LRESULT OnKeyDown(UINT, WPARAM key, LPARAM lp, BOOL& handled);
    LRESULT OnDpiChangedAfterParent(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnPaint(UINT, WPARAM wp, LPARAM lp, BOOL& handled);
    LRESULT OnDropFiles(UINT, WPARAM, LPARAM drop, BOOL&);
    LRESULT OnReflectedNotify(UINT, WPARAM, LPARAM lp, BOOL& handled);
    LRESULT OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);

    // A row drag inside the list (reflected LVN_BEGINDRAG).
    void OnBeginDrag();
    // Timer 25 during a drag: the insertion mark follows the cursor; near the edges the list scrolls.
    void OnAutoScrollTimer();

    // Redrawing is off for a scope while rows change in numbers (nested scopes keep it off): a
    // list view redrawn after every change of many rows takes minutes under Wine. The list
    // pauses around its own bulk work and around the owner's handling of deletes and drops;
    // owners that insert many rows themselves pause it too.
    class CRedrawPause {
    public:
        explicit CRedrawPause(CCheckList& list);
        ~CRedrawPause();
        CRedrawPause(const CRedrawPause&) = delete;
        CRedrawPause& operator=(const CRedrawPause&) = delete;

    private:
        CCheckList& list_;
        HWND hwnd_;
    };

    uint8_t StateNotifyPending() const { return stateNotifyPending_; }
    uint32_t DpiAtLayout() const { return dpiAtLayout_; }

protected:
    HWND Owner() const { return GetParent(m_hWnd); }
    LRESULT SendToOwner(WPARAM code, LPARAM lp) const { return SendMessageW(Owner(), WM_CHECKLIST_PARENT, code, lp); }
    bool CanReorder() const { return reorderable && rowSwap; }
    int RowCount() const;
    // Room for this many rows: a list view that grows row by row copies its row table again and again.
    void ReserveRows(size_t rows);
    uint32_t StateImage(int row) const;
    void SetStateImages(int row, uint32_t image);
    // The image a row's change from one state image to another ends with (the list's rules for
    // the extra images); -1 when the change is refused.
    int FilterImageChange(uint32_t oldImage, uint32_t newImage) const;
    // ---- Rows of a virtual list ----
    // Sets the image of a row (-1: every row) through the change rules unless the list sets it
    // itself; true when an image changed.
    bool PutRowImage(int row, uint32_t image, bool filtered);
    // The next image of a click on the row's check box (or Space on the focused row).
    void CycleRowImage(int row);
    uint32_t NewRowImage() const;
    void SetVirtualCount(int count);
    // Selected and focused rows at or after from move by delta rows.
    void ShiftRowStates(int from, int delta);
    // ---- A click or key that selects one row among many selected ones ----
    bool ManySelected() const;
    void DeselectAllBut(int keep);
    int RowAt(LPARAM clientPoint, UINT* flags) const;
    bool RowSelected(int row) const;
    void BeforeButtonDown(UINT msg, WPARAM keys, LPARAM lp);
    void BeforeSelectingKey(WPARAM key, bool ctrl);
    void StartStateNotify();
    void AddExtraStateImages();
    void PaintEmptyHint();
    // The rows' text through CLN_GETROWTEXT; false when no memory.
    bool GetParentRowsText(std::wstring* text, bool selectedOnly);

    // Raised while the list sets states itself, so that its own changes pass OnItemChanging.
    class CSettingCheck {
    public:
        explicit CSettingCheck(CCheckList& list) : list_(list), saved_(list.settingCheck_) { list_.settingCheck_ = 1; }
        ~CSettingCheck() { list_.settingCheck_ = saved_; }
        CSettingCheck(const CSettingCheck&) = delete;
        CSettingCheck& operator=(const CSettingCheck&) = delete;

    private:
        CCheckList& list_;
        uint8_t saved_;
    };

    CDropTargetFrame* frameDropTarget_ = nullptr;
    HFONT savedFont_ = nullptr;
    uint32_t stateImageCount_ = 0;  // images before the extra ones were added
    uint32_t dpiAtLayout_ = 0;
    uint8_t settingCheck_ = 0;
    uint8_t bulk_ = 0;              // rows are being refilled
    uint8_t extraImages_ = 0;
    uint8_t stateNotifyPending_ = 0;
    uint32_t redrawPauses_ = 0;
    uint8_t ownerData_ = 0;           // the list view has LVS_OWNERDATA
    int pressedRow_ = -1;             // a selected row pressed among many, selected alone on release
    std::vector<uint8_t> rowImages_;  // the state image of each row of a virtual list

    friend struct CheckListDrag;
};

// The first entry of an owner's message map: hands the list its traffic.
#define FW_CHECKLIST_RELAY(list) \
    if ((list).RelayOwnerMessage(uMsg, wParam, lParam, &lResult)) return TRUE;

// ---- Key names and accelerator texts of the menu ----
// The user-visible name of a virtual key (strings of module); nothing for a capacity below 2.
void GetVirtualKeyName(wchar_t* buffer, size_t capacity, UINT key, HMODULE module);
constexpr size_t kAcceleratorTextChars = 40;
// "Ctrl+X", "Delete", "F2": the modifiers' names each followed by "+", then the key's.
void GetAcceleratorText(wchar_t (&buffer)[kAcceleratorTextChars], const ACCEL* accel);

// ---- Row moves of any list view (the owner swaps its data through the callback) ----
// The selected rows in ascending order.
void GetSelectedListRows(HWND list, std::vector<int>& rows);
void MoveListItem(HWND list, int from, int to, void* context, RowSwapCallback callback);
// Moves the selected rows so that the block lands at target (drop semantics) and shows it.
void MoveSelectedListItems(HWND list, int target, void* context, RowSwapCallback callback);
// Moves each of the rows (ascending) by shift, keeping the gaps between them; returns the new
// row of the block's moving end (-1 when nothing moved).
int ShiftListRows(HWND list, const std::vector<int>& rows, int shift, void* context, RowSwapCallback callback);

// Where a drop at the screen point would insert: the row (-1 for none), whether after it, and
// the scroll direction that brings more rows into view (-1 for none, else SB_LINEUP/SB_LINEDOWN).
struct ListInsertPos {
    int row = -1;
    bool after = false;
    int scroll = -1;
};
ListInsertPos HitTestListInsertPos(HWND list, POINT screenPoint, bool showMark);
// Drops the selected rows at the screen point and clears the insertion mark.
void DropListItems(HWND list, POINT screenPoint, void* context, RowSwapCallback callback);
// What the list's own drop target does during a row drag: the mark, then DropListItems.
const ListDropHandler& CheckListDropHandler();
