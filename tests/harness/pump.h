// Driving a window on the test's own thread: pumping its messages and pressing keys.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include <string.h>

// Pumps the thread's messages until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 2000) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
    return true;
}

// Sends a key message with the given modifiers held (as GetKeyState sees them).
inline void PressKey(HWND h, UINT msg, WPARAM key, const std::vector<int>& held) {
    BYTE saved[256], state[256];
    GetKeyboardState(saved);
    memcpy(state, saved, sizeof(state));
    for (int vk : held) state[vk] = 0x80;
    SetKeyboardState(state);
    SendMessageW(h, msg, key, 0);
    SetKeyboardState(saved);
}
