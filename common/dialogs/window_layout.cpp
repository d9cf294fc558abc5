/*
 * Positions dialog items, keeps windows and rectangles on a monitor and resizes bitmap strips. The
 * item functions read the current rectangle through GetDlgItemClientRect, change part of it and do
 * nothing when the item is missing. The monitor functions work in screen coordinates and take
 * their limits from MonitorArea. Moves leave size, stacking order and activation alone.
 */
#include "common/dialogs/window_layout.h"

#include <algorithm>

namespace {
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;

RECT MonitorArea(HMONITOR monitor, bool workArea) {
    MONITORINFO mi{sizeof(mi)};
    // Without monitor information the primary monitor's work area is used, even if the full area
    // was asked for.
    if (!GetMonitorInfoW(monitor, &mi)) {
        RECT r{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    return workArea ? mi.rcWork : mi.rcMonitor;
}
}  // namespace

bool GetDlgItemClientRect(HWND dialog, int id, RECT* rect) {
    HWND item = GetDlgItem(dialog, id);
    if (!item || !GetWindowRect(item, rect)) return false;
    // The rectangle is passed as two points, which converts both corners from screen to client
    // coordinates in one call.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(rect), 2);
    return true;
}

void MoveDlgItem(HWND dialog, int id, int x, int y) {
    RECT r;
    if (!GetDlgItemClientRect(dialog, id, &r)) return;
    SetWindowPos(GetDlgItem(dialog, id), nullptr, x ? x : r.left, y ? y : r.top, 0, 0, kPlaceFlags | SWP_NOSIZE);
}

void MoveDlgItemY(HWND dialog, int id, int y) { MoveDlgItem(dialog, id, 0, y); }

// The offset is added to the current top, so a result of 0 is a real position here, unlike in
// MoveDlgItem. A negative dy moves the item up.
void MoveDlgItemDown(HWND dialog, int id, int dy) {
    RECT r;
    if (!GetDlgItemClientRect(dialog, id, &r)) return;
    SetWindowPos(GetDlgItem(dialog, id), nullptr, r.left, r.top + dy, 0, 0, kPlaceFlags | SWP_NOSIZE);
}

void SetDlgItemRightBottom(HWND dialog, int id, int right, int bottom) {
    RECT r;
    if (!GetDlgItemClientRect(dialog, id, &r)) return;
    // The arguments are edges, not sizes: with the left edge at 10, a right of 110 gives a width
    // of 100. An edge before the item's origin would give a negative size, which is raised to 0
    // below.
    int width = right ? right - r.left : r.right - r.left;
    int height = bottom ? bottom - r.top : r.bottom - r.top;
    SetWindowPos(GetDlgItem(dialog, id), nullptr, 0, 0, std::max(width, 0), std::max(height, 0),
                 kPlaceFlags | SWP_NOMOVE);
}

void FitRectToMonitor(RECT* rect, unsigned flags) {
    RECT area = MonitorArea(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), (flags & kFitWorkArea) != 0);
    int width = rect->right - rect->left, height = rect->bottom - rect->top;
    int left, top;
    if (flags & kFitCentre) {
        left = area.left + (area.right - area.left - width) / 2;
        top = area.top + (area.bottom - area.top - height) / 2;
    } else {
        // On an area from 0 to 1920, a 300 wide rectangle at 1800 moves to 1620. The outer max
        // wins when the rectangle is larger than the area, so its top left corner stays visible.
        left = std::max(area.left, std::min(rect->left, area.right - width));
        top = std::max(area.top, std::min(rect->top, area.bottom - height));
    }
    *rect = RECT{left, top, left + width, top + height};
}

void FitWindowToMonitor(HWND hwnd, unsigned flags) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return;
    FitRectToMonitor(&r, flags);
    SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, kPlaceFlags | SWP_NOSIZE);
}

void CenterWindowOnParent(HWND hwnd) {
    RECT w;
    if (!GetWindowRect(hwnd, &w)) return;
    int width = w.right - w.left, height = w.bottom - w.top;
    HWND parent = GetParent(hwnd);
    RECT around;
    // A hidden parent or one that is itself a child window is not used; the window is then centred
    // in its monitor's work area.
    bool onParent = parent && IsWindowVisible(parent) && !(GetWindowLongPtrW(parent, GWL_STYLE) & WS_CHILD) &&
                    GetWindowRect(parent, &around);
    RECT work = MonitorArea(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), true);
    if (!onParent) around = work;
    int left = around.left + ((around.right - around.left) - width) / 2;
    int top = around.top + ((around.bottom - around.top) - height) / 2;
    RECT placed{left, top, left + width, top + height};
    // Centring may have moved the window to the parent's monitor, so the work area is fetched
    // again for the new place.
    work = MonitorArea(MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST), true);
    if (left + width > work.right) left = work.right - width;
    if (top + height > work.bottom) top = work.bottom - height;
    // The left and top limits come last, so an oversized window runs over the right and bottom
    // edges instead.
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, kPlaceFlags | SWP_NOSIZE);
}

bool ScaleBitmapStrip(HBITMAP* bitmap, int cx, int cy, int count) {
    auto copy = static_cast<HBITMAP>(
        CopyImage(*bitmap, IMAGE_BITMAP, cx * count, cy, LR_COPYDELETEORG | LR_CREATEDIBSECTION));
    if (!copy) return false;
    *bitmap = copy;
    return true;
}
