/*
 * Runs the exit prompt twice over a test host window, first with OK and then with Cancel. The
 * choice goes in and out through one pointer, and OK also stores it as a setting. The second run
 * relies on the 5 left by the first, to show that Cancel changes neither.
 */
#include "commands/exit_prompt_dlg.h"
#include "common/settings/settings_schema.h"
#include "harness/screenshot.h"
#include "harness/dialog_actions.h"
#include "test_host.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitPrompt, StartsOnThePassedChoiceAndKeepsTheChosenOne) {
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    SetActiveWindow(host.Frame());
    SetSchemaValue(kRowNoPromptExitApp, 0);  // the user asked to be prompted
    // Values the dialog can't produce, so steps that never ran can't pass.
    int shown = -1, items = 0;
    HWND owner = nullptr;
    CDialogScript script({{IDC_EXIT_CHOICE, [&](HWND d) {
        shown = static_cast<int>(SendDlgItemMessageW(d, IDC_EXIT_CHOICE, CB_GETCURSEL, 0, 0));
        items = static_cast<int>(SendDlgItemMessageW(d, IDC_EXIT_CHOICE, CB_GETCOUNT, 0, 0));
        owner = GetWindow(d, GW_OWNER);
        SaveWindowShot(d, L"exit_prompt.bmp");
        SelectComboItem(d, IDC_EXIT_CHOICE, 5);
        // Ticking the box returns the setting to its default, which is kept by having no stored
        // value at all.
        SetButton(d, IDC_EXIT_NO_PROMPT, true);
        Click(d, IDOK);
    }}});
    uint32_t choice = 3;
    EXPECT_EQ(RunPromptAppExit(&choice), 1u);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(items, 6);
    EXPECT_EQ(owner, host.Frame());
    EXPECT_EQ(choice, 5u);
    EXPECT_EQ(GetSchemaValue(kRowAutoWorkspace), 5u);
    CSettingsKey common(OpenCommonKey(kKeyRead));
    EXPECT_FALSE(SettingValueExists(common, L"NoPromptExitApp"));  // back at its default

    CDialogScript cancel({{IDC_EXIT_CHOICE, [&](HWND d) {
        SelectComboItem(d, IDC_EXIT_CHOICE, 0);
        Click(d, IDCANCEL);
    }}});
    EXPECT_EQ(RunPromptAppExit(&choice), 2u);
    EXPECT_EQ(choice, 5u);
    EXPECT_EQ(GetSchemaValue(kRowAutoWorkspace), 5u);
    // Without a place for the choice the call fails with 0xFFFFFFFF.
    EXPECT_EQ(RunPromptAppExit(nullptr), 0xFFFFFFFFu);
}

}  // namespace
