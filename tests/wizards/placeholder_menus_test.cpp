#include "wizards/placeholder_menus.h"
#include "harness/menu_chooser.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UINT kPlaceholderCount = 27;

std::vector<UINT> Ids(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

std::vector<UINT> Expected(const uint16_t* excluded, size_t count, bool lineBreaks) {
    std::vector<UINT> ids;
    for (UINT index = 0; index < kPlaceholderCount; ++index)
        if (std::find(excluded, excluded + count, index) == excluded + count) ids.push_back(index + 1);
    if (lineBreaks) ids.insert(ids.end(), {ID_NEWLINE_CRLF, ID_NEWLINE_CR, ID_NEWLINE_LF});
    return ids;
}

// A window with the edit of a template field and the button beside it.
struct Field {
    Field() {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 300, 20, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SPL_NAME)), nullptr, nullptr);
        button = CreateWindowExW(0, L"BUTTON", L">", WS_CHILD | WS_VISIBLE, 310, 5, 30, 20, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SPL_NAME_MENU)), nullptr, nullptr);
    }
    ~Field() { DestroyWindow(window); }
    void Set(const wchar_t* text, int caret) {
        SetWindowTextW(edit, text);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
    }
    std::wstring Text() const {
        wchar_t buf[200] = {};
        GetWindowTextW(edit, buf, 200);
        return buf;
    }
    HWND window, edit, button;
};

}  // namespace

TEST(PlaceholderMenus, EachCallerLosesItsOwnIndexes) {
    struct Case {
        const uint16_t* table;
        size_t count;
        bool lineBreaks;
    };
    const Case cases[] = {
        {kCombineDestExclusions, kPlaceholderExclusions, false},
        {kSplitFolderExclusions, kPlaceholderExclusions, false},
        {kSplitFileExclusions, kPlaceholderExclusions, false},
        {kSplitHeaderExclusions, kNewlineExclusions, true},
        {kToolExclusions, kToolPlaceholderExclusions, false},
    };
    for (const Case& c : cases) {
        HMENU loaded = nullptr;
        HMENU popup = LoadPlaceholderPopup(&loaded, c.table, c.count, c.lineBreaks);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Expected(c.table, c.count, c.lineBreaks), Ids(popup));
        DestroyMenu(loaded);
    }
    // An index without an item is skipped.
    const uint16_t past[] = {200, 3};
    HMENU loaded = nullptr;
    HMENU popup = LoadPlaceholderPopup(&loaded, past, 2, false);
    EXPECT_EQ(static_cast<int>(kPlaceholderCount - 1), GetMenuItemCount(popup));
    DestroyMenu(loaded);
}

TEST(PlaceholderMenus, ChoiceIsTypedAtTheCaretBelowTheButton) {
    Field f;
    f.Set(L"ab_cd", 3);
    {
        CMenuChooser choose(20);  // index 19: the piece's serial number
        ShowPlaceholderMenu(f.window, f.button, IDC_SPL_NAME, kSplitFileExclusions);
        EXPECT_TRUE(CMenuChooser::Shown());
    }
    EXPECT_EQ(L"ab_$(SplitFileSerial)cd", f.Text());
    RECT b;
    GetWindowRect(f.button, &b);
    EXPECT_EQ(b.left, CMenuChooser::ShownRect().left);
    EXPECT_EQ(b.bottom, CMenuChooser::ShownRect().top);
    {
        CMenuChooser cancel(0);
        ShowPlaceholderMenu(f.window, f.button, IDC_SPL_NAME, kSplitFileExclusions);
    }
    EXPECT_EQ(L"ab_$(SplitFileSerial)cd", f.Text());

    // Menus aligned to the right: the popup's right edge is the button's. The window moves to
    // the right of the screen first, so that a menu of any font fits left of the button.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(f.window, nullptr, work.right - 400, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(f.button, &b);
    BOOL saved = GetSystemMetrics(SM_MENUDROPALIGNMENT);
    SystemParametersInfoW(SPI_SETMENUDROPALIGNMENT, TRUE, nullptr, 0);
    f.Set(L"x", 0);
    {
        CMenuChooser choose(ID_NEWLINE_CRLF);
        ShowNewlineMenu(f.window, f.button, IDC_SPL_NAME, kSplitHeaderExclusions);
    }
    SystemParametersInfoW(SPI_SETMENUDROPALIGNMENT, saved, nullptr, 0);
    EXPECT_EQ(b.right, CMenuChooser::ShownRect().right);
    EXPECT_EQ(L"\\r\\nx", f.Text());  // backslash pairs, not control characters
}

TEST(PlaceholderMenus, TextStopsAtTheTabOrAtSeventyNineCharacters) {
    HMENU popup = CreatePopupMenu();
    std::wstring longText(100, L'p');
    AppendMenuW(popup, MF_STRING, 1, L"$(Dir)\tFolder");
    AppendMenuW(popup, MF_STRING, 2, L"$(NoTab)");
    AppendMenuW(popup, MF_STRING, 3, longText.c_str());
    EXPECT_EQ(L"$(Dir)", PlaceholderText(popup, 1));
    EXPECT_EQ(L"$(NoTab)", PlaceholderText(popup, 2));
    EXPECT_EQ(std::wstring(79, L'p'), PlaceholderText(popup, 3));
    EXPECT_EQ(L"\\r", PlaceholderText(popup, ID_NEWLINE_CR));  // every form types the line breaks
    EXPECT_EQ(L"\\n", PlaceholderText(popup, ID_NEWLINE_LF));
    EXPECT_EQ(L"", PlaceholderText(popup, 0));
    DestroyMenu(popup);
}
