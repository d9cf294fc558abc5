// A test host with its Find in Files record and an open dialog driven by messages: what the
// user does (texts, clicks) goes in, and what the host received comes out.
#pragma once
#include "answers_grep.h"
#include "box_catcher.h"
#include "search/find/dialog_fixture.h"
#include "harness/clean_state.h"
#include "resources/resource_ids.h"
#include "search/find_in_files/dialog.h"
#include "search/find_in_files/api.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

// Puts a Find in Files dialog on a test host and works it through window messages on the test's
// own thread. Open creates the window from the shared record, Click and SetText act on its
// controls, and Count, Tail and the host's entry show what arrived. Messages are pumped after
// opening and clicking, so that posted ones reach the host before a test looks. CModalDriver
// answers dialogs that block the caller.
inline void PumpMessages() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The test, the dialog and the host's entry share one GrepRecord, which outlives the windows.
// Tests can therefore prepare it before Open and read it after the dialog has closed.
class GrepDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        boxes = std::make_unique<CBoxCatcher>(IDOK);
        boxes->filter = &IsLibraryBox;
        record = NewHostGrepRecord(false, false);
        ASSERT_NE(record, nullptr);
        HostGrep(host).record = record;
        HostGrep(host).searchFiles = false;
        dir = MakeTempDir(L"grep");
        // The names tests append to dir rely on this one trailing backslash.
        if (dir.back() != L'\\') dir += L'\\';
    }
    void TearDown() override {
        // The window goes first and its last messages are pumped while host and record still
        // exist. The host then forgets the record before it is deleted.
        if (record->dialog && IsWindow(record->dialog)) DestroyWindow(record->dialog);
        PumpMessages();
        ForgetHostGrep(host);
        DeleteHostGrepRecord(record);
        host.Destroy();
        boxes.reset();
        RemoveTree(dir);
    }

    HWND Open(bool replace = false, bool batch = false) {
        record->replace = replace;
        record->batch = batch;
        EXPECT_EQ(GrepDlgCreate(host.Frame(), record), 1u);
        PumpMessages();
        return record->dialog;
    }
    HWND Dlg() const { return record->dialog; }
    HWND Item(int id) const { return GetDlgItem(record->dialog, id); }
    // Returns after the handler has finished, so a modal box or dialog opened by the click runs
    // inside this call.
    void Click(int id) {
        SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        PumpMessages();
    }
    void SetText(int id, const std::wstring& s) { SetDlgItemTextW(Dlg(), id, s.c_str()); }
    std::wstring Text(int id) const {
        HWND h = Item(id);
        // One place more than the text for the closing null, which the resize cuts off again.
        std::wstring s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
        return s;
    }
    // Sets the mark without a click notification, so the dialog's click handling does not run.
    void Check(int id, bool on) { CheckDlgButton(Dlg(), id, on ? BST_CHECKED : BST_UNCHECKED); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dlg(), id) == BST_CHECKED; }
    size_t Count(UINT msg) const { return host.MessagesOf(msg).size(); }
    // A find run over dir for the text, as a user sets it up.
    void SetUpRun(const std::wstring& find, const std::wstring& types = L"*.txt") {
        SetText(IDC_FIND_COMBO, find);
        SetText(IDC_GREP_FILE_TYPES, types);
        SetText(IDC_GREP_FOLDERS, dir);
    }
    std::wstring Tail() const { return std::wstring(record->commandTail); }
    // The folder without its trailing backslash.
    std::wstring Dir() const { return dir.substr(0, dir.size() - 1); }

    CTestHost host;
    std::unique_ptr<CBoxCatcher> boxes;
    GrepRecord* record = nullptr;
    std::wstring dir;
};

// Does something with the next dialog of this thread whose title is given, once it is shown
// (the way a user answers a modal dialog); the action usually ends it.
class CModalDriver {
public:
    // Create it before the click that opens the dialog, since that click blocks. The dialog's own
    // message loop then delivers the timer. The state is static because a timer callback gets no
    // user pointer, so one driver can exist at a time.
    CModalDriver(const wchar_t* title, std::function<void(HWND)> action) {
        title_ = title;
        action_ = std::move(action);
        done_ = false;
        timer_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~CModalDriver() { KillTimer(nullptr, timer_); }
    static bool Done() { return done_; }

private:
    static BOOL CALLBACK Match(HWND h, LPARAM lp) {
        wchar_t cls[16] = {}, title[128] = {};
        GetClassNameW(h, cls, 16);
        GetWindowTextW(h, title, 128);
        // #32770 is the window class of standard dialogs. Waiting until it is visible keeps the
        // action away from a dialog still being set up.
        if (wcscmp(cls, L"#32770") == 0 && title_ == title && IsWindowVisible(h)) {
            *reinterpret_cast<HWND*>(lp) = h;
            return FALSE;
        }
        return TRUE;
    }
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        if (done_) return;
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Match, reinterpret_cast<LPARAM>(&found));
        if (!found) return;
        // Set before the action, which may pump messages: a tick already queued would otherwise
        // run it again.
        done_ = true;
        KillTimer(nullptr, id);
        action_(found);
    }
    static inline std::wstring title_;
    static inline std::function<void(HWND)> action_;
    static inline bool done_ = false;
    UINT_PTR timer_;
};

inline void ClickIn(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
