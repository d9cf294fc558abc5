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
void Press(HWND d, int id) {
    if (id == IDOK || id == IDCANCEL) g_closePressed = true;
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
}
void SetCheckAndClick(HWND d, int id, bool on) {
    CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED);
    Press(d, id);
}
void Choose(HWND d, int radio) {
    for (int id : {IDC_NR_WHOLE, IDC_NR_DECIMAL, IDC_NR_ADDRESS, IDC_NR_DATE}) CheckDlgButton(d, id, id == radio);
    Press(d, radio);
}
// The user types a text: the edit sends EN_CHANGE itself.
void TypeInto(HWND d, int id, const wchar_t* text) { SetDlgItemTextW(d, id, text); }
void TypeCombo(HWND d, int id, const wchar_t* text) {
    SetDlgItemTextW(d, id, text);
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
}
int KindsChecked(HWND d) {
    int n = 0;
    for (int id : {IDC_NR_WHOLE, IDC_NR_DECIMAL, IDC_NR_ADDRESS, IDC_NR_DATE}) n += IsChecked(d, id);
    return n;
}

struct NumberRangeDlgTest : testing::Test {
    CTestHost host;
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        SetCommonString(L"SortLocaleName", L"en-US");
    }
    // Runs the dialog on text; steps run inside it and end it.
    INT_PTR Run(const std::wstring& text, std::function<void(HWND)> steps, std::wstring* out = nullptr) {
        g_closePressed = false;
        CModalSteps driver(IDC_NR_LOWER, [&](HWND d) {
            steps(d);
            if (!g_closePressed) Press(d, IDCANCEL);
        });
        std::wstring expression;
        const INT_PTR r = RunNumberRangeDlg(host.Frame(), text, &expression);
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
        EXPECT_EQ(0u, ItemText(d, IDC_NR_DATE_PREVIEW).find(L"Now: "));
        EXPECT_TRUE(Enabled(d, IDOK));  // [ , ] is a whole-number range without limits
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
        EXPECT_EQ(L"10.255.255.255", ItemText(d, IDC_NR_UPPER));
        EXPECT_FALSE(Enabled(d, IDC_NR_LOWER));
        EXPECT_FALSE(Enabled(d, IDC_NR_UPPER));
        TypeInto(d, IDC_NR_CIDR, L"[1.2.3.4, 1.2.3.9]");  // a range is no block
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
        for (const wchar_t* step : {L"", L"0", L"-3"}) {
            TypeInto(d, IDC_NR_STEP, step);
            EXPECT_FALSE(Enabled(d, IDOK)) << testing::PrintToString(std::wstring(step));
        }
        TypeInto(d, IDC_NR_STEP, L"5");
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
        SetCheckAndClick(d, IDC_NR_LOCALE_DECIMAL, false);
        TypeCombo(d, IDC_NR_DECIMAL_SEPARATOR, L",");
        EXPECT_EQ(L"1,5", ItemText(d, IDC_NR_LOWER));
        EXPECT_EQ(L"2,5", ItemText(d, IDC_NR_UPPER));
        TypeInto(d, IDC_NR_UPPER, L"3");
        TypeCombo(d, IDC_NR_DECIMAL_SEPARATOR, L"5");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_DECIMAL_MARK)));
        EXPECT_FALSE(Enabled(d, IDOK));
        TypeCombo(d, IDC_NR_DECIMAL_SEPARATOR, L",");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_DECIMAL_MARK)));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[1,5 , 3,0 \",\" ]", out);  // 3 became 3,0: the parser sees a decimal range
}

TEST_F(NumberRangeDlgTest, AnotherDateFormatRewritesTheBounds) {
    std::wstring out;
    Run(L"[2020-01-31, 2020-02-01) \"yyyy-MM-dd\"", [](HWND d) {
        EXPECT_TRUE(IsChecked(d, IDC_NR_DATE));
        EXPECT_FALSE(IsChecked(d, IDC_NR_LOCALE_DATE));
        EXPECT_FALSE(IsChecked(d, IDC_NR_UPPER_INCLUDED));
        EXPECT_EQ(L"yyyy-MM-dd", ItemText(d, IDC_NR_DATE_FORMAT));
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"d/M/yyyy");
        EXPECT_EQ(L"31/1/2020", ItemText(d, IDC_NR_LOWER));
        EXPECT_EQ(L"1/2/2020", ItemText(d, IDC_NR_UPPER));
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"dd/MM/yyyy|MM/dd/yyyy");  // cannot be told apart
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_NR_DATE_MARK)));
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_EQ(L"Now: ", ItemText(d, IDC_NR_DATE_PREVIEW));
        TypeCombo(d, IDC_NR_DATE_FORMAT, L"yyyy-MM-dd HH:mm:ss|d/M/yyyy");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_NR_DATE_MARK)));
        const std::wstring preview = ItemText(d, IDC_NR_DATE_PREVIEW);
        EXPECT_NE(std::wstring::npos, preview.find(L'|')) << testing::PrintToString(preview);
        EXPECT_EQ(L"2020-01-31 00:00:00", ItemText(d, IDC_NR_LOWER));
        Press(d, IDOK);
    }, &out);
    EXPECT_EQ(L"[2020-01-31 00:00:00 , 2020-02-01 00:00:00 \"yyyy-MM-dd HH:mm:ss|d/M/yyyy\" )", out);
}

TEST_F(NumberRangeDlgTest, LocaleSettingsAskTheHostAndSkipIsStoredOnClose) {
    Run(L"", [this](HWND d) {
        host.ClearMessages();
        Press(d, IDC_NR_LOCALE_SETTINGS);
        EXPECT_TRUE(IsWindowEnabled(d));
        SetCheckAndClick(d, IDC_NR_SKIP, true);
    });
    const auto runs = host.MessagesOf(HM_RUN_COMMAND);
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(static_cast<WPARAM>(RUN_CMD_LOCALE_OPTIONS), runs[0].wParam);
    EXPECT_EQ(1u, GetSchemaValue(kRowSkipNumRange));  // Cancel stores it too
}

TEST_F(NumberRangeDlgTest, ATextLongerThanTheFieldStartsEmpty) {
    Run(L"[1,2]" + std::wstring(600, L'x'), [](HWND d) {
        EXPECT_EQ(L"", ItemText(d, IDC_NR_LOWER));
        EXPECT_TRUE(IsChecked(d, IDC_NR_WHOLE));
    });
}

// The Find dialog opens it from its radio and its menu, and takes the expression.
TEST_F(FindDialogTest, NumberRangeRadioRunsTheDialog) {
    SetCommonString(L"SortLocaleName", L"en-US");
    Open(false, false, L"[1, 9]");
    Click(IDC_MODE_REGEX);
    {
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
    host.SetText(L"item 0 costs 35, item 12 costs 7");
    Click(IDC_FIND_NEXT);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(L"[1 , 20]", seen.back().find);
    EXPECT_TRUE(seen.back().flags & FIND_NUMBER_RANGE);
    DWORD start = 0, end = 0;  // the host found the first number in the range
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(L"12", host.Text().substr(start, end - start));
}

TEST_F(FindDialogTest, TheSyntaxMenuOpensTheDialogAndTheFormatMenuInserts) {
    SetSchemaValue(kRowSkipNumRange, 1);
    SetCommonString(L"SortLocaleName", L"en-US");
    Open(false, false, L"[2020-01-01, 2020-12-31 \"yyyy-MM-dd\"]");
    Click(IDC_MODE_NUMBER_RANGE);
    bool inside = false;
    {
        CModalSteps steps(IDC_NR_LOWER, [&inside](HWND d) {
            inside = true;
            EXPECT_TRUE(IsChecked(d, IDC_NR_DATE));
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
        CMenuChooser open(ID_TEXTMENU_NUMBER_RANGE);
        Click(IDC_FIND_OPTIONS_BUTTON);
        EXPECT_TRUE(steps.ran);
    }
    EXPECT_TRUE(inside);
    EXPECT_EQ(L"[2020-01-01, 2020-12-31 \"yyyy-MM-dd\"]", Text(IDC_FIND_COMBO));  // cancelled: kept
}

TEST_F(FindDialogTest, InvalidNumberRangeIsNotSent) {
    SetSchemaValue(kRowSkipNumRange, 1);
    Open(false, false, L"[5, 1]");
    Click(IDC_MODE_NUMBER_RANGE);
    CBoxCatcher box(IDOK);
    box.SetVerification(1);  // search for the text as typed
    Click(IDC_FIND_NEXT);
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
    EXPECT_NE(std::wstring::npos, Tail().find(L"/xnr"));

    SetText(IDC_FIND_COMBO, L"[10,1]");
    boxes->SetVerification(1);  // search for it as typed
    Click(IDOK);
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    ASSERT_FALSE(boxes->Boxes().empty());
    EXPECT_NE(std::wstring::npos, boxes->Boxes().back().text.find(L"[10,1]"));
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
}

}  // namespace
