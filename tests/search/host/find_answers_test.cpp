// The test host answers the Find dialog the way an editor's user expects: counts and
// replacements in its status bar, search while typing from the current match, matches
// scrolled into sight and the dialog moved off them.
#include "search/find/dialog_fixture.h"
#include "view_match.h"

#include <string>

namespace {

class HostFindTest : public FindDialogTest {
protected:
    void SetUp() override {
        FindDialogTest::SetUp();
        boxes = std::make_unique<CBoxCatcher>(IDOK);
        boxes->filter = &IsLibraryBox;
    }
    void TearDown() override {
        boxes.reset();
        FindDialogTest::TearDown();
    }
    size_t SelectionStart() const {
        DWORD s = 0, e = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return s;
    }
    std::wstring Selection() const {
        DWORD s = 0, e = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return host.Text().substr(s, e - s);
    }
    std::unique_ptr<CBoxCatcher> boxes;  // "The text was not found." and the like
};

TEST_F(HostFindTest, CountAndReplaceAllSayHowManyInTheStatusBar) {
    host.SetText(L"fox Fox fox");
    Open();
    SetFind(L"fox");
    Click(IDC_COUNT);
    EXPECT_EQ(host.Status(), L"Count: 3 matches.");
    Click(IDC_MATCH_CASE);
    Click(IDC_COUNT);
    EXPECT_EQ(host.Status(), L"Count: 2 matches.");
    EXPECT_TRUE(boxes->Boxes().empty());
    SetFind(L"wolf");
    Click(IDC_COUNT);
    EXPECT_EQ(host.Status(), L"Count: 0 matches.");
    EXPECT_EQ(boxes->Boxes().size(), 1u);  // and the dialog says it was not found

    Click(IDC_MODE_REPLACE);
    SetFind(L"fox");
    SetReplace(L"cat");
    Click(IDC_REPLACE_ALL);
    EXPECT_EQ(host.Status(), L"Replaced 2 occurrences.");
    EXPECT_EQ(host.Text(), L"cat Fox cat");
    Click(IDC_REPLACE_ALL);
    EXPECT_EQ(host.Status(), L"Nothing replaced: not found.");
    SetFind(L"");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(host.Status(), L"Nothing to find: the find text is empty.");
    EXPECT_EQ(boxes->Boxes().size(), 2u);  // none for the empty text
}

TEST_F(HostFindTest, SearchWhileTypingGrowsTheMatchWhereItStarts) {
    host.SetText(L"fo fox fox");
    Open();
    Check(IDC_SEARCH_WHILE_TYPING, true);
    Type(L"f");
    EXPECT_EQ(SelectionStart(), 0u);
    Type(L"fo");
    EXPECT_EQ(SelectionStart(), 0u);  // the same match, one letter longer
    EXPECT_EQ(Selection(), L"fo");
    Type(L"fox");
    EXPECT_EQ(SelectionStart(), 3u);  // the first match of the longer text
    Type(L"fox");
    EXPECT_EQ(SelectionStart(), 3u);
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(SelectionStart(), 7u);  // Find Next goes on from the match
    EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(HostFindTest, MatchIsScrolledIntoSightAndTheDialogMovedOffIt) {
    std::wstring text;
    for (int i = 1; i <= 200; ++i) text += L"line " + std::to_wstring(i) + (i == 150 ? L" needle" : L"") + L"\r\n";
    host.SetText(text.c_str());
    Open();
    SetFind(L"needle");
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(Selection(), L"needle");
    const size_t at = SelectionStart();
    RECT match = ViewMatchRect(host, at, 6);
    ASSERT_FALSE(IsRectEmpty(&match)) << "the match is out of sight";
    RECT dlg, overlap;
    GetWindowRect(Dlg(), &dlg);
    EXPECT_FALSE(IntersectRect(&overlap, &match, &dlg));
    // Put the dialog over the match: the next find moves it off again.
    SetWindowPos(Dlg(), nullptr, dlg.left, match.top - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(Dlg(), &dlg);
    ASSERT_TRUE(IntersectRect(&overlap, &match, &dlg));
    Click(IDC_FIND_NEXT);  // wraps around to the same match
    ASSERT_EQ(SelectionStart(), at);
    match = ViewMatchRect(host, at, 6);
    GetWindowRect(Dlg(), &dlg);
    EXPECT_FALSE(IntersectRect(&overlap, &match, &dlg));
}

TEST_F(HostFindTest, EscapeSequencesAndRepeatWithoutTheDialog) {
    host.SetText(L"a b\ta\tb a\tb");
    Open();
    Click(IDC_MODE_ESCAPE);
    SetFind(L"a\\tb");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(SelectionStart(), 4u);
    EXPECT_EQ(host.Status(), L"Found at line 1, column 5.");
    Click(IDCANCEL);
    Pump();
    // F3 with the dialog closed: the editor searches the last text itself.
    EXPECT_EQ(HostRepeatFind(host, true), 1);
    EXPECT_EQ(SelectionStart(), 8u);
    EXPECT_EQ(HostRepeatFind(host, false), 1);
    EXPECT_EQ(SelectionStart(), 4u);
    record->findText[0] = 0;
    EXPECT_EQ(HostRepeatFind(host, true), static_cast<LRESULT>(FIND_REPLY_QUIET));
}

}  // namespace
