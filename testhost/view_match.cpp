#include "view_match.h"
#include "test_host.h"

namespace {

constexpr int kGap = 8;  // pixels between a moved window and the match

int LineHeight(HWND edit) {
    HDC dc = GetDC(edit);
    if (!dc) return 16;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// A character's top-left corner in the edit's client area; false when the edit gives none.
bool CharPos(HWND edit, size_t index, POINT* pt) {
    LRESULT r = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
    if (r == -1) return false;
    pt->x = static_cast<short>(LOWORD(r));
    pt->y = static_cast<short>(HIWORD(r));
    return true;
}

// Moves cover vertically off the match: to the side with more room, as close as it fits.
void MoveOff(HWND cover, const RECT& match) {
    RECT d;
    if (!GetWindowRect(cover, &d)) return;
    RECT overlap;
    if (!IntersectRect(&overlap, &match, &d)) return;
    MONITORINFO mi{sizeof(mi)};
    if (!GetMonitorInfoW(MonitorFromRect(&match, MONITOR_DEFAULTTONEAREST), &mi)) return;
    const RECT& work = mi.rcWork;
    const int height = d.bottom - d.top;
    const int below = work.bottom - (match.bottom + kGap), above = (match.top - kGap) - work.top;
    int y;
    if (below >= height && (below >= above || above < height)) y = match.bottom + kGap;
    else if (above >= height) y = match.top - kGap - height;
    else y = below >= above ? work.bottom - height : work.top;  // no side holds it whole
    SetWindowPos(cover, nullptr, d.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

RECT ViewMatchRect(CTestHost& host, size_t start, size_t length) {
    HWND edit = host.Edit();
    RECT client{}, r{};
    GetClientRect(edit, &client);
    POINT first, last;
    if (!CharPos(edit, start, &first)) return {};
    if (!CharPos(edit, length ? start + length - 1 : start, &last)) last = first;
    const int lineHeight = LineHeight(edit);
    if (last.y == first.y) {
        POINT end;
        const bool sameLine = CharPos(edit, start + length, &end) && end.y == first.y && end.x > first.x;
        r = RECT{first.x, first.y, sameLine ? end.x : client.right, first.y + lineHeight};
    } else {
        r = RECT{client.left, first.y, client.right, last.y + lineHeight};
    }
    if (!IntersectRect(&r, &r, &client)) return {};
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void ShowViewMatch(CTestHost& host, size_t start, size_t length, HWND cover) {
    HWND edit = host.Edit();
    SendMessageW(edit, EM_SETSEL, start, start + length);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    // The caret sits at the match's end; a match over more lines than the view shows keeps
    // its first line in sight.
    const LRESULT firstLine = SendMessageW(edit, EM_LINEFROMCHAR, start, 0);
    const LRESULT topLine = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (firstLine < topLine) SendMessageW(edit, EM_LINESCROLL, 0, firstLine - topLine);
    if (!cover || !IsWindowVisible(cover)) return;
    RECT match = ViewMatchRect(host, start, length);
    if (!IsRectEmpty(&match)) MoveOff(cover, match);
}
