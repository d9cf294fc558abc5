/*
 * Opens the history popup over a window with multiline fields and works it by messages, as a user
 * would by keys. The popup is filled from the saved history plus the field's current text, which
 * is put on top if no item equals it. Taking or deleting an item then has to reach the edit, the
 * combo box, the saved list and the window's messages. An added current text shifts popup indexes
 * by one against the saved list.
 */
#include "search/core/history_list.h"
#include "common/storage/string_history.h"
#include "search/fields_window.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Strings = std::vector<std::wstring>;

// Members are destroyed in reverse order, so the window goes before the record that the popup was
// given.
struct PopupFixture : testing::Test {
    std::unique_ptr<FindRecord> record{new FindRecord()};
    CFieldsWindow w{true};

    std::wstring ListText(HWND list, int i) {
        // LB_GETTEXT also writes a terminator, hence one more character; the second resize drops
        // it again.
        std::wstring s(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        s.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()))));
        return s;
    }
    // Without a second argument any WPARAM matches; the default value is the mark for that.
    bool Received(UINT msg, WPARAM wp = ~WPARAM(0)) {
        for (const auto& r : w.received)
            if (r.msg == msg && (wp == ~WPARAM(0) || r.wp == wp)) return true;
        return false;
    }
};

TEST_F(PopupFixture, OpensBelowTheButtonWithTheLastEqualItemSelected) {
    // The history holds the break as the two characters \n, the edit as CR LF; in escape mode they
    // count as equal. The text matches items 1 and 3, the last one is selected, and nothing is
    // added, so the list stays at four.
    SaveStringList(kHistoryFind, {L"x", L"a\\nb", L"y", L"a\\nb"});
    w.Mode(IDC_MODE_ESCAPE);
    w.SetText(IDC_FIND_MULTILINE, L"a\r\nb");
    HWND list = ShowFindHistoryPopup(w.hwnd(), record.get(), false);
    ASSERT_TRUE(list);
    EXPECT_EQ(record->popupList, list);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    RECT l, e, b;
    GetWindowRect(list, &l);
    GetWindowRect(w.Item(IDC_FIND_MULTILINE), &e);
    GetWindowRect(w.Item(IDC_FIND_HISTORY_BUTTON), &b);
    EXPECT_EQ(l.left, e.left);
    EXPECT_EQ(l.right, b.right);
    EXPECT_EQ(l.top, b.bottom);
    EXPECT_LE(l.bottom - l.top, 300);  // the list keeps whole rows
    EXPECT_GT(l.bottom - l.top, 250);

    // A text not in the history goes on top, selected.
    DestroyWindow(list);
    EXPECT_TRUE(Received(WM_FINDLIST_DESTROYED));
    // Cleared by the test, so that the second popup starts from a record that names no window.
    record->popupList = nullptr;
    w.SetText(IDC_FIND_MULTILINE, L"new");
    list = ShowFindHistoryPopup(w.hwnd(), record.get(), false);
    EXPECT_EQ(ListText(list, 0), L"new");
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    DestroyWindow(list);
}

TEST_F(PopupFixture, TakingAnItemSetsTheEditAndClosesThePopup) {
    SaveStringList(kHistoryFind, {L"first", L"two\\nlines"});
    w.Mode(IDC_MODE_ESCAPE);
    HWND list = ShowFindHistoryPopup(w.hwnd(), record.get(), false);
    ASSERT_TRUE(list);
    SendMessageW(list, LB_SETCURSEL, 2, 0);  // 0 is the empty current text
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(w.Text(IDC_FIND_MULTILINE), L"two\r\nlines");
    EXPECT_TRUE(Received(WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_CLOSEUP)));
    EXPECT_TRUE(Received(WM_FINDLIST_DESTROYED));
}

TEST_F(PopupFixture, AnOverlongItemIsCutAtAWholeEscape) {
    std::wstring item(kMaxSearchText - 3, L'a');
    item += L"\\u0041tail";
    SaveStringList(kHistoryReplace, {item});
    w.Mode(IDC_MODE_ESCAPE);
    w.SetText(IDC_REPLACE_MULTILINE, L"");
    HWND list = ShowFindHistoryPopup(w.hwnd(), record.get(), true);
    ASSERT_TRUE(list);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(w.Text(IDC_REPLACE_MULTILINE), std::wstring(kMaxSearchText - 3, L'a'));
    // The message about the find combo box belongs to the find popup alone; this one was opened
    // for the replacement.
    EXPECT_FALSE(Received(WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_CLOSEUP)));
}

TEST_F(PopupFixture, DeletingRemovesThatTextFromComboAndSavedHistory) {
    SaveStringList(kHistoryFind, {L"k1", L"gone", L"k2"});
    // The combo holds the items in another order than the saved list.
    FillFindHistoryCombo(w.Item(IDC_FIND_COMBO), kHistoryFind, L"k2");
    w.SetText(IDC_FIND_MULTILINE, L"current");
    HWND list = ShowFindHistoryPopup(w.hwnd(), record.get(), false);
    ASSERT_TRUE(list);
    SendMessageW(list, LB_SETCURSEL, 2, 0);  // "current", "k1", "gone", "k2"
    ASSERT_EQ(ListText(list, 2), L"gone");
    SendMessageW(list, WM_SYSKEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
    // The selection stays at index 2, where "k2" has moved up.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(w.ComboItems(IDC_FIND_COMBO), (Strings{L"k2", L"k1"}));
    Strings saved;
    LoadStringList(kHistoryFind, &saved);
    EXPECT_EQ(saved, (Strings{L"k1", L"k2"}));
    EXPECT_TRUE(Received(WM_FINDLIST_CHANGED));
    DestroyWindow(list);
}

}  // namespace
