/*
 * Builds the text options menu for a find or replace field under different flags, settings and
 * option words, then checks its items and what choosing one does. Tests read the menu through
 * Popup and pass an item id to Apply instead of tracking the mouse. The request holds the
 * addresses of the fixture's flags and init mode, so a choice that alters the init mode shows up
 * in the fixture and in the next menu built from it.
 */
#include "search/core/text_menus.h"
#include "common/storage/data_file_table.h"
#include "common/settings/settings_schema.h"
#include "search/fields_window.h"
#include "search/batch/storage.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Item {
    UINT id;
    std::wstring text;
    UINT state;
    bool separator;
    bool popup;
};

std::vector<Item> Items(HMENU menu) {
    std::vector<Item> out;
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        wchar_t buf[256] = {};
        MENUITEMINFOW mi{sizeof(mi)};
        mi.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        mi.dwTypeData = buf;
        mi.cch = 256;
        // Items are read by position, since separators have no id of their own to ask for. Text
        // beyond the 255 characters the buffer can hold is cut.
        GetMenuItemInfoW(menu, i, TRUE, &mi);
        out.push_back({mi.wID, buf, mi.fState, (mi.fType & MFT_SEPARATOR) != 0, mi.hSubMenu != nullptr});
    }
    return out;
}

std::vector<UINT> Ids(HMENU menu) {
    std::vector<UINT> ids;
    // A separator becomes 0, so one list of numbers can describe both the items and the grouping.
    for (const Item& i : Items(menu)) ids.push_back(i.separator ? 0 : i.id);
    return ids;
}

// GetMenuState gives 0xFFFFFFFF for an id the menu lacks, which has every bit set. A false result
// from this or the next helper therefore also shows that the item exists.
bool Grayed(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED; }
bool Checked(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED; }

struct MenuFixture : testing::Test {
    CFieldsWindow w{false};
    CTestHost host;
    SearchFlags flags = 0;
    uint32_t initMode = 3;
    void SetUp() override { ASSERT_TRUE(host.Create(false)); }
    // The result points into this fixture and names live windows, so the host must exist before
    // the call, and flags must be set before the menu is constructed from it.
    TextMenuRequest Request(bool replace, uint32_t options, bool withInit = true) {
        TextMenuRequest r{};
        r.dialog = w.hwnd();
        r.target = w.Item(replace ? IDC_REPLACE_COMBO : IDC_FIND_COMBO);
        r.replaceField = replace;
        r.singleLine = true;
        r.flags = &flags;
        r.findInitMode = withInit ? &initMode : nullptr;
        r.host = host.Frame();
        r.menuOptions = options;
        return r;
    }
};

TEST_F(MenuFixture, FindFieldInRegexMode) {
    flags = FIND_REGEX;
    CTextOptionsMenu menu(Request(false, 0x61));
    EXPECT_EQ(menu.BaseMenuId(), static_cast<UINT>(IDM_FIND_REGEX_SYNTAX));
    std::vector<UINT> ids = Ids(menu.Popup());
    std::vector<UINT> head(ids.begin(), ids.begin() + 12);
    EXPECT_EQ(head, (std::vector<UINT>{91, 92, 93, 94, 95, 0, 98, 0, 304, 997, 1264, 0}));
    EXPECT_EQ(ids.back(), static_cast<UINT>(ID_TEXTMENU_HELP));
    EXPECT_TRUE(Checked(menu.Popup(), 91));   // the current mode has the radio mark
    EXPECT_TRUE(Checked(menu.Popup(), 98));
    EXPECT_FALSE(Grayed(menu.Popup(), 94));
    EXPECT_TRUE(Grayed(menu.Popup(), 32));    // Onigmo.Ruby only
    EXPECT_EQ(Items(menu.Popup())[0].text, L"Selection or &Word at Cursor");

    // Choosing a syntax item inserts its text up to the tab at the caret.
    SetWindowTextW(w.Item(IDC_FIND_COMBO), L"ab");
    // Start and end are both 1, an empty selection between the two letters, so the inserted
    // question mark replaces nothing and gives a?b.
    SendMessageW(w.Item(IDC_FIND_COMBO), CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(menu.Apply(5), 5u);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"a?b");
}

TEST_F(MenuFixture, GrayedItemsFollowTheSettings) {
    SetSchemaValue(kRowFindInitSave, 0);
    SetSchemaValue(kRowRegexEngine, 1);
    flags = FIND_REGEX;
    // Mode 2 belongs to item 93, while the fixture's initial mode 3 belongs to item 91.
    initMode = 2;
    CTextOptionsMenu menu(Request(false, 0x21));
    EXPECT_TRUE(Grayed(menu.Popup(), 94));
    EXPECT_TRUE(Grayed(menu.Popup(), 95));
    EXPECT_FALSE(Checked(menu.Popup(), 98));
    EXPECT_TRUE(Checked(menu.Popup(), 93));
    EXPECT_FALSE(Grayed(menu.Popup(), 32));
    // State 0 means present, enabled and unchecked; a missing item would give 0xFFFFFFFF.
    EXPECT_EQ(GetMenuState(menu.Popup(), 304, MF_BYCOMMAND), 0u);  // no multi-line fields shown
}

TEST_F(MenuFixture, ReplaceFieldInNumberRangeMode) {
    flags = FIND_NUMBER_RANGE;
    CTextOptionsMenu menu(Request(true, 0x2E, false));
    EXPECT_EQ(menu.BaseMenuId(), static_cast<UINT>(IDM_REPLACE_REGEX_SYNTAX));
    std::vector<UINT> ids = Ids(menu.Popup());
    EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.begin() + 3), (std::vector<UINT>{90, 89, 0}));
    EXPECT_TRUE(Checked(menu.Popup(), 89));
    // Ids 3 to 10 are present but grayed in number range mode, while 2 stays usable.
    for (UINT id = 3; id <= 10; ++id) EXPECT_TRUE(Grayed(menu.Popup(), id)) << id;
    EXPECT_FALSE(Grayed(menu.Popup(), 2));
    EXPECT_EQ(menu.Apply(90), 90u);  // returned to the caller
}

TEST_F(MenuFixture, NormalModeFuzzyAndEmptyMenus) {
    flags = FIND_FUZZY;
    CTextOptionsMenu fuzzy(Request(false, 0, false));
    EXPECT_EQ(fuzzy.BaseMenuId(), 0u);
    EXPECT_EQ(Ids(fuzzy.Popup()), (std::vector<UINT>{1195}));
    flags = FIND_FUZZY | FIND_REGEX;
    CTextOptionsMenu regex(Request(false, 0, false));
    // The fuzzy bit is still set, but regex mode leaves item 1195 out altogether instead of
    // graying it.
    EXPECT_EQ(GetMenuState(regex.Popup(), 1195, MF_BYCOMMAND), 0xFFFFFFFFu);
    flags = 0;
    CTextOptionsMenu none(Request(true, 0, false));
    EXPECT_EQ(GetMenuItemCount(none.Popup()), 0);
    EXPECT_EQ(none.Apply(0), 0u);
}

TEST_F(MenuFixture, SavedSearchesFillTheFieldAndTheMode) {
    BatchRowList rows;
    // The last argument is the title. A row without one is listed by its find text, as the second
    // row shows.
    rows.emplace_back(L"plain find", L"", 0, L"Titled");
    rows.emplace_back(L"a.*b", L"", FIND_REGEX, L"");
    SaveBatchRowList(rows, kDataBatchRows);
    CTextOptionsMenu menu(Request(false, 0x61));
    HMENU batch = nullptr;
    for (int i = 0; i < GetMenuItemCount(menu.Popup()); ++i)
        if (HMENU sub = GetSubMenu(menu.Popup(), i)) batch = sub;
    ASSERT_TRUE(batch);
    std::vector<Item> items = Items(batch);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 1000u);
    EXPECT_EQ(items[0].text, L"Titled");
    EXPECT_EQ(items[1].text, L"a.*b");
    // Item ids are 1000 plus the row index, so 1001 picks the second row. Its regex flag reaches
    // the dialog's mode button although the request's flags are 0.
    menu.Apply(1001);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"a.*b");
    EXPECT_TRUE(w.Checked(IDC_MODE_REGEX));
}

TEST_F(MenuFixture, FindInitChoicesApplyAndAreStoredWhileSaving) {
    host.SetText(L"word here");
    SendMessageW(host.Edit(), EM_SETSEL, 0, 4);
    {
        // Saving is on at this point, so the choice changes the caller's mode, refills the field
        // from the selected word and stores the mode.
        CTextOptionsMenu menu(Request(false, 0x61));
        menu.Apply(92);
    }
    EXPECT_EQ(initMode, 1u);
    EXPECT_EQ(GetSchemaValue(kRowFindInit), 1u);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"word");

    // With "FindInitSave" off the choice applies once and is not stored.
    {
        CTextOptionsMenu menu(Request(false, 0x61));
        menu.Apply(98);
    }
    EXPECT_EQ(GetSchemaValue(kRowFindInitSave), 0u);
    // An empty selection at the start of the second word: item 93 must find the word at the caret
    // without any selected text.
    SendMessageW(host.Edit(), EM_SETSEL, 5, 5);
    {
        CTextOptionsMenu menu(Request(false, 0x61));
        menu.Apply(93);
    }
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"here");
    EXPECT_EQ(initMode, 2u);
    // The stored mode keeps the 1 from the first choice while the caller's mode has moved on to 2.
    EXPECT_EQ(GetSchemaValue(kRowFindInit), 1u);
}

}  // namespace
