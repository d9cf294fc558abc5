// The main road through the real library and the test host: the host opens the Find dialog
// with its record, the user types and presses Find Next, the host finds and selects, the
// dialog switches modes and closes. Also shoots each mode (find_mode_*.bmp).
#include "answers_find.h"
#include "box_catcher.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "host_exports.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Control ids of the templates, as a host script or a user reaches them.
enum : int {
    kFindCombo = 1057,
    kReplaceCombo = 1060,
    kFindNext = 1003,
    kFindPrevious = 1002,
    kReplaceAll = 1007,
    kMatchCase = 1052,
    kModeReplace = 1369,
    kModeBatchFind = 2054,
    kModeBatchReplace = 2055,
    kModeFind = 1813,
    kBatchList = 119,
};

void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

class FindRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        record = NewHostFindRecord(nullptr, false, false);
        SetHostFindRecord(host, record);
        boxes.filter = [](HWND h) {
            wchar_t title[16] = {};
            GetWindowTextW(h, title, 16);
            return wcscmp(title, L"Tavrix") == 0;
        };
    }
    void TearDown() override {
        if (record->dialog && IsWindow(record->dialog)) DestroyWindow(record->dialog);
        Pump();
        SetHostFindRecord(host, nullptr);
        DeleteHostFindRecord(record);
        host.Destroy();
    }
    HWND Item(int id) const { return GetDlgItem(record->dialog, id); }
    void Press(int id) {
        // What a click does: the button tells its dialog.
        SendMessageW(record->dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        Pump();
    }
    std::wstring Selection() const {
        DWORD s = 0, e = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return host.Text().substr(s, e - s);
    }
    DWORD SelectionStart() const {
        DWORD s = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), 0);
        return s;
    }

    static HostExports exports;
    CTestHost host;
    CBoxCatcher boxes{IDOK};  // "not found" and any other box of the library
    FindRecord* record = nullptr;
};
HostExports FindRoad::exports;

TEST_F(FindRoad, TypeFindNextAndSeeItSelectedInTheView) {
    host.SetText(L"Fox one, fox two, FOX three.");
    ASSERT_EQ(exports.CreateFindDlg(host.Frame(), record), 1u);
    ASSERT_TRUE(IsWindow(record->dialog));
    EXPECT_TRUE(IsWindowVisible(record->dialog));
    SetWindowTextW(Item(kFindCombo), L"fox");
    Press(kFindNext);
    EXPECT_EQ(SelectionStart(), 0u);
    Press(kFindNext);
    EXPECT_EQ(SelectionStart(), 9u);
    SendMessageW(Item(kMatchCase), BM_SETCHECK, BST_UNCHECKED, 0);
    Press(kMatchCase);  // the dialog toggles match case itself
    EXPECT_EQ(SendMessageW(Item(kMatchCase), BM_GETCHECK, 0, 0), BST_CHECKED);
    Press(kFindNext);
    EXPECT_EQ(SelectionStart(), 9u);  // with match case the lower-case word is the only match: the search wraps
    EXPECT_EQ(Selection(), L"fox");
    EXPECT_EQ(exports.RepeatFindDlg(record, FALSE), 0);
    SetWindowTextW(Item(kFindCombo), L"wolf");
    Press(kFindNext);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"not found"), std::wstring::npos);
    EXPECT_EQ(Selection(), L"fox");  // the view keeps its selection
    SetWindowTextW(Item(kFindCombo), L"fox");
    EXPECT_EQ(host.MessagesOf(HM_FIND_COMMAND).size(), 5u);
    EXPECT_EQ(host.MessagesOf(HM_FIND_CLOSED).size(), 0u);

    // Replace all in replace mode, reached through ActivateFindDlg.
    wcscpy(record->replaceText, L"cat");
    record->findText[0] = 0;
    EXPECT_TRUE(exports.ActivateFindDlg(record, TRUE, TRUE));
    Pump();
    ASSERT_NE(Item(kReplaceCombo), nullptr);
    SetWindowTextW(Item(kFindCombo), L"fox");
    SetWindowTextW(Item(kReplaceCombo), L"cat");
    Press(kReplaceAll);
    EXPECT_EQ(host.Text(), L"Fox one, cat two, FOX three.");

    Press(IDCANCEL);
    EXPECT_FALSE(IsWindow(record->dialog));
    EXPECT_EQ(host.MessagesOf(HM_FIND_CLOSED).size(), 1u);
}

TEST_F(FindRoad, ExportsTakeBadInputWithoutHarm) {
    EXPECT_EQ(exports.CreateFindDlg(nullptr, record), 0u);
    EXPECT_EQ(exports.CreateFindDlg(host.Frame(), nullptr), 0u);
    EXPECT_FALSE(exports.ActivateFindDlg(nullptr, TRUE, TRUE));
    EXPECT_EQ(exports.RepeatFindDlg(nullptr, TRUE), 0);
    EXPECT_EQ(exports.FindDlgShowHide(nullptr, nullptr), 0);
    exports.AddFindReplaceToCombo(nullptr, L"a", L"b", 0);
    record->dialog = host.Frame();
    EXPECT_FALSE(exports.ActivateFindDlg(record, TRUE, FALSE));
    EXPECT_EQ(exports.RepeatFindDlg(record, TRUE), 0);
    exports.AddFindReplaceToCombo(host.Frame(), L"a", L"b", 0);
    record->dialog = nullptr;
    EXPECT_TRUE(host.MessagesOf(HM_FIND_COMMAND).empty());
}

TEST_F(FindRoad, FourModesOpenAndAreShotForLooking) {
    host.SetText(L"The quick brown fox jumps over the lazy dog.");
    wcscpy(record->findText, L"fox");
    ASSERT_EQ(exports.CreateFindDlg(host.Frame(), record), 1u);
    const struct {
        int button;  // pressed to reach the mode, 0 for the first
        const wchar_t* file;
        int only;    // a control of that mode's template
    } modes[] = {{0, L"find_mode_find.bmp", kModeBatchFind},
                 {kModeReplace, L"find_mode_replace.bmp", kReplaceCombo},
                 {kModeBatchReplace, L"find_mode_batch_replace.bmp", kBatchList},
                 {kModeBatchFind, L"find_mode_batch_find.bmp", kModeFind}};
    for (const auto& m : modes) {
        if (m.button) Press(m.button);
        ASSERT_TRUE(IsWindow(record->dialog));
        ASSERT_NE(Item(m.only), nullptr) << m.file;
        EXPECT_EQ(GetWindowTextLengthW(Item(kFindCombo)), 3);
        SetForegroundWindow(record->dialog);
        RedrawWindow(record->dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        Sleep(50);
        Pump();
        EXPECT_TRUE(SaveWindowShot(record->dialog, m.file)) << m.file;
    }
    EXPECT_TRUE(host.MessagesOf(HM_FIND_CLOSED).empty());
}

}  // namespace
