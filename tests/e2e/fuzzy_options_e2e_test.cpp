// The fuzzy options through the real library: the test host's menu item calls
// DoFuzzyOptionsDlg, the user confirms, the host frames hear of it and the file holds it.
#include "harness/clean_state.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

constexpr int kOptionList = 1905;  // the dialog's option list, as a host script finds it

struct FindDialogWith {
    int id;
    HWND found;
};
BOOL CALLBACK FindDialog(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<FindDialogWith*>(lp);
    if (IsWindowVisible(h) && GetDlgItem(h, s->id)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

// Presses a button of the next dialog holding the marker control, from a timer of its loop.
struct CAnswer {
    static inline int button = 0;
    static inline bool done = false;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        FindDialogWith s{kOptionList, nullptr};
        if (done) return;
        EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&s));
        if (!s.found) return;
        done = true;
        PostMessageW(s.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
};

TEST(FuzzyRoad, TheMenuItemRunsTheExportAndTheHostHearsOfOk) {
    HostExports exports;
    ASSERT_TRUE(exports.Load());
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    HostSession session{host, exports};
    const int item = FindHostMenuCommand(L"F&uzzy Search Options...");
    ASSERT_GE(item, 0);
    for (int button : {IDCANCEL, IDOK}) {
        CAnswer::button = button;
        CAnswer::done = false;
        host.ClearMessages();
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &CAnswer::Tick);
        EXPECT_TRUE(RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(item)));
        KillTimer(nullptr, timer);
        EXPECT_TRUE(CAnswer::done);
        const bool ok = button == IDOK;
        EXPECT_EQ(ok ? 1u : 0u, host.MessagesOf(HM_SETTINGS_CHANGED).size());
        EXPECT_NE(std::wstring::npos, host.Status().find(ok ? L"returned 0x1" : L"returned 0x0"))
            << testing::PrintToString(host.Status());
    }
    host.Destroy();
    exports.Unload();
}

}  // namespace
