// A batch list of a hundred thousand rows through the real dialog: opened from its data file,
// shown whole and selected, clicked and checked, and stored back whole when the dialog closes.
#include "search/batch/list_fixture.h"

namespace {

constexpr SearchFlags C = BATCH_ROW_CHECKED;
constexpr int kRows = 100000;

RECT RowRect(HWND list, int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

// The check image the list view draws, as it asks for it.
uint32_t ShownImage(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_STATE;
    item.iItem = row;
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return (item.state & LVIS_STATEIMAGEMASK) >> 12;
}

void ClickAt(HWND list, POINT pt) {
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

TEST_F(BatchListTest, AHundredThousandRowsOpenWholeAndAreStoredBackWhole) {
    {
        BatchRowList rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.emplace_back(L"word" + std::to_wstring(i), L"", i % 3 ? C : 0, i % 1000 ? L"" : L"Title");
        SaveBatchRowList(rows, kDataBatchRows);
    }
    OpenBatch();
    HWND list = ListWindow();
    EXPECT_TRUE(List().OwnerDataRows());
    ASSERT_EQ(kRows, static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ(kRows, static_cast<int>(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0)));
    EXPECT_EQ(Cell(kRows - 1, 0), L"word99999");
    EXPECT_EQ(List().GetCheck(kRows - 1), kUnchecked);
    EXPECT_EQ(List().GetCheck(kRows - 2), kChecked);

    // A click on a row's text selects it alone.
    const int row = kRows - 2;
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    const RECT r = RowRect(list, row);
    const int y = (r.top + r.bottom) / 2;
    ClickAt(list, POINT{r.left + 120, y});
    Pump();
    EXPECT_EQ(Selected(), (std::vector<int>{row}));

    // Its check box clears and sets the check; the third click leaves it clear.
    LVHITTESTINFO hit{};
    for (hit.pt = POINT{r.left + 1, y}; hit.pt.x < r.right; ++hit.pt.x) {
        SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.flags & LVHT_ONITEMSTATEICON) break;
    }
    ASSERT_TRUE(hit.flags & LVHT_ONITEMSTATEICON);
    for (int expected : {kUnchecked, kChecked, kUnchecked}) {
        ClickAt(list, hit.pt);
        Pump();
        EXPECT_EQ(List().GetCheck(row), expected);
        EXPECT_EQ(ShownImage(list, row), expected == kChecked ? 2u : 1u);
    }
    EXPECT_EQ(Selected(), (std::vector<int>{row}));

    // Closing stores every row, with the check the user changed.
    DestroyWindow(Dlg());
    Pump();
    const BatchRowList stored = Stored();
    ASSERT_EQ(static_cast<size_t>(kRows), stored.size());
    EXPECT_EQ(stored[static_cast<size_t>(row)].flags & C, 0u);
    EXPECT_EQ(stored[static_cast<size_t>(row) - 1].flags & C, C);
    EXPECT_EQ(stored[static_cast<size_t>(row) + 1].flags & C, 0u);
    EXPECT_EQ(stored.back().Find(), L"word99999");
    EXPECT_EQ(stored[99000].Title(), L"Title");
}
