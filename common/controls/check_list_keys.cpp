// CCheckList: commands, keys, the context menu with its accelerator texts, the owner's
// check-all and move buttons, and the names of keys.
#include "common/controls/check_list.h"
#include "common/controls/check_list_text.h"
#include "common/system/module_startup.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"

#include <windowsx.h>
#include <string.h>

namespace {

constexpr size_t kCaptionChars = 260;
constexpr size_t kKeyPadNameChars = 64;
constexpr POINT kKeyboardMenuPoint = {8, 8};

// Pseudo-commands of keys that act on check states only.
enum : UINT { kToggleChecks = 1, kOppositeChecks = 2 };
// OnKeyDown works out one of the first four from the keys held; kKeyAnyModifiers is for table
// entries. No entry uses kKeyCtrlShift, so with both keys down just the any-modifiers entries can
// match.
enum : uint8_t { kKeyAlone, kKeyCtrl, kKeyShift, kKeyCtrlShift, kKeyAnyModifiers };
struct KeyCommand {
    WORD key;
    uint8_t modifiers;  // kKeyCtrl: Ctrl without Shift; kKeyShift: Shift without Ctrl
    UINT command;
};
// The list's keys; the first key of a menu command is the shortcut its menu item shows.
constexpr KeyCommand kKeyCommands[] = {
    {'T', kKeyCtrl, kListCmdMoveTop},      {'U', kKeyCtrl, kListCmdMoveUp},
    {'D', kKeyCtrl, kListCmdMoveDown},     {'B', kKeyCtrl, kListCmdMoveBottom},
    {'A', kKeyCtrl, kListCmdSelectAll},    {'C', kKeyCtrl, kListCmdCopy},
    {VK_INSERT, kKeyCtrl, kListCmdCopy},   {'X', kKeyCtrl, kListCmdCut},
    {VK_DELETE, kKeyShift, kListCmdCut},   {'V', kKeyCtrl, kListCmdPaste},
    {VK_INSERT, kKeyShift, kListCmdPaste}, {VK_DELETE, kKeyAlone, kListCmdDelete},
    {VK_INSERT, kKeyAlone, kListCmdInsert}, {VK_F2, kKeyAlone, kListCmdRename},
    {VK_SPACE, kKeyCtrl, kToggleChecks},   {VK_F9, kKeyAnyModifiers, kOppositeChecks},
};
// Menu items that show a shortcut.
constexpr UINT kMenuShortcutCommands[] = {kListCmdCut,    kListCmdCopy,     kListCmdPaste,   kListCmdSelectAll,
                                          kListCmdMoveUp, kListCmdMoveDown, kListCmdMoveTop, kListCmdMoveBottom,
                                          kListCmdDelete, kListCmdRename};

bool IsMoveCommand(UINT command) {
    return command == kListCmdMoveUp || command == kListCmdMoveDown || command == kListCmdMoveTop ||
           command == kListCmdMoveBottom;
}

struct KeyNameString {
    UINT key;
    UINT stringId;
};
constexpr KeyNameString kKeyNames[] = {
    {VK_BACK, IDS_KEY_BACKSPACE}, {VK_TAB, IDS_KEY_TAB},     {VK_RETURN, IDS_KEY_ENTER},   {VK_SHIFT, IDS_KEY_SHIFT},
    {VK_CONTROL, IDS_KEY_CTRL},   {VK_MENU, IDS_KEY_ALT},    {VK_ESCAPE, IDS_KEY_ESC},     {VK_SPACE, IDS_KEY_SPACE},
    {VK_PRIOR, IDS_KEY_PAGE_UP},  {VK_NEXT, IDS_KEY_PAGE_DOWN}, {VK_END, IDS_KEY_END},     {VK_HOME, IDS_KEY_HOME},
    {VK_LEFT, IDS_KEY_LEFT},      {VK_UP, IDS_KEY_UP},       {VK_RIGHT, IDS_KEY_RIGHT},    {VK_DOWN, IDS_KEY_DOWN},
    {VK_INSERT, IDS_KEY_INSERT},  {VK_DELETE, IDS_KEY_DELETE}, {VK_LWIN, IDS_KEY_LEFT_WINDOWS},
    {VK_RWIN, IDS_KEY_RIGHT_WINDOWS}, {VK_APPS, IDS_KEY_APPLICATIONS},
};

struct OemKeyChar {
    UINT key;
    wchar_t ch;
};
constexpr OemKeyChar kOemKeys[] = {
    {VK_OEM_1, L';'},      {VK_OEM_PLUS, L'='}, {VK_OEM_COMMA, L','}, {VK_OEM_MINUS, L'-'}, {VK_OEM_PERIOD, L'.'},
    {VK_OEM_2, L'/'},      {VK_OEM_3, L'`'},    {VK_OEM_4, L'['},     {VK_OEM_5, L'\\'},    {VK_OEM_6, L']'},
    {VK_OEM_7, L'\''},
};

// GetKeyState sets the high bit of its SHORT while the key is down, which makes it negative. It
// reports the state as of the message being handled, not the keyboard at this instant.
bool Held(int key) { return GetKeyState(key) < 0; }

void CopyBounded(wchar_t* dst, size_t capacity, const wchar_t* src) {
    if (!capacity) return;
    dst[0] = 0;
    AppendBounded(dst, capacity, src);
}

// Keys whose scan code alone names another key (the keypad twins) carry the extended bit.
bool IsExtendedKey(UINT key) { return key == VK_CANCEL || (key >= VK_PRIOR && key <= VK_DELETE) || (key >= VK_LWIN && key <= VK_APPS); }

// Keys such as Insert share a scan code with the keypad, so they are asked for with the extended
// bit first and without it if that fails. The last resort is the character from kOemKeys, or "?".
// As in a key message's lParam, the scan code starts at bit 16 and the extended flag is bit 24.
void SystemKeyName(wchar_t* buffer, size_t capacity, UINT key) {
    LONG scan = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    int n = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity);
    if (IsExtendedKey(key) && GetKeyNameTextW(scan | 0x1000000, buffer, n) > 0) return;
    if (GetKeyNameTextW(scan, buffer, n) > 0) return;
    wchar_t ch[2] = {L'?', 0};
    for (const OemKeyChar& oem : kOemKeys)
        if (oem.key == key) ch[0] = oem.ch;
    CopyBounded(buffer, capacity, ch);
}

// Image 1 is the unchecked box and image 2 the checked one. A row of -1 addresses the whole list,
// which ApplyCheckAll uses instead of listing the rows.
void SetRowsImage(HWND list, const std::vector<int>& rows, uint32_t image) {
    for (int row : rows) SetListItemState(list, row, INDEXTOSTATEIMAGEMASK(image), LVIS_STATEIMAGEMASK);
}

// Appends TAB and the accelerator text of the command's first key to the item's caption; items
// the menu lacks are skipped.
void AddAcceleratorText(HMENU menu, UINT command) {
    const KeyCommand* key = nullptr;
    for (const KeyCommand& k : kKeyCommands)
        if (k.command == command && !key) key = &k;
    wchar_t caption[kCaptionChars] = {};
    if (!key || GetMenuStringW(menu, command, caption, static_cast<int>(kCaptionChars), MF_BYCOMMAND) <= 0) return;
    BYTE modifiers = key->modifiers == kKeyCtrl ? FCONTROL : key->modifiers == kKeyShift ? FSHIFT : 0;
    ACCEL accel{static_cast<BYTE>(FVIRTKEY | modifiers), key->key, static_cast<WORD>(command)};
    wchar_t keys[kAcceleratorTextChars];
    GetAcceleratorText(keys, &accel);
    if (!keys[0]) return;
    // A shortcut already in the caption is cut off at its tab first, so the item does not end up
    // showing two.
    if (wchar_t* tab = wcschr(caption, L'\t')) *tab = 0;
    AppendBounded(caption, kCaptionChars, L"\t");
    AppendBounded(caption, kCaptionChars, keys);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption;
    SetMenuItemInfoW(menu, command, FALSE, &info);
}

void EnableItem(HMENU menu, UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

// ---- Key names ----

void GetVirtualKeyName(wchar_t* buffer, size_t capacity, UINT key, HMODULE module) {
    if (!buffer || capacity < 2) return;
    buffer[0] = 0;
    if (key >= VK_F1 && key <= VK_F24) {
        unsigned n = key - VK_F1 + 1;
        // F5 becomes 'F', '5'; for F12 the digits are 12 / 10 = 1 here and 12 % 10 = 2 on the next
        // line. The zeros at the end terminate either form.
        wchar_t name[4] = {L'F', static_cast<wchar_t>(n < 10 ? L'0' + n : L'0' + n / 10), 0, 0};
        if (n >= 10) name[2] = static_cast<wchar_t>(L'0' + n % 10);
        CopyBounded(buffer, capacity, name);
        return;
    }
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        wchar_t name[2] = {static_cast<wchar_t>(key), 0};
        CopyBounded(buffer, capacity, name);
        return;
    }
    if (key >= VK_NUMPAD0 && key <= VK_DIVIDE) {
        wchar_t name[kKeyPadNameChars] = {};
        LoadStringW(module, IDS_KEY_NUMPAD, name, static_cast<int>(kKeyPadNameChars));
        // The loaded text is a pattern whose first '0' is replaced by the key's own character.
        // VK_NUMPAD7 is 103, and 103 - 48 = 55 is '7'; VK_MULTIPLY is 106, and 106 - 64 = 42 is
        // '*'. A text without a '0' is used unchanged.
        if (wchar_t* zero = wcschr(name, L'0')) *zero = static_cast<wchar_t>(key < VK_MULTIPLY ? key - 48 : key - 64);
        CopyBounded(buffer, capacity, name);
        return;
    }
    for (const KeyNameString& k : kKeyNames) {
        if (k.key != key) continue;
        int n = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity);
        // If the string cannot be loaded the name is empty; the system's key name is not tried for
        // keys in this table.
        if (LoadStringW(module, k.stringId, buffer, n) <= 0) buffer[0] = 0;
        return;
    }
    SystemKeyName(buffer, capacity, key);
}

// Puts the modifiers before the key in the order Alt, Ctrl, Shift, each followed by "+". Text that
// does not fit is cut short but stays terminated. A null accel gives an empty string, which
// AddAcceleratorText takes as nothing to show.
void GetAcceleratorText(wchar_t (&buffer)[kAcceleratorTextChars], const ACCEL* accel) {
    buffer[0] = 0;
    if (!accel) return;
    auto appendModifier = [&](UINT key) {
        wchar_t name[kAcceleratorTextChars];
        GetVirtualKeyName(name, kAcceleratorTextChars, key, g_hInstLoc);
        AppendBounded(buffer, kAcceleratorTextChars, name);
        AppendBounded(buffer, kAcceleratorTextChars, L"+");
    };
    bool virtualKey = (accel->fVirt & FVIRTKEY) != 0;
    if (accel->fVirt & FALT) appendModifier(VK_MENU);
    if (accel->fVirt & FCONTROL) appendModifier(VK_CONTROL);
    // Shift is named for virtual keys alone; a character accelerator already carries it in the
    // character, as 'a' or 'A'.
    if (virtualKey && (accel->fVirt & FSHIFT)) appendModifier(VK_SHIFT);
    if (!virtualKey) {
        wchar_t ch[2] = {static_cast<wchar_t>(accel->key), 0};
        AppendBounded(buffer, kAcceleratorTextChars, ch);
    } else if (accel->key != VK_SHIFT && accel->key != VK_CONTROL && accel->key != VK_MENU) {
        wchar_t name[kAcceleratorTextChars];
        GetVirtualKeyName(name, kAcceleratorTextChars, accel->key, g_hInstLoc);
        AppendBounded(buffer, kAcceleratorTextChars, name);
    }
}

// ---- Commands ----

LRESULT CCheckList::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    UINT id = LOWORD(wp);
    // This range is passed on before the notification code is looked at, so these commands reach
    // the owner whatever the high word holds.
    if (id >= kListCmdOwnerFirst && id <= kListCmdOwnerLast) {
        SendToOwner(id, 0);
        return 0;
    }
    // Menu choices, button clicks and the commands OnKeyDown sends have a zero high word. Other
    // control notifications and accelerator messages are left to other handlers.
    if (HIWORD(wp) != 0) {
        handled = FALSE;
        return 0;
    }
    switch (id) {
    case kListCmdCut:
        if (editable && cut) {
            CRedrawPause pause(*this);
            SendToOwner(kListCmdCut, 0);
        }
        break;
    case kListCmdCopy:
        if (copy) CopyToClipboard();
        else SendToOwner(kListCmdCopy, 0);
        break;
    case kListCmdPaste:
        if (!editable || !paste) break;
        if (parentSuppliesText) PasteFromClipboard();
        else SendToOwner(kListCmdPaste, 0);
        break;
    case kListCmdDelete:
        if (editable) {
            CRedrawPause pause(*this);
            SendToOwner(kListCmdDelete, 0);
        }
        break;
    case kListCmdMoveUp:
    case kListCmdMoveDown:
    case kListCmdMoveTop:
    case kListCmdMoveBottom:
        MoveSelection(id);
        break;
    case kListCmdRename:
        Rename();
        break;
    case kListCmdSelectAll:
        SelectAll();
        break;
    case kListCmdExport:
        ExportTsv();
        break;
    case kListCmdImport:
        ImportTsv();
        break;
    default:
        // Zero means that there is no check-all control; without the first test a command id of 0
        // would match it.
        if (checkAllId && id == checkAllId) {
            if (checkBoxes) ApplyCheckAll();
            break;
        }
        handled = FALSE;
    }
    return 0;
}

void CCheckList::SelectAll() {
    if (singleSelect) return;
    CRedrawPause pause(*this);
    SetListItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
}

void CCheckList::Rename() {
    int row = GetFirstSelected();
    if (row < 0) return;
    SetFocus(m_hWnd);
    // The list view edits the row alone selected: the others are deselected in one step.
    if (ManySelected()) DeselectAllBut(row);
    SendMessageW(m_hWnd, LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
}

LRESULT CCheckList::OnKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT);
    uint8_t held = ctrl && shift ? kKeyCtrlShift : ctrl ? kKeyCtrl : shift ? kKeyShift : kKeyAlone;
    if (key == VK_SPACE && held == kKeyAlone && ownerData_ &&
        (SendMessageW(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES)) {
        // Space checks or clears the focused row, as on a list view with items.
        CycleRowImage(static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
        return 0;
    }
    for (const KeyCommand& k : kKeyCommands) {
        if (k.key != key || (k.modifiers != kKeyAnyModifiers && k.modifiers != held)) continue;
        if (IsMoveCommand(k.command) && !CanReorder()) break;
        if ((k.command == kToggleChecks || k.command == kOppositeChecks) && !checkBoxes) break;
        if (k.command == kListCmdInsert) {
            SendToOwner(kListCmdInsert, 0);
        } else if (k.command == kToggleChecks || k.command == kOppositeChecks) {
            std::vector<int> rows;
            GetSelectedItems(rows);
            CSettingCheck setting(*this);
            CRedrawPause pause(*this);
            if (k.command == kToggleChecks) {
                for (int row : rows) SetStateImages(row, StateImage(row) == 1 ? 2 : 1);
            } else if (!rows.empty()) {
                SetRowsImage(m_hWnd, rows, StateImage(rows.front()) == 1 ? 2 : 1);
            }
        } else {
            SendMessageW(m_hWnd, WM_COMMAND, k.command, 0);
        }
        return 0;
    }
    BeforeSelectingKey(key, ctrl);
    handled = FALSE;
    return 0;
}

// ---- Owner's buttons ----

bool CCheckList::CanMoveUp() const {
    if (!CanReorder() || SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0) < 1) return false;
    return !(SendMessageW(m_hWnd, LVM_GETITEMSTATE, 0, LVIS_SELECTED) & LVIS_SELECTED);
}

bool CCheckList::CanMoveDown() const {
    int count = RowCount();
    if (!CanReorder() || count < 1 || SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0) < 1) return false;
    return !(SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(count - 1), LVIS_SELECTED) & LVIS_SELECTED);
}

void CCheckList::UpdateButtons() {
    UpdateCheckAllButton();
    UpdateMoveButtons();
}

void CCheckList::UpdateMoveButtons() {
    // This tests the plain flag, so the buttons of a list that is not reorderable are left as the
    // owner set them. In a reorderable list they are disabled whenever CanMoveUp or CanMoveDown
    // says no.
    if (!reorderable) return;
    HWND owner = Owner();
    bool up = CanMoveUp(), down = CanMoveDown();
    if (updateUpDown) {
        EnableDlgItem(owner, kListCmdMoveUp, up);
        EnableDlgItem(owner, kListCmdMoveDown, down);
    }
    if (updateTopBottom) {
        EnableDlgItem(owner, kListCmdMoveTop, up);
        EnableDlgItem(owner, kListCmdMoveBottom, down);
    }
}

// The caption follows what ApplyCheckAll will act on: with fewer than two selected rows that is
// the whole list, with two or more it is the selected rows.
void CCheckList::UpdateCheckAllButton() {
    if (!checkAllId || !checkBoxes) return;
    HWND button = ::GetDlgItem(Owner(), checkAllId);
    if (!button) return;
    std::vector<int> rows;
    GetSelectedItems(rows);
    wchar_t caption[kCaptionChars] = {};
    const UINT captionId = rows.size() < 2 ? (checkAllTextId ? checkAllTextId : IDS_CHECK_ALL)
                                           : (checkSelectedTextId ? checkSelectedTextId : IDS_CHECK_SELECTED);
    if (LoadStringW(g_hInstLoc, captionId, caption, static_cast<int>(kCaptionChars)) > 0) {
        wchar_t shown[kCaptionChars] = {};
        GetWindowTextW(button, shown, static_cast<int>(kCaptionChars));
        if (wcscmp(shown, caption) != 0) SetWindowTextW(button, caption);
    }
    // Only the button's three states: a two-state row in the third image reads as checked.
    auto buttonState = [](int check) {
        return check == kThirdState ? BST_INDETERMINATE : check == kChecked ? BST_CHECKED : BST_UNCHECKED;
    };
    UINT state = BST_INDETERMINATE;
    // Without a selection row 0 speaks for the list, and a single selected row speaks for itself.
    // An empty list keeps the indeterminate state.
    if (rows.empty()) {
        if (RowCount() > 0) state = buttonState(GetCheck(0));
    } else if (rows.size() == 1) {
        state = buttonState(GetCheck(rows.front()));
    } else {
        bool anyChecked = false, anyUnchecked = false;
        // The conditional picks the flag to set. An image other than 1 counts as checked, so rows
        // with images 1 and 3 together give the indeterminate state.
        for (int row : rows) (StateImage(row) == 1 ? anyUnchecked : anyChecked) = true;
        state = anyChecked && anyUnchecked ? BST_INDETERMINATE : anyChecked ? BST_CHECKED : BST_UNCHECKED;
    }
    SendMessageW(button, BM_SETCHECK, state, 0);
}

void CCheckList::ApplyCheckAll() {
    if (!checkBoxes) return;
    HWND owner = Owner();
    int value = 0;
    if (checkAllId && ::GetDlgItem(owner, checkAllId)) {
        // The toggle comes first, so the value read back is the state now wanted for the rows, not
        // the one shown before.
        ToggleDlgButton(owner, checkAllId);
        value = static_cast<int>(IsDlgButtonChecked(owner, checkAllId));
    } else {
        int first = GetFirstSelected();
        // Without the control the first selected row supplies the value: image 2 gives 1 and image
        // 1 gives 0. With no selection the value is 0 as well.
        value = first >= 0 ? static_cast<int>(StateImage(first)) - 1 : 0;
    }
    uint32_t image = value > 0 ? 2 : 1;
    CSettingCheck setting(*this);
    CRedrawPause pause(*this);
    std::vector<int> rows;
    GetSelectedItems(rows);
    if (rows.size() > 1) SetRowsImage(m_hWnd, rows, image);
    else SetRowsImage(m_hWnd, {-1}, image);
}

// Works out one shift for the whole selection and leaves the moving to ShiftListRows. With rows 2
// and 4 of 10 selected, down gives 1, bottom gives 9 - 4 = 5 (rows 7 and 9), up gives -1 and top
// gives -2 (rows 0 and 2). A shift of 0 ends the call before anything is touched.
void CCheckList::MoveSelection(UINT command) {
    if (!CanReorder()) return;
    std::vector<int> rows;
    GetSelectedItems(rows);
    int count = RowCount();
    if (rows.empty() || count < 2) return;
    int first = rows.front(), last = rows.back();
    int shift = 0;
    if (command == kListCmdMoveDown || command == kListCmdMoveBottom) {
        int target = command == kListCmdMoveBottom ? count - 1 : last + 1;
        if (last < count - 1) shift = std::min(count - 1 - last, target - last);
    } else if (command == kListCmdMoveUp || command == kListCmdMoveTop) {
        int target = command == kListCmdMoveTop ? 0 : first - 1;
        if (first > 0) shift = -std::min(first, first - target);
    }
    if (!shift) return;
    // Declared outside the block so that both guards have ended before the list is asked to scroll
    // to the moved row.
    int shown;
    {
        CSettingCheck setting(*this);
        CRedrawPause pause(*this);
        shown = ShiftListRows(m_hWnd, rows, shift, rowSwapContext, rowSwap);
    }
    SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(shown), FALSE);
}

// ---- Context menu ----

LRESULT CCheckList::OnContextMenu(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    if (!menuId) {
        handled = FALSE;
        return 0;
    }
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // A menu asked for from the keyboard has -1 for both coordinates; it then opens below the
    // focused row, if there is one. A mouse position is already in screen coordinates and needs no
    // conversion.
    if (lp == -1) {
        pt = kKeyboardMenuPoint;
        int focused = static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        RECT row{};
        row.left = LVIR_BOUNDS;
        if (focused >= 0 && SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&row)))
            pt.y = row.bottom;
        ClientToScreen(m_hWnd, &pt);
    }
    ShowContextMenu(pt.x, pt.y);
    return 0;
}

void CCheckList::ShowContextMenu(int screenX, int screenY) {
    if (!menuId) return;
    // The popup belongs to the loaded menu and is destroyed with it, so this object has to live
    // until TrackPopupMenu returns.
    CScopedMenu menu(LoadMenuW(g_hInstLoc, MAKEINTRESOURCEW(menuId)));
    HMENU popup = menu.Get() ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (!popup) return;
    bool selected = SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0) > 0;
    bool up = CanMoveUp(), down = CanMoveDown();
    bool labels = (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & LVS_EDITLABELS) != 0;
    for (UINT command : kMenuShortcutCommands) {
        AddAcceleratorText(popup, command);
        bool enabled = true;
        switch (command) {
        case kListCmdCut: enabled = editable && cut && selected; break;
        case kListCmdCopy: enabled = selected; break;
        case kListCmdPaste: enabled = editable && paste; break;
        case kListCmdSelectAll: enabled = !singleSelect; break;
        case kListCmdMoveUp:
        case kListCmdMoveTop: enabled = up; break;
        case kListCmdMoveDown:
        case kListCmdMoveBottom: enabled = down; break;
        case kListCmdDelete: enabled = editable && selected; break;
        case kListCmdRename: enabled = selected && labels; break;
        default: break;
        }
        EnableItem(popup, command, enabled);
    }
    EnableItem(popup, kListCmdImport, importAllowed);
    EnableItem(popup, kListCmdExport, exportAllowed);
    // Sent after the list has set its own captions and enabled states, so that changes the owner
    // makes to the popup are the last before it shows.
    SendToOwner(CLN_INITMENU, reinterpret_cast<LPARAM>(popup));
    UINT flags = TPM_RIGHTBUTTON | (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : 0);
    // Without TPM_RETURNCMD the choice arrives at the list as a WM_COMMAND, which OnCommand
    // carries out, so there is no result to read here.
    TrackPopupMenu(popup, flags, screenX, screenY, 0, m_hWnd, nullptr);
}
