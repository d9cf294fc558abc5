// A plain dialog window holding the search text fields (combos, multi-line edits, mode
// radios, history buttons) under their ids, recording the private messages it receives.
#pragma once
#include "resources/resource_ids.h"
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

class CFieldsWindow {
public:
    // Without multiline the edits and history buttons are not created, and Item() returns null for
    // their ids.
    explicit CFieldsWindow(bool multiline = true) {
        hwnd_ = CreateWindowExW(0, WC_DIALOG, L"fields", WS_POPUP | WS_CAPTION, 50, 50, 600, 400, nullptr, nullptr,
                                nullptr, nullptr);
        // The object pointer must be stored before Proc is installed, because Proc reaches the
        // previous window procedure through it.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        superProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
        Child(WC_COMBOBOXW, CBS_DROPDOWN | WS_VSCROLL, IDC_FIND_COMBO, 10, 10, 300, 200);
        Child(WC_COMBOBOXW, CBS_DROPDOWN | WS_VSCROLL, IDC_REPLACE_COMBO, 10, 40, 300, 200);
        if (multiline) {
            Child(WC_EDITW, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VISIBLE, IDC_FIND_MULTILINE, 10, 80, 300, 40);
            Child(WC_BUTTONW, BS_PUSHBUTTON | WS_VISIBLE, IDC_FIND_HISTORY_BUTTON, 310, 80, 20, 40);
            Child(WC_EDITW, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VISIBLE, IDC_REPLACE_MULTILINE, 10, 130, 300, 40);
            Child(WC_BUTTONW, BS_PUSHBUTTON | WS_VISIBLE, IDC_REPLACE_HISTORY_BUTTON, 310, 130, 20, 40);
        }
        // The loop and CheckRadioButton both need the mode ids to be consecutive. The buttons
        // stand 80 apart, so the third one is at x = 170.
        for (int id = IDC_MODE_NORMAL; id <= IDC_MODE_NUMBER_RANGE; ++id)
            Child(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_VISIBLE, id, 10 + (id - IDC_MODE_NORMAL) * 80, 200, 70, 20);
        Child(WC_BUTTONW, BS_AUTOCHECKBOX | WS_VISIBLE, IDC_IN_SELECTION, 10, 230, 100, 20);
        CheckRadioButton(hwnd_, IDC_MODE_NORMAL, IDC_MODE_NUMBER_RANGE, IDC_MODE_NORMAL);
        // Shown without being activated, so a test that depends on focus has to set it itself.
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    }
    // Destroying the window still sends messages through Proc. The members are alive until this
    // body ends, so Proc can use them.
    ~CFieldsWindow() { DestroyWindow(hwnd_); }
    CFieldsWindow(const CFieldsWindow&) = delete;
    CFieldsWindow& operator=(const CFieldsWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    std::wstring Text(int id) const {
        HWND h = Item(id);
        // The extra element is for the terminator that GetWindowTextW writes. The resize
        // afterwards trims the string to the characters really copied.
        std::wstring s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
        return s;
    }
    void SetText(int id, const std::wstring& s) { SetWindowTextW(Item(id), s.c_str()); }
    void Mode(int radio) { CheckRadioButton(hwnd_, IDC_MODE_NORMAL, IDC_MODE_NUMBER_RANGE, radio); }
    bool Checked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }
    std::vector<std::wstring> ComboItems(int id) const {
        std::vector<std::wstring> out;
        HWND c = Item(id);
        int n = static_cast<int>(SendMessageW(c, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // Sized like Text(): the item length plus one for the terminator, then cut to the
            // length that CB_GETLBTEXT returns.
            std::wstring s(static_cast<size_t>(SendMessageW(c, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            s.resize(static_cast<size_t>(SendMessageW(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(s.data()))));
            out.push_back(s);
        }
        return out;
    }

    struct Received {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    };
    std::vector<Received> received;  // messages from WM_APP up, and WM_COMMAND

private:
    // For a child window the menu argument carries the control id, which is what lets GetDlgItem
    // find it later. The combos are created without WS_VISIBLE, unlike the other controls, whose
    // callers pass it in.
    void Child(const wchar_t* cls, DWORD style, int id, int x, int y, int w, int h) {
        CreateWindowExW(0, cls, L"", WS_CHILD | WS_TABSTOP | style, x, y, w, h, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // Records a message before passing it on, so recording changes nothing in how the window
    // behaves. WM_COMMAND is included because child controls report clicks and edits to their
    // parent with it.
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<CFieldsWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (self && (m >= WM_APP || m == WM_COMMAND)) self->received.push_back({m, w, l});
        return CallWindowProcW(self->superProc_, h, m, w, l);
    }

    HWND hwnd_;
    WNDPROC superProc_ = nullptr;
};
