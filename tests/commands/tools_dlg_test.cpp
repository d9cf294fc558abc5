/*
 * Drives the tools list dialog and the properties dialog of one tool with window messages and
 * checks what ends up in storage. A CDialogScript is set up before the modal call, because
 * RunToolsDlg does not return until a step closes the dialog; the steps copy what they see into
 * locals, which are checked afterwards. The returned 1 and 2 are IDOK and IDCANCEL. Several
 * cancelled runs compare the stored bytes or the host's messages to show that edits live in the
 * dialog until OK.
 */
#include "commands/tool_prop_dlg.h"
#include "commands/tools_dlg.h"
#include "tests/commands/tool_fixture.h"
#include "box_catcher.h"
#include "common/system/seams.h"
#include "harness/pump.h"
#include "harness/screenshot.h"

#include <qzxdlg.h>

namespace {

// The path keeps its variable unexpanded, so a row that shows this icon also shows that the
// variable gets expanded.
constexpr wchar_t kShell32[] = L"%WinDir%\\system32\\shell32.dll";

HWND ListOf(HWND d) { return GetDlgItem(d, IDC_TOOLS_LIST); }

TEST_F(ToolsFixture, TheListShowsTheStoredToolsWithTheirIcons) {
    // The four tools cover the ways an icon can turn out: one that loads, none named, a file that
    // holds no icon, and a path that is not there.
    StoreTools({MakeTool(L"Shell", L"a.exe", kShell32, 3), MakeTool(L"Plain", L"b.exe"),
                MakeTool(L"Broken icon", L"c.exe", TextFile().c_str()), MakeTool(L"Gone", L"d.exe", L"Z:\\missing\\x.ico")});
    const std::string before = StoredToolsBytes();
    std::vector<ShownRow> rows;
    std::vector<int> selected;
    // Each flag starts as the opposite of what is expected, so a step that never ran fails the
    // test.
    bool del = false, copy = false, props = false, up = true, down = false;
    CDialogScript script({{IDC_TOOLS_LIST, [&](HWND d) {
        rows = ShownRows(ListOf(d));
        selected = SelectedRows(ListOf(d));
        del = Enabled(d, IDC_TOOLS_DELETE);
        copy = Enabled(d, IDC_TOOLS_COPY);
        props = Enabled(d, IDC_TOOLS_PROPERTIES);
        up = Enabled(d, IDC_TOOLS_UP);
        down = Enabled(d, IDC_TOOLS_DOWN);
        SaveWindowShot(d, L"tools.bmp");
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(RunToolsDlg(), 2u);
    // Image 1 is the icon that loaded; the three tools without a usable icon share image 0.
    EXPECT_EQ(rows, (std::vector<ShownRow>{{L"Shell", 1}, {L"Plain", 0}, {L"Broken icon", 0}, {L"Gone", 0}}));
    EXPECT_EQ(selected, std::vector<int>{0});
    // Row 0 of four is selected from the start, so it can move down but not up.
    EXPECT_TRUE(del && copy && props && down);
    EXPECT_FALSE(up);
    EXPECT_EQ(StoredToolsBytes(), before);
    EXPECT_TRUE(host.MessagesOf(HM_SETTINGS_CHANGED).empty());
}

TEST_F(ToolsFixture, DeleteRemovesTheSelectedRowsAndOkStoresAndTellsTheHost) {
    StoreTools({MakeTool(L"A", L"a"), MakeTool(L"B", L"b"), MakeTool(L"C", L"c"), MakeTool(L"D", L"d")});
    std::vector<ShownRow> rows;
    std::vector<int> selected;
    bool copyWithTwo = true, propertiesWithTwo = true;
    CDialogScript script({{IDC_TOOLS_LIST, [&](HWND d) {
        // Rows 0 and 2 are A and C, so the delete leaves B and D. Copy and Properties need a
        // single row and go disabled; Delete takes both.
        SelectRows(ListOf(d), {0, 2});
        PumpUntil([&] { return !Enabled(d, IDC_TOOLS_COPY); });  // the list tells its owner of the new selection
        copyWithTwo = Enabled(d, IDC_TOOLS_COPY);
        propertiesWithTwo = Enabled(d, IDC_TOOLS_PROPERTIES);
        Click(d, IDC_TOOLS_DELETE);
        rows = ShownRows(ListOf(d));
        selected = SelectedRows(ListOf(d));
        // Row 1 is D by now. Up swaps it with B, which gives the stored order D, B.
        SelectRows(ListOf(d), {1});
        Click(d, IDC_TOOLS_UP);
        Click(d, IDOK);
    }}});
    EXPECT_EQ(RunToolsDlg(), 1u);
    EXPECT_FALSE(copyWithTwo);
    EXPECT_FALSE(propertiesWithTwo);
    EXPECT_EQ(rows, (std::vector<ShownRow>{{L"B", 0}, {L"D", 0}}));
    EXPECT_EQ(selected, std::vector<int>{0});
    EXPECT_EQ(StoredTitles(), (std::vector<std::wstring>{L"D", L"B"}));
    // One OK sends one message, however many edits came before it: here a delete and a move.
    std::vector<HostMessage> changed = host.MessagesOf(HM_SETTINGS_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].wParam, 3u);
    EXPECT_EQ(changed[0].lParam, 0);
}

TEST_F(ToolsFixture, NewCopyAndPropertiesGoThroughThePropertiesDialog) {
    StoreTools({MakeTool(L"Grep", L"grep.exe")});
    std::wstring proposed;
    std::vector<ShownRow> rows;
    std::vector<int> selected;
    // The steps run in order and alternate between the two dialogs; each names a control that
    // tells which dialog it is for. Clicks that open a dialog are posted, so that the step can
    // return before the nested message loop starts.
    CDialogScript script({
        {IDC_TOOLS_LIST, [](HWND d) { PostClick(d, IDC_TOOLS_NEW); }},
        {IDC_TOOL_COMMAND, [](HWND p) {
             Type(p, IDC_TOOL_TITLE, L"Lint");
             Type(p, IDC_TOOL_COMMAND, L"lint.exe");
             Click(p, IDOK);
         }},
        {IDC_TOOLS_LIST, [](HWND d) {
             SelectRows(ListOf(d), {0});
             PostClick(d, IDC_TOOLS_COPY);
         }},
        {IDC_TOOL_COMMAND, [&](HWND p) {
             // The title is read before OK accepts it: the copy of Grep comes with Grep2 already
             // filled in.
             proposed = ItemText(p, IDC_TOOL_TITLE);
             Click(p, IDOK);
         }},
        {IDC_TOOLS_LIST, [](HWND d) {
             // Row 1 is Lint, added by New. The copy went to the end as row 2, not next to its
             // source.
             SelectRows(ListOf(d), {1});
             PostClick(d, IDC_TOOLS_PROPERTIES);
         }},
        {IDC_TOOL_COMMAND, [](HWND p) {
             Type(p, IDC_TOOL_TITLE, L"Lint all");
             Click(p, IDOK);
         }},
        {IDC_TOOLS_LIST, [&](HWND d) {
             rows = ShownRows(ListOf(d));
             selected = SelectedRows(ListOf(d));
             Click(d, IDOK);
         }},
    });
    EXPECT_EQ(RunToolsDlg(), 1u);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(proposed, L"Grep2");
    EXPECT_EQ(rows, (std::vector<ShownRow>{{L"Grep", 0}, {L"Lint all", 0}, {L"Grep2", 0}}));
    EXPECT_EQ(selected, std::vector<int>{1});
    // Reads the list back from storage, so the checks below see what OK wrote and not what the
    // dialog held.
    LoadToolList();
    ASSERT_EQ(Tools().size(), 3u);
    EXPECT_STREQ(Tools()[2].command, L"grep.exe");
    // No step set this flag: a tool made by New starts enabled.
    EXPECT_EQ(Tools()[1].enabled, 1);
}

TEST_F(ToolsFixture, RenamingInPlaceAndResetWaitForOk) {
    StoreTools({MakeTool(L"Old", L"old.exe")});
    const std::string before = StoredToolsBytes();
    LRESULT limit = 0;
    bool newDuringEdit = true, newAfter = false, emptyAccepted = true;
    std::vector<ShownRow> renamed, afterEmpty, reset;
    CDialogScript script({{IDC_TOOLS_LIST, [&](HWND d) {
        HWND list = ListOf(d);
        // A list view must have the focus before it can start a label edit.
        SetFocus(list);
        HWND edit = ListView_EditLabel(list, 0);
        limit = SendMessageW(edit, EM_GETLIMITTEXT, 0, 0);
        newDuringEdit = Enabled(d, IDC_TOOLS_NEW);
        SetWindowTextW(edit, L"New name");
        // Return accepts the text and ends the edit. The pump then waits until the edit control is
        // gone, since New is enabled again after that.
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        PumpUntil([&] { return !ListView_GetEditControl(list); });
        newAfter = Enabled(d, IDC_TOOLS_NEW);
        renamed = ShownRows(list);
        HWND empty = ListView_EditLabel(list, 0);
        SetWindowTextW(empty, L"");
        SendMessageW(empty, WM_KEYDOWN, VK_RETURN, 0);
        PumpUntil([&] { return !ListView_GetEditControl(list); });
        // As Windows ends an emptied label (Wine sends no text at all).
        NMLVDISPINFOW ended{};
        ended.hdr = {list, static_cast<UINT_PTR>(IDC_TOOLS_LIST), static_cast<UINT>(LVN_ENDLABELEDITW)};
        ended.item.iItem = 0;
        // A null pszText would mean a cancelled edit; an empty string means that an empty title
        // was entered.
        ended.item.pszText = const_cast<wchar_t*>(L"");
        // The result of this notification decides about the label: nonzero takes the new text,
        // zero keeps the old one.
        emptyAccepted = SendMessageW(d, WM_NOTIFY, IDC_TOOLS_LIST, reinterpret_cast<LPARAM>(&ended)) != 0;
        afterEmpty = ShownRows(list);
        // Reset replaces the one renamed row with at least three, but in the dialog alone: Cancel
        // follows and the stored bytes stay as they were.
        Click(d, IDC_TOOLS_RESET);
        reset = ShownRows(list);
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(RunToolsDlg(), 2u);
    EXPECT_EQ(limit, 79);
    EXPECT_FALSE(newDuringEdit);
    EXPECT_TRUE(newAfter);
    EXPECT_EQ(renamed, (std::vector<ShownRow>{{L"New name", 0}}));
    EXPECT_FALSE(emptyAccepted);
    EXPECT_EQ(afterEmpty, renamed);  // an empty title changes nothing
    EXPECT_GE(reset.size(), 3u);
    EXPECT_EQ(StoredToolsBytes(), before);
}

TEST_F(ToolsFixture, AFailedSaveIsSaidAndTheDialogStays) {
    // The order matters: this file must exist before InitSettingsStorage runs, and that must run
    // before StoreTools, so that the tools land in qvCommon.ini and the move below finds a file.
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    InitSettingsStorage();
    StoreTools({MakeTool(L"A", L"a")});
    ASSERT_TRUE(MoveFileW(AppFile(L"qvCommon.ini").c_str(), (dir + L"\\saved.ini").c_str()));
    // A directory now has the file's name, so the save can neither open nor create the file.
    ASSERT_TRUE(CreateDirectoryW(AppFile(L"qvCommon.ini").c_str(), nullptr));
    CBoxCatcher boxes(IDOK);
    bool stayed = false;
    CDialogScript script({{IDC_TOOLS_LIST, [&](HWND d) {
        Click(d, IDOK);
        stayed = IsWindow(d) && IsWindowVisible(d);
        // The failed OK left the modal loop running, so the step has to end it with Cancel.
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(RunToolsDlg(), 2u);
    RemoveDirectoryW(AppFile(L"qvCommon.ini").c_str());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"could not be saved"), std::wstring::npos);
    EXPECT_TRUE(host.MessagesOf(HM_SETTINGS_CHANGED).empty());
}

TEST_F(ToolsFixture, ADamagedValueIsSaidAndKeptUntilOk) {
    ToolList two = {MakeTool(L"First", L"1"), MakeTool(L"Second", L"2")};
    std::string damaged = BuildToolsValue(two);
    // Without its last three bytes the second record is incomplete while the first is still whole,
    // so the list shows First alone.
    damaged.resize(damaged.size() - 3);
    {
        // The inner block ends the key's lifetime before the dialog reads the value.
        CSettingsKey common(OpenCommonKey(kKeyWrite));
        WriteSettingBlob(common, L"Tools", damaged.data(), static_cast<uint32_t>(damaged.size()), false);
    }
    CBoxCatcher boxes(IDOK);
    std::vector<ShownRow> rows;
    CDialogScript script({{IDC_TOOLS_LIST, [&](HWND d) {
        // The message may come later than the list itself, so the step waits for it before it
        // closes the dialog.
        PumpUntil([&] { return !boxes.Boxes().empty(); });
        rows = ShownRows(ListOf(d));
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(RunToolsDlg(), 2u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"damaged"), std::wstring::npos);
    EXPECT_EQ(rows, (std::vector<ShownRow>{{L"First", 0}}));
    EXPECT_EQ(StoredToolsBytes(), damaged);
}

TEST_F(ToolsFixture, APerMonitorDpiChangeRemakesTheImages) {
    StoreTools({MakeTool(L"Shell", L"a.exe", kShell32, 3)});
    // Makes the dialog take its thread for a per-monitor one, whatever the test process really is.
    SeamOverride<BOOL (*)()> perMonitor(GetSeams().threadPerMonitorV2, [] { return TRUE; });
    HIMAGELIST before = nullptr, after = nullptr;
    std::vector<ShownRow> rows;
    CDialogScript script({{IDC_TOOLS_LIST, [&](HWND d) {
        before = ListView_GetImageList(ListOf(d), LVSIL_SMALL);
        RECT r;
        GetWindowRect(d, &r);
        // 144 dpi is 150 % of the base 96. The lParam is the suggested window rectangle; passing
        // the current one leaves the window where it is.
        SendMessageW(d, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&r));
        after = ListView_GetImageList(ListOf(d), LVSIL_SMALL);
        rows = ShownRows(ListOf(d));
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(RunToolsDlg(), 2u);
    // A different handle shows that the list got a new image list; the icon must be in it again as
    // image 1.
    EXPECT_NE(before, after);
    EXPECT_EQ(rows, (std::vector<ShownRow>{{L"Shell", 1}}));
}

TEST_F(ToolsFixture, ThePropertiesOfOneStoredTool) {
    StoreTools({MakeTool(L"A", L"a.exe"), MakeTool(L"B", L"b.exe")});
    CDialogScript script({{IDC_TOOL_COMMAND, [](HWND p) {
        Type(p, IDC_TOOL_ARGUMENTS, L"--all");
        Click(p, IDOK);
    }}});
    // The argument is an index into the stored list, so 1 is B. No list dialog is open here: OK
    // stores the tool at once and tells the host.
    RunToolPropDlg(1);
    EXPECT_TRUE(script.Done());
    LoadToolList();
    EXPECT_STREQ(Tools()[1].arguments, L"--all");
    ASSERT_EQ(host.MessagesOf(HM_SETTINGS_CHANGED).size(), 1u);
    RunToolPropDlg(2);  // no such tool: nothing is shown
    RunToolPropDlg(-1);
    // With two tools the valid indexes are 0 and 1, so 2 and -1 add no second message.
    EXPECT_EQ(host.MessagesOf(HM_SETTINGS_CHANGED).size(), 1u);
}

// A double click on a row and the Insert key open the properties dialog, as Properties and
// New do; after Properties the list is where the user had scrolled it.
TEST_F(ToolsFixture, ADoubleClickAndTheInsertKeyOpenThePropertiesAndTheListStaysWhereItWas) {
    std::vector<ToolRecord> many;
    for (int i = 0; i < 60; ++i) many.push_back(MakeTool((L"Tool " + std::to_wstring(i)).c_str(), L"t.exe"));
    StoreTools(many);
    // The two start values differ, so the comparison below cannot pass when neither step ran.
    int topBefore = -1, topAfter = -2;
    std::wstring editedTitle;
    size_t rowsAfterInsert = 0;
    CDialogScript script({
        {IDC_TOOLS_LIST, [&](HWND d) {
             HWND list = ListOf(d);
             ListView_EnsureVisible(list, 59, FALSE);
             ListView_EnsureVisible(list, 40, FALSE);  // row 40 near the top, the list scrolled
             topBefore = ListView_GetTopIndex(list);
             SelectRows(list, {45});
             RECT row{LVIR_LABEL};
             ListView_GetItemRect(list, 45, &row, LVIR_LABEL);
             const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
             // These are the four messages of a real double click. They are posted so that the
             // button-up is already queued when the list view starts to track the mouse on
             // button-down.
             PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
             PostMessageW(list, WM_LBUTTONUP, 0, at);
             PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
             PostMessageW(list, WM_LBUTTONUP, 0, at);
         }},
        {IDC_TOOL_COMMAND, [&](HWND p) {
             editedTitle = ItemText(p, IDC_TOOL_TITLE);
             Type(p, IDC_TOOL_ARGUMENTS, L"-x");
             Click(p, IDOK);
         }},
        {IDC_TOOLS_LIST, [&](HWND d) {
             // Read before Insert adds a row, so it shows the effect of Properties alone.
             topAfter = ListView_GetTopIndex(ListOf(d));
             SetFocus(ListOf(d));
             PostMessageW(ListOf(d), WM_KEYDOWN, VK_INSERT, 0);
         }},
        {IDC_TOOL_COMMAND, [](HWND p) {
             Type(p, IDC_TOOL_TITLE, L"Inserted");
             Type(p, IDC_TOOL_COMMAND, L"i.exe");
             Click(p, IDOK);
         }},
        {IDC_TOOLS_LIST, [&](HWND d) {
             rowsAfterInsert = ShownRows(ListOf(d)).size();
             Click(d, IDCANCEL);
         }},
    });
    EXPECT_EQ(RunToolsDlg(), 2u);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(editedTitle, L"Tool 45");
    EXPECT_GT(topBefore, 0);
    EXPECT_EQ(topAfter, topBefore);
    // The 60 stored tools and the inserted one.
    EXPECT_EQ(rowsAfterInsert, 61u);
}

}  // namespace
