/*
 * Runs a list of steps against a wizard whose modal loop has taken over the test's thread. The
 * constructor starts a thread timer; each tick goes through the thread-local driver pointer to
 * Run, which finds the sheet and calls the current step until it returns true. The step factories
 * return lambdas that act on the sheet or on whichever page is current when they run. The driver
 * must therefore be constructed before the wizard is shown and outlive it.
 */
#include "harness/wizard_driver.h"
#include "harness/screenshot.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <prsht.h>

namespace {
// A thread timer's callback carries no user data, so the tick finds its driver here. Drivers nest:
// each one saves the pointer it replaces and puts it back, so they must end in reverse order.
thread_local CWizardDriver* t_driver = nullptr;
constexpr UINT kTickMs = 15;
constexpr int kTabControlId = 0x3020;

struct Search {
    HWND found;
};

BOOL CALLBACK FindSheetProc(HWND h, LPARAM lp) {
    if (!IsWindowVisible(h)) return TRUE;
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    // Message boxes and plain dialogs share the class #32770; the tab control tells a property
    // sheet from them.
    if (lstrcmpW(cls, L"#32770") != 0 || !GetDlgItem(h, kTabControlId)) return TRUE;
    reinterpret_cast<Search*>(lp)->found = h;
    return FALSE;
}
}  // namespace

CWizardDriver::CWizardDriver(std::vector<Step> steps, DWORD timeoutMs)
    : steps_(std::move(steps)), deadline_(GetTickCount() + timeoutMs), previous_(t_driver) {
    t_driver = this;
    timer_ = SetTimer(nullptr, 0, kTickMs, &Tick);
}

CWizardDriver::~CWizardDriver() {
    KillTimer(nullptr, timer_);
    t_driver = previous_;
    EXPECT_TRUE(Done()) << "wizard steps run: " << next_ << " of " << steps_.size();
}

HWND CWizardDriver::FindSheet() {
    Search s{nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindSheetProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND CWizardDriver::CurrentPage(HWND sheet) {
    return sheet ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
}

UINT CWizardDriver::CurrentPageId(HWND sheet) {
    HWND page = CurrentPage(sheet);
    if (!page) return 0;
    LRESULT index = SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0);
    return static_cast<UINT>(SendMessageW(sheet, PSM_INDEXTOID, static_cast<WPARAM>(index), 0));
}

VOID CALLBACK CWizardDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (t_driver) t_driver->Run();
}

void CWizardDriver::Run() {
    static bool running = false;  // a step that pumps messages must not run the next one inside
    if (running || Done()) return;
    HWND sheet = FindSheet();
    // The deadline is checked before the enabled test below, so a box that keeps the sheet
    // disabled cannot hold off the timeout.
    if (GetTickCount() > deadline_) {
        ADD_FAILURE() << "wizard step " << next_ << " did not finish in time";
        // Marks all steps as done, so later ticks do nothing and the destructor does not report
        // the same failure again.
        next_ = steps_.size();
        if (sheet) DestroyWindow(sheet);
        return;
    }
    if (!sheet || !IsWindowEnabled(sheet)) return;
    running = true;
    bool done = steps_[next_](sheet);
    running = false;
    if (done) ++next_;
}

CWizardDriver::Step CWizardDriver::Press(int button) {
    return [button](HWND sheet) {
        // Posted, so the step returns and running is cleared before the sheet acts on the button;
        // a box opened by the page can then still meet ticks.
        PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        return true;
    };
}

CWizardDriver::Step CWizardDriver::WaitForPage(UINT templateId) {
    return [templateId](HWND sheet) { return CurrentPageId(sheet) == templateId; };
}

CWizardDriver::Step CWizardDriver::Click(int controlId) {
    return [controlId](HWND sheet) {
        // Sent, so the control's handler has finished when the step returns. While the handler
        // waits in a modal loop, no other step runs.
        SendDlgItemMessageW(CurrentPage(sheet), controlId, BM_CLICK, 0, 0);
        return true;
    };
}

CWizardDriver::Step CWizardDriver::SetText(int controlId, const wchar_t* text) {
    // Copied into the lambda, because the step runs long after this call returns.
    std::wstring t = text;
    return [controlId, t](HWND sheet) {
        SetDlgItemTextW(CurrentPage(sheet), controlId, t.c_str());
        return true;
    };
}

CWizardDriver::Step CWizardDriver::Shot(const wchar_t* name) {
    std::wstring n = name;
    return [n](HWND sheet) {
        EXPECT_TRUE(SaveWindowShot(sheet, n.c_str())) << "shot " << std::string(n.begin(), n.end());
        return true;
    };
}

CWizardDriver::Step CWizardDriver::OnPage(std::function<void(HWND page)> f) {
    return [f](HWND sheet) {
        f(CurrentPage(sheet));
        return true;
    };
}

// A missing control gives an empty string, the same as a control without text.
std::wstring DlgText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    int n = item ? GetWindowTextLengthW(item) : 0;
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    if (item) GetWindowTextW(item, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

bool ItemEnabled(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item && IsWindowEnabled(item);
}

bool ItemChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
