// Message maps: each class declares its own map; a map that ends by chaining to its base
// hands the base every message it left unhandled. Handlers have the form
//   LRESULT OnX(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled)
// and start with handled = TRUE; a handler that clears it lets the search go on (to the
// next entry, the base map and finally the default processing).
#pragma once
#include <windows.h>

#define FW_BEGIN_MSG_MAP()                                                                      \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                              DWORD dwMsgMapID = 0) override {                                 \
        BOOL bHandled = TRUE;                                                                   \
        (void)hWnd;                                                                             \
        (void)bHandled;                                                                         \
        if (dwMsgMapID == 0) {

#define FW_MESSAGE_HANDLER(msg, func)                             \
    if (uMsg == (msg)) {                                          \
        bHandled = TRUE;                                          \
        lResult = func(uMsg, wParam, lParam, bHandled);           \
        if (bHandled) return TRUE;                                \
    }

#define FW_MESSAGE_RANGE_HANDLER(first, last, func)               \
    if (uMsg >= (first) && uMsg <= (last)) {                      \
        bHandled = TRUE;                                          \
        lResult = func(uMsg, wParam, lParam, bHandled);           \
        if (bHandled) return TRUE;                                \
    }

// WM_COMMAND from one control id: LRESULT OnX(WORD code, WORD id, HWND control, BOOL& handled)
#define FW_COMMAND_ID_HANDLER(id, func)                                                 \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                 \
        bHandled = TRUE;                                                                \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled) return TRUE;                                                      \
    }

// WM_COMMAND from any control id in [first, last], with the same handler form.
#define FW_COMMAND_RANGE_HANDLER(first, last, func)                                     \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (first) && LOWORD(wParam) <= (last)) {  \
        bHandled = TRUE;                                                                \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled) return TRUE;                                                      \
    }

// WM_NOTIFY with one code: LRESULT OnX(int id, NMHDR* header, BOOL& handled)
#define FW_NOTIFY_CODE_HANDLER(notifyCode, func)                                             \
    if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(notifyCode)) { \
        bHandled = TRUE;                                                                     \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), bHandled);   \
        if (bHandled) return TRUE;                                                           \
    }

#define FW_CHAIN_MSG_MAP(base)                                                              \
    if (base::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID)) return TRUE;

#define FW_END_MSG_MAP() \
    }                    \
    return FALSE;        \
    }
