/*
 * Puts the retry prompts for opening and for saving on screen, works them with scripted steps, and
 * compares the answer, the "don't ask again" flag and the stored settings. Answers count from 0
 * for the first radio, and OK stores the same number it returns, so a second prompt in one test
 * starts from what the first one left. Where a test needs a known start it seeds the setting, in
 * two cases with a value out of range to see which radio the prompt falls back on.
 */
#include "common/settings/settings_schema.h"
#include "prompts/retry_dialogs.h"
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <gtest/gtest.h>

namespace {

using D = CModalDriver;

class RetryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    uint32_t Open(uint32_t* noMore, uint32_t allow, std::vector<D::Step> steps) {
        // The call below returns only when the dialog is closed, so the steps must be in place
        // before it; the last step of each list closes the dialog with OK or Cancel.
        CModalDriver driver(std::move(steps));
        return RunRetryOpen(host.Frame(), 1252, IDS_RETRY_OPEN_INVALID, L"C:\\docs\\letter.txt", noMore, allow);
    }
    uint32_t Save(std::vector<D::Step> steps) {
        CModalDriver driver(std::move(steps));
        return RunRetrySave(host.Frame(), 65001, IDS_RETRY_SAVE_UNMAPPABLE, 1, L"C:\\docs\\letter.txt");
    }
    CTestHost host;
};

// Relies on the radios of a group having consecutive ids. 0 means that none in the range is
// checked.
int CheckedRadio(HWND d, int first, int last) {
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(d, id) == BST_CHECKED) return id;
    return 0;
}

TEST_F(RetryTest, RetryOpenShowsTheTextsAndAnswersTheChosenRadio) {
    uint32_t noMore = 0;
    std::wstring message, name, path;
    // Both start as the opposite of what is expected, so the checks fail if the step that reads
    // them never runs.
    bool dontAskEnabled = false, jumpEnabled = true;
    const uint32_t r = Open(&noMore, 1, {
        D::Do([&](HWND d) {
            message = ItemText(d, IDC_RETRY_MESSAGE);
            name = ItemText(d, IDC_RETRY_ENCODING);
            path = ItemText(d, IDC_RETRY_PATH);
            dontAskEnabled = IsWindowEnabled(GetDlgItem(d, IDC_RETRY_DONT_ASK));
            jumpEnabled = IsWindowEnabled(GetDlgItem(d, IDC_RETRY_JUMP_INVALID));
            EXPECT_EQ(CheckedRadio(d, IDC_RETRY_OPEN_FIRST, IDC_RETRY_OPEN_LAST), 1588);  // "RetryOpen" 1 by default
        }),
        D::Shot(L"retry_open.bmp"),
        D::Click(1589),
        D::Click(IDOK),
    });
    // The default radio 1588 stands for 1, so 1589, the next one, answers 2; the same 2 is stored
    // further down.
    EXPECT_EQ(r, 2u);
    EXPECT_EQ(noMore, 0u);
    EXPECT_EQ(message, L"Some characters of this file cannot be read in the encoding it was opened with.");
    // rfind from position 0 can match only at the start, so this asks for a prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(name.rfind(L"Western European (Windows)", 0), 0u) << name;
    EXPECT_EQ(path, L"C:\\docs\\letter.txt");
    EXPECT_TRUE(dontAskEnabled);
    EXPECT_FALSE(jumpEnabled);
    EXPECT_EQ(GetSchemaValue(kRowRetryOpen), 2u);
}

TEST_F(RetryTest, RetryOpenJumpTurnsTheLastChoiceIntoFourAndReopensOnIt) {
    uint32_t noMore = 0;
    SetSchemaValue(kRowJumpInvalidChar, 0);
    // The radio comes before the box, because the box is disabled while another radio is chosen.
    EXPECT_EQ(Open(&noMore, 0, {D::Click(IDC_RETRY_OPEN_LAST), D::Check(IDC_RETRY_JUMP_INVALID, true), D::Click(IDOK)}), 4u);
    EXPECT_EQ(GetSchemaValue(kRowRetryOpen), 4u);
    EXPECT_EQ(GetSchemaValue(kRowJumpInvalidChar), 1u);
    bool jumpChecked = false, jumpEnabled = false, dontAskEnabled = true;
    // Nothing is reset in between: the stored 4 has to lead back to the last radio and the stored
    // 1 to a ticked jump box. The allow value of 0 is what disables "don't ask again".
    EXPECT_EQ(Open(&noMore, 0, {
        D::Do([&](HWND d) {
            EXPECT_EQ(CheckedRadio(d, IDC_RETRY_OPEN_FIRST, IDC_RETRY_OPEN_LAST), IDC_RETRY_OPEN_LAST);
            jumpChecked = IsDlgButtonChecked(d, IDC_RETRY_JUMP_INVALID) == BST_CHECKED;
            jumpEnabled = IsWindowEnabled(GetDlgItem(d, IDC_RETRY_JUMP_INVALID));
            dontAskEnabled = IsWindowEnabled(GetDlgItem(d, IDC_RETRY_DONT_ASK));
        }),
        D::Click(IDC_RETRY_OPEN_FIRST), D::Click(IDOK)}), 0u);
    EXPECT_TRUE(jumpChecked);
    EXPECT_TRUE(jumpEnabled);
    EXPECT_FALSE(dontAskEnabled);
    EXPECT_EQ(GetSchemaValue(kRowJumpInvalidChar), 1u);  // stored whatever the radio
}

TEST_F(RetryTest, RetryOpenWithoutAskingAndCancellingWithDontAskAgain) {
    // No driver runs for these two calls, so they must return without showing a dialog. A null
    // flag counts as cancelled, a flag already set as not asked.
    EXPECT_EQ(RunRetryOpen(host.Frame(), 1252, IDS_RETRY_OPEN_INVALID, L"x", nullptr, 1), kRetryCancelled);
    uint32_t noMore = 1;
    EXPECT_EQ(RunRetryOpen(host.Frame(), 1252, IDS_RETRY_OPEN_INVALID, L"x", &noMore, 1), kRetryNotAsked);
    noMore = 0;
    SetSchemaValue(kRowRetryOpen, 7);  // out of range: the second radio
    EXPECT_EQ(Open(&noMore, 1, {
        D::Do([](HWND d) { EXPECT_EQ(CheckedRadio(d, IDC_RETRY_OPEN_FIRST, IDC_RETRY_OPEN_LAST), 1588); }),
        D::Check(IDC_RETRY_DONT_ASK, true), D::Click(IDCANCEL)}), kRetryCancelled);
    // Cancel still hands back the ticked box but leaves the stored choice alone, even the 7 that
    // fits no radio.
    EXPECT_EQ(noMore, 1u);
    EXPECT_EQ(GetSchemaValue(kRowRetryOpen), 7u);
}

TEST_F(RetryTest, RetrySaveNamesTheSignatureFormAndRemembersTheChoice) {
    SetSchemaValue(kRowRetrySave, 9);  // out of range: the first radio
    std::wstring name;
    EXPECT_EQ(Save({
        D::Do([&](HWND d) {
            EXPECT_EQ(CheckedRadio(d, IDC_RETRY_SAVE_FIRST, IDC_RETRY_SAVE_LAST), IDC_RETRY_SAVE_FIRST);
            name = ItemText(d, IDC_RETRY_ENCODING);
        }),
        D::Shot(L"retry_save.bmp"),
        D::Click(IDC_RETRY_SAVE_LAST), D::Click(IDOK)}), 4u);
    EXPECT_EQ(name, L"UTF-8 with signature");
    EXPECT_EQ(GetSchemaValue(kRowRetrySave), 4u);
    // The 4 stored by the first prompt selects the last radio here.
    EXPECT_EQ(Save({
        D::Do([](HWND d) { EXPECT_EQ(CheckedRadio(d, IDC_RETRY_SAVE_FIRST, IDC_RETRY_SAVE_LAST), IDC_RETRY_SAVE_LAST); }),
        D::Click(IDCANCEL)}), kRetryCancelled);
}

// The jump box follows the last radio as the user clicks; OK with "don't ask again" stops the
// questions as Cancel does; the first save radio answers 0.
TEST_F(RetryTest, TheJumpBoxFollowsTheLastRadioAndOkCanStopTheQuestions) {
    uint32_t noMore = 0;
    std::vector<bool> jump;
    // Notes the state of the box at the moment the step runs, so the two entries show it after the
    // last radio and then after the first.
    auto noteJump = [&](HWND d) { jump.push_back(IsWindowEnabled(GetDlgItem(d, IDC_RETRY_JUMP_INVALID)) != FALSE); };
    EXPECT_EQ(Open(&noMore, 1, {D::Click(IDC_RETRY_OPEN_LAST), D::Do(noteJump), D::Click(IDC_RETRY_OPEN_FIRST),
                                D::Do(noteJump), D::Check(IDC_RETRY_DONT_ASK, true), D::Click(IDOK)}),
              0u);
    EXPECT_EQ(jump, (std::vector<bool>{true, false}));
    EXPECT_EQ(noMore, 1u);
    // Starts from 2, so the 0 found at the end must have been written by OK.
    SetSchemaValue(kRowRetrySave, 2);
    EXPECT_EQ(Save({D::Click(IDC_RETRY_SAVE_FIRST), D::Click(IDOK)}), 0u);
    EXPECT_EQ(GetSchemaValue(kRowRetrySave), 0u);
}

}  // namespace
