/*
 * Gives a subclassed list view and its header a dark look in three steps: themes on take-over,
 * colours on each theme change, header text through custom draw. PaintsDark gates each step, so a
 * list that stays light keeps the default handling.
 */
#include "common/controls/dark_list.h"
#include "common/dialogs/dark_mode.h"
#include "common/system/module_startup.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace {

constexpr WPARAM kHideFocusRectangles = MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS);
constexpr wchar_t kListTheme[] = L"ItemsView";

HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

void AllowDark(HWND hwnd) {
    if (g_pDarkMode) g_pDarkMode->AllowDarkForWindow(hwnd, true);
}

}  // namespace

bool CDarkList::PaintsDark() const { return !noDark && IsDarkDialogs(); }

BOOL CDarkList::SubclassWindow(HWND list) {
    if (!CMessageMapWindow::SubclassWindow(list)) return FALSE;
    if (PaintsDark()) {
        SendMessageW(list, WM_CHANGEUISTATE, kHideFocusRectangles, 0);
        if (HWND header = HeaderOf(list)) SetWindowTheme(header, kListTheme, nullptr);
        // Setting a theme sends WM_THEMECHANGED to the window. The list is already subclassed
        // here, so OnThemeChanged runs and sets the colours without a separate call.
        SetWindowTheme(list, kListTheme, nullptr);
    }
    return TRUE;
}

LRESULT CDarkList::OnThemeChanged(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    if (!PaintsDark()) {
        handled = FALSE;
        return 0;
    }
    AllowDark(m_hWnd);
    SendMessageW(m_hWnd, LVM_SETTEXTCOLOR, 0, kDarkText);
    SendMessageW(m_hWnd, LVM_SETTEXTBKCOLOR, 0, kDarkBackground);
    SendMessageW(m_hWnd, LVM_SETBKCOLOR, 0, kDarkBackground);
    if (HWND header = HeaderOf(m_hWnd)) {
        AllowDark(header);
        SendMessageW(header, msg, wp, lp);
    }
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return 0;
}

LRESULT CDarkList::OnHeaderCustomDraw(int, NMHDR* header, BOOL& handled) {
    // A header notifies its parent, which is the list itself; a notification from another control
    // is left unhandled.
    if (header->hwndFrom != HeaderOf(m_hWnd)) {
        handled = FALSE;
        return 0;
    }
    // The light header text needs the dark header theme, which only a system with the dark-mode
    // entries gives; on a light header it would not be readable.
    if (!PaintsDark() || !g_pDarkMode->Supported()) return CDRF_DODEFAULT;
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    // Without this answer the header sends no CDDS_ITEMPREPAINT, and the text colour below would
    // not be set.
    if (draw->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw->dwDrawStage == CDDS_ITEMPREPAINT) SetTextColor(draw->hdc, kDarkHeaderText);
    return CDRF_DODEFAULT;
}
