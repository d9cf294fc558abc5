// What a user does in a dialog, as the messages it sends, for tests that drive dialogs with
// CModalDriver; and driver steps for the dialog that holds a given control.
#pragma once
#include "harness/modal_driver.h"

#include <windows.h>
#include <functional>
#include <utility>
#include <vector>

// Waits for the active dialog to be the one holding control id and shown, then runs f on it
// once.
inline CModalDriver::Step OnDialogWith(int id, std::function<void(HWND)> f) {
    return [id, f = std::move(f)](HWND dialog) {
        if (!GetDlgItem(dialog, id) || !IsWindowVisible(dialog)) return false;
        f(dialog);
        return true;
    };
}

// A driver whose steps name the control that tells their dialog apart:
//     CDialogScript script({{IDC_NUM_FIRST, [](HWND d) { ... }}, {IDC_TOOL_TITLE, ...}});
class CDialogScript : public CModalDriver {
public:
    struct Step {
        int controlId;
        std::function<void(HWND)> act;
    };
    explicit CDialogScript(std::vector<Step> steps) : CModalDriver(Convert(std::move(steps))) {}

private:
    static std::vector<CModalDriver::Step> Convert(std::vector<Step> steps) {
        std::vector<CModalDriver::Step> out;
        for (Step& s : steps) out.push_back(OnDialogWith(s.controlId, std::move(s.act)));
        return out;
    }
};

inline void Click(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// For a click that opens a further modal dialog: the step returns and the driver goes on.
inline void PostClick(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A radio or check box clicked into the given state.
inline void SetButton(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    Click(dialog, id);
}
// Typing into an edit: its text set, which the edit reports with EN_CHANGE.
inline void Type(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }
inline bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// A combo box or list box selection changed by the user.
inline void SelectComboItem(HWND dialog, int id, int index) {
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void SelectListBoxItem(HWND dialog, int id, int index) {
    SendDlgItemMessageW(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
