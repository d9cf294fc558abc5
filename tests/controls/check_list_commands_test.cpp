// The check-box list's keys, moves, check-all box and context menu, and the key names of the
// menu's accelerator texts.
#include "check_list_fixture.h"
#include "common/system/module_startup.h"

namespace {

// Drives the check-box list with keys, button clicks and menu messages, then compares three
// things: the requests the owner dialog recorded, the owner's rows, and the selection and checks
// read back from the control. The dialog tests call Open first, since selecting and pressing need
// a live window; some pass a lambda that changes the dialog's settings. The rest of a test is a
// chain of steps in which the expected values of one step are the starting state of the next, so
// inserting or removing a step shifts the numbers after it. The two CheckListKeys tests open no
// dialog and call the text functions directly.
struct KeyCase {
    const char* what;
    WPARAM key;
    std::vector<int> held;
    WPARAM request;  // what the owner is asked; 0: nothing
};

}  // namespace

// The cases share one dialog, and its owner really deletes on cut and delete, so the rows differ
// from case to case. For that reason the test judges the requests and not the rows.
TEST_P(CheckListTest, KeysReachTheOwnerOnlyWithTheirModifiers) {
    const KeyCase cases[] = {
        {"Ctrl+X cuts", 'X', {VK_CONTROL}, kListCmdCut},
        {"Shift+Delete cuts", VK_DELETE, {VK_SHIFT}, kListCmdCut},
        {"Delete deletes", VK_DELETE, {}, kListCmdDelete},
        {"Ctrl+Delete is no list command", VK_DELETE, {VK_CONTROL}, 0},
        {"Ctrl+Shift+X is no list command", 'X', {VK_CONTROL, VK_SHIFT}, 0},
        {"Insert asks for a new row", VK_INSERT, {}, kListCmdInsert},
        {"Ctrl+Shift+Insert is no list command", VK_INSERT, {VK_CONTROL, VK_SHIFT}, 0},
        {"Ctrl+V pastes", 'V', {VK_CONTROL}, kListCmdPaste},
        {"Shift+Insert pastes", VK_INSERT, {VK_SHIFT}, kListCmdPaste},
        {"Ctrl+Shift+V is no list command", 'V', {VK_CONTROL, VK_SHIFT}, 0},
        {"Ctrl+Shift+C is no list command", 'C', {VK_CONTROL, VK_SHIFT}, 0},
    };
    Open(NumberedRows(3));
    for (const KeyCase& c : cases) {
        // Without this, the command of the previous case would still be in the record and count
        // for this one.
        dlg->requests.clear();
        Select({1});
        Key(c.key, c.held);
        std::vector<WPARAM> commands;
        // The record also holds the list's questions and notices, such as text requests while rows
        // are copied. The filter relies on command codes lying below CLN_GETROWTEXT.
        for (WPARAM r : dlg->requests)
            if (r < CLN_GETROWTEXT) commands.push_back(r);
        // Whole vectors are compared, so a command sent twice fails as well as a missing one, and
        // request 0 demands that no command arrived.
        EXPECT_EQ(c.request ? std::vector<WPARAM>{c.request} : std::vector<WPARAM>{}, commands) << c.what;
    }
}

TEST_P(CheckListTest, KeysSelectToggleAndRename) {
    Open(NumberedRows(4), {0, 1, 0, 0});
    Key('A', {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Selected());
    Select({0, 1});
    // Ctrl+Space turns the selected rows over one by one: rows 0 and 1 go from 0, 1 to 1, 0.
    Key(VK_SPACE, {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), Checks());
    // F9 gives every selected row the opposite of the first selected one.
    Select({1, 2, 3});
    // Row 1, the first selected, is unchecked, so rows 1 to 3 become checked.
    Key(VK_F9);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Checks());
    Key(VK_F9, {VK_SHIFT});
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), Checks());

    Select({2});
    Key(VK_F2);
    // The list view returns null here unless F2 really started a label edit.
    HWND edit = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_TRUE(edit);
    SetWindowTextW(edit, L"Renamed");
    // Return ends the edit, which makes the list send LVN_ENDLABELEDITW; the owner's handler then
    // stores the new name in its rows.
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    Settle();
    EXPECT_EQ(L"Renamed", dlg->rows[2].name);
}

TEST_P(CheckListTest, GappedBlocksMoveUpKeepingChecksAndGaps) {
    Open(NumberedRows(7), {0, 0, 1, 0, 0, 1, 0});
    Select({2, 5});
    // One step takes the order from 0 1 2 3 4 5 6 to 0 2 1 3 5 4 6; Ctrl+U below makes it 2 0 1 5
    // 3 4 6.
    Button(ID_CHECKLIST_MOVE_UP);
    EXPECT_EQ((std::vector<int>{1, 4}), Selected());
    Key('U', {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{0, 3}), Selected());
    EXPECT_EQ((std::vector<std::wstring>{L"Row 2", L"Row 0", L"Row 1", L"Row 5", L"Row 3", L"Row 4", L"Row 6"}), Names());
    EXPECT_EQ(Names(), ShownNames());
    // Rows 2 and 5 were the checked ones, so their checks must now be found at 0 and 3.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1, 0, 0, 0}), Checks());
    // Row 0 is selected: no further move up, and the owner's Up and Top buttons say so.
    EXPECT_FALSE(dlg->list.CanMoveUp());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, ID_CHECKLIST_MOVE_UP)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, ID_CHECKLIST_MOVE_TOP)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, ID_CHECKLIST_MOVE_DOWN)));
    // The row at 3 has room above it but stays too: moving it alone would close the gap between
    // the blocks.
    Key('U', {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{0, 3}), Selected());

    // The selection moves as one until its last row reaches the end: 0 and 3 both go down by 3.
    Key('B', {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{3, 6}), Selected());
    EXPECT_EQ(L"Row 5", dlg->rows[6].name);
    // Bottom with the last row selected does nothing.
    std::vector<TestRow> before = dlg->rows;
    Button(ID_CHECKLIST_MOVE_BOTTOM);
    EXPECT_EQ(before, dlg->rows);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, ID_CHECKLIST_MOVE_BOTTOM)));
    Button(ID_CHECKLIST_MOVE_TOP);
    EXPECT_EQ((std::vector<int>{0, 3}), Selected());
    EXPECT_EQ(Names(), ShownNames());
}

TEST_P(CheckListTest, WithoutARowSwapTheRowsDoNotMove) {
    Open(NumberedRows(3), {1, 0, 0}, [](CCheckListTestDlg& d) { d.list.rowSwap = nullptr; });
    Select({0});
    Key('D', {VK_CONTROL});
    // Had the row moved, its check would have gone along and the result would be 0, 1, 0.
    EXPECT_EQ((std::vector<int>{1, 0, 0}), Checks());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, ID_CHECKLIST_MOVE_DOWN)));
}

TEST_P(CheckListTest, CheckAllBoxMirrorsTheSelectionAndSetsIt) {
    Open(NumberedRows(4), {1, 0, 0, 0});
    HWND box = GetDlgItem(dlg->m_hWnd, IDC_CHECKLIST_CHECK_ALL);
    auto caption = [&] {
        wchar_t text[64] = {};
        GetWindowTextW(box, text, 64);
        return std::wstring(text);
    };
    // No row selected: the box shows row 0 and applies to every row.
    Select({});
    EXPECT_EQ(BST_CHECKED, SendMessageW(box, BM_GETCHECK, 0, 0));
    EXPECT_EQ(L"Check all", caption());
    // Row 0 is checked, so the first click clears the four rows and the second checks them.
    Button(IDC_CHECKLIST_CHECK_ALL);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Checks());
    Button(IDC_CHECKLIST_CHECK_ALL);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Checks());

    // Several rows: the selected ones only, indeterminate while they differ.
    dlg->list.SetCheck(2, 0);
    Select({1, 2});
    EXPECT_EQ(L"Check selected", caption());
    EXPECT_EQ(BST_INDETERMINATE, SendMessageW(box, BM_GETCHECK, 0, 0));
    // From the indeterminate state a click checks the selected rows; the next click clears them
    // and leaves rows 0 and 3 alone.
    Button(IDC_CHECKLIST_CHECK_ALL);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Checks());
    Button(IDC_CHECKLIST_CHECK_ALL);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1}), Checks());
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(box, BM_GETCHECK, 0, 0));
}

TEST_P(CheckListTest, ThirdStateShowsAsIndeterminateOnTheBox) {
    Open(NumberedRows(2), {}, [](CCheckListTestDlg& d) { d.threeState = true; });
    dlg->list.SetCheck(1, kThirdState);
    Select({1});
    EXPECT_EQ(BST_INDETERMINATE, SendMessageW(GetDlgItem(dlg->m_hWnd, IDC_CHECKLIST_CHECK_ALL), BM_GETCHECK, 0, 0));
    // A two-state list's third image reads as checked, never as a fourth button state.
    Close();
    Open(NumberedRows(2));
    SetImage(1, 4);
    Select({1});
    EXPECT_EQ(BST_CHECKED, SendMessageW(GetDlgItem(dlg->m_hWnd, IDC_CHECKLIST_CHECK_ALL), BM_GETCHECK, 0, 0));
}

TEST_P(CheckListTest, ContextMenuShowsShortcutsAndGreysWhatCannotRun) {
    Open(NumberedRows(3), {}, [](CCheckListTestDlg& d) { d.list.exportAllowed = 0; });
    Select({});
    // The menu loop takes the thread's keys: Escape closes it unchosen.
    PostMessageW(List(), WM_KEYDOWN, VK_ESCAPE, 0);
    // The send does not return until the menu closes, so the closing key has to be queued
    // beforehand. The -1 position is what a menu opened from the keyboard reports.
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), -1);
    // A leading "-" marks a greyed item. With no selection, Paste, Select All and Import remain
    // available.
    EXPECT_EQ((std::vector<std::wstring>{L"-Cu&t\tCtrl+X", L"-&Copy\tCtrl+C", L"&Paste\tCtrl+V", L"-&Delete\tDelete",
                                         L"Select &All\tCtrl+A", L"-Move &Up\tCtrl+U", L"-Move Do&wn\tCtrl+D",
                                         L"-Move to T&op\tCtrl+T", L"-Move to &Bottom\tCtrl+B", L"-&Rename\tF2",
                                         L"&Import...", L"-&Export..."}),
              dlg->menuItems);

    Select({1});
    PostMessageW(List(), WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), -1);
    // Separators are not recorded, so these indexes count real items only. Row 1 of three has a
    // row above it, which enables Move Up.
    EXPECT_EQ(L"Cu&t\tCtrl+X", dlg->menuItems[0]);
    EXPECT_EQ(L"Move &Up\tCtrl+U", dlg->menuItems[5]);
    EXPECT_EQ(L"&Rename\tF2", dlg->menuItems[9]);

    // Chosen with the keyboard: Select All is the fifth item.
    for (int i = 0; i < 5; ++i) PostMessageW(List(), WM_KEYDOWN, VK_DOWN, 0);
    // The first Down highlights the first item and the arrows pass over separators, so five of
    // them reach Select All.
    PostMessageW(List(), WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), -1);
    Settle();
    PumpUntil([&] { return Selected().size() == 3; }, 500);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Selected());
}

TEST_F(CheckListTest, OwnerMenuItemsGoToTheOwnerAndMenuZeroShowsNone) {
    Open(NumberedRows(1));
    SendMessageW(List(), WM_COMMAND, 0xEFF3, 0);
    EXPECT_EQ(1, Requests(0xEFF3));
    dlg->list.menuId = 0;
    SendMessageW(List(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), -1);
    // No Escape was posted this time: an opened menu would keep the send above from returning.
    EXPECT_EQ(0, Requests(CLN_INITMENU));
}

TEST(CheckListKeys, KeyNamesComeFromTheModuleAndFitTheBuffer) {
    struct Case {
        UINT key;
        const wchar_t* name;
    };
    const Case cases[] = {
        {VK_F1, L"F1"},         {VK_F12, L"F12"},         {VK_F24, L"F24"},       {'A', L"A"},
        {'7', L"7"},            {VK_NUMPAD5, L"Num 5"},   {VK_ADD, L"Num +"},     {VK_DIVIDE, L"Num /"},
        {VK_DELETE, L"Delete"}, {VK_PRIOR, L"Page Up"},   {VK_CONTROL, L"Ctrl"},  {VK_APPS, L"Applications"},
    };
    for (const Case& c : cases) {
        wchar_t name[40] = {};
        GetVirtualKeyName(name, 40, c.key, g_hInstLoc);
        EXPECT_STREQ(c.name, name) << c.key;
    }
    wchar_t small[3] = {L'x', L'x', L'x'};
    // With room for one character nothing is written, not even a terminator, so the filler
    // survives.
    GetVirtualKeyName(small, 1, VK_DELETE, g_hInstLoc);
    EXPECT_EQ(L'x', small[0]);
    // Three places hold two characters and the terminator, so "Delete" becomes "De".
    GetVirtualKeyName(small, 3, VK_DELETE, g_hInstLoc);
    EXPECT_STREQ(L"De", small);
    GetVirtualKeyName(small, 3, VK_F12, g_hInstLoc);
    EXPECT_STREQ(L"F1", small);
    // Keys without a name of their own get the system's name or their character.
    wchar_t oem[40] = {};
    // The text of this key depends on the keyboard layout, so the test asks only that it is not
    // empty.
    GetVirtualKeyName(oem, 40, VK_OEM_1, g_hInstLoc);
    EXPECT_NE(L'\0', oem[0]);
}

TEST(CheckListKeys, AcceleratorTextsNameModifiersFirst) {
    struct Case {
        ACCEL accel;
        const wchar_t* text;
    };
    // Alt, Ctrl, Shift is the fixed order of the names. A modifier that is itself the key is not
    // named twice, and without FVIRTKEY the key is a character, which keeps its case and gets no
    // "Shift".
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL, 'X', 0}, L"Ctrl+X"},
        {{FVIRTKEY, VK_DELETE, 0}, L"Delete"},
        {{FVIRTKEY | FALT | FCONTROL | FSHIFT, VK_F5, 0}, L"Alt+Ctrl+Shift+F5"},
        {{FVIRTKEY | FCONTROL, VK_CONTROL, 0}, L"Ctrl+"},
        {{FCONTROL | FSHIFT, 'a', 0}, L"Ctrl+a"},
    };
    for (const Case& c : cases) {
        // The call passes no length, so the buffer must have the size this constant gives.
        wchar_t text[kAcceleratorTextChars];
        GetAcceleratorText(text, &c.accel);
        EXPECT_STREQ(c.text, text);
    }
}

