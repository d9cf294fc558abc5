/*
 * Works through a list of steps while the call that opened a dialog still blocks the test. The
 * constructor records the windows already open and starts a timer; Tick passes each timer message
 * to the driver in g_driver, and Run tries the current step. The factory methods, such as Click
 * and SetFileName, only build closures, so nothing touches a dialog before a tick calls them.
 * Drivers can nest: each one remembers its predecessor and the destructor puts it back, so they
 * must be destroyed in reverse order.
 */
#include "harness/modal_driver.h"
#include "harness/screenshot.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

CModalDriver* g_driver = nullptr;
constexpr UINT kTickMs = 20;

struct TextSearch {
    const wchar_t* cls;
    const wchar_t* text;
    HWND found;
};

BOOL CALLBACK FindText(HWND child, LPARAM lp) {
    auto* s = reinterpret_cast<TextSearch*>(lp);
    wchar_t cls[64], text[256];
    GetClassNameW(child, cls, 64);
    GetWindowTextW(child, text, 256);
    // The class is compared without regard to case, but the text must match exactly, including any
    // & that marks an access key.
    if (_wcsicmp(cls, s->cls) == 0 && wcscmp(text, s->text) == 0) {
        s->found = child;
        // Ends the enumeration, so the first match wins.
        return FALSE;
    }
    return TRUE;
}

struct ComboSearch {
    const wchar_t* item;
    HWND found;
};

BOOL CALLBACK FindCombo(HWND child, LPARAM lp) {
    auto* s = reinterpret_cast<ComboSearch*>(lp);
    wchar_t cls[32];
    GetClassNameW(child, cls, 32);
    // Starting at -1 searches the whole list. The item must match in full, though
    // CB_FINDSTRINGEXACT ignores case.
    if (_wcsicmp(cls, L"ComboBox") == 0 && SendMessageW(child, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>(s->item)) != CB_ERR) {
        s->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectTopLevel(HWND w, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

}  // namespace

HWND FindChildByText(HWND dialog, const wchar_t* cls, const wchar_t* text) {
    TextSearch s{cls, text, nullptr};
    EnumChildWindows(dialog, &FindText, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindComboWithItem(HWND dialog, const wchar_t* itemText) {
    ComboSearch s{itemText, nullptr};
    EnumChildWindows(dialog, &FindCombo, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::vector<std::wstring> ComboTexts(HWND combo) {
    std::vector<std::wstring> texts;
    const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // The length leaves out the terminating null, which CB_GETLBTEXT writes onto the string's
        // own terminator.
        std::wstring t(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
        texts.push_back(t);
    }
    return texts;
}

std::wstring ComboSelectedText(HWND combo) {
    const int i = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // CB_ERR is negative and means that nothing is selected.
    if (i < 0) return std::wstring();
    std::wstring t(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
    return t;
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

bool IsChecked(HWND button) { return button && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

CModalDriver::CModalDriver(std::vector<Step> steps, DWORD timeoutMs)
    : steps_(std::move(steps)), deadline_(GetTickCount() + timeoutMs), previous_(g_driver) {
    // Only windows of the calling thread are recorded, so the driver must be created on the thread
    // that will show the dialog, and before it opens. A dialog already open here would never be
    // driven.
    EnumThreadWindows(GetCurrentThreadId(), &CollectTopLevel, reinterpret_cast<LPARAM>(&before_));
    g_driver = this;
    timer_ = SetTimer(nullptr, 0, kTickMs, &Tick);
}

CModalDriver::~CModalDriver() {
    KillTimer(nullptr, timer_);
    g_driver = previous_;
    EXPECT_TRUE(Done()) << "the time ran out on step " << timedOutAt_ << " of " << steps_.size();
}

VOID CALLBACK CModalDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
    // With no driver alive, a late timer message does nothing.
    if (g_driver) g_driver->Run();
}

void CModalDriver::Run() {
    HWND active = GetActiveWindow();
    // A disabled window is passed over, as is one from before the start, such as the test's own
    // main window.
    const bool fresh = active && IsWindowEnabled(active) &&
                       std::find(before_.begin(), before_.end(), active) == before_.end();
    // The time limit covers the whole list, not each step. With three steps and next_ at 1,
    // timedOutAt_ becomes 2 and next_ becomes 4, which Done() can never take for finished. Later
    // ticks come here again: the check on timedOutAt_ keeps the first record, and the cancel is
    // posted to whichever new dialog is then active, so stacked dialogs close one after another.
    if (GetTickCount() > deadline_) {
        if (!timedOutAt_) timedOutAt_ = next_ + 1;
        next_ = steps_.size() + 1;  // reported by the destructor as unfinished
        if (fresh) PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (!fresh || next_ >= steps_.size() || running_) return;
    // A step may pump messages (a screenshot does): the timer must not run it again inside.
    running_ = true;
    // next_ moves on only after the step returns. A step that itself blocks in a further modal
    // dialog therefore holds up all later steps, since running_ stays set.
    const bool done = steps_[next_](active);
    running_ = false;
    if (done) ++next_;
}

CModalDriver::Step CModalDriver::Click(int id) {
    return [id](HWND d) {
        HWND c = GetDlgItem(d, id);
        if (!c || !IsWindowEnabled(c)) return false;
        // Posted so that the step returns before the button's handler runs. If that handler opens
        // another dialog, the next steps can still drive it.
        PostMessageW(c, BM_CLICK, 0, 0);
        return true;
    };
}

CModalDriver::Step CModalDriver::SetText(int id, const wchar_t* text) {
    // The step runs long after this call, so it keeps its own copy of the text instead of the
    // caller's pointer.
    std::wstring t = text;
    return [id, t](HWND d) { return SetDlgItemTextW(d, id, t.c_str()) != FALSE; };
}

CModalDriver::Step CModalDriver::Check(int id, bool on) {
    return [id, on](HWND d) {
        HWND c = GetDlgItem(d, id);
        if (!c) return false;
        // A click flips an automatic check box, so it is sent only when the state differs.
        // Clicking, rather than setting the state, also lets the dialog's handler run.
        if (IsChecked(c) != on) SendMessageW(c, BM_CLICK, 0, 0);
        return true;
    };
}

CModalDriver::Step CModalDriver::SelectComboText(int id, const wchar_t* text) {
    std::wstring t = text;
    return [id, t](HWND d) {
        HWND c = GetDlgItem(d, id);
        const LRESULT i = SendMessageW(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
        if (i == CB_ERR) return false;
        SendMessageW(c, CB_SETCURSEL, i, 0);
        // CB_SETCURSEL sends no notification, so the dialog would not learn of the change without
        // this message.
        SendMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
        return true;
    };
}

CModalDriver::Step CModalDriver::Shot(const wchar_t* name) {
    std::wstring n = name;
    return [n](HWND d) {
        // A failed picture is recorded as a test failure, but the step still counts as done and
        // the script goes on.
        EXPECT_TRUE(SaveWindowShot(d, n.c_str())) << "shot";
        return true;
    };
}

CModalDriver::Step CModalDriver::Do(std::function<void(HWND)> f) {
    return [f](HWND d) {
        f(d);
        return true;
    };
}

namespace {
constexpr int kFileNameEdit = 1152;  // the file dialogs' name field
constexpr int kFileNameCombo = 1148;  // the older dialog's, a combo box with an edit
}

CModalDriver::Step CModalDriver::SetFileName(const std::wstring& name) {
    return [name](HWND d) {
        HWND edit = GetDlgItem(d, kFileNameEdit);
        HWND box = GetDlgItem(d, kFileNameCombo);
        if (!edit && box) edit = FindWindowExW(FindWindowExW(box, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
        if (!edit && box) edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
        // With no edit field found yet, the step is tried again on the next tick.
        if (!edit) return false;
        SetWindowTextW(edit, name.c_str());
        return true;
    };
}

CModalDriver::Step CModalDriver::ClickCustomCheck(const wchar_t* label) {
    std::wstring l = label;
    return [l](HWND d) {
        HWND c = FindChildByText(d, L"Button", l.c_str());
        if (!c || !IsWindowEnabled(c)) return false;
        // Unlike Check, this clicks whatever the present state is, so a box that is already ticked
        // gets cleared.
        SendMessageW(c, BM_CLICK, 0, 0);
        return true;
    };
}

CModalDriver::Step CModalDriver::SelectCustomComboItem(const wchar_t* itemText) {
    std::wstring t = itemText;
    return [t](HWND d) {
        HWND c = FindComboWithItem(d, t.c_str());
        if (!c) return false;
        // The item is known to be in this list, since FindComboWithItem chose the box by the same
        // search.
        const LRESULT i = SendMessageW(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
        SendMessageW(c, CB_SETCURSEL, i, 0);
        // The message goes to the box's direct parent, which need not be the dialog itself.
        SendMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
        return true;
    };
}
