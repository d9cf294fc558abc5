// The batch road through the real library and the test host: in batch replace mode the user
// adds three searches, runs them, and sees the view's text replaced and the counts; in batch
// find mode the list counts them. Shoots both batch modes with their rows.
#include "answers_find.h"
#include "answers_grep.h"
#include "box_catcher.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "host_exports.h"
#include "test_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Control ids of the templates, as a user reaches them.
enum : int {
    kFindCombo = 1057,
    kReplaceCombo = 1060,
    kAddToBatch = 1723,
    kBatchReplaceAll = 2062,
    kBatchCount = 2059,
    kShowCount = 1666,
    kModeBatchFind = 2054,
    kBatchList = 119,
    kBatchFolders = 1059,
    kBatchFileTypes = 1058,
    kBatchGrepFind = 2063,
    kCloseOnRun = 1357,
};

// Empties the thread's message queue without waiting, so what a press or a destroyed window posted
// is handled before the next step. PM_REMOVE matters: a message left in the queue would come back
// on each pass.
void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The row travels in wParam, the column in iSubItem. Text beyond 127 characters is cut, and the
// zeroed buffer reads as an empty string if the list writes nothing.
std::wstring CellText(HWND list, int row, int column) {
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The library is loaded once for the suite; each test gets a fresh host. A test puts its record in
// find or grep and TearDown frees it, even when an ASSERT ended the test early.
class BatchRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        boxes.filter = [](HWND h) {
            wchar_t title[16] = {};
            GetWindowTextW(h, title, 16);
            return wcscmp(title, L"Tavrix") == 0;
        };
    }
    void TearDown() override {
        // Dialogs go first, while their records and the host still exist. IsWindow skips one that
        // has already closed.
        for (HWND d : {find ? find->dialog : nullptr, grep ? grep->dialog : nullptr})
            if (d && IsWindow(d)) DestroyWindow(d);
        Pump();
        // The host drops its pointers before the records are deleted, so it is not left holding
        // freed ones.
        SetHostFindRecord(host, nullptr);
        ForgetHostGrep(host);
        DeleteHostFindRecord(find);
        DeleteHostGrepRecord(grep);
        host.Destroy();
    }
    // The dialog has handled the press when SendMessageW returns; Pump then handles what that
    // posted. A disabled button's command would arrive too, so the enabled state needs its own
    // check.
    static void Press(HWND dialog, int id) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        Pump();
    }
    // Setting the text from code raises no CBN_EDITCHANGE, so the notification a user's typing
    // would cause is sent by hand.
    static void Type(HWND dialog, int combo, const wchar_t* text) {
        SetDlgItemTextW(dialog, combo, text);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
    }
    static void Shoot(HWND dialog, const wchar_t* name) {
        SetForegroundWindow(dialog);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        Sleep(50);
        Pump();
        EXPECT_TRUE(SaveWindowShot(dialog, name)) << name;
    }

    static HostExports exports;
    CTestHost host;
    CBoxCatcher boxes{IDOK};
    FindRecord* find = nullptr;
    GrepRecord* grep = nullptr;
};
HostExports BatchRoad::exports;

TEST_F(BatchRoad, AddThreeSearchesRunThemAndSeeTheTextReplacedAndCounted) {
    host.SetText(L"The quick brown fox jumps over the lazy dog.\r\nA fox, a dog and a cat.\r\n");
    find = NewHostFindRecord(nullptr, true, true);
    SetHostFindRecord(host, find);
    ASSERT_EQ(exports.CreateFindDlg(host.Frame(), find), 1u);
    HWND dlg = find->dialog;
    HWND list = GetDlgItem(dlg, kBatchList);
    ASSERT_NE(list, nullptr);
    // No replacement contains a searched word, so running the rows one after another still gives
    // fox 2, dog 2 and cat 1, five in all.
    const struct {
        const wchar_t* find;
        const wchar_t* with;
    } searches[] = {{L"fox", L"wolf"}, {L"dog", L"hound"}, {L"cat", L"lynx"}};
    for (const auto& s : searches) {
        Type(dlg, kFindCombo, s.find);
        Type(dlg, kReplaceCombo, s.with);
        Press(dlg, kAddToBatch);
    }
    ASSERT_EQ(ListView_GetItemCount(list), 3);
    EXPECT_EQ(CellText(list, 2, 0), L"cat");
    EXPECT_EQ(CellText(list, 2, 1), L"lynx");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, kBatchReplaceAll)));
    Shoot(dlg, L"batch_replace_rows.bmp");

    Press(dlg, kBatchReplaceAll);
    EXPECT_EQ(host.Text(), L"The quick brown wolf jumps over the lazy hound.\r\nA wolf, a hound and a lynx.\r\n");
    EXPECT_EQ(host.Status(), L"Batch replace: 5 occurrences replaced (fox 2, dog 2, cat 1).");

    // In batch find mode with counts shown the list counts each search.
    host.SetText(L"wolf hound wolf lynx wolf");
    // The new text holds wolf three times and none of the three listed words, so their rows must
    // count 0 and the row added later 3.
    Press(dlg, kModeBatchFind);
    // The handles are read again from the record, since the dialog may be another window after the
    // mode change.
    dlg = find->dialog;
    list = GetDlgItem(dlg, kBatchList);
    ASSERT_EQ(ListView_GetItemCount(list), 3);
    // BM_SETCHECK changes the mark without notifying the dialog; the press after it does that.
    SendDlgItemMessageW(dlg, kShowCount, BM_SETCHECK, BST_CHECKED, 0);
    Press(dlg, kShowCount);
    EXPECT_EQ(CellText(list, 0, 0), L"fox");
    EXPECT_EQ(CellText(list, 0, 2), L"0");
    Type(dlg, kFindCombo, L"wolf");
    Press(dlg, kAddToBatch);
    Press(dlg, kBatchCount);
    EXPECT_EQ(CellText(list, 3, 2), L"3");
    EXPECT_EQ(host.Status(), L"Batch count: 3 matches (fox 0, dog 0, cat 0, wolf 3).");
    Shoot(dlg, L"batch_find_counts.bmp");
}

TEST_F(BatchRoad, BatchFindInFilesSearchesEachRowInTheFiles) {
    const std::wstring dir = MakeTempDir(L"broad");
    // Matches are counted by line: the two foxes on the one line of b.txt count once, so fox has 2
    // with the line in a.txt. "dogs" counts for dog, as whole words are not asked for.
    WriteFileText(dir + L"\\a.txt", "one fox\ntwo dogs\n");
    WriteFileText(dir + L"\\b.txt", "a fox and a fox\n");
    grep = NewHostGrepRecord(false, true);
    HostGrep(host).record = grep;
    ASSERT_EQ(exports.CreateGrepDlg(host.Frame(), grep), 1u);
    HWND dlg = grep->dialog;
    SetDlgItemTextW(dlg, kBatchFolders, dir.c_str());
    SetDlgItemTextW(dlg, kBatchFileTypes, L"*.txt");
    for (const wchar_t* word : {L"fox", L"dog"}) {
        Type(dlg, kFindCombo, word);
        Press(dlg, kAddToBatch);
    }
    ASSERT_EQ(ListView_GetItemCount(GetDlgItem(dlg, kBatchList)), 2);
    // With this box cleared the dialog has to outlive the run, which the IsWindow check below
    // relies on.
    SendDlgItemMessageW(dlg, kCloseOnRun, BM_SETCHECK, BST_UNCHECKED, 0);
    Shoot(dlg, L"batch_grep_rows.bmp");
    Press(dlg, kBatchGrepFind);
    EXPECT_EQ(host.Status(), L"Batch Find in Files: 3 matches (fox 2, dog 1).");
    EXPECT_NE(host.ResultsText().find(L"\"fox\": 2 matches in 2 files"), std::wstring::npos) << host.ResultsText();
    EXPECT_TRUE(IsWindow(dlg));
    RemoveTree(dir);
}

}  // namespace
