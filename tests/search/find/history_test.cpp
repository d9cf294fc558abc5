// Texts chosen back from the Find dialog's histories reach the host as they were searched:
// a multi-line text of normal mode with its line breaks, from the popup and from the combo.
#include "search/find/dialog_fixture.h"
#include "common/storage/string_history.h"
#include "search/core/history.h"

namespace {

using Strings = std::vector<std::wstring>;

class HistoryChoiceTest : public FindDialogTest {
protected:
    std::wstring ViewSelection() const {
        DWORD s = 0, e = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return host.Text().substr(s, e - s);
    }
    // The user opens the history popup of the multi-line find field and takes item index.
    void TakeFromPopup(int index) {
        Click(IDC_FIND_HISTORY_BUTTON);
        HWND list = record->popupList;
        ASSERT_TRUE(list && IsWindow(list));
        SendMessageW(list, LB_SETCURSEL, index, 0);
        SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_FALSE(IsWindow(list));
    }
    // The user drops down a combo's list and picks item index, as the combo reports it.
    void ChooseFromCombo(int comboId, int index) {
        HWND combo = Item(comboId);
        SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(comboId, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
        SendMessageW(combo, CB_SETCURSEL, index, 0);
        SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(comboId, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
    }
};

TEST_F(HistoryChoiceTest, PopupGivesAMultilineTextBackWithItsLineBreaks) {
    SetSchemaValue(kRowFindMultiline, 1);
    host.SetText(L"one\r\ntwo\r\nthree\r\n");
    SaveStringList(kHistoryFind, {L"one", L"two\\nthree"});  // as a normal-mode request stored it
    Open();
    ASSERT_TRUE(Checked(IDC_MODE_NORMAL));
    TakeFromPopup(1);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"two\r\nthree");
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].find, L"two\nthree");
    EXPECT_FALSE(seen[0].flags & kSearchModeMask);
    EXPECT_EQ(ViewSelection(), L"two\r\nthree");
    // Searched again, the text goes back into the history in the same stored form.
    Strings saved;
    LoadStringList(kHistoryFind, &saved);
    EXPECT_EQ(saved, (Strings{L"two\\nthree", L"one"}));
}

TEST_F(HistoryChoiceTest, ComboChoiceOfAMultilineTextSearchesItsLineBreaks) {
    host.SetText(L"C:\\dir one\r\ntwo\r\nthree\r\n");
    SaveStringList(kHistoryFind, {L"one", L"two\\nthree"});
    Open(true);
    SetReplace(L"C:\\dir");
    ChooseFromCombo(IDC_FIND_COMBO, 1);
    // One line can show the line break only as an escape: the mode says so, and the
    // replacement is put into that form so that it keeps its backslash.
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"two\\nthree");
    EXPECT_TRUE(Checked(IDC_MODE_ESCAPE));
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"C:\\\\dir");
    Click(IDC_REPLACE_ALL);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].find, L"two\\nthree");
    EXPECT_TRUE(seen[0].flags & FIND_ESCAPE_SEQ);
    EXPECT_EQ(host.Text(), L"C:\\dir one\r\nC:\\dir\r\n");
}

TEST_F(HistoryChoiceTest, HostTextsAndOneLineChoicesKeepTheirBackslashes) {
    SaveStringList(kHistoryFind, {L"C:\\new\\table", L"plain"});
    Open();
    // A choice the dialog itself reports (as ActivateFindDlg does) is no history choice.
    SendMessageW(Item(IDC_FIND_COMBO), CB_SETCURSEL, 0, 0);
    SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_CLOSEUP),
                 reinterpret_cast<LPARAM>(Item(IDC_FIND_COMBO)));
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
    // The host's path at the next activation stays as it is.
    wcscpy(record->findText, L"D:\\notes");
    FindDlgActivate(record, FALSE, FALSE);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"D:\\notes");
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
    // A one-line text chosen back is searched as it was.
    ChooseFromCombo(IDC_FIND_COMBO, 2);  // "D:\notes", "C:\new\table", "plain"
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"plain");
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
}

TEST_F(HistoryChoiceTest, HistoryTextsEndingInABackslashComeBackWhole) {
    SetSchemaValue(kRowFindMultiline, 1);
    host.SetText(L"a\r\nb\\ end");
    SaveStringList(kHistoryFind, {L"x", L"a\\nb\\", L"\\", L"\\\\n"});
    Open();
    TakeFromPopup(1);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"a\r\nb\\");
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].find, L"a\nb\\");
    EXPECT_EQ(ViewSelection(), L"a\r\nb\\");
    TakeFromPopup(2);  // the history now begins with the text just searched
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"\\");
    TakeFromPopup(3);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"\\\\n");  // a doubled backslash is no line break
}

}  // namespace

TEST_F(HistoryChoiceTest, AFindTextChosenFromTheHistoryBringsItsLastReplacement) {
    SetSchemaValue(kRowSyncFindReplace, 1);
    Open(true);
    const struct {
        const wchar_t *find, *replace;
    } pairs[] = {{L"alpha", L"omega"}, {L"beta", L"other"}};
    for (const auto& p : pairs) {
        SetFind(p.find);
        SetReplace(p.replace);
        Click(IDC_REPLACE_ALL);
        Pump();
    }
    SetReplace(L"");
    ChooseFromCombo(IDC_FIND_COMBO, 1);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"alpha");
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"omega");
}
