/*
 * Works the properties dialog of one external tool through scripted steps. Each test prepares a
 * ToolRecord and hands it to Edit with the steps, which read the controls into locals, change them
 * and close the dialog. OK writes the controls back into the same record, while Cancel leaves it
 * as it was, so the checks after Edit look at both the locals and the record. The titles already
 * in Tools() matter as well, because OK compares the new title with them.
 */
#include "commands/tool_prop_dlg.h"
#include "tests/commands/tool_fixture.h"
#include "common/files/path_exists.h"
#include "common/formats/encoding_value.h"
#include "common/system/seams.h"
#include "harness/menu_chooser.h"
#include "harness/screenshot.h"

#include <atomic>

namespace {

// Runs the properties dialog on record with the steps, and returns its result.
INT_PTR Edit(ToolRecord* record, HWND owner, std::function<void(HWND)> steps) {
    // The script has to be waiting before DoModal, which returns only when the dialog closes. The
    // steps must therefore end with a click that does close it, and record has to stay alive until
    // then.
    CDialogScript script({{IDC_TOOL_COMMAND, std::move(steps)}});
    CToolPropDlg dlg;
    dlg.SetRecord(record);
    INT_PTR result = dlg.DoModal(owner);
    EXPECT_TRUE(script.Done());
    return result;
}

int ComboCount(HWND d, int id) { return static_cast<int>(SendDlgItemMessageW(d, id, CB_GETCOUNT, 0, 0)); }
int ComboSelection(HWND d, int id) { return static_cast<int>(SendDlgItemMessageW(d, id, CB_GETCURSEL, 0, 0)); }

TEST_F(ToolsFixture, ThePropertiesShowTheRecordAndOkWritesIt) {
    ToolRecord r = MakeTool(L"Grep", L"grep.exe");
    wcscpy(r.arguments, L"-n");
    r.choice1655 = 5;
    r.choice1684 = 7;
    r.choice1656 = 3;
    // With this flag set the console controls are enabled, and with choice1656 at 3 the input file
    // edit is enabled too.
    r.flag1494 = 1;
    r.flag1712Off = 1;
    r.flag1740 = 1;
    r.encoding = 0;  // the system code page
    int counts[3] = {}, selections[3] = {};
    bool check1712 = true, check1740 = false, inputFile = false;
    uint32_t shownEncoding = 0;
    INT_PTR result = Edit(&r, host.Frame(), [&](HWND p) {
        const int combos[3] = {IDC_TOOL_1655, IDC_TOOL_1684, IDC_TOOL_1656};
        for (int i = 0; i < 3; ++i) {
            counts[i] = ComboCount(p, combos[i]);
            selections[i] = ComboSelection(p, combos[i]);
        }
        check1712 = Checked(p, IDC_TOOL_1712);
        check1740 = Checked(p, IDC_TOOL_1740);
        inputFile = Enabled(p, IDC_TOOL_INPUT_FILE);
        LRESULT sel = SendDlgItemMessageW(p, IDC_ENCODING_COMBO, CB_GETCURSEL, 0, 0);
        shownEncoding = static_cast<uint32_t>(SendDlgItemMessageW(p, IDC_ENCODING_COMBO, CB_GETITEMDATA, sel, 0));
        SaveWindowShot(p, L"tool_properties.bmp");
        // The box shows the opposite of flag1712Off: the stored 1 opened it unchecked, and
        // checking it here has to bring the flag back as 0.
        SetButton(p, IDC_TOOL_1712, true);
        SetButton(p, IDC_TOOL_1374, true);
        SelectComboItem(p, IDC_TOOL_1656, 1);
        Type(p, IDC_TOOL_FOLDER, L"$(Dir)");
        Click(p, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(counts[0], 7);
    EXPECT_EQ(counts[1], 8);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(selections[0], 5);
    EXPECT_EQ(selections[1], 7);
    EXPECT_EQ(selections[2], 3);
    EXPECT_FALSE(check1712);
    EXPECT_TRUE(check1740);
    EXPECT_TRUE(inputFile);
    EXPECT_EQ(shownEncoding, kEncodingAnsi);
    EXPECT_EQ(r.flag1712Off, 0);
    EXPECT_EQ(r.flag1374, 1);
    EXPECT_EQ(r.choice1656, 1u);
    EXPECT_STREQ(r.folder, L"$(Dir)");
    EXPECT_STREQ(r.arguments, L"-n");
    // The code page 0 is shown as the kEncodingAnsi entry but goes back into the record as 0, so
    // opening and confirming the dialog does not change the stored number.
    EXPECT_EQ(r.encoding, 0u);
    // The record has no icon file, so there is no icon to select, and the index changes from 0 to
    // -1.
    EXPECT_EQ(r.iconIndex, -1);
}

// The box that is checked when its flag is off, the chosen icon and both output choices open
// as stored and come back as the user left them.
TEST_F(ToolsFixture, TheIconTheInvertedBoxAndTheOutputChoicesRoundTrip) {
    ToolRecord r = MakeTool(L"Icons", L"notepad.exe");
    wcscpy(r.iconFile, L"%WinDir%\\system32\\shell32.dll");
    // The fourth icon of the file. The steps do not touch the icon list, so both the row shown and
    // the index written back have to be 3.
    r.iconIndex = 3;
    r.flag1494 = 1;
    r.flag1712Off = 0;
    bool check1712 = false;
    int iconShown = -1;
    EXPECT_EQ(Edit(&r, host.Frame(), [&](HWND p) {
        check1712 = Checked(p, IDC_TOOL_1712);
        iconShown = static_cast<int>(SendDlgItemMessageW(p, IDC_TOOL_ICONS, LB_GETCURSEL, 0, 0));
        // The two output choices are set to the same number because OK is disabled for some
        // unequal pairs.
        SelectComboItem(p, IDC_TOOL_1655, 2);
        SelectComboItem(p, IDC_TOOL_1684, 2);
        Click(p, IDOK);
    }), IDOK);
    EXPECT_TRUE(check1712);
    EXPECT_EQ(iconShown, 3);
    EXPECT_EQ(r.iconIndex, 3);
    EXPECT_EQ(r.flag1712Off, 0);
    EXPECT_EQ(r.choice1655, 2u);
    EXPECT_EQ(r.choice1684, 2);
}

TEST_F(ToolsFixture, TheConsoleOptionsAndTheOutputRule) {
    // flag1494 is off in this record, so the nine controls below start disabled. Checking its box
    // enables all but the input file and its menu, which stay disabled with this record's
    // choice1656.
    ToolRecord r = MakeTool(L"T", L"t.exe");
    std::vector<bool> off, on;
    std::vector<std::pair<std::pair<int, int>, bool>> rule;
    Edit(&r, host.Frame(), [&](HWND p) {
        const int nine[] = {IDC_TOOL_1712, IDC_TOOL_1658, IDC_TOOL_1656, IDC_TOOL_INPUT_FILE, IDC_TOOL_INPUT_FILE_MENU,
                            IDC_TOOL_1657, IDC_TOOL_1655, IDC_ENCODING_COMBO, IDC_TOOL_1684};
        for (int id : nine) off.push_back(Enabled(p, id));
        SetButton(p, IDC_TOOL_1494, true);
        for (int id : nine) on.push_back(Enabled(p, id));
        // OK is read only after both choices are set, as the rule looks at the pair. 2 with 2
        // passes and 2 with 3 does not, yet unequal numbers are not refused as such: 0 with 3 and
        // 5 with 2 are fine.
        for (auto pair : {std::pair{2, 3}, std::pair{2, 2}, std::pair{0, 3}, std::pair{5, 2}, std::pair{4, 1}}) {
            SelectComboItem(p, IDC_TOOL_1655, pair.first);
            SelectComboItem(p, IDC_TOOL_1684, pair.second);
            rule.push_back({pair, Enabled(p, IDOK)});
        }
        Click(p, IDOK);  // refused: 4 and 1 write into two documents
        Click(p, IDCANCEL);
    });
    EXPECT_EQ(off, std::vector<bool>(9, false));
    EXPECT_EQ(on, (std::vector<bool>{true, true, true, false, false, true, true, true, true}));
    const std::vector<std::pair<std::pair<int, int>, bool>> expected = {
        {{2, 3}, false}, {{2, 2}, true}, {{0, 3}, true}, {{5, 2}, true}, {{4, 1}, false}};
    EXPECT_EQ(rule, expected);
    EXPECT_STREQ(r.title, L"T");
}

TEST_F(ToolsFixture, OkRefusesAnIncompleteOrDuplicateTool) {
    // The list holds one other tool for the edited title to collide with. The edited record itself
    // is not in it.
    Tools() = {MakeTool(L"Taken", L"x.exe")};
    ToolRecord r = MakeTool(L"Mine", L"m.exe");
    std::vector<bool> stayed;
    INT_PTR result = Edit(&r, host.Frame(), [&](HWND p) {
        // Clicks OK and notes whether the dialog is still on the screen, which is how a refusal
        // shows while the button is enabled.
        auto refused = [&] {
            Click(p, IDOK);
            stayed.push_back(IsWindowVisible(p) != FALSE);
        };
        Type(p, IDC_TOOL_TITLE, L"");
        refused();
        Type(p, IDC_TOOL_TITLE, L"Taken");
        refused();
        Type(p, IDC_TOOL_COMMAND, L"");
        // A missing command disables OK at once, unlike a bad title, which is refused only when OK
        // is clicked.
        stayed.push_back(!Enabled(p, IDOK));
        Type(p, IDC_TOOL_COMMAND, L"m.exe");
        std::wstring tooLong(300, L'a');
        Type(p, IDC_TOOL_ARGUMENTS, tooLong.c_str());
        // The title is made acceptable before the click, so the arguments of 300 characters are
        // the only reason left for the refusal. Once they are emptied the same title goes through.
        Type(p, IDC_TOOL_TITLE, L"taken");  // another case is another title
        refused();
        Type(p, IDC_TOOL_ARGUMENTS, L"");
        Click(p, IDOK);
    });
    EXPECT_EQ(stayed, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(r.title, L"taken");
    // The list is shared by the whole program, so the entry must not stay behind for another test.
    Tools().clear();
}

TEST_F(ToolsFixture, ACommandThatExistsFillsTheIconAndTheFolder) {
    const std::wstring images = AppFile(L"qzxres.dll");  // holds several icons
    ToolRecord r = MakeTool(L"Images", L"");
    std::wstring icon, folder;
    int icons = 0, selected = -1;
    Edit(&r, host.Frame(), [&](HWND p) {
        Type(p, IDC_TOOL_COMMAND, images.c_str());
        // Tells the dialog that the command edit lost the focus. The icon file and the folder are
        // read after this message, by when both have to be filled in.
        SendMessageW(p, WM_COMMAND, MAKEWPARAM(IDC_TOOL_COMMAND, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(p, IDC_TOOL_COMMAND)));
        icon = ItemText(p, IDC_TOOL_ICON_FILE);
        folder = ItemText(p, IDC_TOOL_FOLDER);
        icons = static_cast<int>(SendDlgItemMessageW(p, IDC_TOOL_ICONS, LB_GETCOUNT, 0, 0));
        SendDlgItemMessageW(p, IDC_TOOL_ICONS, LB_SETCURSEL, 1, 0);
        SaveWindowShot(p, L"tool_properties_icons.bmp");
        // An icon was selected just before. A file without images has to empty the list and drop
        // that choice, which the final index of -1 confirms.
        Type(p, IDC_TOOL_ICON_FILE, TextFile().c_str());  // no images in it
        // Holds the number of rows left in the icon list, not a selected row.
        selected = static_cast<int>(SendDlgItemMessageW(p, IDC_TOOL_ICONS, LB_GETCOUNT, 0, 0));
        Click(p, IDOK);
    });
    EXPECT_EQ(icon, images);
    // The expected folder is the path up to its last backslash, without the backslash itself.
    std::wstring expectedFolder = images;
    expectedFolder.resize(expectedFolder.find_last_of(L'\\'));
    EXPECT_EQ(folder, expectedFolder);
    EXPECT_GE(icons, 2);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(r.iconIndex, -1);
}

// Atomic because the question may come from a worker thread while the test reads the count on its
// own.
std::atomic<int> g_networkTests{0};
DWORD CountedAbsent(const wchar_t*) {
    ++g_networkTests;
    return INVALID_FILE_ATTRIBUTES;
}

TEST_F(ToolsFixture, AnIconOnTheNetworkIsAskedOfThePathWorker) {
    // Replaces the query for slow paths with one that counts and answers "not there", so the test
    // needs no network. The dialog must open with an empty icon list and must have asked at least
    // once.
    SeamOverride<DWORD (*)(const wchar_t*)> slow(GetSeams().slowFileAttributes, &CountedAbsent);
    ToolRecord r = MakeTool(L"Net", L"n.exe", L"\\\\server\\share\\tool.ico");
    int icons = -1;
    Edit(&r, host.Frame(), [&](HWND p) {
        icons = static_cast<int>(SendDlgItemMessageW(p, IDC_TOOL_ICONS, LB_GETCOUNT, 0, 0));
        Click(p, IDCANCEL);
    });
    EXPECT_EQ(icons, 0);
    EXPECT_GE(g_networkTests.load(), 1);
}

TEST_F(ToolsFixture, PlaceholdersGoIntoTheirEdits) {
    ToolRecord r = MakeTool(L"T", L"t.exe");
    wcscpy(r.arguments, L"-x ");
    std::wstring arguments;
    Edit(&r, host.Frame(), [&](HWND p) {
        HWND edit = GetDlgItem(p, IDC_TOOL_ARGUMENTS);
        // Puts the caret behind "-x ", so that the placeholder is added there and the typed text
        // is kept.
        SendMessageW(edit, EM_SETSEL, 3, 3);
        // Has to exist before the click, which opens the menu that it answers.
        CMenuChooser choose(1);  // the first placeholder of the menu
        Click(p, IDC_TOOL_ARGUMENTS_MENU);
        arguments = ItemText(p, IDC_TOOL_ARGUMENTS);
        Click(p, IDCANCEL);
    });
    // Compares only up to the opening bracket, so the test does not depend on which placeholder
    // comes first in the menu.
    EXPECT_EQ(arguments.substr(0, 5), L"-x $(");
    EXPECT_STREQ(r.arguments, L"-x ");  // Cancel writes nothing
}

}  // namespace
