// The main road of Find in Files through the real library and the test host's menu: open the
// dialog, give it a folder and a text, run, and see the matches in the host's view.
#include "answers_grep.h"
#include "box_catcher.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Control ids that Item() looks up on the open dialog. The tests use the find, folder and file
// type ids on the find and the replace form alike.
enum : int {
    kFindCombo = 1057,
    kFileTypes = 1058,
    kFolders = 1059,
    kSubfolders = 1061,
    kMatchCase = 1052,
};

// Empties this thread's message queue and returns at once when nothing is left. It does not wait
// for a run to finish; WaitForHostGrep does that.
void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The library is loaded once for the suite, while the host, the folder and the box catcher are new
// for every test.
class GrepRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"road");
        // The tests append file names straight to dir and compare whole paths, so it must end in
        // exactly one backslash.
        if (dir.back() != L'\\') dir += L'\\';
        CreateDirectoryW((dir + L"sub").c_str(), nullptr);
        // The word fox stands in two .txt files, once with a capital and once in a subfolder, and
        // in a .md file. Match case, subfolders and the file type mask thus each change what a run
        // finds.
        WriteFileText(dir + L"a.txt", "alpha\nthe quick fox\nomega\n");
        WriteFileText(dir + L"sub\\b.txt", "A Fox in a box\n");
        WriteFileText(dir + L"c.md", "fox in markdown\n");
        boxes.filter = [](HWND h) {
            wchar_t title[16] = {};
            GetWindowTextW(h, title, 16);
            return wcscmp(title, L"Tavrix") == 0;
        };
    }
    // The order matters: a dialog still open goes first, while its record and host exist, and its
    // last messages are pumped before the record is dropped. The record can hold the handle of a
    // window already closed, hence IsWindow.
    void TearDown() override {
        GrepRecord* r = HostGrep(host).record;
        if (r && r->dialog && IsWindow(r->dialog)) DestroyWindow(r->dialog);
        Pump();
        ForgetHostGrep(host);
        host.Destroy();
        RemoveTree(dir);
    }
    // A failed ASSERT in here only leaves this helper, not the test, so the callers check the
    // dialog themselves afterwards.
    void Menu(const wchar_t* label) {
        HostSession session{host, exports};
        const int index = FindHostMenuCommand(label);
        ASSERT_GE(index, 0);
        ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdFirst + index));
        Pump();
    }
    HWND Dialog() { return HostGrep(host).record ? HostGrep(host).record->dialog : nullptr; }
    HWND Item(int id) { return GetDlgItem(Dialog(), id); }
    // Sends the notification a click would cause, not the click itself, so a check box does not
    // change its own state. SendMessageW returns after the dialog has handled it.
    void Press(int id) {
        SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        Pump();
    }

    static HostExports exports;
    CTestHost host;
    CBoxCatcher boxes{IDOK};
    std::wstring dir;
};
HostExports GrepRoad::exports;

}  // namespace

TEST_F(GrepRoad, OpenFromTheMenuRunAndSeeTheMatches) {
    Menu(L"Find in F&iles...");
    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_TRUE(IsWindowVisible(Dialog()));
    SetWindowTextW(Item(kFolders), dir.c_str());
    SetWindowTextW(Item(kFindCombo), L"fox");
    SetWindowTextW(Item(kFileTypes), L"*.txt");
    SendMessageW(Item(kSubfolders), BM_SETCHECK, BST_CHECKED, 0);
    SaveWindowShot(Dialog(), L"grep_road_dialog.bmp");
    host.SetText(L"The document.");
    Press(IDOK);
    // The dialog closed for the run; the host ran it over the files.
    EXPECT_FALSE(IsWindow(Dialog()));
    ASSERT_TRUE(WaitForHostGrep(host));
    ASSERT_EQ(HostGrep(host).tails.size(), 1u);
    const GrepRun& run = HostGrep(host).lastRun;
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.find, L"fox");
    EXPECT_TRUE(run.subfolders);
    EXPECT_EQ(run.pathPattern, dir + L"*.txt");
    EXPECT_EQ(host.Status(), L"Find in Files: 2 matches in 2 of 2 files");
    // The matches are listed beside the document, which stays.
    const std::wstring results = host.ResultsText();
    EXPECT_NE(results.find(dir + L"a.txt(2): the quick fox"), std::wstring::npos) << results;
    EXPECT_NE(results.find(dir + L"sub\\b.txt(1): A Fox in a box"), std::wstring::npos);
    EXPECT_EQ(results.find(L"c.md"), std::wstring::npos);
    EXPECT_EQ(host.Text(), L"The document.");
    SaveWindowShot(host.Frame(), L"grep_road_results.bmp");

    // Again from the menu, with match case. The folder rule starts in the document's folder;
    // the folder searched before is the newest of the list's history.
    Menu(L"Find in F&iles...");
    ASSERT_TRUE(IsWindow(Dialog()));
    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    EXPECT_EQ(GetWindowTextLengthW(Item(kFolders)), static_cast<int>(wcslen(cwd)));
    wchar_t newest[MAX_PATH] = {};
    SendMessageW(Item(kFolders), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(newest));
    EXPECT_EQ(std::wstring(newest), dir);
    SetWindowTextW(Item(kFolders), newest);
    SetWindowTextW(Item(kFileTypes), L"*.txt");
    // Starting from a cleared box, the single press below ends with match case on, whatever state
    // the dialog opened with.
    SendMessageW(Item(kMatchCase), BM_SETCHECK, BST_UNCHECKED, 0);
    Press(kMatchCase);  // the dialog toggles match case itself
    Press(IDOK);
    ASSERT_TRUE(WaitForHostGrep(host));
    // "Fox" in sub\b.txt no longer counts, but the file is still searched: 1 of 2. Neither the
    // find text nor the subfolders box was set again, so both were kept from the first run.
    EXPECT_EQ(host.Status(), L"Find in Files: 1 matches in 1 of 2 files");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(GrepRoad, ReplaceFromTheMenuListsWhatItWouldChange) {
    Menu(L"Replace in Fi&les...");
    ASSERT_TRUE(IsWindow(Dialog()));
    ASSERT_NE(Item(1060), nullptr);
    SaveWindowShot(Dialog(), L"grep_road_replace.bmp");
    SetWindowTextW(Item(kFolders), dir.c_str());
    SetWindowTextW(Item(kFindCombo), L"omega");
    SetWindowTextW(Item(1060), L"OMEGA");
    SetWindowTextW(Item(kFileTypes), L"*.txt");
    boxes.SetAnswer(1);  // replace without backups: confirmed
    Press(1007);
    ASSERT_TRUE(WaitForHostGrep(host));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(HostGrep(host).lastRun.replace);
    EXPECT_EQ(HostGrep(host).lastRun.replaceWith, L"OMEGA");
    // The subfolders box is left alone here, so sub\b.txt is not searched and a.txt is the only
    // file.
    EXPECT_EQ(host.Status(), L"Find in Files: 1 matches in 1 of 1 files; nothing replaced: the test host only lists");
    EXPECT_EQ(ReadFileBytes(dir + L"a.txt"), "alpha\nthe quick fox\nomega\n");
}

TEST_F(GrepRoad, AMissingFolderIsSaidAndNothingRuns) {
    Menu(L"Find in F&iles...");
    ASSERT_TRUE(IsWindow(Dialog()));
    const std::wstring missing = dir + L"gone";
    SetWindowTextW(Item(kFolders), missing.c_str());
    SetWindowTextW(Item(kFindCombo), L"fox");
    SetWindowTextW(Item(kFileTypes), L"*.txt");
    // Set before the press, because the box is raised and answered while Press is still running.
    boxes.SetAnswer(IDCANCEL);
    Press(IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(missing), std::wstring::npos) << boxes.Boxes()[0].text;
    // Unlike a run that starts, a refused one leaves the dialog open, and TearDown closes it.
    EXPECT_TRUE(IsWindow(Dialog()));
    EXPECT_TRUE(HostGrep(host).tails.empty());
    EXPECT_FALSE(HostGrepRunning(host));
}
