// The command dialogs through the real library as the test host's Tools and File menus open
// them, used to the end: what the editor does with each answer shows in its view and status bar.
#include "harness/dialog_actions.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <commctrl.h>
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
    kToolsList = 119,
    kToolsDelete = 121,
    kToolCommand = 1364,
    kToolArguments = 1367,
    kAoInsertNl = 1712,
    kAoCharsPerLine = 2049,
    kAoMacroFile = 1059,
    kOpenFileName = 1148,  // the file name box of the system's open prompt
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

// Reset Tools tells every frame, as the tools dialog's OK does: the host shows the default
// tools at once.
TEST_F(CommandRoad, ResetToolsTellsTheFramesOfTheNewTools) {
    host.ClearMessages();
    ASSERT_EQ(exports.ResetTools(), 1u);
    const std::vector<HostMessage> changed = host.MessagesOf(HM_SETTINGS_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].wParam, static_cast<WPARAM>(SCM_TOOLS));
    EXPECT_EQ(changed[0].lParam, 0);
    EXPECT_NE(host.Status().find(L"Command Prompt"), std::wstring::npos) << host.Status();
}

TEST_F(CommandRoad, TheExternalToolsAndTheHostsToolsMenu) {
    Run(L"&Properties of the First Tool...");  // nothing stored yet: no dialog
    EXPECT_EQ(host.Status(), L"There are no external tools to show; Reset Tools stores the default ones.");
    Run(L"&Reset Tools");
    std::wstring first;
    CDialogScript script({{kToolsList, [&](HWND d) {
        wchar_t title[80] = {};
        LVITEMW item{};
        item.pszText = title;
        item.cchTextMax = 80;
        SendDlgItemMessageW(d, kToolsList, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
        first = title;
        Click(d, kToolsDelete);  // the first default tool
        Click(d, IDOK);
    }}});
    Run(L"External &Tools...");
    EXPECT_TRUE(script.Done());
    const std::wstring status = host.Status();
    EXPECT_EQ(status.rfind(L"The external tools changed: ", 0), 0u) << status;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(status.find(first), std::wstring::npos) << status;
    EXPECT_NE(status.find(L"Command Prompt"), std::wstring::npos) << status;

    CDialogScript props({{kToolCommand, [](HWND p) {
        Type(p, kToolArguments, L"/q");
        Click(p, IDOK);
    }}});
    Run(L"&Properties of the First Tool...");
    EXPECT_TRUE(props.Done());
    EXPECT_EQ(host.Status().rfind(L"The external tools changed: ", 0), 0u) << host.Status();
}

TEST_F(CommandRoad, AdvancedOpenBreaksTheLinesOfTheFileItOpens) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"advanced-open.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "abcdefghijklmno", 15, &written, nullptr);
    CloseHandle(file);
    CDialogScript script({
        {kAoMacroFile, [](HWND d) {
             SetButton(d, kAoInsertNl, true);
             Type(d, kAoCharsPerLine, L"6");
             Click(d, IDOK);
         }},
        {kOpenFileName, [&](HWND prompt) {
             SetDlgItemTextW(prompt, kOpenFileName, path.c_str());
             PostClick(prompt, IDOK);
         }},
    });
    Run(L"Ad&vanced Open...");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(host.Text(), L"abcdef\r\nghijkl\r\nmno");
    EXPECT_EQ(host.Status(), L"Opened " + path + L", lines broken after 6 characters.");
    DeleteFileW(path.c_str());
}

}  // namespace
