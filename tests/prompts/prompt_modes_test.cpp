#include "common/settings/settings_schema.h"
#include "common/system/seams.h"
#include "prompts/file_prompt_rules.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

BOOL NotAnAdministrator() { return FALSE; }

// What each mode hands the shell dialog (FOS_*) and the older one (OFN_*), with the settings
// and the user's rights that change them; the host and the user rely on every bit.
TEST(PromptModes, TheOptionWordsOfEachModeFollowTheSettingsAndTheUsersRights) {
    struct Case {
        uint32_t mode;
        bool administrator;
        uint32_t addRecentDocs, promptNewFile;
        bool save;
        uint32_t shell, classic, title;
    };
    const Case cases[] = {
        {0, true, 1, 1, false, 0xA40, 0x882A62, 0},
        {0, true, 1, 0, false, 0xA40, 0x880A62, 0},
        {0, true, 0, 1, false, 0x2000A40, 0x2882A62, 0},
        {1, true, 1, 1, true, 0x842, 0x880866, 0},
        {1, false, 1, 1, true, 0x10842, 0x880866, 0},
        {1, true, 0, 1, true, 0x842, 0x2880866, 0},  // the shell save dialog always adds to the recent documents
        {2, true, 1, 1, false, 0x1840, 0x881866, 1066},  // the older dialog also refuses a missing file
        {2, true, 0, 1, false, 0x2001840, 0x2881866, 1066},
        {3, true, 1, 1, false, 0xA40, 0x882A62, 1052},
        {3, false, 1, 0, false, 0xA40, 0x880A62, 1052},
        {4, true, 1, 1, true, 0x842, 0x880866, 1053},
        {4, false, 0, 1, true, 0x10842, 0x2880866, 1053},
        {5, true, 1, 1, false, 0x840, 0x880866, 0},
        {0xFFFFFFFF, false, 0, 1, false, 0x2000840, 0x2880866, 0},
    };
    for (const Case& c : cases) {
        SeamOverride<BOOL (*)()> admin(GetSeams().isUserAnAdmin,
                                        c.administrator ? GetSeams().isUserAnAdmin : &NotAnAdministrator);
        SetSchemaValue(kRowAddRecentDocs, c.addRecentDocs);
        SetSchemaValue(kRowPromptNewFile, c.promptNewFile);
        const PromptModeRow row = PromptModeOf(c.mode);
        const std::string what = "mode " + std::to_string(c.mode) + (c.administrator ? "" : " not admin") +
                                 " recent " + std::to_string(c.addRecentDocs) + " new " + std::to_string(c.promptNewFile);
        EXPECT_EQ(row.save, c.save) << what;
        EXPECT_EQ(row.shellOptions, c.shell) << what;
        EXPECT_EQ(row.classicFlags, c.classic) << what;
        EXPECT_EQ(row.titleId, c.title) << what;
    }
}

}  // namespace
