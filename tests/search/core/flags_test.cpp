/*
 * Writes search flags to the settings and reads them back, then checks which search mode and which
 * "advanced" state follow from a flag word. Find and Find in Files share "FindFlag", but the
 * latter takes some of its bits from "GrepFlag", so the tests look at both the combined word and
 * the raw values. The advanced state also depends on settings outside the flags.
 */
#include "search/core/flags.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

// Opens the common key for writing when it is constructed and holds it for the rest of the test.
struct CommonKey {
    CSettingsKey key{OpenCommonKey(kKeyWrite)};
};

TEST(FindFlag, ReadDropsBitsOutsideTheStoredMask) {
    CommonKey k;
    // With nothing stored yet, reading gives the default.
    EXPECT_EQ(ReadFindFlag(k.key, false), FIND_FLAG_DEFAULT);
    WriteSettingQword(k.key, L"FindFlag", FIND_AUTOMATIC | FIND_EXTRACT | FIND_MATCH_CASE | FIND_ADV_1958);
    EXPECT_EQ(ReadFindFlag(k.key, false), FIND_MATCH_CASE | FIND_ADV_1958);
    // Writing masks the same way.
    WriteFindFlag(k.key, false, ~0ull);
    EXPECT_EQ(ReadSettingQword(k.key, L"FindFlag", 0), FIND_FLAG_MASK);
}

TEST(FindFlag, GrepBitsComeFromGrepFlagAndFindFlagKeepsItsOwn) {
    CommonKey k;
    WriteSettingQword(k.key, L"FindFlag", FIND_CLOSE_WHEN_DONE | FIND_MATCH_CASE);
    WriteSettingDword(k.key, L"GrepFlag", 0x8000);  // bit 9 clear, bit 15 set
    SearchFlags grep = ReadFindFlag(k.key, true);
    EXPECT_FALSE(grep & FIND_CLOSE_WHEN_DONE);
    EXPECT_TRUE(grep & FIND_OPTION_1518);
    EXPECT_TRUE(grep & FIND_MATCH_CASE);

    // The Find in Files dialog writes bit 9 clear and bit 6 set: "FindFlag" keeps its bit 9.
    WriteFindFlag(k.key, true, (grep | FIND_WHOLE_WORD) & ~FIND_CLOSE_WHEN_DONE);
    // The match shows a split write: whole word is stored here for both dialogs, while bits 9 and
    // 15 of the grep word went to "GrepFlag" alone, which leaves 0x8000 there.
    SearchFlags find = ReadSettingQword(k.key, L"FindFlag", 0);
    EXPECT_TRUE(find & FIND_CLOSE_WHEN_DONE);
    EXPECT_TRUE(find & FIND_WHOLE_WORD);
    EXPECT_FALSE(find & FIND_OPTION_1518);
    EXPECT_EQ(ReadSettingDword(k.key, L"GrepFlag", 0), 0x8000u);

    // The default "GrepFlag" is deleted, not stored; "FindFlag" is always stored.
    WriteFindFlag(k.key, true, 0x8200);
    EXPECT_FALSE(SettingValueExists(k.key, L"GrepFlag"));
    WriteFindFlag(k.key, false, FIND_FLAG_DEFAULT);
    EXPECT_TRUE(SettingValueExists(k.key, L"FindFlag"));
}

TEST(FindFlag, NullKeyWritesNothing) {
    WriteFindFlag(nullptr, false, FIND_MATCH_CASE);
    WriteFindFlag(nullptr, true, FIND_MATCH_CASE);
    // The key is opened only now, to show that the null key did not lead to a write in the common
    // one.
    CommonKey k;
    EXPECT_FALSE(SettingValueExists(k.key, L"FindFlag"));
}

TEST(FindFlag, IniModeKeepsTheHighBits) {
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    // The ini file has to exist before this call, and the key is opened after it, so that it
    // belongs to the ini storage.
    InitSettingsStorage();
    ASSERT_TRUE(GetSettingsStorage().iniMode);
    CommonKey k;
    const SearchFlags word = FIND_ADV_1958 | FIND_FUZZY | FIND_NUMBER_RANGE | FIND_MATCH_CASE;
    WriteFindFlag(k.key, false, word);
    EXPECT_EQ(ReadFindFlag(k.key, false), word);
}

// Number range wins over regular expression, and that over escape sequences; fuzzy search has no
// mode of its own. Regular expression and escape sequences together give index 1, not 2.
TEST(SearchMode, RadioAndIndexFollowThePrecedence) {
    struct Case {
        SearchFlags flags;
        int radio;
        int index;
    } cases[] = {
        {0, IDC_MODE_NORMAL, 0},
        {FIND_ESCAPE_SEQ, IDC_MODE_ESCAPE, 2},
        {FIND_REGEX | FIND_ESCAPE_SEQ, IDC_MODE_REGEX, 1},
        {FIND_REGEX | FIND_NUMBER_RANGE, IDC_MODE_NUMBER_RANGE, 3},
        {FIND_MATCH_CASE | FIND_FUZZY, IDC_MODE_NORMAL, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchModeRadioFromFlags(c.flags), c.radio) << std::hex << c.flags;
        EXPECT_EQ(SearchModeIndexFromFlags(c.flags), c.index) << std::hex << c.flags;
    }
}

TEST(AdvancedActive, FindAndGrepTests) {
    EXPECT_FALSE(IsAdvancedFindActive(FIND_FLAG_DEFAULT | FIND_REGEX));
    EXPECT_TRUE(IsAdvancedFindActive(1ull << 58));
    // An engine number other than 0 is enough to count as advanced.
    EXPECT_TRUE(IsAdvancedFindActive(2ull << kRegexEngineShift));
    SetSchemaValue(kRowLinesSearch, 3);
    EXPECT_TRUE(IsAdvancedFindActive(0));
    // Set back so that the checks below depend only on their own flags.
    SetSchemaValue(kRowLinesSearch, 0);

    EXPECT_FALSE(IsAdvancedGrepActive(0x8200));
    EXPECT_TRUE(IsAdvancedGrepActive(0x8000));  // bit 9 clear
    EXPECT_TRUE(IsAdvancedGrepActive(0x8200 | GREP_IGNORE_FILES));
    SetSchemaValue(kRowPromptGrepFolder, 0);
    // The same word was not advanced above; only the changed setting makes the difference.
    EXPECT_TRUE(IsAdvancedGrepActive(0x8200));
}

}  // namespace
