/*
 * Checks the character lists behind the Insert Control Character dialog, then the dialog itself.
 * The first two tests call the list functions directly; the others open the dialog over a test
 * host window and work it through a script. The dialog starts from three stored things, namely the
 * recent characters, the category and the focused control, so tests seed these before a run and
 * read them back afterwards. Its result is the chosen code point itself, with 0xFFFFFFFF for
 * Cancel.
 */
#include "commands/control_characters.h"
#include "commands/insert_control_dlg.h"
#include "common/settings/settings_schema.h"
#include "common/storage/string_history.h"
#include "harness/screenshot.h"
#include "harness/dialog_actions.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::wstring>;

TEST(ControlCharacters, CategoriesAndItemTexts) {
    std::vector<uint32_t> control = CategoryCodePoints(kCategoryControl, {});
    ASSERT_EQ(control.size(), 30u);
    EXPECT_EQ(control.front(), 1u);
    // An unbroken list from 1 would hold 10 here, so one code point is left out before 11, and
    // another before 14. The 31 values from 1 to 31, less those two, plus 127 make 30.
    EXPECT_EQ(control[9], 11u);
    EXPECT_EQ(control[11], 14u);
    EXPECT_EQ(control.back(), 127u);
    std::vector<uint32_t> latin1 = CategoryCodePoints(kCategoryLatin1, {});
    // No gaps here: 0xA1 to 0xFE is 94 code points.
    ASSERT_EQ(latin1.size(), 94u);
    EXPECT_EQ(latin1.back(), 0xFEu);
    std::vector<uint32_t> extended = CategoryCodePoints(kCategoryLatinExtended, {});
    ASSERT_EQ(extended.size(), 127u);
    EXPECT_EQ(extended.back(), 0x17Eu);
    // Each stored string yields its first code point. The empty string and the lone surrogates are
    // skipped, and the x after the surrogate pair is ignored.
    EXPECT_EQ(CategoryCodePoints(kCategoryRecent, {L"", L"\xD800", L"a", L"\xD83D\xDE00x", L"\xDC00"}),
              (std::vector<uint32_t>{0x61, 0x1F600}));

    // The caret letter is the code with bit 0x40 flipped: 1 becomes 0x41, "A", and 127 becomes
    // 0x3F, "?".
    EXPECT_EQ(CharacterItemText(1), std::wstring(L"0001    \x01  (^A)"));
    EXPECT_EQ(CharacterItemText(127), std::wstring(L"007F    \x7F  (^?)"));
    EXPECT_EQ(CharacterItemText(0xE9), L"00E9    \xE9");
    EXPECT_EQ(CharacterItemText(0x1F600), L"1F600    \xD83D\xDE00");  // never cut to its first half
}

TEST(ControlCharacters, TheRecentListKeepsOneEntryEachAndAtMost64) {
    Strings recent;
    // Fills the list exactly to its limit with 0x100 to 0x13F, the newest in front.
    for (uint32_t cp = 0x100; cp < 0x100 + 64; ++cp) AddRecentCharacter(&recent, cp);
    ASSERT_EQ(recent.size(), 64u);
    // Already in the list, so it moves to the front and nothing is dropped.
    AddRecentCharacter(&recent, 0x120);
    EXPECT_EQ(recent.size(), 64u);
    EXPECT_EQ(recent.front(), L"\x120");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), std::wstring(L"\x120")), 1);
    AddRecentCharacter(&recent, 0x1F600);
    EXPECT_EQ(recent.front(), L"\xD83D\xDE00");
    EXPECT_EQ(recent.back(), L"\x101");  // the oldest, 0x100, dropped
    // Zero, surrogates and values above 0x10FFFF are refused.
    EXPECT_FALSE(IsInsertableCodePoint(0));
    EXPECT_FALSE(IsInsertableCodePoint(0xDA00));
    EXPECT_FALSE(IsInsertableCodePoint(0x110000));
    EXPECT_TRUE(IsInsertableCodePoint(0x10FFFF));
}

struct InsertControlFixture : testing::Test {
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    static int ListSelection(HWND d) { return static_cast<int>(SendDlgItemMessageW(d, IDC_CHAR_LIST, LB_GETCURSEL, 0, 0)); }
    static int ListCount(HWND d) { return static_cast<int>(SendDlgItemMessageW(d, IDC_CHAR_LIST, LB_GETCOUNT, 0, 0)); }
    // Reads the stored list anew, so it shows what the dialog saved.
    static Strings Recent() {
        Strings list;
        LoadStringList(kHistoryControlChars, &list);
        return list;
    }
    CTestHost host;
};

TEST_F(InsertControlFixture, TheFirstUseOffersCodePointOne) {
    int selection = -1, count = 0, category = -1;
    std::wstring hex;
    CDialogScript script({{IDC_CHAR_CODE, [&](HWND d) {
        selection = ListSelection(d);
        count = ListCount(d);
        category = static_cast<int>(SendDlgItemMessageW(d, IDC_CHAR_CATEGORY, CB_GETCURSEL, 0, 0));
        hex = ItemText(d, IDC_CHAR_CODE);
        SaveWindowShot(d, L"insert_control.bmp");
        // The control that has the focus at OK is remembered: 1 for the list and 2 for the code
        // field, as the next test shows.
        SetFocus(GetDlgItem(d, IDC_CHAR_LIST));
        Click(d, IDOK);
    }}});
    // This 1 is code point 1, not the OK result of other dialogs.
    EXPECT_EQ(RunInsertControlDlg(host.Frame()), 1u);
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(count, 30);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(hex, L"0001");
    EXPECT_EQ(Recent(), Strings{L"\x01"});
    EXPECT_EQ(GetCommonDword(L"InsertControlFocus", 9), 1u);
}

TEST_F(InsertControlFixture, TypedCodePoints) {
    // The latest recent character decides where the dialog opens: 0xE9 is item 0xE9 - 0xA1 = 72 of
    // the Latin-1 list.
    SaveStringList(kHistoryControlChars, {L"\xE9"});
    SetSchemaValue(kRowCharsCategory, kCategoryLatin1);
    std::vector<std::pair<std::wstring, int>> selections;
    CDialogScript script({{IDC_CHAR_CODE, [&](HWND d) {
        selections.push_back({L"open", ListSelection(d)});
        // The first four are not insertable or not hexadecimal and leave the selection where it
        // was. A1 selects item 0, while 1F600 is valid but not in this category, so the selection
        // is cleared to -1.
        for (const wchar_t* t : {L"110000", L"0", L"D800", L"zz", L"A1", L"1F600"}) {
            Type(d, IDC_CHAR_CODE, t);
            selections.push_back({t, ListSelection(d)});
        }
        SetFocus(GetDlgItem(d, IDC_CHAR_CODE));
        Click(d, IDOK);
    }}});
    EXPECT_EQ(RunInsertControlDlg(host.Frame()), 0x1F600u);
    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"open", 0xE9 - 0xA1}, {L"110000", 0xE9 - 0xA1}, {L"0", 0xE9 - 0xA1}, {L"D800", 0xE9 - 0xA1},
        {L"zz", 0xE9 - 0xA1},   {L"A1", 0},               {L"1F600", -1},
    };
    EXPECT_EQ(selections, expected);
    // A1 was typed on the way but not confirmed, so it is not in the list.
    EXPECT_EQ(Recent(), (Strings{L"\xD83D\xDE00", L"\xE9"}));
    EXPECT_EQ(GetSchemaValue(kRowCharsCategory), uint32_t{kCategoryLatin1});
    EXPECT_EQ(GetCommonDword(L"InsertControlFocus", 9), 2u);
}

TEST_F(InsertControlFixture, StoredStateReopensAndADoubleClickPicks) {
    SaveStringList(kHistoryControlChars, {L"", L"b"});  // an empty first entry
    // Not a usable category, so the dialog falls back to the first one.
    SetSchemaValue(kRowCharsCategory, 5);
    SetCommonDword(L"InsertControlFocus", 2);
    int category = -1, recentCount = 0;
    bool editFocused = false;
    std::wstring hex;
    CDialogScript script({{IDC_CHAR_CODE, [&](HWND d) {
        category = static_cast<int>(SendDlgItemMessageW(d, IDC_CHAR_CATEGORY, CB_GETCURSEL, 0, 0));
        editFocused = GetFocus() == GetDlgItem(d, IDC_CHAR_CODE);
        hex = ItemText(d, IDC_CHAR_CODE);
        SelectComboItem(d, IDC_CHAR_CATEGORY, kCategoryRecent);
        recentCount = ListCount(d);
        SelectListBoxItem(d, IDC_CHAR_LIST, 0);  // the first click of a double click
        // Sent as the list box would report it. The double click alone confirms the choice,
        // without a click on OK.
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_CHAR_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_CHAR_LIST)));
    }}});
    EXPECT_EQ(RunInsertControlDlg(host.Frame()), static_cast<uint32_t>(L'b'));
    EXPECT_EQ(category, 0);
    EXPECT_TRUE(editFocused);
    EXPECT_EQ(hex, L"0001");
    EXPECT_EQ(recentCount, 1);
    // The chosen character moves to the front. The empty entry was left out of the shown list but
    // stays in the stored one.
    EXPECT_EQ(Recent(), (Strings{L"b", L""}));
    EXPECT_EQ(GetSchemaValue(kRowCharsCategory), uint32_t{kCategoryRecent});

    CDialogScript cancel({{IDC_CHAR_CODE, [&](HWND d) { Click(d, IDCANCEL); }}});
    EXPECT_EQ(RunInsertControlDlg(host.Frame()), 0xFFFFFFFFu);
}

}  // namespace
