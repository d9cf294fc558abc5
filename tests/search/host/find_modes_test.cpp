// The test host searches regular expressions and number ranges for real: matches selected and
// told in the status bar, counted and replaced; a pattern the host rejects is the library's
// message; searches that would take too long or lines too long are given up with a message,
// and the host goes on answering.
#include "search/find/dialog_fixture.h"

#include <string>

namespace {

// The library's boxes and the host's own.
bool IsLibraryOrHostBox(HWND h) {
    wchar_t title[64] = {};
    GetWindowTextW(h, title, 64);
    return wcscmp(title, L"Tavrix") == 0 || wcscmp(title, L"Tavrix test host") == 0;
}

class HostModesTest : public FindDialogTest {
protected:
    void SetUp() override {
        FindDialogTest::SetUp();
        boxes = std::make_unique<CBoxCatcher>(IDOK);
        boxes->filter = &IsLibraryOrHostBox;
    }
    void TearDown() override {
        boxes.reset();
        FindDialogTest::TearDown();
    }
    // The mode radio as the user leaves it; number-range mode without its dialog.
    void Mode(int radio) { CheckRadioButton(Dlg(), IDC_MODE_NORMAL, IDC_MODE_NUMBER_RANGE, radio); }
    std::wstring Selection() const {
        DWORD s = 0, e = 0;
        SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return host.Text().substr(s, e - s);
    }
    std::vector<CaughtBox> BoxesTitled(const wchar_t* title) const {
        std::vector<CaughtBox> out;
        for (const CaughtBox& b : boxes->Boxes())
            if (b.title == title) out.push_back(b);
        return out;
    }
    std::unique_ptr<CBoxCatcher> boxes;  // the library's ("Tavrix") and the host's own
};

TEST_F(HostModesTest, RegularExpressionsFindCountAndReplace) {
    host.SetText(L"the lazy dog\r\nLAZY days, lacyness\r\nno match");
    Open(true);
    Mode(IDC_MODE_REGEX);
    SetFind(L"la.y");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), L"lazy");
    EXPECT_EQ(host.Status(), L"Found at line 1, column 5.");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), L"LAZY");
    EXPECT_EQ(host.Status(), L"Found at line 2, column 1.");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), L"lacy");
    Check(IDC_WHOLE_WORD, true);
    Click(IDC_FIND_NEXT);  // "lacy" is part of a word: wraps to the first whole one
    EXPECT_EQ(Selection(), L"lazy");
    Check(IDC_WHOLE_WORD, false);
    Check(IDC_MATCH_CASE, true);
    Click(IDC_COUNT);
    EXPECT_EQ(host.Status(), L"Count: 2 matches.");
    SetFind(L"(l)a(z)y");
    SetReplace(L"$2$1");
    Click(IDC_REPLACE_ALL);
    EXPECT_EQ(host.Status(), L"Replaced 1 occurrence.");
    EXPECT_EQ(host.Text(), L"the zl dog\r\nLAZY days, lacyness\r\nno match");
    EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(HostModesTest, APatternTheHostRejectsIsTheLibrarysMessageAndNothingIsSearched) {
    host.SetText(L"the lazy dog");
    Open();
    Mode(IDC_MODE_REGEX);
    SetFind(L"la(zy");
    Click(IDC_FIND_NEXT);
    Pump();
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(L"a ( has no matching )"), std::wstring::npos) << boxes->Boxes()[0].text;
    EXPECT_NE(boxes->Boxes()[0].text.find(L"la(zy"), std::wstring::npos);
    EXPECT_TRUE(seen.empty());  // nothing searched
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"la(zy");
    EXPECT_EQ(GetFocus(), GetWindow(Item(IDC_FIND_COMBO), GW_CHILD));
    // While typing the same pattern says nothing and searches nothing.
    Check(IDC_SEARCH_WHILE_TYPING, true);
    Type(L"la[zy");
    Pump();
    EXPECT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_TRUE(seen.empty());
    // The host's answers, number by number, pick the library's messages.
    const struct {
        const wchar_t* pattern;
        long answer;
    } cases[] = {{L"la.y", 0}, {L"la(zy", -7}, {L"la[zy", -6}, {L"a{2,1}", -9}, {L"a\\", -4},
                 {L"[b-a]", -10}, {L"", 0}};
    for (const auto& c : cases) {
        RegexCheckRequest request{sizeof(RegexCheckRequest), 0, c.pattern, L"", {}};
        EXPECT_EQ(SendMessageW(host.Frame(), HM_CHECK_REGEX, 0, reinterpret_cast<LPARAM>(&request)), c.answer)
            << c.pattern;
    }
}

TEST_F(HostModesTest, NumberRangesWithBracketsAroundThemAndInTheLocalesForm) {
    SetCommonString(L"SortLocaleName", L"en-US");
    host.SetText(L"Sizes (12) and [7], 3.5 or 40.\r\nAt (25) and (18).");
    Open();
    Mode(IDC_MODE_NUMBER_RANGE);
    const struct {
        const wchar_t* expression;
        const wchar_t* first;   // what Find Next selects from the top
        const wchar_t* status;
        size_t count;
    } cases[] = {
        {L"\\([10,20]\\)", L"(12)", L"Found at line 1, column 7.", 2},   // the dialog escapes the brackets
        {L"\\[[1,9]\\]", L"[7]", L"Found at line 1, column 16.", 1},
        {L"[3.0 , 4.0]", L"3.5", L"Found at line 1, column 21.", 1},      // a decimal range
        {L"[1,10]", L"7", L"Found at line 1, column 17.", 1},             // whole numbers: 3.5 is not one
        {L"(12,40)", L"25", L"Found at line 2, column 5.", 2},            // both bounds left out
        {L"[10,40,15]", L"40", L"Found at line 1, column 28.", 2},        // every fifteenth: 40 and 25
        {L"[ , 8]", L"7", L"Found at line 1, column 17.", 1},
    };
    for (const auto& c : cases) {
        SendMessageW(host.Edit(), EM_SETSEL, 0, 0);
        SetFind(c.expression);
        Click(IDC_FIND_NEXT);
        EXPECT_EQ(Selection(), c.first) << c.expression;
        EXPECT_EQ(host.Status(), c.status) << c.expression;
        Click(IDC_COUNT);
        EXPECT_EQ(host.Status(), L"Count: " + std::to_wstring(c.count) + (c.count == 1 ? L" match." : L" matches."))
            << c.expression;
    }
    // German: the decimal separator is a comma, also in the view's numbers.
    SetCommonString(L"SortLocaleName", L"de-DE");
    host.SetText(L"Werte 1,2 und 2,5 und 3");
    SendMessageW(host.Edit(), EM_SETSEL, 0, 0);
    SetFind(L"[1,5 , 2,75]");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), L"2,5");
    SetFind(L"[1 , 5]");
    Click(IDC_COUNT);
    EXPECT_EQ(host.Status(), L"Count: 1 match.");  // 3 only: 1,2 and 2,5 are not whole
    EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(HostModesTest, SearchesTooLongOrTooLargeAreGivenUpWithAMessageAndTheHostGoesOn) {
    SetHostSearchTimeLimit(host, 300);
    host.SetText((L"start\r\n" + std::wstring(30, L'a') + L"\r\nend").c_str());
    Open();
    Mode(IDC_MODE_REGEX);
    SetFind(L"(a*)*b");  // backtracks without end on the line of a's
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(BoxesTitled(L"Tavrix test host").size(), 1u);
    EXPECT_EQ(host.Status(), L"The regular-expression search gave up after 1 s at line 2: it takes too long there. "
                             L"Simplify the expression.");
    SetFind(L"en.");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), L"end");

    // A line of 50,000 characters is searched whole, however deep the engine recurses on it.
    host.SetText((std::wstring(50000, L'x') + L"needle").c_str());
    SetFind(L"x*needle");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection().size(), 50006u);
    EXPECT_EQ(host.Status(), L"Found at line 1, column 1.");
    // A longer one than the engine can take is said, not searched.
    host.SetText((L"first\r\n" + std::wstring(250000, L'y')).c_str());
    SetFind(L"z");
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(host.Status(), L"The regular-expression search stopped at line 2: the line is too long to search.");
    EXPECT_EQ(BoxesTitled(L"Tavrix test host").size(), 2u);

    // A pattern of 10,000 characters nested as deep as it can be.
    host.SetText(L"xxabyy");
    SendMessageW(host.Edit(), EM_SETSEL, 0, 0);
    SetFind(std::wstring(4999, L'(') + L"ab" + std::wstring(4999, L')'));
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), L"ab");
    SetFind(std::wstring(5000, L'(') + std::wstring(4999, L')') + L"a");
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(BoxesTitled(L"Tavrix").size(), 1u);  // the library's message for the host's answer
    EXPECT_NE(BoxesTitled(L"Tavrix")[0].text.find(L"a ( has no matching )"), std::wstring::npos);

    // A number range over a view of 50,000 lines.
    std::wstring lines;
    for (int i = 1; i <= 50000; ++i) lines += L"Line " + std::to_wstring(i) + L"\r\n";
    host.SetText(lines.c_str());
    Mode(IDC_MODE_NUMBER_RANGE);
    SetFind(L"[49990,50000]");
    Click(IDC_COUNT);
    EXPECT_EQ(host.Status(), L"Count: 11 matches.");
    SendMessageW(host.Edit(), EM_SETSEL, 0, 0);
    Click(IDC_FIND_NEXT);
    EXPECT_EQ(host.Status(), L"Found at line 49990, column 6.");
}

}  // namespace
