/*
 * Helper routines for dialog windows that work directly on window handles and keep no state
 * between calls. The list-view part turns title string ids into columns sized to the control, so
 * that the last column ends at the usable width. The rest measures combo box texts to size the
 * drop-down, adjusts single dialog items, moves a stuck focus and strips access keys from
 * captions. Widths are worked out at the moment of the call, so a list must already have its final
 * size when its columns are inserted.
 */
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/system/module_startup.h"
#include "common/dialogs/window_layout.h"

#include <commctrl.h>
#include <algorithm>
#include <string>
#include <string.h>
#include <wchar.h>

namespace {

// Counts the terminator, so a column title is cut at 31 characters.
constexpr int kTitleChars = 32;

// Ids whose captions lose their access keys (dialogs whose labels sit in lists).
constexpr int kAccessKeyIds[] = {662,  1530, 1052, 1999, 2000, 2001, 2002, 1114, 1651, 1518, 1106, 1116,
                                 1666, 1357, 1002, 1003, 1006, 1007, 1439, 1723, 1734, 1730, 1739, 1812,
                                 1813, 1369, 2054, 2055, 2061, 1004, 1005, 2152, 2059, 1814, 2062, 0};

// Title id 0 stands for the caption of the list's parent window. The buffer is emptied first so
// that a string that fails to load gives an empty title.
void ColumnTitle(HWND list, UINT id, wchar_t* out) {
    out[0] = 0;
    if (id) LoadStringW(g_hInstLoc, id, out, kTitleChars);
    else GetWindowTextW(GetParent(list), out, kTitleChars);
}

LRESULT InsertColumn(HWND list, int index, UINT title, int width) {
    wchar_t text[kTitleChars];
    ColumnTitle(list, title, text);
    LVCOLUMNW col{};
    col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    col.fmt = LVCFMT_LEFT;
    col.cx = width;
    col.pszText = text;
    col.iSubItem = index;
    return SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col));
}

// Leaves room for the vertical scroll bar even while none is shown; otherwise its later appearance
// would push the columns into horizontal scrolling.
int UsableListWidth(HWND list) {
    RECT r{};
    GetWindowRect(list, &r);
    return (r.right - r.left) - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace

// Widths are given for 96 DPI and scaled to the window: 100 becomes 150 at 144 DPI. The last
// titled column ignores its own width and takes the remainder, so a list with 600 usable pixels
// and two titles gets 150 and 450. Without title2, title3 is not looked at and title1 fills the
// list.
LRESULT InsertListColumns(HWND list, UINT title1, int width1, UINT title2, int width2, UINT title3, int) {
    int dpi = static_cast<int>(GetWindowDpi(list));
    auto scaled = [&](int w) { return MulDiv(w, dpi, 96); };
    int used = 0, index = 0;
    UINT lastTitle = title1;
    if (title2) {
        InsertColumn(list, index++, title1, scaled(width1));
        used += scaled(width1);
        lastTitle = title2;
        if (title3) {
            InsertColumn(list, index++, title2, scaled(width2));
            used += scaled(width2);
            lastTitle = title3;
        }
    }
    return InsertColumn(list, index, lastTitle, std::max(UsableListWidth(list) - used, 0));
}

// Reads at most four entries. Entry 0 is inserted even with title 0, while later entries without a
// title are skipped. With 501 usable pixels and 33, 33 and 34 percent the widths are 165, 165 and
// 171, the last absorbing the rounding.
void InsertListColumnsPercent(HWND list, const ListColumnPercent* columns, int count) {
    int usable = UsableListWidth(list);
    int last = 0;
    for (int i = 1; i < count && i < 4; ++i)
        if (columns[i].title) last = i;
    // The last column takes what the others leave, so that they fill the list to the pixel.
    int given = 0;
    for (int i = 0; i < count && i < 4; ++i) {
        if (i > 0 && !columns[i].title) continue;
        const int width = i < last ? usable * columns[i].percent / 100 : std::max(usable - given, 0);
        InsertColumn(list, i, columns[i].title, width);
        given += width;
    }
}

void SetListItemState(HWND list, int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A multiple-selection list keeps its old selection when another row is selected, so that is
// cleared first. Scrolling happens only when the state could be set, that is, when the row exists.
void SelectListItem(HWND list, int row) {
    if (!(GetWindowLongPtrW(list, GWL_STYLE) & LVS_SINGLESEL)) SetListItemState(list, -1, 0, LVIS_SELECTED);
    LVITEMW item{};
    item.stateMask = item.state = LVIS_FOCUSED | LVIS_SELECTED;
    if (SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void DeselectAllListItems(HWND list) { SetListItemState(list, -1, 0, LVIS_FOCUSED | LVIS_SELECTED); }

HWND GetComboEdit(HWND combo) { return GetDlgItem(combo, kComboEditId); }

void SetComboDropWidth(HWND combo) {
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    if (count < 1) return;
    HDC dc = GetDC(combo);
    if (!dc) return;
    // The device context starts with the system font; measuring needs the combo's own. The old
    // font is put back before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    int width = widest + 2 * GetSystemMetrics(SM_CXEDGE) + 4;
    RECT drop{};
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
    int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // When the drop-down is not taller than all its items together, it needs a scroll bar, which
    // would otherwise cover the ends of the texts.
    if (drop.bottom - drop.top <= itemHeight * count) width += GetSystemMetrics(SM_CXVSCROLL);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // At most three quarters of the work area: 1440 pixels on one 1920 wide.
    width = std::min<int>(width, static_cast<int>((work.right - work.left) * 3 / 4));
    SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void ShowDlgItem(HWND dialog, int id, int showCommand) { ShowWindow(GetDlgItem(dialog, id), showCommand); }

void EnableDlgItem(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable); }

// An indeterminate button becomes checked, like an unchecked one.
void ToggleDlgButton(HWND dialog, int id) {
    UINT state = IsDlgButtonChecked(dialog, id);
    CheckDlgButton(dialog, id, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
}

// The rectangle must be in the dialog's client coordinates, as the item's is: bottom 300 and item
// top 260 give 40. A missing item gives 0.
int32_t GetItemTopToBottom(HWND dialog, const RECT* rect, int id) {
    RECT item;
    if (!GetDlgItemClientRect(dialog, id, &item)) return 0;
    return rect->bottom - item.top;
}

// A disabled control that holds the focus gets no keyboard input, which leaves the dialog deaf to
// keys. The message is posted, so the move to the previous control happens after the current
// handler has returned.
void FixDialogFocus(HWND dialog) {
    HWND focus = GetFocus();
    if (!focus) SetFocus(dialog);
    else if (!IsWindowEnabled(focus)) PostMessageW(dialog, WM_NEXTDLGCTL, 1, 0);
}

bool RemoveAccessKey(wchar_t* text) {
    wchar_t* amp = wcschr(text, L'&');
    if (!amp) return false;
    // A key in brackets goes with its brackets: "Open(&O)..." becomes "Open...". The test of
    // amp[1] keeps amp[2] from being read beyond the terminator.
    if (amp > text && amp[-1] == L'(' && amp[1] && amp[2] == L')') {
        wmemmove(amp - 1, amp + 3, wcslen(amp + 3) + 1);
    } else {
        // Only the first ampersand goes: "&Open" becomes "Open". The extra character in the count
        // moves the terminator along.
        wmemmove(amp, amp + 1, wcslen(amp + 1) + 1);
    }
    return true;
}

void RemoveAccessKeysFromDialog(HWND dialog) {
    // The 0 at the end of the table stops the loop; ids the dialog does not have yield no text and
    // are skipped.
    for (const int* id = kAccessKeyIds; *id; ++id) {
        wchar_t text[MAX_PATH];
        if (!GetDlgItemTextW(dialog, *id, text, MAX_PATH)) continue;
        if (RemoveAccessKey(text)) SetDlgItemTextW(dialog, *id, text);
    }
}
