// The command dialogs through the real library as the test host's Tools and File menus open
// them, used to the end: what the editor does with each answer shows in its view and status bar.
#include "box_catcher.h"
#include "harness/clean_state.h"
#include "harness/dialog_actions.h"
#include "harness/stored_tools.h"
#include "host_document.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"
#include "tool_command.h"
#include "tool_runs.h"

#include <qzxdlg.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>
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
    // Some numbers repeat across the templates: 1704 and 1705 serve both numbering and filling,
    // 119 both lists. An id therefore means something only together with the dialog it is looked
    // up in.
    kFillValue = 1704,
    kFillCount = 1705,
    kFillDown = 1952,
    kFillRight = 1953,
    kCharList = 119,
    kCharCode = 1284,
    kExitChoice = 1665,
    kToolsList = 119,
    kToolsDelete = 121,
    kToolsNew = 204,
    kToolTitle = 1363,
    kToolCommand = 1364,
    kToolArguments = 1367,
    kToolFolder = 1368,
    kAoInsertNl = 1712,
    kAoCharsPerLine = 2049,
    kAoMacroFile = 1059,
    kOpenFileName = 1148,  // the file name box of the system's open prompt
};

// One loaded library serves the suite, and each test gets its own host. A test readies its dialog
// script or box catcher first and then calls Run, because the menu command does not come back
// until its dialog has been answered.
class CommandRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    // The label must match the menu's text, ampersand included. The index found is added to
    // kHostCmdFirst to make the command id. A failed ASSERT here leaves just this helper, so the
    // test's later checks still run.
    void Run(const wchar_t* label) {
        int item = FindHostMenuCommand(label);
        ASSERT_GE(item, 0) << label;
        HostSession session{host, exports};
        ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(item)));
    }
    // Positions count characters from zero, with a line break as two; equal start and end set the
    // caret.
    void Select(DWORD start, DWORD end) { SendMessageW(host.Edit(), EM_SETSEL, start, end); }

    static HostExports exports;
    CTestHost host;
};
HostExports CommandRoad::exports;

// Labels come back raw, with their ampersands, and an entry without text gives an empty string. A
// null menu has an item count of -1, so the loop does not run and the result is empty.
std::vector<std::wstring> MenuLabels(HMENU menu) {
    std::vector<std::wstring> labels;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        labels.push_back(text);
    }
    return labels;
}

TEST_F(CommandRoad, NumberingTheSelectedLinesAndInsertingNewOnes) {
    host.SetText(L"alpha\r\n\r\ngamma\r\nrest");
    // alpha is 5 characters, two line breaks are 4 and gamma is 5: 14 in all, which leaves "rest"
    // outside.
    Select(0, 14);  // the first three lines
    // Starting at "08" asks for two digits, so 08 plus 2 gives 10. The skipped blank line uses up
    // no number, or gamma would get 12, yet the status counts it among the 3 lines.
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
    // With nothing selected the dialog's line count decides: three new lines go in before "end",
    // counting 7, 6, 5 by the step of -1.
    Select(0, 0);
    CDialogScript insert({{kNumFirst, [](HWND d) {
        // Both boxes were checked in the run before; clearing them keeps that run's choices out of
        // this result.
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
    // The caret's line supplies the starting number: 5 stays, and three steps of 2 add 7, 9 and 11
    // below it.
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

    // Text that is no number is repeated as it is. A count of 2 adds two copies to the right of
    // the first, joined by a comma and a blank.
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
        // The index counts from zero and the status from one, so index 2 is reported as choice 3.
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
    // Without a data buffer the call reports just the size of the value, which is enough to see
    // that something was stored.
    EXPECT_EQ(RegQueryValueExW(key, L"Tools", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_GT(size, 8u);
    RegCloseKey(key);
}

// Reset Tools tells every frame, as the tools dialog's OK does: the host shows the default
// tools at once.
TEST_F(CommandRoad, ResetToolsTellsTheFramesOfTheNewTools) {
    // Messages from the host's creation are dropped, so the single one expected below must come
    // from this reset.
    host.ClearMessages();
    // The export is called directly, not through the menu, so the status checked below comes from
    // the host's answer to the message and not from the menu command's own text.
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
    // The title is read before the delete, while row 0 is still the first tool, and kept outside
    // the lambda for the checks after the dialog has closed.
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
    // rfind with position 0 tests whether the text begins with the phrase; the tool names follow
    // it.
    EXPECT_EQ(status.rfind(L"The external tools changed: ", 0), 0u) << status;
    // An empty title would be found in any status and make the next check fail for the wrong
    // reason.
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

TEST_F(CommandRoad, AToolMadeInTheDialogIsListedAndRunsWithItsPlaceholdersFilledAndQuoted) {
    SetMenu(host.Frame(), BuildHostMenu());  // as testhost.exe does
    // The blank in the folder's name makes every path under it need quoting on the command line.
    const std::wstring dir = MakeTempDir(L"tool run") + L"\\";
    ASSERT_TRUE(WriteFileText(dir + L"my notes.txt", "say a \"b\" c now\r\n"));
    ASSERT_TRUE(OpenHostDocument(host, dir + L"my notes.txt", 0x10303));
    // Offset 4 is the first a and 11 lies just past the c, so the selection is seven characters
    // with two quotes inside.
    Select(4, 11);  // a "b" c
    const std::wstring probe = AppFile(L"args_probe.exe");
    // The steps run in order: New in the list, the properties of the new tool, then OK back in the
    // list. New is posted because it opens a second dialog, which the next step has to answer.
    CDialogScript script({
        {kToolsList, [](HWND d) { PostClick(d, kToolsNew); }},
        {kToolTitle, [&](HWND p) {
             Type(p, kToolTitle, L"Show & tell");
             Type(p, kToolCommand, probe.c_str());
             // $(Path) and $(CurSel) stand without quotes here although their values contain
             // blanks, so the quoting has to come from the host.
             Type(p, kToolArguments, L"--out \"$(Dir)\\args.txt\" $(Path) \"$(CurWord)\" $(CurSel) $(Modified)");
             Type(p, kToolFolder, L"$(Dir)");
             Click(p, IDOK);
         }},
        {kToolsList, [](HWND d) { Click(d, IDOK); }},
    });
    Run(L"External &Tools...");
    ASSERT_TRUE(script.Done());
    // The library told the host, which lists the tool in its Tools menu.
    const std::vector<std::wstring> labels = MenuLabels(GetSubMenu(GetMenu(host.Frame()), 3));
    ASSERT_FALSE(labels.empty());
    // The title's own ampersand is doubled so that the menu shows it; the single one before the 1
    // makes the access key.
    EXPECT_EQ(labels.back(), L"&1 Show && tell");

    HostSession session{host, exports};
    ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdToolFirst));
    // The tool runs on its own after the command returns, so its file can be read only once it has
    // ended.
    ASSERT_TRUE(WaitForHostTools(host));
    // Each filled value is one argument: the path with its blank, the selection with its quotes.
    const std::wstring wide = dir.substr(0, dir.size() - 1);
    const std::string narrow(wide.begin(), wide.end());  // the temporary folder's name is ASCII
    // The file lists the path, the word, the selection and the modified flag, then the working
    // folder. Exit code 6 below equals the number of arguments: --out, its file and these four.
    EXPECT_EQ(ReadFileBytes(dir + L"args.txt"), narrow + "\\my notes.txt\na\na \"b\" c\n0\ncwd=" + narrow + "\n");
    EXPECT_EQ(host.Status(), L"The external tool Show & tell ended with exit code 6.");
    RemoveTree(dir);
}

// A filled value the host quotes is read back by the system's rules as the value it was.
TEST(ToolCommandLine, QuotedValuesComeBackWhole) {
    for (const wchar_t* value : {L"plain", L"two words", L"", L"ends in\\", L"a \"q\" b", L"\\\\server\\share\\", L"tab\there",
                                 L"back\\\"slash"}) {
        // The leading program name takes argv[0]. The trailing "next" shows that the value ended
        // where it should: plain quotes around a value ending in a backslash would escape the
        // closing quote and swallow what follows.
        const std::wstring line = L"x.exe " + QuoteToolArgument(value) + L" next";
        int argc = 0;
        wchar_t** argv = CommandLineToArgvW(line.c_str(), &argc);
        ASSERT_EQ(argc, 3) << line;
        EXPECT_STREQ(argv[1], value) << line;
        EXPECT_STREQ(argv[2], L"next") << line;
        // The array and its strings are one block, released by this one call.
        LocalFree(argv);
    }
}

TEST_F(CommandRoad, AToolThatCannotStartIsNamedAndTheHostGoesOn) {
    const std::wstring dir = MakeTempDir(L"bad tools") + L"\\";
    ASSERT_TRUE(WriteFileText(dir + L"not a program.exe", "just text"));
    // Each tool fails at a different point: the first has no program file, the second has one that
    // exists but cannot be run, and the third has a good program but no folder to start in.
    ASSERT_TRUE(StoreTools({{L"Gone", dir + L"missing.exe", L"", L""},
                {L"Not a program", dir + L"not a program.exe", L"", L""},
                {L"Nowhere", AppFile(L"args_probe.exe"), L"", dir + L"no such folder"}}));
    const struct {
        UINT tool;
        const wchar_t* says;
    } cases[] = {
        {0, L"Its program does not exist: "},
        {1, L"failed: "},
        {2, L"Its folder does not exist: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // A new catcher for each pass starts with no boxes, so the count of one belongs to this
        // tool alone.
        CBoxCatcher boxes(IDOK);
        HostSession session{host, exports};
        ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdToolFirst + c.tool));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find(c.says), std::wstring::npos) << boxes.Boxes()[0].text;
        EXPECT_EQ(host.Status(), boxes.Boxes()[0].text);
        EXPECT_FALSE(HostToolRunning(host));  // nothing left waiting: the host goes on at once
    }
    RemoveTree(dir);
}

TEST_F(CommandRoad, CapturedOutputAndErrorsGoWhereTheToolSays) {
    ASSERT_TRUE(StoreTools({{L"Echo", AppFile(L"args_probe.exe"), L"--echo", L"", 2 /* replace the selection */,
                             1 /* the selection */, 1, 5 /* the results pane */}}));
    host.SetText(L"keep [this] keep");
    // Positions 5 to 11 cover [this] with its brackets. The tool gets that as input, and its
    // output, the same text after "in:", takes its place.
    Select(5, 11);
    HostSession session{host, exports};
    ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdToolFirst));
    ASSERT_TRUE(WaitForHostTools(host));
    EXPECT_EQ(host.Text(), L"keep in:[this] keep");
    EXPECT_EQ(host.ResultsText(), L"err");
    EXPECT_EQ(host.Status(),
              L"The external tool Echo ended with exit code 1; its output went to the selection, its errors to the results pane.");
}

TEST_F(CommandRoad, ResetToolsAsksBeforeItReplacesTheUsersTools) {
    ASSERT_TRUE(StoreTools({{L"Mine", L"C:\\mine.exe", L"", L""}}));
    // The stored value is kept whole, so the comparison after No would notice any change to it.
    const std::string mine = StoredToolsValue();
    {
        // The inner scope ends this catcher before the one that answers Yes is made, so the two
        // never compete for a box.
        CBoxCatcher boxes(IDNO);
        Run(L"&Reset Tools");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find(L"Mine"), std::wstring::npos) << boxes.Boxes()[0].text;
    }
    EXPECT_EQ(StoredToolsValue(), mine);
    EXPECT_EQ(host.Status(), L"Reset Tools: your external tools were kept.");
    {
        CBoxCatcher boxes(IDYES);
        Run(L"&Reset Tools");
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
    EXPECT_NE(StoredToolsValue(), mine);
    EXPECT_EQ(host.Status(), L"The default external tools are stored.");
}

TEST_F(CommandRoad, AdvancedOpenBreaksTheLinesOfTheFileItOpens) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path that ends in a backslash, so the name can be appended directly.
    const std::wstring path = std::wstring(temp) + L"advanced-open.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "abcdefghijklmno", 15, &written, nullptr);
    // The file was opened without sharing, so it must be closed before the host can open it.
    CloseHandle(file);
    // The first step sets breaks after 6 characters and confirms; the second answers the system's
    // open prompt that follows. The 15 letters then split into 6, 6 and 3, with no break after the
    // last piece.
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
