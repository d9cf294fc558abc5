// The batch list's new rows and file rows: a new row opens its cell editor, file rows open in
// a new instance of the host, and in INI mode they are kept relative to the host's folder.
#include "search/batch/list_fixture.h"
#include "common/settings/settings_store.h"
#include "common/storage/whole_file.h"
#include "common/system/seams.h"
#include "harness/clean_state.h"

#include <shlwapi.h>

namespace {

constexpr SearchFlags C = BATCH_ROW_CHECKED;

std::vector<std::wstring> g_started;

DWORD RecordProcess(const wchar_t*, wchar_t* line) {
    g_started.push_back(line ? line : L"");
    return 0;
}

}  // namespace

TEST_F(BatchListTest, ANewRowTakesTheFirstSelectedRowsOptionsAndOpensItsFirstCell) {
    for (bool title : {false, true}) {
        SetSchemaValue(kRowBatchShowTitle, title ? 1 : 0);
        Seed({{L"a", L"", C, L""}, {L"b", L"", FIND_MATCH_CASE | FIND_REGEX, L""}});
        OpenBatch();
        Select({1});
        ListCommand(ID_BATCH_NEW_ROW);
        Pump();
        ASSERT_EQ(Rows().size(), 3u) << title;
        EXPECT_EQ(Rows()[1].Find(), L"") << title;
        EXPECT_EQ(Rows()[1].flags, C | FIND_MATCH_CASE | FIND_REGEX) << title;
        EXPECT_EQ(Selected(), (std::vector<int>{1})) << title;
        EXPECT_TRUE(IsWindow(GetDlgItem(ListWindow(), IDC_BATCH_CELL_EDITOR))) << title;
        EXPECT_EQ(List().editRow, 1) << title;
        EXPECT_EQ(List().editColumn, title ? 0 : 1) << title;
        DestroyWindow(Dlg());
        Pump();
    }
}

TEST_F(BatchListTest, FileRowsOpenInANewInstanceAndAreKeptRelativeInIniMode) {
    SeamOverride<DWORD (*)(const wchar_t*, wchar_t*)> process(GetSeams().createProcess, &RecordProcess);
    const std::wstring folder = AppFile(L"batchfiles"), file = folder + L"\\rows.txt";
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(file, "x", 1));
    for (bool ini : {false, true}) {
        if (ini) {
            ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
            InitSettingsStorage();
            ASSERT_TRUE(GetSettingsStorage().iniMode);
        }
        g_started.clear();
        Seed({{L"plain", L"", C, L""}});
        OpenBatch();
        List().AddFileRow(file.c_str());
        List().AddFileRow((folder + L"\\gone.txt").c_str());
        ASSERT_EQ(Rows().size(), 3u);
        const std::wstring stored(Rows()[1].Find());
        EXPECT_TRUE(Rows()[1].flags & BATCH_ROW_FILE);
        if (ini) EXPECT_TRUE(PathIsRelativeW(stored.c_str())) << stored;
        else EXPECT_EQ(stored, file);
        Select({0, 1, 2});
        ListCommand(ID_BATCH_OPEN_FILE_ROWS);
        // Only the file row whose file exists, by its full path; the plain row is no file.
        ASSERT_EQ(g_started.size(), 1u) << ini;
        EXPECT_NE(g_started[0].find(L"\"" + file + L"\""), std::wstring::npos) << g_started[0];
        DestroyWindow(Dlg());
        Pump();
    }
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST_F(BatchListTest, ACheckTheUserClearedStaysClearedWhenTheRowIsRedrawn) {
    SetSchemaValue(kRowBatchShowTitle, 1);
    Seed({{L"a", L"", C, L"T"}, {L"b", L"", C, L""}});
    OpenBatch();
    List().SetCheck(0, kUnchecked);  // as a click on its check box
    Select({0});
    ListCommand(ID_BATCH_MATCH_CASE);  // the row's options change
    EXPECT_EQ(List().GetCheck(0), kUnchecked);
    ASSERT_EQ(List().BeginLabelEdit(0, 1), 1);  // and its find text
    HWND editor = GetDlgItem(ListWindow(), IDC_BATCH_CELL_EDITOR);
    SetWindowTextW(editor, L"a2");
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(List().GetCheck(0), kUnchecked);
    ListCommand(ID_BATCH_TITLE_COLUMN);  // every row is redrawn
    EXPECT_EQ(List().GetCheck(0), kUnchecked);
    EXPECT_EQ(List().GetCheck(1), kChecked);
    DestroyWindow(Dlg());
    Pump();
    const BatchRowList stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].flags & C, 0u);
    EXPECT_EQ(stored[0].Find(), L"a2");
}
