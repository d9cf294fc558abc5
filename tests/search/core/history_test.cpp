/*
 * Follows search texts between the dialog's fields, the saved history and the host. Each place has
 * its own form of a line break: CR LF in a multiline edit, LF in the text handed to a search, and
 * the characters \n in the combo box and history. The tests fill a CFieldsWindow, call one of the
 * transfer functions and compare the fields, the mode button and the saved list. The history
 * length is shared by them all and decides how many items are kept.
 */
#include "search/core/history.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"
#include "harness/clean_state.h"
#include "search/fields_window.h"
#include "search/core/text.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

// Reads the saved list rather than the combo box, so a test sees what was really stored.
Strings History(int list) {
    Strings s;
    LoadStringList(list, &s);
    return s;
}

class HistoryTest : public testing::Test {
protected:
    // The length outlives a test, and some of the tests change it, so it is set both before and
    // after each one.
    void SetUp() override { SetFindHistoryLength(32); }
    void TearDown() override { SetFindHistoryLength(32); }
};

TEST_F(HistoryTest, FillPutsTheCurrentTextFirstOnceAndKeepsTheLength) {
    SaveStringList(kHistoryFind, {L"one", L"two", L"One", L"three"});
    CFieldsWindow w(false);
    HWND combo = w.Item(IDC_FIND_COMBO);
    FillFindHistoryCombo(combo, kHistoryFind, L"two");
    // "two" moves to the front and is not repeated, while "one" and "One" both stay: the
    // comparison respects case.
    EXPECT_EQ(w.ComboItems(IDC_FIND_COMBO), (Strings{L"two", L"one", L"One", L"three"}));
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"two");

    SetFindHistoryLength(2);
    // An empty current text is not added. The first two saved items fill the list, and the first
    // one is shown in the field.
    FillFindHistoryCombo(combo, kHistoryFind, L"");
    EXPECT_EQ(w.ComboItems(IDC_FIND_COMBO), (Strings{L"one", L"two"}));
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"one");

    // Typing stops at 50,000 characters.
    HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kMaxSearchText));
}

TEST_F(HistoryTest, ADamagedHistoryGivesTheCurrentTextOnly) {
    SaveStringList(kHistoryFind, {L"one", L"two"});
    // The find history is stored under this data file's name; the object only serves to get the
    // path.
    CDataFile probe(kDataStringList0, true);
    std::string bytes = ReadFileBytes(probe.Path());
    ASSERT_GT(bytes.size(), 8u);
    bytes.resize(bytes.size() - 3);  // cut short
    ASSERT_TRUE(WriteFileBytes(probe.Path(), bytes.data(), bytes.size()));
    CFieldsWindow w(false);
    FillFindHistoryCombo(w.Item(IDC_FIND_COMBO), kHistoryFind, L"now");
    // Not even the items before the cut are used: a file that is cut short counts as no history.
    EXPECT_EQ(w.ComboItems(IDC_FIND_COMBO), (Strings{L"now"}));
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"now");
}

TEST_F(HistoryTest, RememberMovesTheTextToTheTopAndSaves) {
    SaveStringList(kHistoryFind, {L"a", L"b", L"c"});
    CFieldsWindow w(false);
    HWND combo = w.Item(IDC_FIND_COMBO);
    FillFindHistoryCombo(combo, kHistoryFind, L"");
    w.SetText(IDC_FIND_COMBO, L"c");
    auto text = ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, false);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, L"c");
    // "c" was the last item and moves to the top without leaving a second copy.
    EXPECT_EQ(History(kHistoryFind), (Strings{L"c", L"a", L"b"}));

    // An empty find text is not added; an empty replacement is.
    w.SetText(IDC_FIND_COMBO, L"");
    ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, false);
    EXPECT_EQ(History(kHistoryFind), (Strings{L"c", L"a", L"b"}));
    ReadFindTextAndRemember(w.hwnd(), w.Item(IDC_REPLACE_COMBO), kHistoryReplace, false);
    EXPECT_EQ(History(kHistoryReplace), (Strings{L""}));

    // Without a combo box there is no text to return.
    EXPECT_FALSE(ReadFindTextAndRemember(w.hwnd(), nullptr, kHistoryFind, false));

    // The history keeps the first "MaxFindHistory" items.
    SetFindHistoryLength(2);
    w.SetText(IDC_FIND_COMBO, L"d");
    ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, false);
    // "d" goes on top of "c", "a", "b", and the new length of 2 then drops the last two.
    EXPECT_EQ(History(kHistoryFind), (Strings{L"d", L"c"}));
}

TEST_F(HistoryTest, MultilineTextsGetTheirHistoryForm) {
    CFieldsWindow w(true);
    HWND combo = w.Item(IDC_FIND_COMBO);
    w.SetText(IDC_FIND_MULTILINE, L"line1\r\nline2");
    auto text = ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, false);
    ASSERT_TRUE(text);
    // The same text in two forms: a real LF for the search, the two characters \n in the history.
    EXPECT_EQ(*text, L"line1\nline2");  // requests get the line break
    EXPECT_EQ(History(kHistoryFind).front(), L"line1\\nline2");
    EXPECT_TRUE(w.Checked(IDC_MODE_NORMAL));

    // Switching the fields (escapeControls) turns on escape-sequence mode and escapes fully.
    w.SetText(IDC_FIND_MULTILINE, L"a\\b\r\nc");
    ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, true);
    // The typed backslash is doubled because the field is now read with escape sequences, where a
    // single one before "b" would start an escape.
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"a\\\\b\\nc");
    EXPECT_TRUE(w.Checked(IDC_MODE_ESCAPE));

    // Regular-expression mode is not switched.
    w.Mode(IDC_MODE_REGEX);
    w.SetText(IDC_FIND_MULTILINE, L"x\r\ny");
    ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, true);
    EXPECT_TRUE(w.Checked(IDC_MODE_REGEX));
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"x\\ny");

    // 50,001 characters are cut to 50,000 in the history.
    w.Mode(IDC_MODE_NORMAL);
    w.SetText(IDC_FIND_MULTILINE, std::wstring(kMaxSearchText + 1, L'z'));
    ReadFindTextAndRemember(w.hwnd(), combo, kHistoryFind, false);
    // Only the saved form is measured here.
    EXPECT_EQ(History(kHistoryFind).front().size(), kMaxSearchText);
}

TEST_F(HistoryTest, HostTextsEnterTheFieldsInTheModesForm) {
    // hostFlags describe the host's text, flags the search. A text that is already a regular
    // expression is kept, while plain text has its special characters escaped in that mode. Line
    // ends become one LF, so "a", CR LF, "b", CR, "c" enters as a\nb\nc, unless FIND_SEPARATE_CRLF
    // keeps the CR. Control characters switch normal mode to escape mode, except with initMode 4,
    // where the fixed text goes in untouched.
    struct Case {
        const char* what;
        int mode;
        std::wstring find;
        SearchFlags hostFlags, flags;
        uint32_t initMode;
        std::wstring combo;
        int modeAfter;
    } cases[] = {
        {"plain", IDC_MODE_NORMAL, L"a.b", 0, 0, 3, L"a.b", IDC_MODE_NORMAL},
        {"regex specials", IDC_MODE_REGEX, L"a.b(c)", 0, 0, 3, L"a\\.b\\(c\\)", IDC_MODE_REGEX},
        {"host regex kept", IDC_MODE_REGEX, L"a.b", FIND_REGEX, 0, 3, L"a.b", IDC_MODE_REGEX},
        {"control chars switch", IDC_MODE_NORMAL, L"a\tb", 0, 0, 3, L"a\\tb", IDC_MODE_ESCAPE},
        {"CR LF to LF", IDC_MODE_NORMAL, L"a\r\nb\rc", 0, 0, 3, L"a\\nb\\nc", IDC_MODE_ESCAPE},
        {"CR kept with separate CR/LF", IDC_MODE_ESCAPE, L"a\r\nb", 0, FIND_SEPARATE_CRLF, 3, L"a\\r\\nb", IDC_MODE_ESCAPE},
        {"fixed text as it is", IDC_MODE_NORMAL, L"a\tb", 0, 0, 4, L"a\tb", IDC_MODE_NORMAL},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that no mode or text is left over from the one before.
        CFieldsWindow w(false);
        w.Mode(c.mode);
        SetFindTextFromHost(w.hwnd(), c.find, nullptr, false, c.initMode, c.hostFlags, c.flags);
        EXPECT_EQ(w.Text(IDC_FIND_COMBO), c.combo) << c.what;
        EXPECT_TRUE(w.Checked(c.modeAfter)) << c.what;
    }

    CFieldsWindow w(true);
    // The find text has no control character, so it is the tab in the replacement that switches
    // the mode for both fields.
    SetFindTextFromHost(w.hwnd(), std::wstring(kMaxSearchText + 1, L'q'), L"r\tx", false, 3, 0, 0);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO).size(), kMaxSearchText);
    EXPECT_EQ(w.Text(IDC_REPLACE_COMBO), L"r\\tx");
    EXPECT_EQ(w.Text(IDC_REPLACE_MULTILINE), L"r\\tx");
    EXPECT_TRUE(w.Checked(IDC_MODE_ESCAPE));

    // An empty text leaves the field unless always is set.
    w.SetText(IDC_FIND_COMBO, L"kept");
    SetFindTextFromHost(w.hwnd(), L"", nullptr, false, 3, 0, 0);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"kept");
    SetFindTextFromHost(w.hwnd(), L"", nullptr, true, 3, 0, 0);
    EXPECT_NE(w.Text(IDC_FIND_COMBO), L"kept");
}

TEST_F(HistoryTest, MultilineEditsShowLineBreaksButKeepPaths) {
    CFieldsWindow w(true);
    HWND edit = w.Item(IDC_FIND_MULTILINE);
    // With false, the text is not read for escapes, so the \n and \t in the path stay as they are.
    // With true, below, the characters \n and a real LF both become the CR LF an edit control
    // needs.
    SetMultilineFindText(edit, L"C:\\new\\table", false);
    EXPECT_EQ(w.Text(IDC_FIND_MULTILINE), L"C:\\new\\table");
    SetMultilineFindText(edit, L"a\\nb\nc", true);
    EXPECT_EQ(w.Text(IDC_FIND_MULTILINE), L"a\r\nb\r\nc");
    EXPECT_EQ(GetMultilineFindText(w.hwnd(), false), std::optional<std::wstring>(L"a\nb\nc"));
    CFieldsWindow single(false);
    // Without the multiline edit the result is empty, which a caller can tell from an empty text.
    EXPECT_FALSE(GetMultilineFindText(single.hwnd(), false));
    EXPECT_FALSE(IsMultilineFindVisible(single.hwnd()));
    EXPECT_TRUE(IsMultilineFindVisible(w.hwnd()));
}

TEST_F(HistoryTest, ComboTextAndFindInitMode) {
    CFieldsWindow w(false);
    HWND combo = w.Item(IDC_FIND_COMBO);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    w.SetText(IDC_FIND_COMBO, L"typed");
    wchar_t out[260];
    GetComboText(w.hwnd(), IDC_FIND_COMBO, out);
    EXPECT_STREQ(out, L"typed");
    // Selecting an item replaces the typed text, and GetComboText has to follow: it gives what the
    // combo box currently shows.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    GetComboText(w.hwnd(), IDC_FIND_COMBO, out);
    EXPECT_STREQ(out, L"item");

    wchar_t unescaped[520];
    // \x1F600 lies above FFFF and takes two UTF-16 units: less 0x10000 it is F600, whose upper ten
    // bits give D83D and lower ten DE00.
    w.SetText(IDC_REPLACE_COMBO, L"a\\tb\\r\\x1F600");
    GetDlgItemTextUnescaped(w.hwnd(), IDC_REPLACE_COMBO, unescaped);
    EXPECT_STREQ(unescaped, L"a\tb\r\xD83D\xDE00");

    EXPECT_EQ(LoadFindHistoryLength(), 32u);
    SetCommonDword(L"MaxFindHistory", 5);
    EXPECT_EQ(LoadFindHistoryLength(), 5u);
    // Loading does more than return the number: it also sets the length in use.
    EXPECT_EQ(FindHistoryLength(), 5u);

    EXPECT_EQ(GetFindInitMode(nullptr, 0), 3u);
    // Only the 4 of 0x104 comes back as the mode; the higher bit is not part of it. The buffer
    // starts as "x" so that the copied fixed text can be seen.
    SetCommonDword(L"FindInit", 0x104);
    SetCommonString(L"FindInitFixed", L"fixed");
    wchar_t fixed[64] = L"x";
    EXPECT_EQ(GetFindInitMode(fixed, 64), 4u);
    EXPECT_STREQ(fixed, L"fixed");
}

}  // namespace
