// The check-box list's rows and check states, its notification to the owner, its columns, the
// host font and the empty-list hint.
#include "check_list_fixture.h"
#include "common/dialogs/dark_mode.h"
#include "common/dialogs/dpi.h"
#include "common/settings/settings_schema.h"
#include "common/system/seams.h"
#include "harness/system_texts.h"
#include "harness/windows_version.h"

#include <qzxdlg.h>

namespace {

struct CheckCase {
    bool threeState;
    int set;             // value given to SetCheck
    uint32_t image;      // state image it gives
    int read;            // what GetCheck reads back
};

// Stands in for every dark-mode entry of the theme library (results are ignored).
BOOL WINAPI AnyThemeEntry(HWND, BOOL) { return TRUE; }
FARPROC AllThemeEntries(HMODULE, WORD) { return reinterpret_cast<FARPROC>(&AnyThemeEntry); }
FARPROC NoThemeEntries(HMODULE, WORD) { return nullptr; }

}  // namespace

TEST_P(CheckListTest, CheckValuesMapToStateImagesAndBack) {
    const CheckCase cases[] = {
        {false, 0, 1, 0}, {false, 1, 2, 1}, {false, 2, 2, 1}, {false, -1, 1, 0},
        {true, 0, 1, 0},  {true, 1, 2, 1},  {true, 2, 4, 2},  {true, 3, 1, 0},
    };
    for (bool three : {false, true}) {
        Open(NumberedRows(2), {}, [&](CCheckListTestDlg& d) { d.threeState = three; });
        for (const CheckCase& c : cases) {
            if (c.threeState != three) continue;
            dlg->list.SetCheck(1, c.set);
            EXPECT_EQ(c.image, Image(1)) << three << " set " << c.set;
            EXPECT_EQ(c.read, dlg->list.GetCheck(1)) << three << " set " << c.set;
        }
        // A two-state list reads the third image as checked; the text says "on" for it in both.
        SetImage(0, 4);
        EXPECT_EQ(three ? kThirdState : kChecked, dlg->list.GetCheck(0));
        std::wstring text;
        ASSERT_TRUE(dlg->list.GetItemsText(&text, true, false));
        EXPECT_EQ(0u, text.find(L"on\tRow 0\t0\r\n")) << text;
        Close();
    }
}

TEST_P(CheckListTest, PassingImageBecomesUncheckedEvenOnASelectedFocusedRow) {
    Open(NumberedRows(3), {1, 1, 1});
    // The click that cycles a checked row past its last image, on the selected, focused row 0.
    SetImage(0, 3);
    EXPECT_EQ(1u, Image(0));
    // A two-state list keeps a row in the third image (set by its owner) there...
    SetImage(1, 4);
    SetImage(1, 1);
    EXPECT_EQ(4u, Image(1));
    // ...but that row can still be selected.
    Select({1});
    EXPECT_EQ((std::vector<int>{1}), Selected());
    EXPECT_EQ(4u, Image(1));
}

TEST_P(CheckListTest, ClickOnACheckBoxTogglesAndNotifiesOnce) {
    Open(NumberedRows(3), {}, [](CCheckListTestDlg& d) { d.threeState = true; });
    dlg->checkChanged = 0;
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(List(), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
    LVHITTESTINFO hit{};
    for (hit.pt = POINT{row.left + 1, (row.top + row.bottom) / 2}; hit.pt.x < row.right; ++hit.pt.x) {
        SendMessageW(List(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.flags & LVHT_ONITEMSTATEICON) break;
    }
    ASSERT_TRUE(hit.flags & LVHT_ONITEMSTATEICON);
    auto click = [&] {
        LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
        SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(List(), WM_LBUTTONUP, 0, at);
        Settle();
        return dlg->list.GetCheck(2);
    };
    EXPECT_EQ(kChecked, click());
    EXPECT_EQ(kUnchecked, click());
    EXPECT_GE(dlg->checkChanged, 2);
    EXPECT_EQ(L"Checked: 0 / 3", dlg->CountText());
}

TEST_P(CheckListTest, OneCommandOverManyRowsGivesOneNotification) {
    Open(NumberedRows(10));
    dlg->checkChanged = 0;
    Button(IDC_CHECKLIST_CHECK_ALL);
    EXPECT_EQ(1, dlg->checkChanged);
    EXPECT_EQ(std::vector<int>(10, kChecked), Checks());
    EXPECT_EQ(L"Checked: 10 / 10", dlg->CountText());
}

TEST_P(CheckListTest, RowsInsertedAndDeletedCarryTheStatesOfTheRowsAfterThem) {
    Open(NumberedRows(5), {0, 1, 0, 0, 1});
    Select({2, 4});
    SetListItemState(List(), 4, LVIS_FOCUSED, LVIS_FOCUSED);
    dlg->InsertRow(1, TestRow{L"new", L""}, 0);  // goes in selected
    EXPECT_EQ((std::vector<int>{1, 3, 5}), Selected());
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 0, 1}), Checks());
    EXPECT_EQ(5, static_cast<int>(SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    SendMessageW(List(), LVM_DELETEITEM, 0, 0);
    EXPECT_EQ((std::vector<int>{0, 2, 4}), Selected());
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0, 1}), Checks());
    EXPECT_EQ(4, static_cast<int>(SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    EXPECT_EQ(5, dlg->Count());
}

TEST_F(CheckListTest, RowsAreRefilledWithChecksAndNamePairs) {
    Open({});
    const uint8_t checks[] = {1, 0, 1};
    dlg->rows = NumberedRows(3);
    dlg->list.ResetItems(3, checks);
    EXPECT_EQ((std::vector<int>{1, 0, 1}), Checks());
    EXPECT_EQ((std::vector<int>{0}), Selected());
    EXPECT_EQ(0, static_cast<int>(SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    EXPECT_EQ(L"Row 2", ShownNames()[2]);

    // Plain-text rows from ANSI names and codes; an over-long name is cut inside the row's buffer.
    std::string longName(400, 'n');
    const std::string word = AnsiBytes(AnsiCodePageWord());
    const char* names[] = {word.c_str(), longName.c_str()};
    const char* codes[] = {"1252", "x"};
    dlg->list.FillNamePairs(2, names, codes);
    std::vector<std::wstring> shown = ShownNames();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(AnsiCodePageWord() + L" (1252)", shown[0]);
    EXPECT_EQ(259u, shown[1].size());
    EXPECT_EQ(std::wstring(259, L'n'), shown[1]);
}

TEST_F(CheckListTest, ColumnsKeepTheirProportionsAsTheListGrows) {
    Open(NumberedRows(2));
    int chrome = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    RECT r{};
    GetWindowRect(List(), &r);
    // Wide enough first for the two columns: in a narrower list (a larger dialog font makes
    // the dialog's list narrower) a scroll bar would come and re-fit them before the test.
    SetWindowPos(List(), nullptr, 0, 0, 400 + chrome, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 0, 100);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 1, 300);
    SetWindowPos(List(), nullptr, 0, 0, 800 + chrome, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(200, SendMessageW(List(), LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(600, SendMessageW(List(), LVM_GETCOLUMNWIDTH, 1, 0));

    // Ten columns are left as the user made them (added narrow, so that no scroll bar
    // re-fits the first ones on the way).
    for (int i = 2; i < 10; ++i) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH;
        col.cx = 10;
        SendMessageW(List(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
    }
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 0, 100);
    SetWindowPos(List(), nullptr, 0, 0, 400 + chrome, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(100, SendMessageW(List(), LVM_GETCOLUMNWIDTH, 0, 0));
}

UINT g_fakeDpi = 96;

TEST_F(CheckListTest, ColumnsFillTheListToThePixelAt120DpiAndKeepTheirProportions) {
    CWindows10 win10;  // the DPI answer is asked on Windows 10 only
    SeamOverride<UINT (*)(HWND)> seam(GetSeams().dpiForWindow, [](HWND) -> UINT { return 120; });
    Open(NumberedRows(2));
    const int chrome = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    auto width = [&](int column) { return static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, column, 0)); };
    RECT r{};
    GetWindowRect(List(), &r);
    auto resize = [&](int usable) {
        SetWindowPos(List(), nullptr, 0, 0, usable + chrome, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    };
    // Made at the list's DPI: the first column 120 pixels at 96 dpi, the last the rest.
    EXPECT_EQ(150, width(0));
    EXPECT_EQ(r.right - r.left - chrome, width(0) + width(1));
    resize(800);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 0, 200);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 1, 600);
    // Widths at which both columns round up on their own, then back.
    for (int usable : {802, 1001, 613, 777, 1002, 800}) {
        resize(usable);
        EXPECT_EQ(usable, width(0) + width(1)) << usable;
        EXPECT_FALSE(GetWindowLongPtrW(List(), GWL_STYLE) & WS_HSCROLL) << usable;
    }
    EXPECT_EQ(200, width(0));
    EXPECT_EQ(600, width(1));
    // A higher DPI grows them together by its ratio (within the list, so that it does not fit
    // them again): 203 and 598 each round up at 144 / 120.
    resize(1000);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 0, 203);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 1, 598);
    SeamOverride<UINT (*)(HWND)> higher(GetSeams().dpiForWindow, [](HWND) -> UINT { return 144; });
    SendMessageW(List(), WM_DPICHANGED_AFTERPARENT, 0, 0);
    EXPECT_EQ(244, width(0));
    EXPECT_EQ(MulDiv(801, 144, 120), width(0) + width(1));
}

TEST_F(CheckListTest, ColumnsGrowWithTheDpiAndOnlyRecordALowerOne) {
    CWindows10 win10;  // the DPI answer is asked on Windows 10 only
    SeamOverride<UINT (*)(HWND)> seam(GetSeams().dpiForWindow, [](HWND) { return g_fakeDpi; });
    g_fakeDpi = 96;
    Open(NumberedRows(2));
    EXPECT_EQ(96u, dlg->list.DpiAtLayout());
    // Narrow columns, so that the wider ones need no scroll bar (which would fit them to the list).
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 1, 40);
    SendMessageW(List(), LVM_SETCOLUMNWIDTH, 0, 40);
    int before = 40;
    g_fakeDpi = 144;
    SendMessageW(List(), WM_DPICHANGED_AFTERPARENT, 0, 0);
    EXPECT_EQ(MulDiv(before, 144, 96), SendMessageW(List(), LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(144u, dlg->list.DpiAtLayout());
    g_fakeDpi = 96;
    SendMessageW(List(), WM_DPICHANGED_AFTERPARENT, 0, 0);
    EXPECT_EQ(MulDiv(before, 144, 96), SendMessageW(List(), LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(96u, dlg->list.DpiAtLayout());
    // The extra state images are made again at the new size: still two beyond the check boxes.
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(List(), LVM_GETIMAGELIST, LVSIL_STATE, 0));
    EXPECT_EQ(4, ImageList_GetImageCount(images));
}

TEST_F(CheckListTest, HostFontIsUsedAndGivenBack) {
    Open(NumberedRows(1));
    ASSERT_TRUE(host.font);
    auto own = reinterpret_cast<HFONT>(SendMessageW(List(), WM_GETFONT, 0, 0));
    dlg->list.UseHostFont(host.Frame(), true);
    EXPECT_EQ(host.font, reinterpret_cast<HFONT>(SendMessageW(List(), WM_GETFONT, 0, 0)));
    dlg->list.UseHostFont(host.Frame(), false);
    EXPECT_EQ(own, reinterpret_cast<HFONT>(SendMessageW(List(), WM_GETFONT, 0, 0)));
}

TEST_F(CheckListTest, EmptyListShowsItsHintCentredAndNeverAsAFormat) {
    Open({});
    EXPECT_EQ(L"No rows yet. Press Insert to add one, paste rows or drop files here.", dlg->list.EmptyHintText());
    dlg->list.emptyTextArg = L"%s%n%d";
    EXPECT_EQ(L"No %s%n%d yet. Press Insert to add one, paste rows or drop files here.", dlg->list.EmptyHintText());
    dlg->list.emptyTextArg = kTestRowsWord;

    // Grey hint pixels in the middle band of the list, none once it has a row.
    auto greyPixels = [&] {
        RedrawWindow(List(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        RECT c{};
        GetClientRect(List(), &c);
        HDC dc = GetDC(List());
        int grey = 0, topGrey = 0;
        for (int y = 0; y < c.bottom; y += 1)
            for (int x = 0; x < c.right; x += 2)
                if (GetPixel(dc, x, y) == 0x808080) {
                    ++grey;
                    if (y < c.bottom / 3) ++topGrey;
                }
        ReleaseDC(List(), dc);
        return std::pair<int, int>(grey, topGrey);
    };
    auto [grey, top] = greyPixels();
    EXPECT_GT(grey, 20);
    EXPECT_EQ(0, top);
    dlg->InsertRow(0, TestRow{L"a", L"b"}, 0);
    EXPECT_EQ(0, greyPixels().first);
}

TEST_F(CheckListTest, VeryDarkListIsDarkAndLightensItsHeaderTextOnlyOnADarkHeader) {
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    SeamOverride<bool (*)(uint32_t)> build(GetSeams().isWindows10Build, [](uint32_t) { return true; });
    for (bool entries : {false, true}) {
        SeamOverride<FARPROC (*)(HMODULE, WORD)> ordinals(GetSeams().themeOrdinal, entries ? &AllThemeEntries : &NoThemeEntries);
        DarkModeSupport* saved = g_pDarkMode;
        g_pDarkMode = new DarkModeSupport;
        Open(NumberedRows(2));
        EXPECT_EQ(kDarkBackground, static_cast<COLORREF>(SendMessageW(List(), LVM_GETBKCOLOR, 0, 0)));
        EXPECT_EQ(kDarkText, static_cast<COLORREF>(SendMessageW(List(), LVM_GETTEXTCOLOR, 0, 0)));
        HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
        HDC dc = GetDC(header);
        NMCUSTOMDRAW draw{};
        draw.hdr = NMHDR{header, 0, static_cast<UINT>(NM_CUSTOMDRAW)};
        draw.hdc = dc;
        draw.dwDrawStage = CDDS_PREPAINT;
        EXPECT_EQ(entries ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT, SendMessageW(List(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw)));
        draw.dwDrawStage = CDDS_ITEMPREPAINT;
        SetTextColor(dc, 0);
        SendMessageW(List(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw));
        EXPECT_EQ(entries ? kDarkHeaderText : 0, GetTextColor(dc));
        ReleaseDC(header, dc);
        Close();
        delete g_pDarkMode;
        g_pDarkMode = saved;
    }
}

// Every TEST_P of the check-box list over both kinds of list.
INSTANTIATE_TEST_SUITE_P(Rows, CheckListTest, testing::Bool(), ListKindName);
