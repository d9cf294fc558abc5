#pragma once
#include <windows.h>

// Chooses one command of the next popup menu this thread tracks, the way a user does it with
// the keyboard; 0 closes the menu without a choice.
class CMenuChooser {
public:
    explicit CMenuChooser(UINT command) {
        command_ = command;
        timer_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~CMenuChooser() { KillTimer(nullptr, timer_); }
    static bool Shown() { return shown_; }
    // Where the menu window stood on the screen.
    static RECT ShownRect() { return shownRect_; }

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND menuWindow = FindWindowW(L"#32768", nullptr);
        if (!menuWindow || !IsWindowVisible(menuWindow)) return;
        KillTimer(nullptr, id);
        shown_ = true;
        GetWindowRect(menuWindow, &shownRect_);
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        int downs = 0;
        bool found = false;
        for (int i = 0, n = GetMenuItemCount(menu); i < n && command_; ++i) {
            MENUITEMINFOW mi{sizeof(mi)};
            mi.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
            GetMenuItemInfoW(menu, i, TRUE, &mi);
            if (mi.fType & MFT_SEPARATOR) continue;
            ++downs;
            if (mi.wID == command_) {
                found = true;
                break;
            }
        }
        if (!found) {
            PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        for (int i = 0; i < downs; ++i) PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    }
    static inline UINT command_ = 0;
    static inline bool shown_ = false;
    static inline RECT shownRect_{};
    UINT_PTR timer_;
};
