/*
 * Answers the messages that keep a dialog in the application's dark colours: it themes the
 * children at start, supplies control colours, and turns a colour-set change into WM_THEMECHANGED,
 * whose branch updates the title bar again.
 */
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dark_mode.h"

BOOL ProcessDialogBaseMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_INITDIALOG:
        ApplyDarkThemeToChildren(dialog);
        result = TRUE;  // the dialog manager sets the default focus
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // 0 outside very dark mode: the dialog manager paints the default colours.
        result = reinterpret_cast<LRESULT>(DarkCtlColor(reinterpret_cast<HDC>(wp)));
        return TRUE;
    case WM_SETTINGCHANGE:
        // CheckImmersiveColorSet refreshes the colour policy before the dialog is told, so the
        // WM_THEMECHANGED branch runs after the refresh.
        if (g_pDarkMode && CheckImmersiveColorSet(lp)) SendMessageW(dialog, WM_THEMECHANGED, 0, 0);
        result = 0;
        return TRUE;
    case WM_THEMECHANGED:
        if (g_pDarkMode && g_pDarkMode->Supported()) {
            g_pDarkMode->AllowDarkForWindow(dialog, g_pDarkMode->Mode() == kThemeVeryDark);
            SetDarkTitleBar(dialog);
            UpdateWindow(dialog);
        }
        result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
