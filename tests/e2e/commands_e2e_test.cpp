// The command dialogs through the real library as the test host's Tools and File menus open
// them, used to the end: what the editor does with each answer shows in its view and status bar.
#include "harness/dialog_actions.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Control ids of the templates, as a user reaches them.
enum : int {
    kNumFirst = 1703,
    kNumIncrement = 1704,
    kNumLines = 1705,
    kNumDecimal = 1707,
    kNumSkipEmpty = 1740,
    kNumTabAfter = 1880,
    kFillValue = 1704,
    kFillCount = 1705,
    kFillDown = 1952,
    kFillRight = 1953,
    kCharList = 119,
    kCharCode = 1284,
    kExitChoice = 1665,
};

class CommandRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    void Run(const wchar_t* label) {
        int item = FindHostMenuCommand(label);
        ASSERT_GE(item, 0) << label;
        HostSession session{host, exports};
        ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(item)));
    }
    void Select(DWORD start, DWORD end) { SendMessageW(host.Edit(), EM_SETSEL, start, end); }

    static HostExports exports;
    CTestHost host;
};
HostExports CommandRoad::exports;

TEST_F(CommandRoad, NumberingTheSelectedLinesAndInsertingNewOnes) {
    host.SetText(L"alpha\r\n\r\ngamma\r\nrest");
    Select(0, 14);  // the first three lines
    CDialogScript script({{kNumFirst, [](HWND d) {
        SetButton(d, kNumDecimal, true);
        Type(d, kNumFirst, L"08");
        Type(d, kNumIncrement, L"2");
        SetButton(d, kNumSkipEmpty, true);
        SetButton(d, kNumTabAfter, true);
        Click(d, IDOK);
    }}});
    Run(L"Insert &Numbering...");
    EXPECT_EQ(host.Text(), L"08\talpha\r\n\r\n10\tgamma\r\nrest");
    EXPECT_EQ(host.Status(), L"Numbered 3 lines.");

    host.SetText(L"end");
    Select(0, 0);
    CDialogScript insert({{kNumFirst, [](HWND d) {
        SetButton(d, kNumSkipEmpty, false);
        SetButton(d, kNumTabAfter, false);
        Type(d, kNumFirst, L"7");
        Type(d, kNumIncrement, L"-1");
        Type(d, kNumLines, L"3");
        Click(d, IDOK);
    }}});
    Run(L"Insert &Numbering...");
    EXPECT_EQ(host.Text(), L"7\r\n6\r\n5\r\nend");
    EXPECT_EQ(host.Status(), L"Inserted 3 numbered lines.");
}

TEST_F(CommandRoad, AutoFillAndAControlCharacter) {
    host.SetText(L"5\r\nnext");
    Select(0, 0);
    CDialogScript fill({{kFillCount, [](HWND d) {
        Type(d, kFillValue, L"2");
        Type(d, kFillCount, L"3");
        Click(d, IDOK);
    }}});
    Run(L"&Auto Fill...");
    EXPECT_EQ(host.Text(), L"5\r\n7\r\n9\r\n11\r\nnext");
    EXPECT_EQ(host.Status(), L"Filled 3 items down from line 1.");

    host.SetText(L"x");
    Select(0, 0);
    CDialogScript across({{kFillCount, [](HWND d) {
        SetButton(d, kFillRight, true);
        Type(d, kFillCount, L"2");
        Click(d, IDOK);
    }}});
    Run(L"&Auto Fill...");
    EXPECT_EQ(host.Text(), L"x, x, x");

    host.SetText(L"ab");
    Select(1, 1);
    CDialogScript pick({{kCharCode, [](HWND d) {
        Type(d, kCharCode, L"9");
        Click(d, IDOK);
    }}});
    Run(L"Insert &Control Character...");
    EXPECT_EQ(host.Text(), L"a\tb");
    EXPECT_EQ(host.Status(), L"Inserted U+0009 at the caret.");
}

TEST_F(CommandRoad, TheExitPromptAndTheDefaultTools) {
    SetActiveWindow(host.Frame());
    CDialogScript script({{kExitChoice, [](HWND d) {
        SelectComboItem(d, kExitChoice, 2);
        Click(d, IDOK);
    }}});
    Run(L"Exit &Prompt...");
    EXPECT_EQ(host.Status(), L"Tavrix would exit with workspace choice 3.");
    Run(L"&Reset Tools");
    EXPECT_EQ(host.Status(), L"The default external tools are stored.");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Tools", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_GT(size, 8u);
    RegCloseKey(key);
}

}  // namespace
