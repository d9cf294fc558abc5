// The folder field of Find in Files: folders that enter it from the user's browsing and from the
// host, and the list kept whole for the next run.
#include "search/find_in_files/dialog_fixture.h"
#include "harness/menu_chooser.h"
#include "search/find_in_files/folders.h"

namespace {

constexpr int kPickerNameEdit = 1152;

// Picks the folder in the folder picker, typed as a user would.
void PickFolder(HWND picker, const std::wstring& folder) {
    SetDlgItemTextW(picker, kPickerNameEdit, folder.c_str());
    PostMessageW(GetDlgItem(picker, IDOK), BM_CLICK, 0, 0);
}

}  // namespace

TEST_F(GrepDialogTest, AFolderThatNoLongerFitsTheListIsRefusedWithAWord) {
    const std::wstring folder = Dir();
    const struct {
        bool fromHost;  // else the user browses and adds it
        size_t over;    // characters beyond what the record takes
    } cases[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
    for (const auto& c : cases) {
        Open();
        // A list that, with "|" and the folder, fills the record exactly or by one more.
        const std::wstring list = L"C:\\" + std::wstring(kGrepFoldersMaxChars + c.over - 4 - folder.size(), L'f');
        SetText(IDC_GREP_FOLDERS, list);
        boxes->Clear();
        if (c.fromHost) {
            EXPECT_TRUE(GrepDlgActivate(Dlg(), L"abc", folder.c_str(), false, false));
            PumpMessages();
        } else {
            CModalDriver picker(L"Folders:", [&](HWND p) { PickFolder(p, folder); });
            CMenuChooser choose(ID_GREP_MENU_ADD_FOLDER);
            Click(IDC_GREP_FOLDER_MENU);
            PumpMessages();
            EXPECT_TRUE(CModalDriver::Done()) << c.fromHost;
        }
        const std::wstring now = Text(IDC_GREP_FOLDERS);
        if (!c.over) {
            EXPECT_EQ(now, list + L"|" + folder) << c.fromHost;
            EXPECT_TRUE(boxes->Boxes().empty()) << c.fromHost;
        } else {
            // The field stays as it was and the user is told which folder was not added.
            EXPECT_EQ(now.size(), list.size()) << c.fromHost;
            EXPECT_TRUE(now == list) << c.fromHost;
            ASSERT_EQ(boxes->Boxes().size(), 1u) << c.fromHost;
            EXPECT_NE(boxes->Boxes()[0].text.find(L"folder list is full"), std::wstring::npos);
            EXPECT_NE(boxes->Boxes()[0].text.find(folder), std::wstring::npos);
        }
        DestroyWindow(Dlg());
        PumpMessages();
    }
}

TEST_F(GrepDialogTest, ALongFolderListStaysWholeForTheNextRun) {
    SetSchemaValue(kRowPromptGrepFolder, 0);
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    // More than a find text may hold, but within what the record takes.
    std::wstring list;
    for (int i = 0; list.size() < 60000; ++i) list += (list.empty() ? L"" : L"|") + dir + L"sub" + std::to_wstring(i);
    SetUpRun(L"abc");
    SetText(IDC_GREP_FOLDERS, list);
    Click(IDOK);
    ASSERT_EQ(Count(HM_GREP_RUN), 1u);
    const std::wstring first = record->folders;
    EXPECT_EQ(first, list + L"\\*.txt");
    EXPECT_TRUE(Text(IDC_GREP_FOLDERS) == list);
    // The field was not cut behind the user's back: a second run searches the same folders.
    Click(IDOK);
    ASSERT_EQ(Count(HM_GREP_RUN), 2u);
    EXPECT_TRUE(std::wstring(record->folders) == first);
}
