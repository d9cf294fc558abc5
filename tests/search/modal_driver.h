// Drives a modal dialog from a timer that its own message loop dispatches: once a visible
// dialog of this thread holding the marker control appears, the steps run inside it.
#pragma once
#include <windows.h>
#include <functional>

class CModalSteps {
public:
    CModalSteps(int markerId, std::function<void(HWND)> steps) : marker_(markerId), steps_(std::move(steps)) {
        previous_ = current_;
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CModalSteps() {
        KillTimer(nullptr, timer_);
        current_ = previous_;
    }
    bool ran = false;

private:
    struct Search {
        int marker;
        HWND found;
    };
    static BOOL CALLBACK Find(HWND h, LPARAM lp) {
        auto* s = reinterpret_cast<Search*>(lp);
        wchar_t cls[16] = {};
        GetClassNameW(h, cls, 16);
        if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(h) && IsWindowEnabled(h) && GetDlgItem(h, s->marker)) {
            s->found = h;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CModalSteps* self = current_;
        if (!self || self->ran) return;
        Search s{self->marker_, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &Find, reinterpret_cast<LPARAM>(&s));
        if (!s.found) return;
        self->ran = true;
        self->steps_(s.found);
    }
    static inline CModalSteps* current_ = nullptr;
    CModalSteps* previous_ = nullptr;
    int marker_;
    std::function<void(HWND)> steps_;
    UINT_PTR timer_;
};
