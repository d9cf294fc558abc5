/*
 * Opens the Advanced Open dialog over a test host window and works its controls from inside while
 * the call is still running. Each test hands its steps to the fixture's Run, then checks three
 * things: the result (1 for OK, 2 for Cancel), the values handed back through the pointers, and
 * the settings left in storage. Macro names resolve against a temporary folder that is made and
 * removed around each test. Several tests call Run more than once, and a later run starts from the
 * settings the earlier one stored.
 */
#include "commands/advanced_open_dlg.h"
#include "box_catcher.h"
#include "common/formats/macro_folder.h"
#include "common/formats/macro_list.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"
#include "harness/clean_state.h"
#include "harness/dialog_actions.h"
#include "harness/menu_chooser.h"
#include "harness/screenshot.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <string>

namespace {

struct AdvancedOpenFixture : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        macros = MakeTempDir(L"macros");
        // Set before the dialog opens, so a bare name such as tidy.jsqv is looked up in the
        // temporary folder.
        SetCommonString(L"MacroFolder", macros.c_str());
    }
    void TearDown() override { RemoveTree(macros); }
    // Runs the dialog once with the steps as its user. The cch argument is the buffer size the
    // dialog is told, which may be smaller than the real one.
    uint32_t Run(std::function<void(HWND)> steps, uint32_t cch = MAX_PATH) {
        CDialogScript script({{IDC_AO_MACRO_FILE, std::move(steps)}});
        // Marker values: after the call they tell an output the dialog wrote from one it left
        // alone.
        wcscpy(path, L"untouched");
        flags = charsPerLine = 77;
        uint32_t result = RunAdvancedOpenDlg(host.Frame(), &flags, &charsPerLine, path, cch);
        // Fails when the dialog returned without the steps having run, in which case the captured
        // values would mean nothing.
        EXPECT_TRUE(script.Done());
        return result;
    }
    CTestHost host;
    std::wstring macros;
    wchar_t path[MAX_PATH];
    uint32_t flags = 0, charsPerLine = 0;
};

TEST_F(AdvancedOpenFixture, CharactersPerLineFrom6To67108864) {
    std::wstring shown;
    bool editEnabled = true, macroEnabled = true;
    std::vector<std::pair<std::wstring, bool>> seen;
    EXPECT_EQ(Run([&](HWND d) {
        shown = ItemText(d, IDC_AO_CHARS_PER_LINE);
        editEnabled = Enabled(d, IDC_AO_CHARS_PER_LINE);
        macroEnabled = Enabled(d, IDC_AO_MACRO_BUTTON);
        SaveWindowShot(d, L"advanced_open.bmp");
        SetButton(d, IDC_AO_INSERT_NL, true);
        SetButton(d, IDC_AO_NL_EOF, true);
        // The refused texts come first, since each must leave the dialog open for the next one.
        // The last, 6, is the lowest number accepted and closes it.
        for (const wchar_t* t : {L"5", L"67108865", L"many", L"6"}) {
            Type(d, IDC_AO_CHARS_PER_LINE, t);
            Click(d, IDOK);
            seen.push_back({t, IsWindowVisible(d) != FALSE});
        }
    }), 1u);
    EXPECT_EQ(shown, L"1000");
    EXPECT_FALSE(editEnabled);
    EXPECT_FALSE(macroEnabled);
    const std::vector<std::pair<std::wstring, bool>> expected = {
        {L"5", true}, {L"67108865", true}, {L"many", true}, {L"6", false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(charsPerLine, 6u);
    EXPECT_EQ(flags, uint32_t{ADVANCED_OPEN_NEWLINE_AT_END});
    // The macro box was left off, so the path comes back empty and the marker is gone.
    EXPECT_STREQ(path, L"");
    EXPECT_EQ(GetSchemaValue(kRowCharsPerLine), 6u);
    EXPECT_EQ(GetSchemaValue(kRowAOInsertNL), 1u);
    EXPECT_EQ(GetSchemaValue(kRowNLEOF), 1u);

    EXPECT_EQ(Run([](HWND d) {
        SetButton(d, IDC_AO_INSERT_NL, true);
        Type(d, IDC_AO_CHARS_PER_LINE, L"67108864");
        Click(d, IDOK);
    }), 1u);
    EXPECT_EQ(charsPerLine, 67108864u);
    // With the newline box off the 3 is not checked, though it is below the minimum. The caller
    // gets 0, and the stored number stays at the previous run's 67108864.
    EXPECT_EQ(Run([](HWND d) {
        SetButton(d, IDC_AO_INSERT_NL, false);
        Type(d, IDC_AO_CHARS_PER_LINE, L"3");
        Click(d, IDOK);
    }), 1u);
    EXPECT_EQ(charsPerLine, 0u);
    EXPECT_EQ(GetSchemaValue(kRowCharsPerLine), 67108864u);
}

TEST_F(AdvancedOpenFixture, AMacroToRunMustExist) {
    // Has to exist before Run, because the refused OK brings up its message box in the middle of
    // the steps.
    CBoxCatcher boxes(IDOK);
    EXPECT_EQ(Run([&](HWND d) {
        SetButton(d, IDC_AO_RUN_MACRO, true);
        SetButton(d, IDC_AO_SET_DEFAULT, true);
        Type(d, IDC_AO_MACRO_FILE, L"tidy.jsqv");
        Click(d, IDOK);  // not there yet: a box, and the dialog stays
        WriteFileText(macros + L"\\tidy.jsqv", "// macro");
        Click(d, IDOK);
    }), 1u);
    // One box for two OK clicks: the second click, after the file was written, was accepted.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"tidy.jsqv"), std::wstring::npos);
    // The path comes back as typed, not joined with the macro folder.
    EXPECT_STREQ(path, L"tidy.jsqv");
    EXPECT_EQ(flags, uint32_t{ADVANCED_OPEN_SET_DEFAULT_MACRO});
    EXPECT_EQ(GetSchemaValue(kRowAORunMacro), 1u);
    EXPECT_EQ(GetSchemaValue(kRowAOSetDefMacroEntry), 1u);

    // Unchecked: the path is neither checked nor returned, but kept for the next time.
    EXPECT_EQ(Run([&](HWND d) {
        SetButton(d, IDC_AO_RUN_MACRO, false);
        // Sets the check state directly. With the macro box off this box is disabled, and a real
        // user couldn't click it.
        CheckDlgButton(d, IDC_AO_SET_DEFAULT, BST_UNCHECKED);
        Type(d, IDC_AO_MACRO_FILE, L"missing.jsqv");
        Click(d, IDOK);
    }), 1u);
    EXPECT_STREQ(path, L"");
    EXPECT_EQ(flags, 0u);
    // Still 1 from the first run: while the macro box is off, the state of the box below it is not
    // saved.
    EXPECT_EQ(GetSchemaValue(kRowAOSetDefMacroEntry), 1u);
    wchar_t stored[MAX_PATH];
    GetCommonString(L"AOMacroFile", stored, MAX_PATH, L"");
    EXPECT_STREQ(stored, L"missing.jsqv");
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(AdvancedOpenFixture, APathTooLongForTheCallerIsRefused) {
    // The file exists, so its length is the one reason left to refuse it: 23 characters and a null
    // need 24, and the caller offers 10.
    WriteFileText(macros + L"\\a-rather-long-name.jsqv", "// macro");
    CBoxCatcher boxes(IDOK);
    EXPECT_EQ(Run([&](HWND d) {
        SetButton(d, IDC_AO_RUN_MACRO, true);
        Type(d, IDC_AO_MACRO_FILE, L"a-rather-long-name.jsqv");
        Click(d, IDOK);
        // The refused OK leaves the dialog open, so the steps have to close it themselves.
        Click(d, IDCANCEL);
    }, 10), 2u);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(path, L"untouched");
}

TEST_F(AdvancedOpenFixture, TheRecentMacrosMenu) {
    CMacroList list;
    // Drops whatever the list already holds, so that the menu's second item is known to be
    // second.vbqv.
    list.entries.clear();
    list.entries.emplace_back(L"first.jsqv", 0);
    list.entries.emplace_back(L"$(AppDir)\\Macros\\second.vbqv", 0);
    ASSERT_TRUE(list.Save());
    std::wstring chosen;
    EXPECT_EQ(Run([&](HWND d) {
        SetButton(d, IDC_AO_RUN_MACRO, true);
        // Built by hand as the split button would send it when its arrow is clicked.
        NMBCDROPDOWN drop{};
        drop.hdr.hwndFrom = GetDlgItem(d, IDC_AO_MACRO_BUTTON);
        drop.hdr.idFrom = IDC_AO_MACRO_BUTTON;
        drop.hdr.code = BCN_DROPDOWN;
        // Must be in place before the message is sent, since the menu opens and closes within
        // SendMessageW. The + 1 picks the second entry.
        CMenuChooser choose(ID_RECENT_MACRO_FIRST + 1);
        SendMessageW(d, WM_NOTIFY, IDC_AO_MACRO_BUTTON, reinterpret_cast<LPARAM>(&drop));
        chosen = ItemText(d, IDC_AO_MACRO_FILE);
        Click(d, IDCANCEL);
    }), 2u);
    // The placeholder goes into the field unexpanded.
    EXPECT_EQ(chosen, L"$(AppDir)\\Macros\\second.vbqv");
}

// The boxes open as stored, the newline box with its caption from the localized module, and
// the number and the macro controls follow their boxes as the user clicks them.
TEST_F(AdvancedOpenFixture, TheBoxesOpenAsStoredAndTheirFieldsFollowThem) {
    for (SchemaRow row : {kRowAOInsertNL, kRowNLEOF, kRowAORunMacro, kRowAOSetDefMacroEntry}) SetSchemaValue(row, 1);
    const int boxes[] = {IDC_AO_INSERT_NL, IDC_AO_NL_EOF, IDC_AO_RUN_MACRO, IDC_AO_SET_DEFAULT};
    // The default-macro control is in both lists: it is a box with its own stored state and also a
    // field that follows the macro box.
    const int fields[] = {IDC_AO_CHARS_PER_LINE, IDC_AO_MACRO_FILE, IDC_AO_MACRO_BUTTON, IDC_AO_SET_DEFAULT};
    std::vector<bool> checked, enabled, enabledAfter;
    std::wstring caption;
    EXPECT_EQ(Run([&](HWND d) {
        for (int id : boxes) checked.push_back(Checked(d, id));
        for (int id : fields) enabled.push_back(Enabled(d, id));
        caption = ItemText(d, IDC_AO_NL_EOF);
        SetButton(d, IDC_AO_INSERT_NL, false);
        SetButton(d, IDC_AO_RUN_MACRO, false);
        for (int id : fields) enabledAfter.push_back(Enabled(d, id));
        Click(d, IDCANCEL);
    }), 2u);
    // Comparing with a vector of four also proves that the steps recorded every control.
    EXPECT_EQ(checked, std::vector<bool>(4, true));
    EXPECT_EQ(enabled, std::vector<bool>(4, true));
    EXPECT_EQ(enabledAfter, std::vector<bool>(4, false));
    EXPECT_EQ(caption, LoadLocalizedString(IDS_AO_NL_EOF, 260));
}

}  // namespace
