/*
 * Opens the Auto Fill dialog over a test host window and checks what it hands back through its
 * four pointers. The fixture's members serve as both input and output: the dialog shows their
 * values on opening and writes to them on OK. A script set up before each call works the controls
 * while the dialog is open. Tests that open it repeatedly must therefore reset the members between
 * runs, or one run's output becomes the next one's input.
 */
#include "commands/auto_fill_dlg.h"
#include "common/dialogs/number_text.h"
#include "harness/screenshot.h"
#include "harness/dialog_actions.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <string>

namespace {

struct AutoFillFixture : testing::Test {
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    // A nonzero fixed locks the value and the fill axis. The alt argument is passed together with
    // value kind 2 below.
    uint32_t Run(uint32_t fixed = 0, uint8_t alt = 0) {
        return RunAutoFillDlg(host.Frame(), &value, &count, &fillKind, &valueKind, fixed, alt);
    }
    CTestHost host;
    int64_t value = 3;
    int64_t count = 4;
    uint32_t fillKind = FILL_DOWN;
    uint32_t valueKind = FILL_VALUE_SERIES;
};

TEST_F(AutoFillFixture, OkHandsBackWhatTheUserChose) {
    std::wstring alongLabel, acrossLabel, shownValue, shownCount;
    CDialogScript script({{IDC_FILL_COUNT, [&](HWND d) {
        shownValue = ItemText(d, IDC_FILL_VALUE);
        shownCount = ItemText(d, IDC_FILL_COUNT);
        alongLabel = ItemText(d, IDC_FILL_VALUE_LABEL);
        SaveWindowShot(d, L"auto_fill.bmp");
        // Moving from down to left changes the axis, and the label follows from "per row" to "per
        // column" while the dialog is open.
        SetButton(d, IDC_FILL_LEFT, true);
        acrossLabel = ItemText(d, IDC_FILL_VALUE_LABEL);
        Type(d, IDC_FILL_VALUE, L"-7");
        // The comma is a grouping mark here, so the count reads as 12345.
        Type(d, IDC_FILL_COUNT, L"12,345");
        Click(d, IDOK);
    }}});
    EXPECT_EQ(Run(), 1u);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(shownValue, L"3");
    EXPECT_EQ(shownCount, L"4");
    EXPECT_EQ(alongLabel, L"&Increment per row:");
    EXPECT_EQ(acrossLabel, L"&Increment per column:");
    // A typed value keeps its own sign although the direction is left, unlike the fixed value
    // further down.
    EXPECT_EQ(value, -7);
    EXPECT_EQ(count, 12345);
    EXPECT_EQ(fillKind, uint32_t{FILL_LEFT});
    EXPECT_EQ(valueKind, uint32_t{FILL_VALUE_SERIES});
}

TEST_F(AutoFillFixture, TypingFollowsOkAndCancelWritesNothing) {
    std::vector<std::pair<std::wstring, bool>> seen;
    CDialogScript script({{IDC_FILL_COUNT, [&](HWND d) {
        // Ends on a valid count, so that in the next loop the state of OK depends on the value
        // alone.
        for (const wchar_t* t : {L"0", L"-3", L"many", L"", L"2"}) {
            Type(d, IDC_FILL_COUNT, t);
            seen.push_back({std::wstring(L"count ") + t, Enabled(d, IDOK)});
        }
        // A plus sign, trailing letters and a number beyond 64 bits disable OK, but a lone minus
        // sign leaves it enabled.
        for (const wchar_t* t : {L"+5", L"5x", L"99999999999999999999", L"-", L"8"}) {
            Type(d, IDC_FILL_VALUE, t);
            seen.push_back({std::wstring(L"value ") + t, Enabled(d, IDOK)});
        }
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(Run(), 2u);
    const std::vector<std::pair<std::wstring, bool>> expected = {
        {L"count 0", false},  {L"count -3", false}, {L"count many", false}, {L"count ", false},
        {L"count 2", true},   {L"value +5", false}, {L"value 5x", false},
        {L"value 99999999999999999999", false},     {L"value -", true},     {L"value 8", true},
    };
    EXPECT_EQ(seen, expected);
    // The fields last held 2 and 8. Cancel discards them, and the members keep their starting 3
    // and 4.
    EXPECT_EQ(value, 3);
    EXPECT_EQ(count, 4);
}

// The count is read whole as the locale groups digits; anything else keeps OK disabled.
TEST_F(AutoFillFixture, TheCountReadsAsTheLocaleWritesIt) {
    // The same text can differ by locale: in de-DE the dot groups digits, so "1.234" is 1234,
    // while the comma is the decimal mark and "1,234" is refused.
    const struct {
        const wchar_t* locale;
        const wchar_t* text;
        bool ok;
    } cases[] = {
        {L"de-DE", L"1,234", false}, {L"de-DE", L"1.234", true}, {L"fr-CH", L"1 234", true},
        {L"fr-CH", L"12abc", false}, {L"en-US", L" 7 ", true},   {L"en-US", L"1 234 567", false},
    };
    std::vector<std::wstring> wrong;
    for (const auto& c : cases) {
        // Declared inside the loop, so each case has its own locale in force before its dialog
        // opens.
        CNumberFieldLocale pinned(c.locale);
        CDialogScript script({{IDC_FILL_COUNT, [&](HWND d) {
            Type(d, IDC_FILL_COUNT, c.text);
            if (Enabled(d, IDOK) != c.ok) wrong.push_back(std::wstring(c.locale) + L" " + c.text);
            Click(d, c.ok ? IDOK : IDCANCEL);
        }}});
        // An accepted case leaves its number in count, so it is set back to let a refused one show
        // that nothing was written.
        count = 4;
        EXPECT_EQ(Run(), c.ok ? 1u : 2u) << testing::PrintToString(std::wstring(c.text));
        // A refused text leaves 4, the one accepted text with a leading space is 7, and the other
        // accepted ones are 1234.
        EXPECT_EQ(count, !c.ok ? 4 : c.text[0] == L' ' ? 7 : 1234) << testing::PrintToString(std::wstring(c.text));
    }
    EXPECT_EQ(wrong, std::vector<std::wstring>());
}

// The caller passes the distance as a plain amount and the direction supplies the sign: 5 comes
// back as -5 for up and left and as 5 for down.
TEST_F(AutoFillFixture, AFixedValueKeepsItsAxisAndComesBackSigned) {
    const struct {
        uint32_t kind;
        int64_t fixed;
        int64_t expected;
    } cases[] = {{FILL_UP, 5, -5}, {FILL_DOWN, 5, 5}, {FILL_LEFT, 5, -5}, {FILL_DOWN, 0, 0}};
    for (const auto& c : cases) {
        value = c.fixed;
        fillKind = c.kind;
        valueKind = FILL_VALUE_SERIES;
        bool editable = true;
        std::vector<bool> radios;
        CDialogScript script({{IDC_FILL_COUNT, [&](HWND d) {
            editable = Enabled(d, IDC_FILL_VALUE);
            // The order down, right, up, left must match the expected vector below. For FILL_UP
            // that is true, false, true, false: the user may reverse the direction but not change
            // the axis.
            for (int id : {IDC_FILL_DOWN, IDC_FILL_RIGHT, IDC_FILL_UP, IDC_FILL_LEFT}) radios.push_back(Enabled(d, id));
            Click(d, IDOK);
        }}});
        ASSERT_EQ(Run(1), 1u) << c.kind;
        EXPECT_FALSE(editable);
        bool across = c.kind == FILL_RIGHT || c.kind == FILL_LEFT;
        EXPECT_EQ(radios, (std::vector<bool>{!across, across, !across, across})) << c.kind;
        EXPECT_EQ(value, c.expected) << c.kind;
    }
}

TEST_F(AutoFillFixture, ValueKindsZeroAndTwo) {
    valueKind = FILL_VALUE_SAME;
    bool series = true, edit = true;
    CDialogScript same({{IDC_FILL_COUNT, [&](HWND d) {
        series = Enabled(d, IDC_FILL_VALUE_SERIES);
        edit = Enabled(d, IDC_FILL_VALUE);
        Click(d, IDOK);
    }}});
    EXPECT_EQ(Run(), 1u);
    EXPECT_FALSE(series);
    EXPECT_FALSE(edit);

    // Kind 2 is accepted as input but is not handed back: on OK the caller receives
    // FILL_VALUE_SAME.
    valueKind = 2;
    std::wstring label;
    CDialogScript two({{IDC_FILL_COUNT, [&](HWND d) {
        label = ItemText(d, IDC_FILL_VALUE_LABEL);
        Click(d, IDOK);
    }}});
    EXPECT_EQ(Run(0, 1), 1u);
    EXPECT_EQ(valueKind, uint32_t{FILL_VALUE_SAME});
    EXPECT_EQ(label, L"&Increment:");
    // A null pointer gives 0xFFFFFFFF, distinct from 1 for OK and 2 for Cancel. No script is
    // waiting here, so the call has to return without opening a dialog.
    EXPECT_EQ(RunAutoFillDlg(host.Frame(), nullptr, &count, &fillKind, &valueKind, 0, 0), 0xFFFFFFFFu);
}

}  // namespace
