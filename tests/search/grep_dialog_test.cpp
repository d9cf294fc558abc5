// The Find in Files dialog's life, its run and what the host receives.
#include "grep_dialog_fixture.h"
#include "harness/screenshot.h"
#include "search/grep_settings.h"

TEST_F(GrepDialogTest, OpensInEachModeAndShootsIt) {
    const struct {
        bool replace, batch;
        // A control expected in this mode; finding it shows that the right dialog layout was
        // opened.
        int onlyHere;
        const wchar_t* shot;
    } modes[] = {{false, false, IDC_GREP_FILE_NAMES, L"grep_find.bmp"},
                 {true, false, IDC_GREP_BACKUP_FOLDER, L"grep_replace.bmp"},
                 {false, true, IDC_BATCH_GREP_FIND, L"grep_batch_find.bmp"},
                 {true, true, IDC_BATCH_GREP_REPLACE_ALL, L"grep_batch_replace.bmp"}};
    for (const auto& m : modes) {
        HWND dlg = Open(m.replace, m.batch);
        ASSERT_TRUE(IsWindow(dlg));
        EXPECT_NE(Item(m.onlyHere), nullptr);
        // Checks both directions: the replace combo must exist in the two replace modes and be
        // absent from the two find modes.
        EXPECT_EQ(Item(IDC_REPLACE_COMBO) != nullptr, m.replace);
        EXPECT_STREQ(record->advancedCaption, L"Ad&vanced...");
        EXPECT_EQ(record->codePage, kGrepDefaultCodePage);
        SaveWindowShot(dlg, m.shot);
        DestroyWindow(dlg);
        // Handles the messages left by the closed dialog before the next mode opens. The final
        // count expects one closing notice per mode.
        PumpMessages();
    }
    EXPECT_EQ(Count(HM_GREP_CLOSED), 4u);
}
