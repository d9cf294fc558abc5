// The small dialog helpers: access keys, number parsing and formatting, tokens, list
// columns, combo drop width, buttons and memory blocks.
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/global_memory.h"
#include "common/dialogs/number_text.h"
#include "common/system/seams.h"
#include "common/dialogs/window_layout.h"
#include "probe_dialog.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <string.h>

// Checks helpers that rewrite or parse text, size list columns and combo lists, and move text
// through global memory blocks. The string tests run on plain buffers, while number parsing, check
// buttons and the combo need the live probe dialog, whose check callback holds the test body.
// Expected values that depend on the machine, such as the thousands separator, the work area and
// the scroll bar width, are read from the system first.
TEST(DialogUtils, RemoveAccessKey) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
        bool changed;
    } cases[] = {
        {L"Open file (&O)", L"Open file ", true},
        {L"&Find", L"Find", true},
        {L"Fish && chips", L"Fish & chips", true},
        {L"Plain", L"Plain", false},
        {L"Tail&", L"Tail", true},
    };
    for (const Case& c : cases) {
        wchar_t text[64];
        // The helper edits the text in place, so each literal is copied to a writable buffer.
        wcscpy(text, c.in);
        EXPECT_EQ(c.changed, RemoveAccessKey(text)) << c.in;
        EXPECT_STREQ(c.out, text);
    }
}

TEST(DialogUtils, DigitRunsTokensAndExtensions) {
    // Parsing stops at the first character that is no digit of the base: "1fz" gives 1 * 16 + 15 =
    // 31, octal "108" reads "10" as 8, and binary "1012" reads "101" as 5.
    EXPECT_EQ(31u, ParseHexDigits(L"1fz"));
    EXPECT_EQ(0u, ParseHexDigits(L""));
    EXPECT_EQ(0xABCDEFu, ParseHexDigits(L"aBcDeF"));
    EXPECT_EQ(8u, ParseOctalDigits(L"108"));
    EXPECT_EQ(0u, ParseOctalDigits(L"-1"));
    EXPECT_EQ(5u, ParseBinaryDigits(L"1012"));
    const wchar_t* name = L"file12";
    EXPECT_EQ(name + 4, FindTrailingDigits(name));
    const wchar_t* none = L"file";
    // Without trailing digits the result points at the terminator and is not null.
    EXPECT_EQ(none + 4, FindTrailingDigits(none));
    wchar_t list[] = L"txt|LOG|md";
    EXPECT_TRUE(IsTokenInList(list, L"log"));
    wchar_t list2[] = L"txt|log";
    // Whole tokens have to match, so "lo" is not found in "log", though case is ignored.
    EXPECT_FALSE(IsTokenInList(list2, L"lo"));
    ASSERT_TRUE(ConfigExtensions(2));
    EXPECT_STREQ("cpp", ConfigExtensions(2)[0]);
    EXPECT_STREQ("rc", ConfigExtensions(2)[6]);
    EXPECT_EQ(nullptr, ConfigExtensions(2)[7]);
    // Some indexes below the last valid one have no list, so a caller has to test for null before
    // indexing.
    EXPECT_EQ(nullptr, ConfigExtensions(15));
    EXPECT_EQ(nullptr, ConfigExtensions(23));
    EXPECT_EQ(nullptr, ConfigExtensions(30));
    EXPECT_STREQ("json", ConfigExtensions(29)[0]);
}

TEST(DialogUtils, NumbersInDialogItems) {
    CProbeDlg dlg;
    dlg.check = [](CProbeDlg& d) {
        wchar_t sep[8] = {};
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8);
        struct Case {
            std::wstring text;
            int64_t value;
            bool ok;
        } cases[] = {
            {std::wstring(L"\xFF11") + sep + L"\xFF12\xFF13\xFF14", 1234, true},  // full-width digits
            {L" 12 ", 12, true},
            {L"-42abc", 0, false},  // never less than typed
            {L"99999999999999999999", INT64_MAX, false},
            {L"", 0, false},
        };
        for (const Case& c : cases) {
            SetDlgItemTextW(d, IDC_FW_TEXT, c.text.c_str());
            // Starts as the opposite of the expected result, so the check passes only if the
            // parser writes it.
            bool ok = !c.ok;
            EXPECT_EQ(c.value, ParseNumberFromItem(d, IDC_FW_TEXT, &ok));
            EXPECT_EQ(c.ok, ok);
        }
        wchar_t grouped[64];
        FormatCountGrouped(1234567, grouped, 64);
        EXPECT_EQ(std::wstring(L"1") + sep + L"234" + sep + L"567", grouped);
        ToggleDlgButton(d, IDC_FW_GO);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_FW_GO));
        ToggleDlgButton(d, IDC_FW_GO);
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d, IDC_FW_GO));
        HWND combo = d.GetDlgItem(IDC_FW_COMBO);
        EXPECT_EQ(d.comboEdit.m_hWnd, GetComboEdit(combo));
        // Wide enough to run into the upper limit, which is three quarters of the work area: 1440
        // on a width of 1920.
        std::wstring wide(400, L'W');
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        SetComboDropWidth(combo);
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_EQ((work.right - work.left) * 3 / 4, SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0));
    };
    dlg.DoModal(nullptr);
}

TEST(DialogUtils, ListColumnsScaleWithTheListDpi) {
    SeamOverride<UINT (*)(HWND)> dpi(GetSeams().dpiForWindow, [](HWND) -> UINT { return 144; });
    HWND parent = CreateWindowExW(0, L"STATIC", L"Owner caption", WS_POPUP, 0, 0, 500, 300, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 400, 200, parent, nullptr, nullptr, nullptr);
    // The space left inside the list once both edges and a vertical scroll bar are set aside.
    const int usable = 400 - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
    InsertListColumns(list, 0, 100);
    // The last column takes what is left and ignores its own width. A single column therefore
    // fills the list, and title id 0 gives it the parent's caption.
    EXPECT_EQ(usable, SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    // The message answers 0 for a column that does not exist.
    EXPECT_EQ(0, SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
    wchar_t title[32] = {};
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = title;
    col.cchTextMax = 32;
    SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    EXPECT_STREQ(L"Owner caption", title);
    SendMessageW(list, LVM_DELETECOLUMN, 0, 0);
    InsertListColumns(list, IDS_FW_TEST_TITLE, 100, IDS_FW_TEST_TITLE, 50);
    // 100 * 144 / 96 = 150.
    EXPECT_EQ(150, SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(usable - 150, SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
    DestroyWindow(parent);
}

TEST(DialogUtils, MovableBlocksAndTheirText) {
    HGLOBAL wide;
    wchar_t* p = GlobalAllocWide(&wide, 6);
    ASSERT_TRUE(p);
    wcscpy(p, L"hello");
    GlobalUnlock(wide);
    HGLOBAL ansi = ConvertToAnsiGlobal(wide);
    ASSERT_TRUE(ansi);
    // Two bytes for each of the 6 wide characters, terminator included, so double-byte text fits
    // as well.
    EXPECT_GE(GlobalSize(ansi), 12u);
    EXPECT_STREQ("hello", static_cast<const char*>(GlobalLock(ansi)));
    GlobalUnlock(ansi);
    EXPECT_EQ(L"hello", ReadGlobalAnsiText(ansi));
    // A block without a terminator is read to its end and no further.
    HGLOBAL raw;
    // The size is in bytes: 6 hold three wide characters and leave no room for a terminator.
    auto* r = static_cast<wchar_t*>(GlobalAllocLock(&raw, 6));
    wmemcpy(r, L"abc", 3);
    GlobalUnlock(raw);
    // Compares the first three only, since the system may round the block up and the text may then
    // run on past "abc".
    EXPECT_EQ(L"abc", ReadGlobalWideText(raw).substr(0, 3));
    EXPECT_LE(ReadGlobalWideText(raw).size(), GlobalSize(raw) / 2);
    GlobalFree(raw);
    GlobalFree(ansi);
    GlobalFree(wide);
}
