// The test host's menus as a user reads them: every export under a name with an access key
// unique in its menu, and the shortcut keys the labels name.
#include "host_menu.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <wctype.h>

namespace {

// Returns the whole label by position, with the tab and shortcut text still in it, cut at 127
// characters.
std::wstring MenuText(HMENU menu, int pos) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(pos), text, 128, MF_BYPOSITION);
    return text;
}

// Gives the letter after the ampersand in lower case, so that &F and &f count as the same key:
// "F&uzzy" gives u. Testing i + 1 against the size keeps the look-ahead inside the label and also
// copes with an empty one.
wchar_t KeyOf(const std::wstring& label) {
    for (size_t i = 0; i + 1 < label.size(); ++i)
        if (label[i] == L'&') return label[i + 1] == L'&' ? (++i, 0) : static_cast<wchar_t>(towlower(label[i + 1]));
    return 0;
}

// Every item of a menu has an access key of its own there.
void ExpectOwnAccessKeys(HMENU menu, const std::wstring& name) {
    // One set for each call, so a letter may come back in another menu but not twice in the same
    // one.
    std::set<wchar_t> keys;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
        const std::wstring label = MenuText(menu, i);
        const wchar_t key = KeyOf(label);
        EXPECT_NE(key, 0) << name << L": \"" << label << L"\" has no access key";
        EXPECT_TRUE(keys.insert(key).second) << name << L": \"" << label << L"\" repeats an access key";
    }
}

TEST(TestHostMenu, EveryExportHasAMenuItemWithItsOwnAccessKey) {
    HMENU bar = BuildHostMenu();
    ASSERT_NE(bar, nullptr);
    ExpectOwnAccessKeys(bar, L"menu bar");
    EXPECT_EQ(MenuText(bar, 0), L"&File");
    // The bar's own labels were checked above; this goes one level down and uses each bar label as
    // the menu's name in failure messages.
    for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) ExpectOwnAccessKeys(GetSubMenu(bar, i), MenuText(bar, i));
    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(GetMenuItemID(file, GetMenuItemCount(file) - 1), static_cast<UINT>(kHostCmdExit));
    // Destroying the bar takes its submenus along, so file must not be used after this.
    DestroyMenu(bar);

    // A set, because several items may run the same export: 27 counts distinct names, not menu
    // items.
    std::set<std::wstring> exports;
    for (const HostMenuItem& item : HostMenuCommands()) exports.insert(item.exportName);
    EXPECT_EQ(exports.size(), 27u);
    // The lookup takes the full label, with the tab and the shortcut.
    const int find = FindHostMenuCommand(L"&Find...\tCtrl+F");
    ASSERT_GE(find, 0);
    EXPECT_STREQ(HostMenuCommands()[static_cast<size_t>(find)].exportName, L"CreateFindDlg");
}

TEST(TestHostMenu, LabelsNameTheShortcutsTheFrameTranslates) {
    const struct {
        const wchar_t* label;
        bool has;
        BYTE flags;
        WORD key;
    } cases[] = {
        {L"&Find...\tCtrl+F", true, FVIRTKEY | FCONTROL, 'F'},
        {L"Find &Next\tF3", true, FVIRTKEY, VK_F3},
        {L"Find Pre&vious\tShift+F3", true, FVIRTKEY | FSHIFT, VK_F3},
        {L"&Replace...\tCtrl+Shift+h", true, FVIRTKEY | FCONTROL | FSHIFT, 'H'},
        {L"Save &Workspace", false, 0, 0},
        {L"E&xit\tAlt+F4", false, 0, 0},  // the system's own
        {L"Odd\tQ", false, 0, 0},          // a plain letter would take typing away
        {L"Odd\tCtrl+", false, 0, 0},
    };
    // The accelerator is looked at only when a shortcut was expected and found. The 7 is an
    // arbitrary command that must come through unchanged. Virtual key codes of letters are the
    // capitals, so "Ctrl+Shift+h" has to give 'H'.
    for (const auto& c : cases) {
        ACCEL a{};
        ASSERT_EQ(ParseMenuShortcut(c.label, 7, &a), c.has) << c.label;
        if (!c.has) continue;
        EXPECT_EQ(a.fVirt, c.flags) << c.label;
        EXPECT_EQ(a.key, c.key) << c.label;
        EXPECT_EQ(a.cmd, 7) << c.label;
    }
    // Parsing labels is not enough: the finished table must tie Ctrl+F to the same command id that
    // choosing the menu item sends, kHostCmdFirst plus the item's index.
    HACCEL table = BuildHostAccelerators();
    ASSERT_NE(table, nullptr);
    ACCEL entries[32];
    const int n = CopyAcceleratorTableW(table, entries, 32);
    const int findItem = FindHostMenuCommand(L"&Find...\tCtrl+F");
    bool find = false;
    for (int i = 0; i < n; ++i)
        find |= entries[i].key == 'F' && entries[i].fVirt == (FVIRTKEY | FCONTROL) &&
                entries[i].cmd == kHostCmdFirst + findItem;
    EXPECT_TRUE(find);
    DestroyAcceleratorTable(table);
}

}  // namespace
