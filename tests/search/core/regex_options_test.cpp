/*
 * Checks both directions of the regex option controls on a bare advanced find template: a flag
 * word goes in through InitRegexOptionGroup, the test changes controls, and ReadRegexOptionGroup
 * merges their state back into a word. The plain dialog procedure handles no notifications, so a
 * state that depends on another box changes only when UpdateRegexOptionGroup is called.
 */
#include "search/core/regex_options.h"
#include "common/system/module_startup.h"
#include "common/settings/settings_schema.h"

#include <gtest/gtest.h>
#include <commctrl.h>

namespace {

INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The advanced find template, without its dialog class.
struct TemplateWindow {
    HWND hwnd = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FIND_ADVANCED), nullptr, &PlainProc, 0);
    ~TemplateWindow() { DestroyWindow(hwnd); }
    bool Checked(int id) const { return IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(hwnd, id)); }
    std::wstring EngineText(int i) const {
        wchar_t buf[128] = {};
        SendDlgItemMessageW(hwnd, IDC_ADV_REGEX_ENGINE, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
};

TEST(RegexOptionGroup, ShowsAndReadsTheFlags) {
    // Setting 2 and list item 3 name the same engine, because item 0 is taken by the default
    // entry, which shows the engine of the setting in parentheses.
    SetSchemaValue(kRowRegexEngine, 2);
    TemplateWindow t;
    ASSERT_TRUE(t.hwnd);
    InitRegexOptionGroup(t.hwnd, (3ull << kRegexEngineShift) | FIND_DOT_MATCHES_NEWLINE);
    EXPECT_EQ(SendDlgItemMessageW(t.hwnd, IDC_ADV_REGEX_ENGINE, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(t.EngineText(3), L"Onigmo.Perl");
    EXPECT_EQ(t.EngineText(0), L"Default (Onigmo.Perl)");
    EXPECT_TRUE(t.Checked(IDC_ADV_DOT_NEWLINE));
    EXPECT_FALSE(t.Checked(IDC_ADV_SEPARATE_CRLF));
    int lo = -1, hi = -1;
    SendDlgItemMessageW(t.hwnd, IDC_ADV_LINES_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10000000);

    // Item 0 writes 0 into the engine bits; other bits of the word stay.
    SendDlgItemMessageW(t.hwnd, IDC_ADV_REGEX_ENGINE, CB_SETCURSEL, 0, 0);
    CheckDlgButton(t.hwnd, IDC_ADV_DOT_NEWLINE, BST_UNCHECKED);
    SearchFlags f = (3ull << kRegexEngineShift) | FIND_MATCH_CASE | FIND_DOT_MATCHES_NEWLINE;
    ReadRegexOptionGroup(t.hwnd, &f);
    EXPECT_EQ(f, FIND_MATCH_CASE);
    SendDlgItemMessageW(t.hwnd, IDC_ADV_REGEX_ENGINE, CB_SETCURSEL, 2, 0);
    ReadRegexOptionGroup(t.hwnd, &f);
    EXPECT_EQ(RegexEngineFromFlags(f), 2u);
}

TEST(RegexOptionGroup, EmbeddedNewlineLocksSeparateCrLf) {
    TemplateWindow t;
    InitRegexOptionGroup(t.hwnd, FIND_EMBEDDED_NEWLINE);
    // Only the embedded newline flag was given, yet it also checks this box. Unchecking it later
    // unlocks the box but leaves its check.
    EXPECT_TRUE(t.Checked(IDC_ADV_SEPARATE_CRLF));
    EXPECT_FALSE(t.Enabled(IDC_ADV_SEPARATE_CRLF));
    CheckDlgButton(t.hwnd, IDC_ADV_EMBEDDED_NEWLINE, BST_UNCHECKED);
    UpdateRegexOptionGroup(t.hwnd);
    EXPECT_TRUE(t.Enabled(IDC_ADV_SEPARATE_CRLF));
    EXPECT_TRUE(t.Checked(IDC_ADV_SEPARATE_CRLF));

    ResetRegexOptionGroup(t.hwnd);
    // Starting from all ones proves that the read clears the group's bits; a bit it left alone
    // would still be 1.
    SearchFlags f = ~0ull;
    ReadRegexOptionGroup(t.hwnd, &f);
    EXPECT_EQ(f & (FIND_REGEX_ENGINE_MASK | FIND_SEPARATE_CRLF | FIND_EMBEDDED_NEWLINE | FIND_DOT_MATCHES_NEWLINE), 0u);
    // This name needs an engine setting other than the 2 stored in the test above, which stood for
    // Onigmo.Perl.
    EXPECT_EQ(std::wstring(RegexEngineSettingName()), L"Boost.Regex");
}

}  // namespace
