// A handle freed by its release function when the scope ends (menus, GDI objects, DCs).
#pragma once
#include <windows.h>

template <class Handle, auto Release>
class CScopedHandle {
public:
    explicit CScopedHandle(Handle handle) : handle_(handle) {}
    ~CScopedHandle() {
        if (handle_) Release(handle_);
    }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    Handle Get() const { return handle_; }

private:
    Handle handle_;
};

using CScopedMenu = CScopedHandle<HMENU, &DestroyMenu>;
using CScopedFont = CScopedHandle<HFONT, &DeleteObject>;
using CScopedBitmap = CScopedHandle<HBITMAP, &DeleteObject>;
// A process, thread or event handle (never INVALID_HANDLE_VALUE).
using CScopedKernelHandle = CScopedHandle<HANDLE, &CloseHandle>;

// The DC of a window, released with it.
class CWindowDc {
public:
    explicit CWindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~CWindowDc() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    CWindowDc(const CWindowDc&) = delete;
    CWindowDc& operator=(const CWindowDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// The clipboard, open for a scope when it could be opened.
class CClipboardScope {
public:
    explicit CClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~CClipboardScope() {
        if (open_) CloseClipboard();
    }
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// A window that does not redraw for a scope (many rows or items added), redrawn afterwards.
class CNoRedraw {
public:
    explicit CNoRedraw(HWND hwnd) : hwnd_(hwnd) { SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0); }
    ~CNoRedraw() {
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    CNoRedraw(const CNoRedraw&) = delete;
    CNoRedraw& operator=(const CNoRedraw&) = delete;

private:
    HWND hwnd_;
};
