// The dialog's life: creation, mode switches, activation, closing, the exports' bad input.
#include "search/find/dialog_fixture.h"
#include "common/storage/data_file_table.h"
#include "common/files/data_folders.h"
#include "common/system/seams.h"
#include "harness/clean_state.h"
#include "search/batch/storage.h"
#include "search/core/history.h"
#include "search/modal_driver.h"

#include <commctrl.h>

namespace {

// Fails the creation of the next dialog window of this thread while it lives.
class CDialogCreationBlocker {
public:
    CDialogCreationBlocker() { hook_ = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId()); }
    ~CDialogCreationBlocker() { UnhookWindowsHookEx(hook_); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        if (code == HCBT_CREATEWND) {
            auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lp);
            if (cbt->lpcs->lpszClass == MAKEINTRESOURCEW(0x8002)) return 1;  // WC_DIALOG
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    HHOOK hook_;
};

TEST_F(FindDialogTest, OpensInTheRecordsModeWithTheHostsText) {
    const struct {
        bool replace, batch;
        int onlyHere;  // a control that only this mode's template has
    } modes[] = {{false, false, IDC_MODE_BATCH_FIND},
                 {true, false, IDC_MODE_BATCH_REPLACE},
                 {false, true, IDC_BATCH_COUNT},
                 {true, true, IDC_BATCH_REPLACE_ALL}};
    for (const auto& m : modes) {
        HWND dlg = Open(m.replace, m.batch, L"needle");
        ASSERT_TRUE(IsWindow(dlg));
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_NE(Item(m.onlyHere), nullptr);
        EXPECT_EQ(Item(IDC_REPLACE_COMBO) != nullptr, m.replace);
        EXPECT_EQ(Item(IDC_BATCH_LIST) != nullptr, m.batch);
        EXPECT_EQ(Text(IDC_FIND_COMBO), L"needle");
        EXPECT_STREQ(record->advancedCaption, L"Ad&vanced...");
        DestroyWindow(dlg);
        Pump();
    }
    EXPECT_EQ(Count(HM_FIND_CLOSED), 4u);
}

TEST_F(FindDialogTest, ModeSwitchKeepsTheTextsAndTellsTheHostNothing) {
    HWND find = Open();
    SetFind(L"alpha");
    Check(IDC_MATCH_CASE, true);
    Click(IDC_MODE_REPLACE);
    Pump();
    EXPECT_FALSE(IsWindow(find));
    ASSERT_TRUE(IsWindow(Dlg()));
    EXPECT_NE(Dlg(), find);
    EXPECT_NE(Item(IDC_REPLACE_COMBO), nullptr);
    EXPECT_EQ(record->replace, 1u);
    EXPECT_EQ(record->batch, 0u);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"alpha");
    EXPECT_TRUE(Checked(IDC_MATCH_CASE));
    EXPECT_EQ(Count(HM_FIND_CLOSED), 0u);
    SetReplace(L"beta");
    Click(IDC_MODE_BATCH_REPLACE);
    Pump();
    EXPECT_NE(Item(IDC_BATCH_REPLACE_ALL), nullptr);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"alpha");
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"beta");
    EXPECT_EQ(GetSchemaValue(kRowBatchOpen), 1u);
    EXPECT_EQ(Count(HM_FIND_CLOSED), 0u);
}

TEST_F(FindDialogTest, ActivateInBatchFindGoesToBatchReplaceWithTheHostsText) {
    Open(false, true);
    wcscpy(record->findText, L"from host");
    wcscpy(record->replaceText, L"with this");
    EXPECT_TRUE(FindDlgActivate(record, TRUE, TRUE));
    Pump();
    EXPECT_NE(Item(IDC_BATCH_REPLACE), nullptr);  // template 285, not plain replace
    EXPECT_EQ(record->replace, 1u);
    EXPECT_EQ(record->batch, 1u);
    EXPECT_STREQ(record->findText, L"from host");
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"from host");
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"with this");
    EXPECT_EQ(Count(HM_FIND_CLOSED), 0u);
}

TEST_F(FindDialogTest, ActivateAppliesTheHostsOptionsWhenAsked) {
    Open();
    record->hostFlags = FIND_MATCH_CASE | FIND_REGEX;
    record->applyHostFlags = 1;
    wcscpy(record->findText, L"a.b");
    FindDlgActivate(record, FALSE, FALSE);
    EXPECT_TRUE(Checked(IDC_MATCH_CASE));
    EXPECT_FALSE(Checked(IDC_WHOLE_WORD));
    EXPECT_TRUE(Checked(IDC_MODE_REGEX));
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"a.b");  // the host's text is a regular expression already
}

TEST_F(FindDialogTest, CloseButtonPostsClosedOnceAndDeletesTheObject) {
    HWND dlg = Open();
    ASSERT_NE(CFindDlg::FromWindow(dlg), nullptr);
    Click(IDCANCEL);
    Pump();
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_EQ(CFindDlg::FromWindow(dlg), nullptr);
    auto closed = host.MessagesOf(HM_FIND_CLOSED);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].wParam, 0u);
    EXPECT_EQ(closed[0].lParam, 0);
}

TEST_F(FindDialogTest, ModeSwitchWithoutANewWindowClosesCleanly) {
    HWND find = Open();
    {
        CDialogCreationBlocker blocker;
        Click(IDC_MODE_REPLACE);
    }
    Pump();
    EXPECT_FALSE(IsWindow(find));
    EXPECT_EQ(record->dialog, nullptr);
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
    EXPECT_FALSE(FindDlgActivate(record, TRUE, FALSE));
    EXPECT_EQ(FindDlgRepeat(record, TRUE), 0);
}

TEST_F(FindDialogTest, AllDocumentsClearsAndLocksInSelection) {
    Open();
    Check(IDC_IN_SELECTION, true);
    Check(IDC_ALL_DOCUMENTS, true);
    Click(IDC_ALL_DOCUMENTS);  // auto check box: the click already toggled it in a real dialog
    Check(IDC_ALL_DOCUMENTS, true);
    FindDlgUpdateStates(Dlg(), record);
    EXPECT_FALSE(Checked(IDC_IN_SELECTION));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_IN_SELECTION)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SEARCH_AROUND)));
    record->inSelection = 1;
    FindDlgActivate(record, FALSE, FALSE);
    EXPECT_FALSE(Checked(IDC_IN_SELECTION));
    Check(IDC_ALL_DOCUMENTS, false);
    FindDlgActivate(record, FALSE, FALSE);
    EXPECT_TRUE(Checked(IDC_IN_SELECTION));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_IN_SELECTION)));
}

TEST_F(FindDialogTest, RegexAndNumberRangeLockFuzzyAndWholeWord) {
    Open();
    Check(IDC_FUZZY, true);
    FindDlgUpdateStates(Dlg(), record);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FUZZY_OPTIONS)));
    Click(IDC_MODE_REGEX);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_FUZZY)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_FUZZY_OPTIONS)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_WHOLE_WORD)));
    SetSchemaValue(kRowSkipNumRange, 1);  // the mode without its dialog
    Click(IDC_MODE_NUMBER_RANGE);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_WHOLE_WORD)));
    record->flags |= FIND_DOT_MATCHES_NEWLINE;
    FindDlgUpdateStates(Dlg(), record);
    EXPECT_EQ(Text(IDC_ADVANCED), L"Ad&vanced... *");
}

TEST_F(FindDialogTest, RepeatSendsFindNextOrPrevious) {
    Open(false, false, L"w");
    FindDlgRepeat(record, TRUE);
    FindDlgRepeat(record, FALSE);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].flags & FIND_DOWNWARD);
    EXPECT_FALSE(seen[1].flags & FIND_DOWNWARD);
}

TEST_F(FindDialogTest, AddToComboReplacesACaseVariantAndKeepsTheLength) {
    Open(true);
    FindDlgAddToCombos(Dlg(), L"Word", L"r", 0);
    FindDlgAddToCombos(Dlg(), L"WORD", nullptr, 0);
    HWND combo = Item(IDC_FIND_COMBO);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"WORD");
    int words = 0;
    for (int i = 0, n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        wchar_t t[16] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
        words += _wcsicmp(t, L"word") == 0;
    }
    EXPECT_EQ(words, 1);
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"r");

    // A full combo of 32 loses the item at index 30 to a new text.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 31; ++i) {
        std::wstring s = L"item" + std::to_wstring(i);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    ASSERT_EQ(FindHistoryLength(), 32u);
    FindDlgAddToCombos(Dlg(), L"new", nullptr, FIND_ESCAPE_SEQ);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 31);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"item30")),
              CB_ERR);
    EXPECT_TRUE(Checked(IDC_MODE_ESCAPE));
}

TEST_F(FindDialogTest, AddToComboGivesTheMultilineEditLineBreaksOfEscapeTextsOnly) {
    SetSchemaValue(kRowFindMultiline, 1);
    Open(true);
    ASSERT_TRUE(Checked(IDC_MODE_NORMAL));
    FindDlgAddToCombos(Dlg(), L"C:\\new", L"D:\\next", 0);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"C:\\new");
    EXPECT_EQ(Text(IDC_REPLACE_MULTILINE), L"D:\\next");
    FindDlgAddToCombos(Dlg(), L"a\\nb", nullptr, FIND_ESCAPE_SEQ);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"a\r\nb");
    EXPECT_TRUE(Checked(IDC_MODE_ESCAPE));
}

TEST_F(FindDialogTest, ExportsRefuseWindowsAndRecordsThatAreNotADialogOfOurs) {
    EXPECT_EQ(FindDlgCreate(nullptr, record), 0u);
    EXPECT_EQ(FindDlgCreate(host.Frame(), nullptr), 0u);
    EXPECT_EQ(FindDlgCreate(reinterpret_cast<HWND>(static_cast<intptr_t>(0x12345)), record), 0u);
    EXPECT_FALSE(FindDlgActivate(nullptr, TRUE, TRUE));
    EXPECT_EQ(FindDlgRepeat(nullptr, TRUE), 0);
    record->dialog = host.Frame();  // a window, but not a Find dialog
    EXPECT_FALSE(FindDlgActivate(record, TRUE, FALSE));
    EXPECT_EQ(FindDlgRepeat(record, TRUE), 0);
    EXPECT_EQ(FindDlgUpdateStates(host.Frame(), record), 0);
    FindDlgAddToCombos(host.Frame(), L"x", L"y", 0);
    FindDlgAddToCombos(nullptr, L"x", L"y", 0);
    EXPECT_EQ(host.Text(), L"");
    record->dialog = nullptr;
    EXPECT_EQ(Count(HM_FIND_COMMAND), 0u);
}

TEST_F(FindDialogTest, UnterminatedRecordTextIsTakenUpToItsField) {
    wmemset(record->findText, L'x', 50001);  // no terminator inside the field
    record->replace = 0;
    ASSERT_EQ(FindDlgCreate(host.Frame(), record), 1u);
    EXPECT_EQ(Text(IDC_FIND_COMBO).size(), 50000u);
}

TEST_F(FindDialogTest, HostThatAnswersNothingGetsRequestsWithoutHarm) {
    Answer(HM_FIND_COMMAND, 0);
    Open();
    // A view without its frame's answers: font, regex check and selection queries all give 0.
    reply = [](UINT, WPARAM, LPARAM, LRESULT* r) {
        *r = 0;
        return true;
    };
    Click(IDC_MODE_REGEX);
    SetFind(L"a+");
    Click(IDC_FIND_NEXT);
    Click(IDC_MODE_REPLACE);
    SetReplace(L"b");
    Check(IDC_IN_SELECTION, true);
    CBoxCatcher catcher(IDOK);
    catcher.filter = &IsLibraryBox;
    Click(IDC_REPLACE_ALL);
    Pump();
    EXPECT_TRUE(IsWindow(Dlg()));
    EXPECT_EQ(catcher.Boxes().size(), 1u);  // no selection: message 1113
}

HWND g_dialogToDestroy = nullptr;

VOID CALLBACK DestroyDialogLater(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    DestroyWindow(g_dialogToDestroy);
}

TEST_F(FindDialogTest, DialogDestroyedWhileItsBoxIsOpenOutlivesTheBox) {
    Open();
    SetFind(std::wstring(50001, L'z'));
    CBoxCatcher catcher(IDOK);
    HWND dlg = Dlg();
    g_dialogToDestroy = dlg;
    bool boxSeen = false;
    catcher.filter = [&boxSeen](HWND h) {
        if (!IsLibraryBox(h)) return false;
        // The host closes the dialog while the dialog's own box runs its loop.
        if (!boxSeen) SetTimer(nullptr, 0, 1, &DestroyDialogLater);
        boxSeen = true;
        return true;
    };
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_TRUE(boxSeen);
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_EQ(CFindDlg::FromWindow(dlg), nullptr);
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
    EXPECT_EQ(Count(HM_FIND_COMMAND), 0u);
}

TEST_F(FindDialogTest, HostClosingTheDialogInsideARequestIsSafe) {
    Open();
    reply = [this](UINT m, WPARAM wp, LPARAM, LRESULT* r) {
        if (m != HM_FIND_COMMAND) return false;
        DestroyWindow(record->dialog);
        *r = 0;
        return true;
    };
    Check(IDC_CLOSE_WHEN_DONE, true);
    SetFind(L"t");
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace

namespace {

// What a timer does inside the advanced dialog's own loop: optionally close the Find dialog
// first, then tick one box and press a button of the advanced dialog.
struct AdvancedScript {
    HWND findDialog = nullptr;
    bool closeFindFirst = false;
    int check = 0;
    int button = IDCANCEL;
    bool ran = false;
};
AdvancedScript g_advanced;

VOID CALLBACK DriveAdvanced(HWND, UINT, UINT_PTR id, DWORD) {
    HWND adv = GetActiveWindow();
    if (!adv || adv == g_advanced.findDialog || !GetDlgItem(adv, IDC_ADV_DOT_NEWLINE)) return;
    KillTimer(nullptr, id);
    g_advanced.ran = true;
    if (g_advanced.closeFindFirst) DestroyWindow(g_advanced.findDialog);
    if (g_advanced.check) CheckDlgButton(adv, g_advanced.check, BST_CHECKED);
    SendMessageW(adv, WM_COMMAND, MAKEWPARAM(g_advanced.button, BN_CLICKED), 0);
}

TEST_F(FindDialogTest, AdvancedOptionsComeBackOnOkAndMarkTheButton) {
    Open();
    g_advanced = AdvancedScript{Dlg(), false, IDC_ADV_DOT_NEWLINE, IDOK};
    SetTimer(nullptr, 0, 20, &DriveAdvanced);
    Click(IDC_ADVANCED);
    Pump();
    EXPECT_TRUE(g_advanced.ran);
    EXPECT_TRUE(record->flags & FIND_DOT_MATCHES_NEWLINE);
    EXPECT_EQ(Text(IDC_ADVANCED), L"Ad&vanced... *");
}

TEST_F(FindDialogTest, DialogClosedUnderItsAdvancedDialogOutlivesIt) {
    HWND dlg = Open();
    g_advanced = AdvancedScript{dlg, true, IDC_ADV_DOT_NEWLINE, IDOK};
    SetTimer(nullptr, 0, 20, &DriveAdvanced);
    Click(IDC_ADVANCED);
    Pump();
    EXPECT_TRUE(g_advanced.ran);
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_EQ(CFindDlg::FromWindow(dlg), nullptr);
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
    EXPECT_TRUE(record->flags & FIND_DOT_MATCHES_NEWLINE);  // the record is the host's and stays valid
}

}  // namespace

namespace {

TEST_F(FindDialogTest, DisabledShortcutsLeaveNoAccessKeys) {
    SetSchemaValue(kRowDisableShortcuts, 1);
    Open();
    EXPECT_EQ(Text(IDC_FIND_NEXT), L"Find Next");
    EXPECT_EQ(Text(IDC_MATCH_CASE), L"Match case");
}

}  // namespace

namespace {

std::wstring BatchFilePath() {
    std::wstring path(32768, L'\0');
    GetDataFilePath(path.data(), L"Common", L"BRP");
    path.resize(wcslen(path.c_str()));
    return path;
}

TEST_F(FindDialogTest, BatchModesShowTheStoredRowsAndKeepTheirCheckMarks) {
    BatchRowList rows;
    rows.emplace_back(L"alpha", L"A", FIND_MATCH_CASE | BATCH_ROW_CHECKED, L"first");
    rows.emplace_back(L"beta", L"B", FIND_REGEX, L"");
    SaveBatchRowList(rows, kDataBatchRows);
    Open(true, true);
    HWND list = Item(IDC_BATCH_LIST);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    wchar_t text[64] = {};
    ListView_GetItemText(list, 0, 0, text, 64);
    EXPECT_STREQ(text, L"alpha");
    ListView_GetItemText(list, 1, 1, text, 64);
    EXPECT_STREQ(text, L"B");
    EXPECT_TRUE(ListView_GetCheckState(list, 0));
    EXPECT_FALSE(ListView_GetCheckState(list, 1));
    ListView_SetCheckState(list, 1, TRUE);
    Click(IDC_MODE_BATCH_FIND);  // the rows go with the mode switch
    Pump();
    list = Item(IDC_BATCH_LIST);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_TRUE(ListView_GetCheckState(list, 1));
    DestroyWindow(Dlg());
    Pump();
    BatchRowList stored;
    LoadBatchRowList(stored, kDataBatchRows);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[1].flags & BATCH_ROW_CHECKED);
    EXPECT_EQ(stored[0].Title(), L"first");
}

TEST_F(FindDialogTest, BatchFileTheDialogCannotReadIsLeftAsItIs) {
    const std::string damaged = "not a batch file";
    std::wstring path = BatchFilePath();
    SaveBatchRowList(BatchRowList{CBatchRow(L"x", L"", 0, L"")}, kDataBatchRows);  // makes the folders
    ASSERT_TRUE(WriteFileBytes(path, damaged.data(), damaged.size()));
    Open(false, true);
    EXPECT_EQ(ListView_GetItemCount(Item(IDC_BATCH_LIST)), 0);
    DestroyWindow(Dlg());
    Pump();
    EXPECT_EQ(ReadFileBytes(path), damaged);
}

}  // namespace

namespace {

TEST_F(FindDialogTest, ReplaceModeOffersTheReplacementLastUsedWithTheFindText) {
    BatchRowList pairs;
    AddFindReplacePair(pairs, L"colour", L"color");
    SaveBatchRowList(pairs, kDataFindReplacePairs);
    Open(true, false, L"colour");
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"color");
}

}  // namespace

namespace {

std::wstring g_opened;
INT_PTR RecordShellOpen(HWND, const wchar_t* file, const wchar_t*) {
    g_opened = file ? file : L"";
    return 33;  // success
}

bool EndsWith(const std::wstring& s, const std::wstring& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(FindDialogTest, HelpOpensThePageOfTheMode) {
    SeamOverride<decltype(Seams::shellExecute)> seam(GetSeams().shellExecute, &RecordShellOpen);
    Open();
    HELPINFO info{sizeof(info)};
    EXPECT_EQ(SendMessageW(Dlg(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_TRUE(EndsWith(g_opened, L"dlg/find/index.html")) << g_opened;
    Click(IDC_MODE_REPLACE);
    g_opened.clear();
    SendMessageW(Dlg(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    EXPECT_TRUE(EndsWith(g_opened, L"dlg/replace/index.html")) << g_opened;
}

}  // namespace

namespace {

TEST_F(FindDialogTest, FixedFindInitTextReplacesTheHostsTextAtCreationOnly) {
    SetSchemaValue(kRowFindInit, kFindInitFixed);
    SetCommonString(L"FindInitFixed", L"fixed text");
    Open(false, false, L"host text");
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"fixed text");
    EXPECT_STREQ(record->findText, L"fixed text");
    // Activating empties the host's text: the field keeps what it shows.
    SetFind(L"typed");
    wcscpy(record->findText, L"host again");
    FindDlgActivate(record, FALSE, FALSE);
    EXPECT_EQ(record->findText[0], 0);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"typed");
    // A mode switch keeps the text too.
    wcscpy(record->findText, L"host again");
    FindDlgActivate(record, FALSE, TRUE);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"typed");
    EXPECT_EQ(record->findText[0], 0);
}

}  // namespace

TEST_F(FindDialogTest, AModeSwitchWaitsWhileASubDialogIsOpenOverTheDialog) {
    HWND first = Open();
    bool stayed = false;
    {
        CModalSteps steps(IDC_ADV_REGEX_ENGINE, [&](HWND advanced) {
            // The host asks for replace mode while the user is in the advanced options.
            SendMessageW(first, WM_COMMAND, MAKEWPARAM(IDC_MODE_REPLACE, BN_CLICKED), 0);
            stayed = IsWindow(first) != FALSE;
            SendMessageW(advanced, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        Click(IDC_ADVANCED);
        Pump();
        EXPECT_TRUE(steps.ran);
    }
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Dlg(), first);
    EXPECT_EQ(record->replace, 0u);
    // Once it has returned the switch goes through.
    Click(IDC_MODE_REPLACE);
    Pump();
    EXPECT_EQ(record->replace, 1u);
}

TEST_F(FindDialogTest, TheFuzzyOptionsOfTheTextMenuHoldTheModeAndOutliveAClose) {
    HWND first = Open();
    Check(IDC_FUZZY, true);
    bool stayed = false, closed = false, toldEarly = true;
    {
        // The fuzzy options are owned by the host: the dialog under them still takes clicks.
        CModalSteps steps(IDC_FZ_OPTIONS, [&](HWND fuzzy) {
            FindDlgActivate(record, TRUE, TRUE);
            Click(IDC_MODE_REPLACE);
            stayed = IsWindow(first) && Dlg() == first && record->replace == 0;
            Click(IDCANCEL);
            closed = !IsWindow(first);
            // The options still write the host's record when they return: the host must not
            // hear of the close, and free the record, before then.
            Pump();
            toldEarly = Count(HM_FIND_CLOSED) != 0;
            SendMessageW(fuzzy, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        CMenuChooser choose(ID_TEXTMENU_FUZZY);
        Click(IDC_FIND_OPTIONS_BUTTON);
        Pump();
        EXPECT_TRUE(steps.ran);
    }
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(toldEarly);
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
}

TEST_F(FindDialogTest, TurningFuzzyOnAsksForItsOptionsUnlessTheyAreSkipped) {
    const struct {
        uint32_t skip;
        bool pressOk;
        bool asked, checked;
    } cases[] = {{0, false, true, false}, {0, true, true, true}, {1, false, false, true}};
    for (const auto& c : cases) {
        SetSchemaValue(kRowSkipFuzzyOptions, c.skip);
        Open();
        CheckDlgButton(Dlg(), IDC_FUZZY, BST_UNCHECKED);
        CModalSteps steps(IDC_FZ_OPTIONS, [&](HWND d) {
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(c.pressOk ? IDOK : IDCANCEL, BN_CLICKED), 0);
        });
        Click(IDC_FUZZY);
        Pump();
        EXPECT_EQ(steps.ran, c.asked) << c.skip << c.pressOk;
        EXPECT_EQ(Checked(IDC_FUZZY), c.checked) << c.skip << c.pressOk;
        DestroyWindow(Dlg());
        Pump();
    }
}
