/*
 * Checks the reading of signed decimal text, the rules for a valid numbering sequence, and the
 * numbering dialog as a user works it. The first two are tables of inputs with the expected
 * answer. The dialog tests set up a CDialogScript first and then call Run, because the dialog is
 * modal and the steps have to be waiting when it opens. The steps put what they see into locals of
 * the test, which are checked after Run has returned, together with the buffers, the flags and the
 * stored settings.
 */
#include "commands/decimal_text.h"
#include "commands/numbering_dlg.h"
#include "commands/numbering_rules.h"
#include "common/settings/settings_schema.h"
#include "harness/screenshot.h"
#include "harness/dialog_actions.h"
#include "test_host.h"
#include "harness/system_texts.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <climits>
#include <string>

namespace {

// An empty text and a lone minus count as 0, not as errors, while a plus sign, a space or a
// trailing letter is refused. Both ends of the int64_t range are accepted and one past the upper
// end is not.
TEST(SignedDecimal, TakesAnOptionalMinusAndDigitsOnly) {
    const struct {
        const wchar_t* text;
        bool ok;
        int64_t value;
    } cases[] = {
        {L"", true, 0},   {L"-", true, 0},     {L"5", true, 5},         {L"-12", true, -12},
        {L"+5", false, 0}, {L" 5", false, 0},  {L"5a", false, 0},       {L"--1", false, 0},
        {L"9223372036854775807", true, INT64_MAX}, {L"-9223372036854775808", true, INT64_MIN},
        {L"9223372036854775808", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at 99 so that the refused texts prove something: the parser has to write 0 into
        // the result even when it returns false.
        int64_t v = 99;
        EXPECT_EQ(ParseSignedDecimal(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// The sequence must stay in range up to its last value, first + (lines - 1) x increment. From
// 9223372036854775800, which is INT64_MAX - 7, a step of 10 leaves the range on the second line,
// but with one line the step is not applied and the row is valid. For characters the end may reach
// 0x110000: 0xFFFF + 1048577 is exactly that, and one more is refused. The row with -1114124 fails
// with a single line, so there the step itself has a limit too.
TEST(NumberingRules, ValidSequencesByBase) {
    const struct {
        uint8_t base;
        const wchar_t* first;
        int64_t increment, lines, maxLines;
        bool valid;
        int64_t firstValue;
    } cases[] = {
        {kBaseDecimal, L"007", 5, 10, 100, true, 7},
        {kBaseDecimal, L"x1", 1, 10, 100, true, 0},  // holds a digit, reads as 0
        {kBaseDecimal, L"x", 1, 10, 100, false, 0},
        {kBaseDecimal, L"9223372036854775800", 10, 2, 100, false, INT64_MAX - 7},
        {kBaseDecimal, L"9223372036854775800", 10, 1, 100, true, INT64_MAX - 7},
        {kBaseDecimal, L"-9223372036854775800", -10, 2, 100, false, INT64_MIN + 8},
        {kBaseDecimal, L"99999999999999999999", 1, 1, 100, false, 0},
        {kBaseDecimal, L"1", 0, 50, 100, true, 1},
        {kBaseDecimal, L"1", 1, 0, 100, false, 0},
        {kBaseDecimal, L"1", 1, 101, 100, false, 0},
        {kBaseDecimal, L"1", 2, INT64_MAX, INT64_MAX, false, 1},  // (lines - 1) x increment overflows
        {kBaseHex, L"ff", 1, 10, 100, true, 255},
        {kBaseHex, L"zz", 1, 10, 100, false, 0},
        {kBaseOctal, L"17", 1, 10, 100, true, 15},
        {kBaseOctal, L"8", 1, 10, 100, false, 0},
        {kBaseBinary, L"101", 1, 10, 100, true, 5},
        {kBaseBinary, L"2", 1, 10, 100, false, 0},
        {kBaseCharacters, L"A", 1, 10, 100, true, 0x41},
        {kBaseCharacters, L"\t", 1, 10, 100, false, 9},
        {kBaseCharacters, L"AB", 1, 10, 100, false, 0},
        {kBaseCharacters, L"\xFFFF", 1048577, 2, 100, true, 0xFFFF},  // ends at 0x110000
        {kBaseCharacters, L"\xFFFF", 1048578, 2, 100, false, 0xFFFF},
        {kBaseCharacters, L"\xD83D\xDE00", 1, 5, 100, true, 0xD83D},  // through its high surrogate
        {kBaseCharacters, L"\xDE00\xD83D", 1, 5, 100, false, 0},
        {kBaseCharacters, L"z", -1114124, 1, 100, false, 0x7A},
        {kBaseCharacters, L"z", 1, INT64_MAX, INT64_MAX, false, 0x7A},
    };
    for (const auto& c : cases) {
        NumberingValues v;
        EXPECT_EQ(CheckNumbering({c.base, c.first, c.increment, c.lines, c.maxLines}, &v), c.valid)
            << int(c.base) << " " << testing::PrintToString(std::wstring(c.first));
        // A refused row that expects 0 leaves v.first unchecked. A refused row with another number
        // still demands the parsed first value, as for a tab, which reads as 9 but is no valid
        // start.
        if (c.valid || c.firstValue) {
            EXPECT_EQ(v.first, c.firstValue) << testing::PrintToString(std::wstring(c.first));
        }
    }
    // The leading zeros set the width: "007" is the number 7 padded to three digits.
    NumberingValues padded;
    ASSERT_TRUE(CheckNumbering({kBaseDecimal, L"007", 1, 1, 1}, &padded));
    EXPECT_EQ(padded.padWidth, 3u);
}

// Opens the dialog over a fresh host frame for each test. The two text buffers start as
// "untouched", so a test can tell a dialog that wrote an empty text from one that wrote nothing.
struct NumberingFixture : testing::Test {
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    // The line count and the flags go in and come back through the same pointers, so they are
    // copied into members that the test reads afterwards. The result is 0 after OK and 0xFFFFFFFF
    // after Cancel or a refused call.
    uint32_t Run(int64_t lines, uint32_t flags, int64_t maxLines) {
        lines_ = lines;
        flags_ = flags;
        return RunNumberingDlg(host.Frame(), first, increment, &lines_, &flags_, maxLines);
    }
    CTestHost host;
    wchar_t first[NUMBERING_FIRST_CHARS] = L"untouched";
    wchar_t increment[NUMBERING_INCREMENT_CHARS] = L"untouched";
    int64_t lines_ = 0;
    uint32_t flags_ = 0;
};

TEST_F(NumberingFixture, OkReturnsTheNumberingAndStoresIt) {
    // Each flag starts as the opposite of what is expected, so a script that never ran cannot
    // pass.
    bool okAtOpen = false, upperWithDecimal = true, upperWithHex = false, lineOptions = true;
    std::wstring shownFirst, shownLines;
    CDialogScript script({{IDC_NUM_FIRST, [&](HWND d) {
        okAtOpen = Enabled(d, IDOK);
        shownFirst = ItemText(d, IDC_NUM_FIRST);
        shownLines = ItemText(d, IDC_NUM_LINES);
        upperWithDecimal = Enabled(d, IDC_NUM_UPPERCASE);
        lineOptions = Enabled(d, IDC_NUM_SKIP_EMPTY);
        SaveWindowShot(d, L"numbering.bmp");
        // The base has to be switched first, because the upper case box is disabled while the
        // dialog stands on decimal.
        SetButton(d, IDC_NUM_HEX, true);
        upperWithHex = Enabled(d, IDC_NUM_UPPERCASE);
        SetButton(d, IDC_NUM_UPPERCASE, true);
        Type(d, IDC_NUM_FIRST, L"00ff");
        Type(d, IDC_NUM_INCREMENT, L"-2");
        Type(d, IDC_NUM_LINES, L"10");
        Click(d, IDOK);
    }}});
    EXPECT_EQ(Run(12345, 0x80, 1000000), 0u);
    ASSERT_TRUE(script.Done());
    EXPECT_TRUE(okAtOpen);
    EXPECT_EQ(shownFirst, L"1");
    // The count is shown with the digit grouping of the user's locale, so the expected text is
    // built from that locale too.
    EXPECT_EQ(shownLines, UserLocaleNumber(L"12,345"));
    EXPECT_FALSE(upperWithDecimal);
    EXPECT_TRUE(upperWithHex);
    EXPECT_FALSE(lineOptions);
    EXPECT_EQ(lines_, 10);
    // The caller's bit 0x80 is none of the dialog's options and has to come back next to the
    // chosen ones.
    EXPECT_EQ(flags_, 0x80u | NUMBERING_UPPERCASE | NUMBERING_BASE_HEX);
    EXPECT_STREQ(first, L"00ff");
    EXPECT_STREQ(increment, L"-2");
    wchar_t stored[64];
    GetCommonString(L"NumFirst", stored, 64, L"");
    EXPECT_STREQ(stored, L"00ff");
    GetCommonString(L"NumInc", stored, 64, L"");
    EXPECT_STREQ(stored, L"-2");
    // The base is stored as a number of its own, 0 for hexadecimal, apart from the flags. The
    // stored flags still carry the caller's 0x80.
    EXPECT_EQ(GetSchemaValue(kRowNumType), 0u);
    EXPECT_EQ(GetSchemaValue(kRowNumFlags), 0x82u);
    CSettingsKey common(OpenCommonKey(kKeyRead));
    EXPECT_EQ(ReadSettingQword(common, L"NumLines", 0), 10u);
}

TEST_F(NumberingFixture, TheBaseBitsOfEachRadio) {
    const struct {
        int radio;
        const wchar_t* first;
        uint32_t bits;
    } cases[] = {
        {IDC_NUM_HEX, L"1", NUMBERING_BASE_HEX},         {IDC_NUM_DECIMAL, L"1", NUMBERING_BASE_DECIMAL},
        {IDC_NUM_OCTAL, L"1", NUMBERING_BASE_OCTAL},     {IDC_NUM_BINARY, L"1", NUMBERING_BASE_BINARY},
        {IDC_NUM_CHARACTERS, L"A", NUMBERING_BASE_CHARACTERS},
    };
    for (const auto& c : cases) {
        CDialogScript script({{IDC_NUM_FIRST, [&](HWND d) {
            // The box is checked before the radio is chosen, so for the other four bases the
            // dialog itself has to leave the upper case bit out of the result.
            SetButton(d, IDC_NUM_UPPERCASE, true);  // counts with hexadecimal only
            SetButton(d, c.radio, true);
            Type(d, IDC_NUM_FIRST, c.first);
            Click(d, IDOK);
        }}});
        ASSERT_EQ(Run(3, 0, 100), 0u) << c.radio;
        uint32_t expected = c.bits | (c.radio == IDC_NUM_HEX ? uint32_t{NUMBERING_UPPERCASE} : 0u);
        EXPECT_EQ(flags_, expected) << c.radio;
    }
}

// With NUMBERING_LINES_GIVEN the count belongs to the caller: its edit is disabled and the options
// for existing lines become available. A given count is still held to the maximum, so 20 lines
// against a limit of 10 keep OK disabled, and the user can only cancel.
TEST_F(NumberingFixture, LinesGivenByTheCallerAreKeptAndBounded) {
    bool linesEnabled = true, lineOptions = false, okAbove = true;
    CDialogScript above({{IDC_NUM_FIRST, [&](HWND d) {
        linesEnabled = Enabled(d, IDC_NUM_LINES);
        lineOptions = Enabled(d, IDC_NUM_SKIP_EMPTY) && Enabled(d, IDC_NUM_RIGHT_ALIGN) && Enabled(d, IDC_NUM_TAB_AFTER);
        okAbove = Enabled(d, IDOK);
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(Run(20, NUMBERING_LINES_GIVEN, 10), 0xFFFFFFFFu);
    EXPECT_FALSE(linesEnabled);
    EXPECT_TRUE(lineOptions);
    EXPECT_FALSE(okAbove);

    CDialogScript within({{IDC_NUM_FIRST, [&](HWND d) {
        SetButton(d, IDC_NUM_SKIP_EMPTY, true);
        SetButton(d, IDC_NUM_TAB_AFTER, true);
        Click(d, IDOK);
    }}});
    // The bits 0x60 are passed in to show that they survive next to the two options checked in the
    // dialog.
    EXPECT_EQ(Run(7, NUMBERING_LINES_GIVEN | 0x60, 10), 0u);
    EXPECT_EQ(lines_, 7);
    EXPECT_EQ(flags_, NUMBERING_LINES_GIVEN | 0x60u | NUMBERING_SKIP_EMPTY | NUMBERING_TAB_AFTER);
    CSettingsKey common(OpenCommonKey(kKeyRead));
    // The user did not choose this count, so it must not become the one remembered for next time.
    // The check needs settings without a NumLines value left from an earlier test.
    EXPECT_FALSE(SettingValueExists(common, L"NumLines"));
}

TEST_F(NumberingFixture, BadInputKeepsOkDisabledAndStoresNothing) {
    SetCommonString(L"NumFirst", L"5");
    SetSchemaValue(kRowNumType, 9);  // a damaged value opens on the last radio
    bool characters = false;
    std::vector<std::pair<std::wstring, bool>> seen;
    CDialogScript script({{IDC_NUM_FIRST, [&](HWND d) {
        characters = Checked(d, IDC_NUM_CHARACTERS);
        SetButton(d, IDC_NUM_DECIMAL, true);
        const wchar_t* texts[] = {L"", L"0", L"-3", L"many"};
        for (const wchar_t* t : {L"+5", L"1.5"}) {
            Type(d, IDC_NUM_INCREMENT, t);
            seen.push_back({std::wstring(L"increment ") + t, Enabled(d, IDOK)});
        }
        // Puts the increment right again before the line counts are tried, so that a disabled OK
        // can come only from the count.
        Type(d, IDC_NUM_INCREMENT, L"1");
        for (const wchar_t* t : texts) {
            Type(d, IDC_NUM_LINES, t);
            seen.push_back({std::wstring(L"lines ") + t, Enabled(d, IDOK)});
        }
        Type(d, IDC_NUM_LINES, L"3");
        seen.push_back({L"lines 3", Enabled(d, IDOK)});
        std::wstring huge(10000, L'7');
        Type(d, IDC_NUM_FIRST, huge.c_str());
        seen.push_back({L"first of 10,000 digits", Enabled(d, IDOK)});
        Click(d, IDOK);  // refused: the dialog stays
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(Run(1, 0, 100), 0xFFFFFFFFu);
    ASSERT_TRUE(script.Done());
    EXPECT_TRUE(characters);
    for (const auto& s : seen) EXPECT_EQ(s.second, s.first == L"lines 3") << testing::PrintToString(s.first);
    // The buffers are written on Cancel too: the increment comes back as typed, and a first value
    // too long for its buffer comes back empty.
    EXPECT_STREQ(first, L"");  // never a cut number
    EXPECT_STREQ(increment, L"1");
    wchar_t stored[64];
    GetCommonString(L"NumFirst", stored, 64, L"");
    EXPECT_STREQ(stored, L"5");
    // Cancel does not repair the damaged setting, so the 9 is still there.
    EXPECT_EQ(GetSchemaValue(kRowNumType), 9u);
    // A null buffer has to be refused before a window opens. The script has already used its only
    // step, so nothing would close a dialog here.
    EXPECT_EQ(RunNumberingDlg(host.Frame(), nullptr, increment, &lines_, &flags_, 1), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The option boxes open as the last numbering left them.
TEST_F(NumberingFixture, TheOptionBoxesOpenAsStored) {
    SetSchemaValue(kRowNumFlags, NUMBERING_UPPERCASE | NUMBERING_SKIP_EMPTY | NUMBERING_RIGHT_ALIGN | NUMBERING_TAB_AFTER);
    std::vector<bool> shown;
    CDialogScript script({{IDC_NUM_FIRST, [&](HWND d) {
        for (int id : {IDC_NUM_UPPERCASE, IDC_NUM_SKIP_EMPTY, IDC_NUM_RIGHT_ALIGN, IDC_NUM_TAB_AFTER}) shown.push_back(Checked(d, id));
        Click(d, IDCANCEL);
    }}});
    // The caller's lines are given because the last three boxes are disabled without them.
    Run(5, NUMBERING_LINES_GIVEN, 10);
    // Comparing with four entries also fails when the script did not run and shown stayed empty.
    EXPECT_EQ(shown, std::vector<bool>(4, true));
}

}  // namespace
