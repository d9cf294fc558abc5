// The batch list of the Find dialog's batch modes: rows shown and updated from the dialog,
// options toggled, rows deleted, pasted, dropped, edited in place, imported and exported.
#include "search/batch/list_fixture.h"
#include "common/settings/settings_schema.h"
#include "common/storage/whole_file.h"
#include "common/system/seams.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "search/batch/text.h"
#include "harness/system_texts.h"
#include "search/core/flags.h"

#include <shlobj.h>

namespace {

constexpr SearchFlags C = BATCH_ROW_CHECKED;

std::string Utf16File(const std::wstring& text) {
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

// A drop of these paths as the shell hands it over.
HGLOBAL DropOf(std::initializer_list<std::wstring> paths) {
    size_t chars = 1;
    for (const std::wstring& p : paths) chars += p.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* p = reinterpret_cast<wchar_t*>(header + 1);
    for (const std::wstring& path : paths) {
        wmemcpy(p, path.c_str(), path.size() + 1);
        p += path.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

TEST_F(BatchListTest, OpeningSelectsEveryRowAndUpdateGivesThemTheDialogsSearch) {
    Seed({{L"one", L"", C, L"First"}, {L"two", L"", C | FIND_MATCH_CASE, L""}, {L"three", L"", 0, L""}});
    OpenBatch();
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Cell(0, 0), L"one");  // no title column by default
    EXPECT_EQ(Cell(1, 1), L" C     ");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_BATCH_SAVE_ROW)));

    Type(L"new");
    Click(IDC_WHOLE_WORD);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_BATCH_SAVE_ROW)));
    Click(IDC_BATCH_SAVE_ROW);
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"new", L"new", L"new"}));
    for (const CBatchRow& r : Rows()) EXPECT_TRUE(r.flags & FIND_WHOLE_WORD);
    EXPECT_FALSE(Rows()[0].flags & FIND_MATCH_CASE);  // the dialog's box was clear
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_BATCH_SAVE_ROW)));
    EXPECT_EQ(Rows()[0].Title(), L"First");
    EXPECT_EQ(Rows()[2].flags & C, 0u);  // check marks are the list's
}

TEST_F(BatchListTest, UpdateLeavesWhatTheDialogShowsAsMixed) {
    Seed({{L"a", L"", C | FIND_MATCH_CASE, L""}, {L"b", L"", C, L""}});
    OpenBatch();
    SendMessageW(Dlg(), WM_NOTIFY, IDC_BATCH_LIST, [&] {
        static NMHDR h;
        h = NMHDR{ListWindow(), IDC_BATCH_LIST, static_cast<UINT>(NM_DBLCLK)};
        return reinterpret_cast<LPARAM>(&h);
    }());
    EXPECT_EQ(IsDlgButtonChecked(Dlg(), IDC_MATCH_CASE), static_cast<UINT>(BST_INDETERMINATE));
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"");  // the find texts differ
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_BATCH_SAVE_ROW)));  // loading the rows is no change
    Check(IDC_WHOLE_WORD, true);
    Click(IDC_MODE_NORMAL);
    Click(IDC_BATCH_SAVE_ROW);
    EXPECT_EQ(Rows()[0].flags, C | FIND_MATCH_CASE | FIND_WHOLE_WORD);
    EXPECT_EQ(Rows()[1].flags, C | FIND_WHOLE_WORD);
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"a", L"b"}));  // the find text was not changed
}

TEST_F(BatchListTest, AMultiLineNormalTextBecomesAnEscapeSequenceRow) {
    SetSchemaValue(kRowFindMultiline, 1);
    Seed({{L"a", L"", C | FIND_MATCH_CASE, L""}});
    OpenBatch();
    SetDlgItemTextW(Dlg(), IDC_FIND_MULTILINE, L"one\r\ntwo");
    // A multi-line edit tells of typing only (not of WM_SETTEXT).
    SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(IDC_FIND_MULTILINE, EN_CHANGE), reinterpret_cast<LPARAM>(Item(IDC_FIND_MULTILINE)));
    Click(IDC_BATCH_SAVE_ROW);
    EXPECT_EQ(Rows()[0].Find(), L"one\\ntwo");
    EXPECT_EQ(Rows()[0].flags, C | FIND_MATCH_CASE | FIND_ESCAPE_SEQ);
    EXPECT_TRUE(Checked(IDC_MODE_ESCAPE));
}

TEST_F(BatchListTest, ModesFromTheMenuDropFuzzyWhereItCannotApply) {
    Seed({{L"a", L"", C | FIND_FUZZY, L""}, {L"b", L"", C | FIND_REGEX | FIND_FUZZY, L""}});
    OpenBatch();
    Rows()[0].count = 5;
    Select({0});
    ListCommand(ID_BATCH_MODE_REGEX);
    EXPECT_EQ(Rows()[0].flags, C | FIND_REGEX);
    EXPECT_EQ(Rows()[0].count, -1);
    Select({1});
    ListCommand(ID_BATCH_MATCH_CASE);
    EXPECT_EQ(Rows()[1].flags, C | FIND_REGEX | FIND_MATCH_CASE);
    Select({0, 1});
    ListCommand(ID_BATCH_MATCH_CASE);  // not every row has it: set on all
    EXPECT_TRUE(Rows()[0].flags & FIND_MATCH_CASE);
    ListCommand(ID_BATCH_MATCH_CASE);  // now every row has it: cleared
    EXPECT_FALSE(Rows()[0].flags & FIND_MATCH_CASE);
    EXPECT_FALSE(Rows()[1].flags & FIND_MATCH_CASE);
}

TEST_F(BatchListTest, DeletingSelectsTheRowThatTookThePlace) {
    Seed({{L"0", L"", C, L""}, {L"1", L"", C, L""}, {L"2", L"", C, L""}, {L"3", L"", C, L""}, {L"4", L"", C, L""},
          {L"5", L"", C, L""}});
    OpenBatch();
    {
        CBoxCatcher no(IDNO);
        Select({4});
        ListCommand(kListCmdDelete);
        EXPECT_EQ(Rows().size(), 6u);
    }
    CBoxCatcher yes(IDYES);
    Select({4});
    ListCommand(kListCmdDelete);
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"5"}));
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    EXPECT_EQ(Cell(4, 0), L"5");
    Select({3, 4});
    ListCommand(kListCmdDelete);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(ListView_GetItemCount(ListWindow()), 3);
    DestroyWindow(Dlg());
    Pump();
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(BatchListTest, PasteOverTheLastRowTakesItsPlace) {
    Seed({{L"a", L"", C, L""}, {L"b", L"", C, L""}, {L"c", L"", C, L""}});
    OpenBatch();
    CBoxCatcher yes(IDYES);
    PutOnClipboard(L"off\tnew\twith\tC\tT\r\non\tnext\t\t\t\r\n");
    Select({2});
    ListCommand(kListCmdPaste);
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"a", L"b", L"new", L"next"}));
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Rows()[2].flags, FIND_MATCH_CASE);
    EXPECT_EQ(Rows()[2].Title(), L"T");
    EXPECT_EQ(ListView_GetCheckState(ListWindow(), 2), FALSE);
    // Over several rows the new rows follow the rows that are left.
    Select({0, 1});
    PutOnClipboard(L"x");
    ListCommand(kListCmdPaste);
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"new", L"next", L"x"}));
}

TEST_F(BatchListTest, CopyCarriesTheCountsOfAFindList) {
    SetSchemaValue(kRowBatchShowTitle, 1);
    Seed({{L"a", L"r", C, L"T"}, {L"b", L"", 0, L""}});
    OpenBatch();
    ListCommand(ID_BATCH_TITLE_COLUMN);  // title off again, so the columns are the plain ones
    List().ToggleCountColumn(true);
    Rows()[0].count = 1234;
    Rows()[1].count = 0;
    List().RedrawRow(0);
    List().RedrawRow(1);
    EXPECT_EQ(Cell(0, 2), UserLocaleNumber(L"1,234"));
    EXPECT_EQ(Cell(1, 2), L"0");
    Rows()[1].count = -1;
    List().RedrawRow(1);
    EXPECT_EQ(Cell(1, 2), L"");
    Select({0, 1});
    ListCommand(kListCmdCopy);
    EXPECT_EQ(ClipboardText(), L"on\ta\tr\t       \tT\t" + UserLocaleNumber(L"1,234") + L"\r\noff\tb\t\t       \t\r\n");
}

TEST_F(BatchListTest, TheTitleColumnTakesItsWidthFromTheFindColumn) {
    SetSchemaValue(kRowBatchShowTitle, 1);
    Seed({{L"a", L"", C, L""}});
    OpenBatch();
    for (int c : {0, 1, 2}) ListView_SetColumnWidth(ListWindow(), c, 40 + 10 * c);
    ListCommand(ID_BATCH_TITLE_COLUMN);
    EXPECT_EQ(ListView_GetColumnWidth(ListWindow(), 0), 90);
    EXPECT_EQ(ListView_GetColumnWidth(ListWindow(), 1), 60);
    EXPECT_EQ(Cell(0, 0), L"a");
    EXPECT_EQ(GetSchemaValue(kRowBatchShowTitle), 0u);
    ListCommand(ID_BATCH_TITLE_COLUMN);
    EXPECT_EQ(ListView_GetColumnWidth(ListWindow(), 0), 90 * 3 / 8);
    EXPECT_EQ(ListView_GetColumnWidth(ListWindow(), 1), 90 * 5 / 8);
    EXPECT_EQ(Cell(0, 1), L"a");
}

TEST_F(BatchListTest, TheColumnsFillTheListToThePixelAt120Dpi) {
    SeamOverride<UINT (*)(HWND)> dpi(GetSeams().dpiForWindow, [](HWND) -> UINT { return 120; });
    Seed({{L"a", L"", C, L""}});
    struct Mode {
        bool replace, title, count;
    };
    for (Mode m : {Mode{true, true, false}, Mode{true, false, false}, Mode{false, true, true}, Mode{false, false, true},
                   Mode{false, true, false}, Mode{false, false, false}}) {
        SetSchemaValue(kRowBatchShowTitle, m.title ? 1 : 0);
        {
            CSettingsKey key(OpenCommonKey(kKeyWrite));
            WriteFindFlag(key, false, m.count ? SearchFlags{FIND_COUNT_COLUMN} : SearchFlags{0});
        }
        OpenBatch(m.replace);
        RECT r{};
        GetWindowRect(ListWindow(), &r);
        const int usable = (r.right - r.left) - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
        int sum = 0;
        for (int c = 0; c < List().columnCount; ++c) sum += static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, c, 0));
        EXPECT_EQ(usable, sum) << m.replace << m.title << m.count;
        DestroyWindow(Dlg());
        Pump();
    }
}

TEST_F(BatchListTest, TheCellEditorWalksTheCellsAndKeepsItsRow) {
    SetSchemaValue(kRowBatchShowTitle, 1);
    Seed({{L"a", L"", C, L"Ta"}, {L"b", L"", C, L"Tb"}});
    OpenBatch();
    ASSERT_EQ(List().BeginLabelEdit(1, 0), 1);
    HWND editor = GetDlgItem(ListWindow(), IDC_BATCH_CELL_EDITOR);
    ASSERT_TRUE(IsWindow(editor));
    EXPECT_EQ(Cell(1, 0), L"");  // the cell under the editor shows nothing
    SetWindowTextW(editor, L"Title b");
    SendMessageW(editor, WM_KEYDOWN, VK_TAB, 0);
    Pump();
    EXPECT_EQ(Rows()[1].Title(), L"Title b");
    editor = GetDlgItem(ListWindow(), IDC_BATCH_CELL_EDITOR);
    ASSERT_TRUE(IsWindow(editor));
    EXPECT_EQ(List().editColumn, 1);
    // The last cell: a second Tab keeps the editor where it is.
    SendMessageW(editor, WM_KEYDOWN, VK_TAB, 0);
    Pump();
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_EQ(List().editRow, 1);
    // A row inserted above while it is open: it stays with its row.
    BatchRowList above;
    above.emplace_back(L"top", L"", C, L"");
    List().InsertRows(0, std::move(above));
    EXPECT_EQ(List().editRow, 2);
    SetWindowTextW(editor, L"b2");
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"top", L"a", L"b2"}));
    // Esc drops the text.
    ASSERT_EQ(List().BeginLabelEdit(0, 1), 1);
    editor = GetDlgItem(ListWindow(), IDC_BATCH_CELL_EDITOR);
    SetWindowTextW(editor, L"dropped");
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(Rows()[0].Find(), L"top");
    // Options and counts are no cells to edit.
    EXPECT_EQ(List().BeginLabelEdit(0, 2), 0);
}

TEST_F(BatchListTest, TheCellEditorHoldsAWholeLineOfItsFont) {
    SetSchemaValue(kRowBatchShowTitle, 1);
    Seed({{L"Agy|jQ", L"", C, L"Title gy"}, {L"second", L"", C, L""}});
    for (bool hostFont : {false, true}) {
        SetSchemaValue(kRowBatchListFont, hostFont ? 1 : 0);
        OpenBatch();
        for (int column : {0, 1}) {
            ASSERT_EQ(List().BeginLabelEdit(0, column), 1);
            HWND editor = GetDlgItem(ListWindow(), IDC_BATCH_CELL_EDITOR);
            ASSERT_TRUE(IsWindow(editor));
            HDC dc = GetDC(editor);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(editor, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(editor, dc);
            RECT client{}, editorRect{}, row{LVIR_BOUNDS, 0, 0, 0};
            GetClientRect(editor, &client);
            EXPECT_GE(client.bottom, metrics.tmHeight) << "font " << hostFont << " column " << column;
            // Over its row, inside the list.
            GetWindowRect(editor, &editorRect);
            MapWindowPoints(nullptr, ListWindow(), reinterpret_cast<POINT*>(&editorRect), 2);
            SendMessageW(ListWindow(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
            const LONG middle = (editorRect.top + editorRect.bottom) / 2;
            EXPECT_TRUE(middle >= row.top && middle <= row.bottom) << middle << " " << row.top << "-" << row.bottom;
            if (!hostFont && column == 1) SaveWindowShot(Dlg(), L"batch_cell_editor.bmp");
            SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
            Pump();
        }
        DestroyWindow(Dlg());
        Pump();
    }
}

TEST_F(BatchListTest, DroppedFilesAndFoldersBecomeFileRows) {
    Seed({});
    OpenBatch();
    const std::wstring dir = MakeTempDir(L"bdrop");
    const std::wstring longPath = dir + L"\\" + std::wstring(300, L'n') + L".txt";
    HGLOBAL drop = DropOf({dir, longPath});
    ListCommand(CLN_DROPFILES, reinterpret_cast<LPARAM>(drop));
    GlobalFree(drop);
    ASSERT_EQ(Rows().size(), 2u);
    // Each goes in before the selected row, the one just added.
    EXPECT_EQ(Rows()[0].Find(), longPath);
    EXPECT_EQ(Rows()[1].Find(), dir + L"\\*");
    EXPECT_EQ(Rows()[1].flags, C | BATCH_ROW_FILE);
    EXPECT_EQ(Cell(1, 1), L"      @");
    RemoveTree(dir);
}

TEST_F(BatchListTest, ImportReadsFirstAndAsksBeforeTouchingTheRows) {
    Seed({{L"kept", L"", C, L""}});
    const std::wstring dir = MakeTempDir(L"bimp");
    const std::wstring good = dir + L"\\good.tsv", empty = dir + L"\\empty.tsv";
    const std::string goodBytes = Utf16File(L"on\tx\ty\tR\tTx\r\noff\tz\t\t\t\r\n");
    ASSERT_TRUE(WriteFileBytes(good, goodBytes.data(), goodBytes.size()));
    ASSERT_TRUE(WriteFileBytes(empty, "\xFF\xFE", 2));
    OpenBatch();
    CBoxCatcher answers(IDCANCEL);
    // Files that give no rows: nothing asked, nothing changed.
    List().ImportFrom((dir + L"\\missing.tsv").c_str());
    List().ImportFrom(empty.c_str());
    EXPECT_TRUE(answers.Boxes().empty());
    List().ImportFrom(good.c_str());  // Cancel
    ASSERT_EQ(answers.Boxes().size(), 1u);
    ASSERT_EQ(answers.Boxes()[0].buttons.size(), 3u);
    EXPECT_EQ(answers.Boxes()[0].defaultButton, answers.Boxes()[0].buttons[1]);  // No: Enter keeps the rows
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"kept"}));
    answers.SetAnswer(IDNO);  // add them before the selected row
    List().ImportFrom(good.c_str());
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"x", L"z", L"kept"}));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    answers.SetAnswer(IDYES);  // replace them
    List().ImportFrom(good.c_str());
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"x", L"z"}));
    EXPECT_EQ(Rows()[0].flags, C | FIND_REGEX);
    DestroyWindow(Dlg());
    Pump();
    EXPECT_EQ(Stored().size(), 2u);
    RemoveTree(dir);
}

TEST_F(BatchListTest, ExportWritesTheChosenFormatAndFallsBackToFullRows) {
    Seed({{L"a", L"b", C | FIND_MATCH_CASE, L"T"}});
    OpenBatch(true);
    const std::wstring dir = MakeTempDir(L"bexp");
    const std::wstring path = dir + L"\\out.tsv";
    ASSERT_TRUE(List().ExportTo(path.c_str(), 9));
    EXPECT_EQ(ReadFileBytes(path), Utf16File(L"on\ta\tb\t C     \tT\r\n"));
    ASSERT_TRUE(List().ExportTo(path.c_str(), kBatchExportJavaScript));
    EXPECT_EQ(ReadFileBytes(path),
              Utf16File(L"document.selection.Replace(\"a\",\"b\",qvReplaceAll | qvFindReplaceEscSeq | "
                        L"qvFindReplaceQuiet | qvFindReplaceCase,0);\r\n"));
    RemoveTree(dir);
}

TEST_F(BatchListTest, TheMenuOffersTheRowsOptions) {
    Seed({{L"a", L"", C | FIND_REGEX | FIND_MATCH_CASE, L""}, {L"b", L"", C | FIND_REGEX, L""}});
    OpenBatch();
    HMENU menu = CreatePopupMenu();
    EXPECT_EQ(ListCommand(CLN_INITMENU, reinterpret_cast<LPARAM>(menu)), 1);
    auto state = [menu](UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND); };
    EXPECT_FALSE(state(ID_BATCH_MATCH_CASE) & MF_CHECKED);  // not every selected row has it
    EXPECT_TRUE(state(ID_BATCH_FUZZY) & MF_GRAYED);         // regular expressions are not fuzzy
    EXPECT_TRUE(state(ID_BATCH_MODE_REGEX) & MF_CHECKED);
    EXPECT_TRUE(state(ID_BATCH_OPEN_FILE_ROWS) & MF_GRAYED);
    EXPECT_FALSE(state(ID_BATCH_NEW_ROW) & MF_GRAYED);
    wchar_t text[64] = {};
    GetMenuStringW(menu, ID_BATCH_WHOLE_WORD, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Whole word");
    DestroyMenu(menu);
}

TEST_F(BatchListTest, TheListFontItemSwitchesToTheHostsFontAndBack) {
    Seed({{L"a", L"", C, L""}});
    OpenBatch();
    ASSERT_TRUE(host.font);
    auto font = [&] { return reinterpret_cast<HFONT>(SendMessageW(ListWindow(), WM_GETFONT, 0, 0)); };
    const HFONT own = font();
    ASSERT_NE(own, host.font);
    ListCommand(ID_BATCH_LIST_FONT);
    EXPECT_EQ(GetSchemaValue(kRowBatchListFont), 1u);
    EXPECT_EQ(font(), host.font);
    // The next opening takes it from the setting.
    DestroyWindow(Dlg());
    Pump();
    OpenBatch();
    EXPECT_EQ(font(), host.font);
    ListCommand(ID_BATCH_LIST_FONT);
    EXPECT_EQ(GetSchemaValue(kRowBatchListFont), 0u);
    EXPECT_NE(font(), host.font);
}

TEST_F(BatchListTest, TheMarkerItemPostsEachNewValue) {
    Seed({{L"a", L"", C, L""}});
    OpenBatch();
    ListCommand(ID_BATCH_MARKER);
    ListCommand(ID_BATCH_MARKER);
    Pump();
    const auto posted = host.MessagesOf(HM_FIND_COMMAND);
    std::vector<LPARAM> markers;
    for (const HostMessage& m : posted)
        if (m.wParam == FC_BATCH_MARKER) markers.push_back(m.lParam);
    EXPECT_EQ(markers, (std::vector<LPARAM>{1, 0}));
    EXPECT_EQ(GetSchemaValue(kRowBatchFindMarker), 0u);
}

}  // namespace
