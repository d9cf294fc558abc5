/*
 * Runs the real number range dialog, works its controls from inside its modal loop and compares
 * the expression it hands back. RunNumberRangeDlg does not return until the dialog ends, so the
 * steps are given beforehand to a CModalSteps, whose timer runs them once a dialog holding
 * IDC_NR_LOWER is visible. NumberRangeDlgTest calls the dialog directly, while the FindDialogTest
 * and GrepDialogTest cases go through the number range radio or the options menu and then look at
 * the find field, the mode and what reached the host. The locale is set before a dialog opens,
 * because its default separator and date format come from it.
 */
#include "search/find/dialog_fixture.h"
#include "search/find_in_files/dialog_fixture.h"
#include "harness/screenshot.h"
#include "search/modal_driver.h"
#include "search/number_range/dialog.h"
#include "search/core/text.h"

#include <gtest/gtest.h>

namespace {

std::wstring ItemText(HWND d, int id) { return GetWindowString(GetDlgItem(d, id)); }
bool IsChecked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
bool g_closePressed = false;  // OK or Cancel was pressed: the dialog is ending
// Sends the dialog the command a button click would cause, and returns once the handler has run.
// It goes past the button itself, so no check mark changes and a disabled button's command arrives
// too; a test that depends on a button being enabled has to check that itself.
void Press(HWND d, int id) {
    // A disabled OK ends nothing: the runner still cancels, so no failed case leaves it open.
    if (id == IDCANCEL || (id == IDOK && IsWindowEnabled(GetDlgItem(d, IDOK)))) g_closePressed = true;
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
}
// CheckDlgButton changes the mark without notifying the dialog, so the click is sent after it. The
// mark comes first, so that a handler reading the box finds the new state.
void SetCheckAndClick(HWND d, int id, bool on) {
    CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED);
    Press(d, id);
}
// CheckDlgButton does not clear the other radios of a group, so the loop sets all four, with the
// comparison giving 1 for the chosen one and 0 for the rest.
void Choose(HWND d, int radio) {
    for (int id : {IDC_NR_WHOLE, IDC_NR_DECIMAL, IDC_NR_ADDRESS, IDC_NR_DATE}) CheckDlgButton(d, id, id == radio);
    Press(d, radio);
}
// The user types a text: the edit sends EN_CHANGE itself.
void TypeInto(HWND d, int id, const wchar_t* text) { SetDlgItemTextW(d, id, text); }
// A combo box whose text is set by a program does not report an edit, unlike the plain edit in
// TypeInto. Without the CBN_EDITCHANGE sent here the dialog would not learn of the new text.
void TypeCombo(HWND d, int id, const wchar_t* text) {
    SetDlgItemTextW(d, id, text);
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
}
// The tests expect 1 from this: it shows that exactly one kind stays checked, also where the
// dialog picks the kind itself from the expression.
int KindsChecked(HWND d) {
    int n = 0;
    for (int id : {IDC_NR_WHOLE, IDC_NR_DECIMAL, IDC_NR_ADDRESS, IDC_NR_DATE}) n += IsChecked(d, id);
    return n;
}

// Gives each test a host window to own the dialog and a fixed locale, so that expected texts such
// as "M/d/yyyy" do not depend on the machine. Tests of other locales set theirs before they call
// Run.
struct NumberRangeDlgTest : testing::Test {
    CTestHost host;
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        SetCommonString(L"SortLocaleName", L"en-US");
    }
    // Runs the dialog on text; steps run inside it and end it.
    INT_PTR Run(const std::wstring& text, std::function<void(HWND)> steps, std::wstring* out = nullptr) {
        // The flag is global and a test may call Run several times, so an earlier closing must not
        // count for this dialog.
        g_closePressed = false;
        // The driver has to exist before RunNumberRangeDlg blocks. It holds steps by reference,
        // which is fine as both outlive the dialog.
        CModalSteps driver(IDC_NR_LOWER, [&](HWND d) {
            steps(d);
            // Steps may end without a button, and a failed ASSERT returns early from the steps
            // alone. Without this Cancel the dialog would stay open and the call below would not
            // return.
            if (!g_closePressed) Press(d, IDCANCEL);
        });
        std::wstring expression;
        const INT_PTR r = RunNumberRangeDlg(host.Frame(), text, &expression);
        // Expectations inside the steps check nothing if the dialog never appeared, so a run
        // without them has to fail here.
        EXPECT_TRUE(driver.ran);
        if (out) *out = expression;
        return r;
    }
};

TEST_F(NumberRangeDlgTest, OpensEmptyAsWholeNumbersWithTheLocaleDefaults) {
    Run(L"", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_WHOLE));
        EXPECT_EQ(1, KindsChecked(d));
        EXPECT_TRUE(IsChecked(d, IDC_NR_LOWER_INCLUDED));
        EXPECT_TRUE(IsChecked(d, IDC_NR_UPPER_INCLUDED));
        EXPECT_TRUE(IsChecked(d, IDC_NR_LOCALE_DATE));
        EXPECT_TRUE(IsChecked(d, IDC_NR_LOCALE_DECIMAL));
        EXPECT_EQ(L"M/d/yyyy", ItemText(d, IDC_NR_DATE_FORMAT));
        EXPECT_EQ(L".", ItemText(d, IDC_NR_DECIMAL_SEPARATOR));
        EXPECT_EQ(L"Use the locale's date for&mat - English (United States)", ItemText(d, IDC_NR_LOCALE_DATE));
        // Position 0 means the preview starts with the label; what follows depends on the clock
        // and is not compared.
        EXPECT_EQ(0u, ItemText(d, IDC_NR_DATE_PREVIEW).find(L"Now: "));
        EXPECT_TRUE(Enabled(d, IDOK));  // [ , ] is a whole-number range without limits
        // The block field belongs to addresses, and the date format is shut while the locale's own
        // is in use.
        EXPECT_FALSE(Enabled(d, IDC_NR_CIDR));
        EXPECT_FALSE(Enabled(d, IDC_NR_DATE_FORMAT));
        SaveWindowShot(d, L"number_range.bmp");
    });
}

TEST_F(NumberRangeDlgTest, CidrBlocksFillTheBoundsAndOnlyBlocksAreTaken) {
    std::wstring out;
    const INT_PTR r = Run(L"10.0.0.0/8", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_ADDRESS));
        EXPECT_EQ(1, KindsChecked(d));
        EXPECT_TRUE(IsChecked(d, IDC_NR_USE_CIDR));
        EXPECT_EQ(L"10.0.0.0", ItemText(d, IDC_NR_LOWER));
        // A /8 block leaves 24 of the 32 bits free, so the last address has 255 in its last three
        // parts.
        EXPECT_EQ(L"10.255.255.255", ItemText(d, IDC_NR_UPPER));
        // While the block box is checked the bounds are derived from the block, so they are shown
        // but cannot be edited.
        EXPECT_FALSE(Enabled(d, IDC_NR_LOWER));
        EXPECT_FALSE(Enabled(d, IDC_NR_UPPER));
        TypeInto(d, IDC_NR_CIDR, L"[1.2.3.4, 1.2.3.9]");  // a range is no block
        // The bounds of the earlier block are emptied, so they cannot pass for those of the
        // refused text, and the kind stays on addresses.
        EXPECT_EQ(L"", ItemText(d, IDC_NR_LOWER));
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_EQ(1, KindsChecked(d));
        TypeInto(d, IDC_NR_CIDR, L"192.168.1.0/24");
        EXPECT_EQ(L"192.168.1.255", ItemText(d, IDC_NR_UPPER));
        EXPECT_TRUE(IsChecked(d, IDC_NR_ADDRESS));
        EXPECT_EQ(1, KindsChecked(d));
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(IDOK, r);
    // With the block box checked the result is the block as typed, not a pair of bounds.
    EXPECT_EQ(L"192.168.1.0/24", out);
}

TEST_F(NumberRangeDlgTest, BoundsBuildTheExpressionAndTheCidrText) {
    std::wstring out;
    Run(L"", [](HWND d) {
        Choose(d, IDC_NR_ADDRESS);
        TypeInto(d, IDC_NR_LOWER, L"10.0.0.0");
        TypeInto(d, IDC_NR_UPPER, L"10.0.0.255");
        EXPECT_EQ(L"10.0.0.0/24", ItemText(d, IDC_NR_CIDR));
        TypeInto(d, IDC_NR_UPPER, L"::1");  // another family
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_EQ(L"", ItemText(d, IDC_NR_CIDR));

        Choose(d, IDC_NR_WHOLE);
        TypeInto(d, IDC_NR_LOWER, L"1");
        TypeInto(d, IDC_NR_UPPER, L"100");
        SetCheckAndClick(d, IDC_NR_USE_STEP, true);
        // A step has to be a positive number once its box is checked: empty, zero and negative
        // ones each keep OK disabled.
        for (const wchar_t* step : {L"", L"0", L"-3"}) {
            TypeInto(d, IDC_NR_STEP, step);
            EXPECT_FALSE(Enabled(d, IDOK)) << testing::PrintToString(std::wstring(step));
        }
        TypeInto(d, IDC_NR_STEP, L"5");
        // The 518 characters around the 13 of "[1 , 100 , 5]" make 531. The message for a too long
        // text names 519 as the limit.
        TypeInto(d, IDC_NR_PREFIX, std::wstring(259, L'x').c_str());
        TypeInto(d, IDC_NR_SUFFIX, std::wstring(259, L'y').c_str());
        EXPECT_FALSE(Enabled(d, IDOK));  // longer than the find field takes
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_LENGTH_MARK)));
        TypeInto(d, IDC_NR_SUFFIX, L"");
        TypeInto(d, IDC_NR_PREFIX, L"no. ");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_LENGTH_MARK)));
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"no. [1 , 100 , 5]", out);
}

TEST_F(NumberRangeDlgTest, DecimalBoundsFollowTheSeparator) {
    std::wstring out;
    Run(L"[1.5, 2.5]", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DECIMAL));
        EXPECT_EQ(1, KindsChecked(d));
        // The separator field counts only while the locale's separator is switched off, so the box
        // is cleared before the combo is typed into.
        SetCheckAndClick(d, IDC_NR_LOCALE_DECIMAL, false);
        TypeCombo(d, IDC_NR_DECIMAL_SEPARATOR, L",");
        // Changing the separator rewrites the bounds already there, so 1.5 keeps its value and
        // becomes 1,5.
        EXPECT_EQ(L"1,5", ItemText(d, IDC_NR_LOWER));
        EXPECT_EQ(L"2,5", ItemText(d, IDC_NR_UPPER));
        TypeInto(d, IDC_NR_UPPER, L"3");
        // A digit cannot separate decimals: "1515" could not be read back. The mark shows and OK
        // is shut until a usable separator is typed.
        TypeCombo(d, IDC_NR_DECIMAL_SEPARATOR, L"5");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_DECIMAL_MARK)));
        EXPECT_FALSE(Enabled(d, IDOK));
        TypeCombo(d, IDC_NR_DECIMAL_SEPARATOR, L",");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_DECIMAL_MARK)));
        Press(d, IDOK);
    }, &out);
    // A separator other than the locale's "." is named in quotes behind the bounds. Ranges using
    // the locale's own, such as "[1.0 , 10.0 , 2]" below, carry no such part.
    EXPECT_EQ(L"[1,5 , 3,0 \",\" ]", out);  // 3 became 3,0: the parser sees a decimal range
}

TEST_F(NumberRangeDlgTest, AnotherDateFormatRewritesTheBounds) {
    std::wstring out;
    // The round bracket leaves the upper bound out, which the cleared upper box shows. The format
    // may stand behind the closing bracket here; the dialog writes it back in front of it.
    Run(L"[2020-01-31, 2020-02-01) \"yyyy-MM-dd\"", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DATE));
        EXPECT_FALSE(IsChecked(d, IDC_NR_LOCALE_DATE));
        EXPECT_FALSE(IsChecked(d, IDC_NR_UPPER_INCLUDED));
        EXPECT_EQ(L"yyyy-MM-dd", ItemText(d, IDC_NR_DATE_FORMAT));
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"d/M/yyyy");
        // The bounds are read in the old format and written in the new one: 2020-01-31 becomes
        // 31/1/2020, without leading zeros as d and M ask for none.
        EXPECT_EQ(L"31/1/2020", ItemText(d, IDC_NR_LOWER));
        EXPECT_EQ(L"1/2/2020", ItemText(d, IDC_NR_UPPER));
        // Under this list 01/02/2020 could be the first of February or the second of January, so
        // the dialog refuses it and the preview is left with its label alone.
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"dd/MM/yyyy|MM/dd/yyyy");  // cannot be told apart
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_DATE_MARK)));
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_EQ(L"Now: ", ItemText(d, IDC_NR_DATE_PREVIEW));
        // The bar separates alternative patterns. The bounds are rewritten in the first of them,
        // which adds the time 00:00:00, and the preview shows an example for each.
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"yyyy-MM-dd HH:mm:ss|d/M/yyyy");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_DATE_MARK)));
        const std::wstring preview = ItemText(d, IDC_NR_DATE_PREVIEW);
        EXPECT_NE(std::wstring::npos, preview.find(L'|')) << testing::PrintToString(preview);
        EXPECT_EQ(L"2020-01-31 00:00:00", ItemText(d, IDC_NR_LOWER));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[2020-01-31 00:00:00 , 2020-02-01 00:00:00 \"yyyy-MM-dd HH:mm:ss|d/M/yyyy\" )", out);
}

// Which controls each kind of range offers.
TEST_F(NumberRangeDlgTest, EachKindEnablesItsOwnControls) {
    // The order matters: each position here is the letter at the same position in the enabled
    // strings below.
    const int ids[] = {IDC_NR_USE_CIDR,    IDC_NR_CIDR,        IDC_NR_LOWER,     IDC_NR_USE_STEP,       IDC_NR_STEP,
                       IDC_NR_LOCALE_DATE, IDC_NR_DATE_FORMAT, IDC_NR_DATE_MENU, IDC_NR_LOCALE_DECIMAL, IDC_NR_DECIMAL_SEPARATOR};
    const int boxes[] = {IDC_NR_USE_CIDR, IDC_NR_USE_STEP, IDC_NR_LOCALE_DATE, IDC_NR_LOCALE_DECIMAL};
    const struct {
        int radio;
        int checked;           // the one box of boxes that is checked, 0: none
        // For example "--EE----EE" has E at positions 2, 3, 8 and 9, counted from 0: lower bound,
        // step box, locale separator box and separator combo.
        const char* enabled;   // one letter per id above
    } cases[] = {
        {IDC_NR_WHOLE, 0, "--EE------"},   {IDC_NR_WHOLE, IDC_NR_USE_STEP, "--EEE-----"},
        {IDC_NR_DECIMAL, 0, "--EE----EE"}, {IDC_NR_DECIMAL, IDC_NR_LOCALE_DECIMAL, "--EE----E-"},
        {IDC_NR_ADDRESS, 0, "E-E-------"}, {IDC_NR_ADDRESS, IDC_NR_USE_CIDR, "EE--------"},
        {IDC_NR_DATE, 0, "--E--EEE--"},    {IDC_NR_DATE, IDC_NR_LOCALE_DATE, "--E--E----"},
    };
    Run(L"", [&](HWND d) {
        // The cases share one dialog, so each starts from what the one before left. Choosing the
        // kind and setting all four boxes again makes the outcome independent of that.
        for (const auto& c : cases) {
            Choose(d, c.radio);
            for (int id : boxes) SetCheckAndClick(d, id, id == c.checked);
            std::string got;
            for (int id : ids) got += Enabled(d, id) ? 'E' : '-';
            EXPECT_EQ(c.enabled, got) << "kind " << c.radio << ", box " << c.checked;
        }
    });
}

// A CIDR block gives both bounds, included.
TEST_F(NumberRangeDlgTest, ABlockIncludesBothBounds) {
    std::wstring out;
    // Both round brackets leave their bounds out, so the checks further down can show that typing
    // a block turns them into included ones.
    Run(L"(10.0.0.0, 10.0.1.0)", [](HWND d) {
        EXPECT_FALSE(IsChecked(d, IDC_NR_LOWER_INCLUDED));
        SetCheckAndClick(d, IDC_NR_USE_CIDR, true);
        TypeInto(d, IDC_NR_CIDR, L"10.0.0.0/24");
        EXPECT_TRUE(IsChecked(d, IDC_NR_LOWER_INCLUDED));
        EXPECT_TRUE(IsChecked(d, IDC_NR_UPPER_INCLUDED));
        SetCheckAndClick(d, IDC_NR_USE_CIDR, false);
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[10.0.0.0 , 10.0.0.255]", out);
}

// The separator an expression names is shown as the dialog's own.
TEST_F(NumberRangeDlgTest, TheExpressionsSeparatorIsShown) {
    std::wstring out;
    // With ";" named as the separator, 1;5 is one decimal number, and the comma still divides the
    // bounds. The whole 2 comes back as 2;0.
    Run(L"[1;5, 2 \";\"]", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DECIMAL));
        EXPECT_FALSE(IsChecked(d, IDC_NR_LOCALE_DECIMAL));
        EXPECT_EQ(L";", ItemText(d, IDC_NR_DECIMAL_SEPARATOR));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[1;5 , 2;0 \";\" ]", out);
}

TEST_F(NumberRangeDlgTest, LocaleSettingsAskTheHostAndSkipIsStoredOnClose) {
    // Starts as true, so the check after the run also fails if the command never reached the
    // script.
    bool enabledDuringRun = true;
    host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
        if (msg == HM_RUN_COMMAND && wp == RUN_CMD_LOCALE_OPTIONS)  // the user works in the host's dialog
            if (HWND d = GetActiveWindow()) enabledDuringRun = IsWindowEnabled(d) != FALSE;
        return false;
    };
    Run(L"", [this](HWND d) {
        // Drops what the dialog sent while opening, so that the count below is of the button's
        // command alone.
        host.ClearMessages();
        Press(d, IDC_NR_LOCALE_SETTINGS);
        // The dialog is disabled only while the host handles the command, and has to be usable
        // again when the press returns.
        EXPECT_TRUE(IsWindowEnabled(d));
        SetCheckAndClick(d, IDC_NR_SKIP, true);
    });
    // The script refers to a local variable, so it is taken out before that variable goes away;
    // the host lives longer.
    host.script = nullptr;
    EXPECT_FALSE(enabledDuringRun);
    const auto runs = host.MessagesOf(HM_RUN_COMMAND);
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(static_cast<WPARAM>(RUN_CMD_LOCALE_OPTIONS), runs[0].wParam);
    EXPECT_EQ(1u, GetSchemaValue(kRowSkipNumRange));  // Cancel stores it too
}

// What the user types or pastes around the value is kept whole, up to what the find field takes.
TEST_F(NumberRangeDlgTest, TypedTextAroundTheValueIsKeptWhole) {
    const std::wstring prefix(300, L'p'), suffix(200, L's');
    std::wstring out;
    Run(L"[1,5]", [&](HWND d) {
        // EM_REPLACESEL is held to the edit's text limit, as typing and pasting are, while setting
        // the text outright is not. The result is 300 + 7 + 200 = 507 characters, under the limit
        // of 519.
        SendDlgItemMessageW(d, IDC_NR_PREFIX, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(prefix.c_str()));
        SendDlgItemMessageW(d, IDC_NR_SUFFIX, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(suffix.c_str()));
        EXPECT_EQ(prefix, ItemText(d, IDC_NR_PREFIX));
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(prefix + L"[1 , 5]" + suffix, out);
}

// Every field takes its part of the expression whole: a bound longer than the field's typing
// limit, a date format list longer than the combo's.
TEST_F(NumberRangeDlgTest, EveryFieldTakesItsPartWhole) {
    const std::wstring digits(100, L'7');
    std::wstring out;
    // No floating-point number holds a hundred digits exactly, so this passes only if the bound is
    // carried as text. The whole 1 gains ".0" as part of a decimal range.
    Run(L"[0." + digits + L", 1]", [](HWND d) { Press(d, IDOK); }, &out);
    EXPECT_EQ(L"[0." + digits + L" , 1.0]", out);

    std::wstring list;  // one order, each pattern with separators of its own
    // All patterns have the order year, month, day, so the list is not ambiguous. 21 patterns of
    // 10 characters, 5 of 12 and 25 bars between them make 295.
    for (const wchar_t* sep : {L"-", L"/", L".", L"_", L"#", L"~", L"+", L"=", L"!", L"&", L"*", L"^", L"%", L"$",
                               L"@", L"?", L"<", L">", L";", L"'", L"`", L"--", L"//", L"..", L"__", L"##"}) {
        if (!list.empty()) list += L'|';
        list += std::wstring(L"yyyy") + sep + L"MM" + sep + L"dd";
    }
    // Guards the test itself: a shorter list would fit the combo's typing limit and prove nothing.
    ASSERT_GT(list.size(), 259u);
    Run(L"[2020-01-01, 2020-12-31 \"" + list + L"\"]", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DATE));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[2020-01-01 , 2020-12-31 \"" + list + L"\" ]", out);
}

// A find text longer than the dialog takes is neither cut nor emptied: the user is told.
TEST_F(NumberRangeDlgTest, ATextLongerThanTheDialogTakesIsRefusedWithAMessage) {
    CBoxCatcher box(IDOK);
    // The value adds 5 characters, so the first text is one over the limit, and the second is far
    // beyond it.
    for (size_t prefix : {kMaxRangeExpression - 4, size_t{32767}}) {
        const std::wstring text = std::wstring(prefix, L'a') + L"[1,5]";
        bool opened = false;
        // These steps are not expected to run. Should the dialog open after all, they close it, so
        // the test fails instead of hanging.
        CModalSteps steps(IDC_NR_LOWER, [&](HWND d) {
            opened = true;
            Press(d, IDCANCEL);
        });
        // A refusal must leave the caller's string alone; an empty start value could not tell that
        // from a cleared one.
        std::wstring expression = L"untouched";
        EXPECT_EQ(IDCANCEL, RunNumberRangeDlg(host.Frame(), text, &expression)) << text.size();
        EXPECT_FALSE(opened) << text.size();
        EXPECT_EQ(L"untouched", expression);
    }
    ASSERT_EQ(2u, box.Boxes().size());
    EXPECT_NE(std::wstring::npos, box.Boxes()[0].text.find(L"519"));
    // One character less fits, and comes back whole.
    std::wstring out;
    // "[1,5]" comes back two characters longer as "[1 , 5]", so the prefix leaves room for 7 and
    // the result is exactly at the limit.
    const std::wstring fits = std::wstring(kMaxRangeExpression - 7, L'a') + L"[1,5]";
    EXPECT_EQ(IDOK, Run(fits, [](HWND d) { Press(d, IDOK); }, &out));
    EXPECT_EQ(std::wstring(kMaxRangeExpression - 7, L'a') + L"[1 , 5]", out);
    EXPECT_EQ(2u, box.Boxes().size());
}

// Dates in a right-to-left locale: its short date carries direction marks between the fields,
// and a date is read with or without them. A date the format cannot read says so.
TEST_F(NumberRangeDlgTest, DatesWithDirectionMarksAndRefusedDatesShowWhy) {
    SetCommonString(L"SortLocaleName", L"ar-SA");
    SYSTEMTIME day{2027, 1, 0, 1, 0, 0, 0, 0};
    wchar_t shown[80] = {};
    ASSERT_GT(GetDateFormatEx(L"ar-SA", DATE_SHORTDATE, &day, nullptr, shown, 80, nullptr), 0);
    const std::wstring marked = shown;
    std::wstring plain;
    // Removes the left-to-right, right-to-left and Arabic letter marks, which leaves the date as a
    // user would type it.
    for (wchar_t c : marked)
        if (c != 0x200E && c != 0x200F && c != 0x061C) plain += c;
    std::wstring out;
    Run(L"", [&](HWND d) {
        Choose(d, IDC_NR_DATE);
        EXPECT_TRUE(IsChecked(d, IDC_NR_LOCALE_DATE));
        // Both fields name the same day, once without and once with the marks. With both bounds
        // included that is a valid range of one day.
        TypeInto(d, IDC_NR_LOWER, plain.c_str());
        TypeInto(d, IDC_NR_UPPER, marked.c_str());
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_BOUND_MARK)));
        EXPECT_TRUE(Enabled(d, IDOK)) << testing::PrintToString(plain);
        // The format in force is still the locale's short date, which this order of fields does
        // not fit.
        TypeInto(d, IDC_NR_LOWER, L"2027-01-01");
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_BOUND_MARK)));
        SaveWindowShot(d, L"number_range_date_mark.bmp");

        // The same with a format typed with the marks of a right-to-left locale.
        SetCheckAndClick(d, IDC_NR_LOCALE_DATE, false);
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"d\x200F/M\x200F/yyyy");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_DATE_MARK)));
        TypeInto(d, IDC_NR_LOWER, L"1/1/2027");
        // The literal is split after the first mark because a hex escape takes in every hex digit
        // that follows: written in one piece, the 31 would become part of the character's number.
        TypeInto(d, IDC_NR_UPPER, L"\x200F" L"31\x200F/12\x061C/2027\x200E");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_BOUND_MARK)));
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    // The marks are ignored for reading only; bounds and format come back with them as typed.
    EXPECT_EQ(L"[1/1/2027 , \x200F" L"31\x200F/12\x061C/2027\x200E \"d\x200F/M\x200F/yyyy\" ]", out);
}

TEST_F(NumberRangeDlgTest, RefusedDatesShowWhyInEveryLocale) {
    for (const wchar_t* locale : {L"en-US", L"de-DE", L"ja-JP", L"ar-SA"}) {
        SetCommonString(L"SortLocaleName", locale);
        Run(L"", [&](HWND d) {
            Choose(d, IDC_NR_DATE);
            // No locale's order can read this as a date, since no month has the number 31.
            TypeInto(d, IDC_NR_UPPER, L"31 31 31");
            EXPECT_FALSE(Enabled(d, IDOK)) << testing::PrintToString(std::wstring(locale));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_BOUND_MARK))) << testing::PrintToString(std::wstring(locale));
            // An empty bound means no limit, so it is not an error and the mark goes away.
            TypeInto(d, IDC_NR_UPPER, L"");
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_BOUND_MARK)));
            Choose(d, IDC_NR_WHOLE);
            TypeInto(d, IDC_NR_UPPER, L"31 31 31");  // other kinds only keep OK disabled
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_BOUND_MARK)));
        });
    }
}

// A step goes with a whole lower bound, also in a decimal range; it is kept whole.
TEST_F(NumberRangeDlgTest, DecimalRangesKeepTheirStep) {
    std::wstring out;
    // 0.0 is written as a decimal but is whole in value, so the step of 2 is allowed, and the
    // field shows it as written.
    Run(L"[0.0, 10, 2]", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DECIMAL));
        EXPECT_TRUE(IsChecked(d, IDC_NR_USE_STEP));
        EXPECT_TRUE(Enabled(d, IDC_NR_USE_STEP));
        EXPECT_EQ(L"2", ItemText(d, IDC_NR_STEP));
        TypeInto(d, IDC_NR_LOWER, L"0.5");  // no whole number: no step
        EXPECT_FALSE(Enabled(d, IDOK));
        SetCheckAndClick(d, IDC_NR_USE_STEP, false);
        EXPECT_TRUE(Enabled(d, IDOK));
        SetCheckAndClick(d, IDC_NR_USE_STEP, true);
        TypeInto(d, IDC_NR_LOWER, L"1");
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    // The bounds gain ".0" to stay decimal, while the step is written without it.
    EXPECT_EQ(L"[1.0 , 10.0 , 2]", out);
    // This number is above 18446744073709551615, the largest that 64 bits hold. The dialog takes
    // the range as a decimal one and keeps all twenty digits.
    Run(L"[, 99999999999999999999]", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DECIMAL));
        EXPECT_EQ(L"99999999999999999999", ItemText(d, IDC_NR_UPPER));
        ASSERT_TRUE(Enabled(d, IDOK));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[ , 99999999999999999999.0]", out);
}

// The Find dialog opens it from its radio and its menu, and takes the expression.
TEST_F(FindDialogTest, NumberRangeRadioRunsTheDialog) {
    SetCommonString(L"SortLocaleName", L"en-US");
    Open(false, false, L"[1, 9]");
    // Gives the dialog a mode other than the default to go back to when the number range is
    // cancelled.
    Click(IDC_MODE_REGEX);
    {
        // The block ends this driver, and so its timer, before the next one is made for the second
        // opening.
        CModalSteps cancel(IDC_NR_LOWER, [](HWND d) {
            EXPECT_EQ(L"1", ItemText(d, IDC_NR_LOWER));
            Press(d, IDCANCEL);
        });
        Click(IDC_MODE_NUMBER_RANGE);
        EXPECT_TRUE(cancel.ran);
    }
    EXPECT_TRUE(IsDlgButtonChecked(Dlg(), IDC_MODE_REGEX));  // the previous mode is back
    EXPECT_FALSE(IsDlgButtonChecked(Dlg(), IDC_MODE_NUMBER_RANGE));
    {
        CModalSteps ok(IDC_NR_LOWER, [](HWND d) {
            TypeInto(d, IDC_NR_UPPER, L"20");
            Press(d, IDOK);
        });
        Click(IDC_MODE_NUMBER_RANGE);
    }
    EXPECT_TRUE(IsDlgButtonChecked(Dlg(), IDC_MODE_NUMBER_RANGE));
    EXPECT_EQ(L"[1 , 20]", Text(IDC_FIND_COMBO));
    // 0 lies below the range and 35 above it, so 12 is the first number that can match.
    host.SetText(L"item 0 costs 35, item 12 costs 7");
    Click(IDC_FIND_NEXT);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(L"[1 , 20]", seen.back().find);
    EXPECT_TRUE(seen.back().flags & FIND_NUMBER_RANGE);
    DWORD start = 0, end = 0;  // the host found the first number in the range
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(L"12", host.Text().substr(start, end - start));
}

// The text around the value comes back whole, however much of the expression it takes.
TEST_F(FindDialogTest, NumberRangeDialogKeepsLongTextAroundTheValue) {
    SetCommonString(L"SortLocaleName", L"en-US");
    // The pairs put the length before the value, behind it or on both sides. 260 + 252 and 0 + 512
    // each give 519 with the 7 characters of "[1 , 5]", the most the dialog takes.
    const struct {
        size_t prefix, suffix;
    } cases[] = {{300, 0}, {0, 260}, {259, 0}, {260, 252}, {0, 512}};
    Open(false, false, L"");
    for (const auto& c : cases) {
        const std::wstring prefix(c.prefix, L'a'), suffix(c.suffix, L'b');
        // Each round leaves the number range mode again, so that the click on its radio below is a
        // fresh choice.
        Click(IDC_MODE_NORMAL);
        SetFind(prefix + L"[1,5]" + suffix);
        std::wstring shownPrefix, shownSuffix;
        CModalSteps ok(IDC_NR_LOWER, [&](HWND d) {
            shownPrefix = ItemText(d, IDC_NR_PREFIX);
            shownSuffix = ItemText(d, IDC_NR_SUFFIX);
            Press(d, IDOK);
        });
        Click(IDC_MODE_NUMBER_RANGE);
        EXPECT_TRUE(ok.ran);
        EXPECT_EQ(prefix, shownPrefix) << c.prefix;
        EXPECT_EQ(suffix, shownSuffix) << c.suffix;
        EXPECT_EQ(prefix + L"[1 , 5]" + suffix, Text(IDC_FIND_COMBO)) << c.prefix << "+" << c.suffix;
    }
    // A prefix of 32,767 characters is refused with a message, and the find text stays.
    const std::wstring huge = std::wstring(32767, L'a') + L"[1,5]";
    Click(IDC_MODE_NORMAL);
    SetFind(huge);
    CBoxCatcher box(IDOK);
    bool opened = false;
    CModalSteps never(IDC_NR_LOWER, [&](HWND d) {
        opened = true;
        Press(d, IDOK);
    });
    Click(IDC_MODE_NUMBER_RANGE);
    EXPECT_FALSE(opened);
    EXPECT_EQ(1u, box.Boxes().size());
    EXPECT_EQ(huge, Text(IDC_FIND_COMBO));
    // A refusal counts like a cancel: the mode from before the click is back.
    EXPECT_TRUE(IsDlgButtonChecked(Dlg(), IDC_MODE_NORMAL));
}

// Ranges the parser takes go to the host.
TEST_F(FindDialogTest, WholeStepsAndLongUpperBoundsAreSearched) {
    // With this value set the radio switches the mode without opening the dialog, so no driver is
    // needed to close it.
    SetSchemaValue(kRowSkipNumRange, 1);
    SetCommonString(L"SortLocaleName", L"en-US");
    Open(false, false, L"");
    Click(IDC_MODE_NUMBER_RANGE);
    // 4 and 6 lie in both ranges, and on the step of 2 as well, so neither search has a reason to
    // report that nothing was found.
    host.SetText(L"item 4 of 6");
    CBoxCatcher box(IDOK);
    for (const wchar_t* range : {L"[0.0, 10, 2]", L"[, 99999999999999999999]"}) {
        SetFind(range);
        Click(IDC_FIND_NEXT);
        ASSERT_FALSE(seen.empty()) << testing::PrintToString(std::wstring(range));
        EXPECT_EQ(range, seen.back().find);
    }
    // Every message caught is a failure, whether it refuses the range or says that nothing was
    // found; its text goes into the report.
    for (const CaughtBox& b : box.Boxes()) ADD_FAILURE() << testing::PrintToString(b.text);
}

TEST_F(FindDialogTest, TheSyntaxMenuOpensTheDialogAndTheFormatMenuInserts) {
    SetSchemaValue(kRowSkipNumRange, 1);
    SetCommonString(L"SortLocaleName", L"en-US");
    Open(false, false, L"[2020-01-01, 2020-12-31 \"yyyy-MM-dd\"]");
    Click(IDC_MODE_NUMBER_RANGE);
    bool inside = false;
    {
        // The skip value set above concerns the radio: the menu entry opens the dialog all the
        // same, and these steps run in it.
        CModalSteps steps(IDC_NR_LOWER, [&inside](HWND d) {
            inside = true;
            EXPECT_TRUE(IsChecked(d, IDC_NR_DATE));
            // The combo's first child is its edit. All of its text is selected, so the format
            // picked from the menu replaces it instead of being added.
            HWND edit = GetWindow(GetDlgItem(d, IDC_NR_DATE_FORMAT), GW_CHILD);
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SendMessageW(edit, WM_KILLFOCUS, 0, 0);  // the edit keeps its selection for the menu
            {
                CMenuChooser choose(6);  // "MMMM"
                Press(d, IDC_NR_DATE_MENU);
            }
            EXPECT_EQ(L"MMMM", ItemText(d, IDC_NR_DATE_FORMAT));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_DATE_MARK)));  // one field is no date
            Press(d, IDCANCEL);
        });
        // The click opens the menu and runs the dialog before it returns, so this chooser and the
        // steps both have to be in place first.
        CMenuChooser open(ID_TEXTMENU_NUMBER_RANGE);
        Click(IDC_FIND_OPTIONS_BUTTON);
        EXPECT_TRUE(steps.ran);
    }
    EXPECT_TRUE(inside);
    EXPECT_EQ(L"[2020-01-01, 2020-12-31 \"yyyy-MM-dd\"]", Text(IDC_FIND_COMBO));  // cancelled: kept
}

TEST_F(FindDialogTest, InvalidNumberRangeIsNotSent) {
    SetSchemaValue(kRowSkipNumRange, 1);
    // The lower bound is above the upper one, so the parser takes this for no range.
    Open(false, false, L"[5, 1]");
    Click(IDC_MODE_NUMBER_RANGE);
    CBoxCatcher box(IDOK);
    box.SetVerification(1);  // search for the text as typed
    Click(IDC_FIND_NEXT);
    // The search is given up as a whole: the text is not sent as plain text in the same click
    // either.
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(1u, box.Boxes().size());
    EXPECT_NE(std::wstring::npos, box.Boxes()[0].text.find(L"[5, 1]"));
    EXPECT_TRUE(IsDlgButtonChecked(Dlg(), IDC_MODE_NORMAL));  // given up: plain text again
}

// Find in Files opens it the same way, and does not run an invalid range.
TEST_F(GrepDialogTest, NumberRangeRadioAndCheck) {
    SetCommonString(L"SortLocaleName", L"en-US");
    Open();
    SetUpRun(L"[10,1]");
    // Keeps the dialog open after the first run, as the second half of the test needs it.
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    {
        CModalSteps steps(IDC_NR_LOWER, [](HWND d) {
            EXPECT_EQ(L"", ItemText(d, IDC_NR_LOWER));  // [10,1] is no range: the fields start empty
            TypeInto(d, IDC_NR_LOWER, L"1");
            TypeInto(d, IDC_NR_UPPER, L"10");
            Press(d, IDOK);
        });
        Click(IDC_MODE_NUMBER_RANGE);
        EXPECT_TRUE(steps.ran);
    }
    EXPECT_TRUE(Checked(IDC_MODE_NUMBER_RANGE));
    EXPECT_EQ(L"[1 , 10]", Text(IDC_FIND_COMBO));
    Click(IDOK);
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    // The switch tells the run to read the find text as a number range.
    EXPECT_NE(std::wstring::npos, Tail().find(L"/xnr"));

    SetText(IDC_FIND_COMBO, L"[10,1]");
    boxes->SetVerification(1);  // search for it as typed
    Click(IDOK);
    // Still the one run from before: the invalid range led to a message and a change of mode, not
    // to a search.
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    ASSERT_FALSE(boxes->Boxes().empty());
    EXPECT_NE(std::wstring::npos, boxes->Boxes().back().text.find(L"[10,1]"));
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
}

}  // namespace
