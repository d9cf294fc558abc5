// Drives the modal dialogs that a call opens, from a thread timer that their own message loops
// dispatch: each step waits for the enabled, visible dialog of this thread that holds a control
// with the step's id (the dialog on top: its owner is disabled while it runs), then acts on it.
// A step that opens a further dialog should post its click (PostClick) so that it returns.
// When a step waits longer than the time-out, every dialog of the thread is cancelled and the
// script counts as failed, so that a wrong step never hangs the run.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CDialogScript {
public:
    struct Step {
        int controlId;
        std::function<void(HWND)> act;
    };
    explicit CDialogScript(std::vector<Step> steps, DWORD timeoutMs = 8000)
        : steps_(std::move(steps)), timeoutMs_(timeoutMs), previous_(current_) {
        current_ = this;
        lastProgress_ = GetTickCount();
        timer_ = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CDialogScript() {
        KillTimer(nullptr, timer_);
        current_ = previous_;
        EXPECT_FALSE(timedOut_) << "the dialog script timed out at step " << next_;
    }
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    bool Done() const { return next_ == steps_.size() && !timedOut_; }
    size_t StepsRun() const { return next_; }

    // The top dialog of this thread holding the control, or null.
    static HWND FindDialog(int controlId) {
        std::pair<int, HWND> search{controlId, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &Match, reinterpret_cast<LPARAM>(&search));
        return search.second;
    }

private:
    static BOOL CALLBACK Match(HWND h, LPARAM lp) {
        auto* search = reinterpret_cast<std::pair<int, HWND>*>(lp);
        wchar_t cls[16] = {};
        GetClassNameW(h, cls, 16);
        if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(h) && IsWindowEnabled(h) && GetDlgItem(h, search->first)) {
            search->second = h;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK CancelOne(HWND h, LPARAM) {
        wchar_t cls[16] = {};
        GetClassNameW(h, cls, 16);
        if (wcscmp(cls, L"#32770") == 0) PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CDialogScript* self = current_;
        if (!self || self->timedOut_) return;
        if (self->next_ >= self->steps_.size()) return;
        Step& step = self->steps_[self->next_];
        HWND dialog = FindDialog(step.controlId);
        if (!dialog) {
            if (GetTickCount() - self->lastProgress_ > self->timeoutMs_) {
                self->timedOut_ = true;
                EnumThreadWindows(GetCurrentThreadId(), &CancelOne, 0);
            }
            return;
        }
        ++self->next_;
        self->lastProgress_ = GetTickCount();
        step.act(dialog);
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    DWORD timeoutMs_;
    DWORD lastProgress_;
    bool timedOut_ = false;
    UINT_PTR timer_;
    CDialogScript* previous_;
    static inline CDialogScript* current_ = nullptr;
};

// What a user does in a dialog, as messages.
inline void Click(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void PostClick(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A radio or check box clicked into the given state.
inline void SetButton(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    Click(dialog, id);
}
// Typing into an edit: its text set, which the edit reports with EN_CHANGE.
inline void Type(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }
inline bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
inline std::wstring ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}
// A combo box or list box selection changed by the user.
inline void SelectComboItem(HWND dialog, int id, int index) {
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void SelectListBoxItem(HWND dialog, int id, int index) {
    SendDlgItemMessageW(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
