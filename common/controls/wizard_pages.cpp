/*
 * Shared behaviour for wizard pages: dark colours and background, shortcut keys, and text joined
 * from numbered items. ProcessWizardPageMessage returns whether it handled a message and leaves
 * the answer in result, while TranslateWizardPageKey returns a PSNRET code. Both recognise a
 * wizard by its sheet's hidden tab control.
 */
#include "common/controls/wizard_pages.h"

#include "common/system/module_startup.h"

#include <prsht.h>

namespace {

// The high bit, set while the key is down, makes the value negative.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

// False when there is no sheet or no tab control, so such a page keeps its default erasing and
// Ctrl+F.
bool SheetTabHidden(HWND sheet) {
    HWND tab = sheet ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)) : nullptr;
    return tab && !IsWindowVisible(tab);
}

}  // namespace

BOOL ProcessWizardPageMessage(HWND page, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, bool noDark) {
    switch (msg) {
    case WM_INITDIALOG:
        if (!noDark) ApplyDarkThemeToChildren(page);
        result = TRUE;
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        if (noDark) return FALSE;
        HBRUSH brush = DarkCtlColor(reinterpret_cast<HDC>(wp));
        result = reinterpret_cast<LRESULT>(brush);
        // Without a dark brush the message counts as unhandled, and the default colours apply.
        return brush != nullptr;
    }
    case WM_SETTINGCHANGE:
        // Goes through WM_THEMECHANGED so that a colour change and a theme change share one
        // refresh.
        if (!noDark && g_pDarkMode && CheckImmersiveColorSet(lp)) SendMessageW(page, WM_THEMECHANGED, 0, 0);
        result = 0;
        return TRUE;
    case WM_THEMECHANGED:
        if (!noDark) RefreshDarkTheme(page);
        result = 0;
        return TRUE;
    case WM_ERASEBKGND: {
        // In a wizard (no tabs) the page paints the whole area it covers.
        if (noDark || !SheetTabHidden(GetParent(page))) return FALSE;
        RECT r;
        GetClientRect(page, &r);
        HBRUSH brush = IsDarkDialogs() ? g_pDarkMode->DarkBrush() : GetSysColorBrush(COLOR_BTNFACE);
        FillRect(reinterpret_cast<HDC>(wp), &r, brush);
        result = 1;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int TranslateWizardPageKey(HWND page, const MSG* msg, bool busy) {
    if (!msg || msg->message != WM_KEYDOWN) return PSNRET_NOERROR;
    // Ctrl+Page Up and Ctrl+Page Down switch pages in a property sheet, so they are swallowed
    // while the page is busy; other keys pass.
    if (busy)
        return (msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT) && KeyDown(VK_CONTROL) ? PSNRET_MESSAGEHANDLED
                                                                                          : PSNRET_NOERROR;
    HWND sheet = GetParent(page);
    if (msg->wParam == 'F' && KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) && SheetTabHidden(sheet)) {
        // Without the control there is nothing to focus (a null target would take the focus away).
        if (HWND target = GetDlgItem(sheet, kSheetFindTarget))
            PostMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
        // Ctrl+F is swallowed even when the target control is missing.
        return PSNRET_MESSAGEHANDLED;
    }
    return PSNRET_NOERROR;
}

// Joins items with "::" until one is refused or space runs out. "A" and "B" grow to "A::B::", and
// the refusal of the third item trims that to "A::B". Returns null when the first item is refused.
wchar_t* JoinPageTextItems(wchar_t* buffer, size_t capacity,
                           BOOL (*item)(void* page, wchar_t* out, size_t remaining, int index), void* page) {
    if (!buffer || capacity == 0) return nullptr;
    buffer[0] = 0;
    size_t end = 0;
    bool any = false;
    for (int index = 0;; ++index) {
        if (end >= capacity || !item(page, buffer + end, capacity - end, index)) {
            // The separator before a refused item goes again.
            if (any && end >= 2 && buffer[end - 2] == L':' && buffer[end - 1] == L':') end -= 2;
            break;
        }
        any = true;
        // Guarantees that the scan below finds a terminator even if the item filled the buffer
        // completely.
        buffer[capacity - 1] = 0;
        while (end < capacity && buffer[end]) ++end;
        if (capacity - end < 3) break;  // "::" and a terminator no longer fit
        buffer[end++] = L':';
        buffer[end++] = L':';
        buffer[end] = 0;
    }
    // Cuts off the trimmed separator and anything a refused item wrote.
    if (end < capacity) buffer[end] = 0;
    return any ? buffer : nullptr;
}
