#include "wizards/macro_file_button.h"
#include "harness/menu_chooser.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

TEST(MacroFileButton, TheMenuListsTheMacrosByFileNameAndPutsTheStoredPath) {
    HWND page = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 80, nullptr, nullptr, nullptr,
                                nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 5, 5, 200, 20, page,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_WIZ_MACRO_FILE)), nullptr, nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"v", WS_CHILD | WS_VISIBLE, 210, 5, 20, 20, page, nullptr, nullptr, nullptr);
    {
        // Without a stored list the built-in macros are offered, in list order.
        CMenuChooser choose(ID_RECENT_MACRO_FIRST + 1);
        ShowRecentMacroMenu(page, button, IDC_WIZ_MACRO_FILE);
        EXPECT_TRUE(CMenuChooser::Shown());
    }
    wchar_t text[MAX_PATH];
    GetWindowTextW(edit, text, MAX_PATH);
    EXPECT_STREQ(L"$(AppDir)\\Macros\\ValidateXml.jsqv", text);
    RECT b;
    GetWindowRect(button, &b);
    EXPECT_EQ(b.left, CMenuChooser::ShownRect().left);  // at the button's lower left corner
    EXPECT_EQ(b.bottom, CMenuChooser::ShownRect().top);
    DestroyWindow(page);

    EXPECT_EQ(L"Sum.jsqv", StripToFileName(L"$(AppDir)\\Macros\\Sum.jsqv"));
    EXPECT_EQ(L"Macros", StripToFileName(L"C:\\x\\Macros\\"));
    EXPECT_EQ(L"plain", StripToFileName(L"plain"));
}
