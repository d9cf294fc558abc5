// Sizes and positions of windows as tests read and change them.
#pragma once
#include <windows.h>

inline SIZE WindowSize(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Grows (or shrinks) the window by dx, dy, keeping its position.
inline void Resize(HWND h, int dx, int dy) {
    SIZE s = WindowSize(h);
    SetWindowPos(h, nullptr, 0, 0, s.cx + dx, s.cy + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The child's rectangle in the client coordinates of parent.
inline RECT ChildRect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
