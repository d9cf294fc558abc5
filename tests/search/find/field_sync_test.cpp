#include "search/find/field_sync.h"
#include "common/settings/settings_schema.h"
#include "search/fields_window.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldSync, ReplacementFollowsTheFindTextWhileSyncIsOn) {
    BatchRowList pairs;
    AddFindReplacePair(pairs, L"abc", L"xyz");
    AddFindReplacePair(pairs, L"two\nlines", L"r1\nr2");
    CFieldsWindow single(false);
    single.SetText(IDC_FIND_COMBO, L"abc");
    SyncReplaceText(single.hwnd(), pairs);
    EXPECT_EQ(single.Text(IDC_REPLACE_COMBO), L"xyz");
    single.SetText(IDC_FIND_COMBO, L"ABC");  // case-sensitive: no pair
    single.SetText(IDC_REPLACE_COMBO, L"kept");
    SyncReplaceText(single.hwnd(), pairs);
    EXPECT_EQ(single.Text(IDC_REPLACE_COMBO), L"kept");

    CFieldsWindow multi(true);
    multi.SetText(IDC_FIND_MULTILINE, L"two\r\nlines");
    SyncReplaceText(multi.hwnd(), pairs);
    EXPECT_EQ(multi.Text(IDC_REPLACE_MULTILINE), L"r1\r\nr2");

    SetSchemaValue(kRowSyncFindReplace, 0);
    single.SetText(IDC_FIND_COMBO, L"abc");
    SyncReplaceText(single.hwnd(), pairs);
    EXPECT_EQ(single.Text(IDC_REPLACE_COMBO), L"kept");
}

TEST(FieldSync, SelectFindTextSelectsTheFocusedField) {
    CFieldsWindow w(true);
    HWND edit = w.Item(IDC_FIND_MULTILINE);
    w.SetText(IDC_FIND_MULTILINE, L"hello");
    SetForegroundWindow(w.hwnd());
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    SelectFindText(w.hwnd());
    DWORD start = 9, end = 9;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
}

}  // namespace
