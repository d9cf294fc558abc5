/*
 * Answers DPI questions for windows, the system and the thread, and switches a thread's DPI
 * awareness for a limited time. Newer User32 entries are looked up by name, and a version check or
 * a default set beforehand covers a system without them. On Windows 10, GetSystemDpi and
 * GetWindowDpi first ask the functions held by GetSeams and fall through to older sources when the
 * answer is 0. The Real* functions call User32 without passing through that table.
 */
#include "common/dialogs/dpi.h"
#include "common/system/seams.h"
#include "common/system/system_version.h"

#include <qzxdlg.h>
#include <string.h>

namespace {

// Looks an entry up in a freshly loaded User32 and frees the module after the call; the
// entry points are never cached. Returns false when the module or the entry is missing.
template <typename Fn, typename Use>
bool WithUser32Entry(const char* name, Use use) {
    HMODULE user32 = LoadSystemLibrary(L"user32.dll");
    if (!user32) return false;
    auto entry = reinterpret_cast<Fn>(GetProcAddress(user32, name));
    if (entry) use(entry);
    FreeLibrary(user32);
    return entry != nullptr;
}

// A missing screen DC or a reading that is not positive becomes 96, so callers never receive 0.
uint32_t ScreenDpi() {
    HDC dc = GetDC(nullptr);
    if (!dc) return 96;
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? static_cast<uint32_t>(dpi) : 96;
}

// The DPI answer of the first host frame among the window's parents and owners; 0 when there
// is none or it answers 0.
uint32_t HostFrameDpi(HWND hwnd) {
    HWND w = hwnd;
    while (w && IsWindow(w)) {
        wchar_t cls[30];
        if (!GetClassNameW(w, cls, 30)) break;
        if (wcscmp(cls, TAVRIX_FRAME_CLASS) == 0) return static_cast<uint32_t>(SendMessageW(w, HM_QUERY, HQ_DPI, 0));
        // GetParent returns null for an overlapped window that has an owner, so the owner is asked
        // for separately.
        HWND next = GetParent(w);
        if (!next) next = GetWindow(w, GW_OWNER);
        w = next;
    }
    return 0;
}

}  // namespace

UINT RealDpiForWindow(HWND hwnd) {
    UINT dpi = 0;
    WithUser32Entry<UINT(WINAPI*)(HWND)>("GetDpiForWindow", [&](auto fn) { dpi = fn(hwnd); });
    return dpi;
}

UINT RealDpiForSystem() {
    UINT dpi = 0;
    WithUser32Entry<UINT(WINAPI*)()>("GetDpiForSystem", [&](auto fn) { dpi = fn(); });
    return dpi;
}

BOOL EnableNcDpiScaling(HWND hwnd) {
    if (!IsWindows10OrLater()) return TRUE;
    // TRUE also stays the result when the entry is missing; FALSE comes only from the entry
    // itself.
    BOOL result = TRUE;
    WithUser32Entry<BOOL(WINAPI*)(HWND)>("EnableNonClientDpiScaling", [&](auto fn) { result = fn(hwnd); });
    return result;
}

DPI_AWARENESS_CONTEXT SetThreadDpiContext(DPI_AWARENESS_CONTEXT context) {
    // The value -1 is returned when no switch was attempted, on builds before 14393 or without the
    // entry.
    auto previous = reinterpret_cast<DPI_AWARENESS_CONTEXT>(-1);
    if (!IsWindows10BuildOrGreater(14393)) return previous;
    WithUser32Entry<DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT)>(
        "SetThreadDpiAwarenessContext", [&](auto fn) { previous = fn(context); });
    return previous;
}

DPI_AWARENESS_CONTEXT GetThreadDpiContext() {
    if (!IsWindows10BuildOrGreater(14393)) return DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE;
    auto context = DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
    WithUser32Entry<DPI_AWARENESS_CONTEXT(WINAPI*)()>("GetThreadDpiAwarenessContext",
                                                       [&](auto fn) { context = fn(); });
    return context;
}

uint32_t GetSystemDpi() {
    if (IsWindows10OrLater()) {
        if (UINT dpi = GetSeams().dpiForSystem()) return dpi;
    }
    return ScreenDpi();
}

uint32_t GetWindowDpi(HWND hwnd) {
    if (!hwnd) return 96;
    if (IsWindows10OrLater()) {
        if (UINT dpi = GetSeams().dpiForWindow(hwnd)) return dpi;
    }
    // A host that answers 0 has given no answer; the screen is asked next.
    if (uint32_t dpi = HostFrameDpi(hwnd)) return dpi;
    return ScreenDpi();
}

uint32_t GetDpiScalePercent(HWND hwnd) {
    if (!hwnd) return 100;
    uint32_t systemDpi, windowDpi;
    if (IsWindows10OrLater()) {
        // Both values come from the same source with no fallback; a 0 from either gives 100 below.
        systemDpi = GetSeams().dpiForSystem();
        windowDpi = GetSeams().dpiForWindow(hwnd);
    } else {
        systemDpi = GetSystemDpi();
        windowDpi = GetWindowDpi(hwnd);
    }
    if (!systemDpi || !windowDpi) return 100;
    // A window at 144 on a system at 96 gives 144 * 100 / 96 = 150.
    return static_cast<uint32_t>(MulDiv(static_cast<int>(windowDpi), 100, static_cast<int>(systemDpi)));
}

// Context handles can differ in value and still mean the same awareness, so Windows 10 is asked to
// compare them; there a missing entry counts as not equal.
BOOL AreDpiContextsEqual(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b) {
    if (!IsWindows10OrLater()) return a == b;
    BOOL equal = FALSE;
    WithUser32Entry<BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT)>(
        "AreDpiAwarenessContextsEqual", [&](auto fn) { equal = fn(a, b); });
    return equal;
}

BOOL RealIsThreadPerMonitorV2() {
    return AreDpiContextsEqual(GetThreadDpiContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// Before Windows 10 the fixed answer of GetThreadDpiContext makes this comparison true, but
// SetThreadDpiContext then returns without touching the thread, here and in the destructor.
CSystemAwareScope::CSystemAwareScope() {
    if (AreDpiContextsEqual(GetThreadDpiContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) {
        previous_ = SetThreadDpiContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
        switched_ = true;
    }
}

// The context belongs to the thread, so the scope must end on the thread that began it.
CSystemAwareScope::~CSystemAwareScope() {
    if (switched_) SetThreadDpiContext(previous_);
}

BOOL IsThreadPerMonitorV2() { return GetSeams().threadPerMonitorV2(); }
