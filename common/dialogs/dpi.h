// DPI queries of the whole library. The newer User32 entries are used only where the running
// system has them; otherwise the host frame above the window or the screen answers.
#pragma once
#include <windows.h>
#include <stdint.h>

BOOL EnableNcDpiScaling(HWND hwnd);
DPI_AWARENESS_CONTEXT SetThreadDpiContext(DPI_AWARENESS_CONTEXT context);
DPI_AWARENESS_CONTEXT GetThreadDpiContext();
uint32_t GetSystemDpi();
uint32_t GetWindowDpi(HWND hwnd);
// The window's monitor DPI relative to the system DPI, in percent (100 without a window).
uint32_t GetDpiScalePercent(HWND hwnd);
BOOL AreDpiContextsEqual(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b);
BOOL IsThreadPerMonitorV2();

// The thread's DPI awareness switched from per-monitor (version 1) to system aware for this
// scope: the system's file dialogs lay themselves out for the system DPI.
class CSystemAwareScope {
public:
    CSystemAwareScope();
    ~CSystemAwareScope();
    CSystemAwareScope(const CSystemAwareScope&) = delete;
    CSystemAwareScope& operator=(const CSystemAwareScope&) = delete;

private:
    DPI_AWARENESS_CONTEXT previous_ = nullptr;
    bool switched_ = false;
};
