// The settings schema: its order, its row operations and the delete-when-default rule.
#include "common/settings/settings_schema.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsSchemaTable, IsSortedSoEveryKeyFindsItsOwnRow) {
    // The comparison is strict and ignores case, so two keys that differ only in case fail too.
    for (unsigned i = 1; i < kSettingsSchemaRows; ++i)
        EXPECT_EQ(CompareStringOrdinal(SettingsSchema[i - 1].key, -1, SettingsSchema[i].key, -1, TRUE), CSTR_LESS_THAN)
            << i;
    for (unsigned i = 0; i < kSettingsSchemaRows; ++i) EXPECT_EQ(FindSettingIndex(SettingsSchema[i].key), i);
}

TEST(SettingsSchemaTable, RowsTheInterfaceNamesByNumber) {
    struct Row { unsigned row; const wchar_t* key; uint32_t def; uint32_t max; };
    // An inserted row would shift the rows that are addressed by number; these samples spread over
    // the table catch that. The maximum isn't a limit on the default: RetryOpen has default 1 and
    // maximum 0.
    const Row rows[] = {
        {0, L"ActivateOnDrop", 0, 1},           {15, L"AlwaysUTF8Batch", 0, 1},
        {115, L"Delay-UserMenu1", 1000, 0xFFFFFFFF}, {123, L"DelayCaretMoved", 1000, 0xFFFFFFFF},
        {159, L"ExpandCustomBar", 0, 0},        {171, L"FileTimeout", 4, 31},
        {183, L"FindInit", 3, 7},               {195, L"GrepFlag", 0x8200, 0xFFFFFFFF},
        {227, L"MaxFindHistory", 32, 127},      {231, L"MaxSepWidth", 2147483647, 0xFFFFFFFF},
        {289, L"RetryOpen", 1, 0},              {315, L"SortColFlags", 0x84000000, 0xFFFFFFFF},
        {349, L"SystemLang", 1, 1},             {403, L"VeryDark", 0, 1},
        {412, L"XmlValidate", 0, 1},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(SettingsSchema[r.row].key, r.key);
        EXPECT_EQ(SettingsSchema[r.row].defaultValue, r.def) << r.row;
        EXPECT_EQ(SettingsSchema[r.row].maximum, r.max) << r.row;
    }
    EXPECT_EQ(kRowFileTimeout, 171);
    EXPECT_EQ(kRowDelay_UserMenu1, 115);
}

TEST(SettingsSchemaTable, FindSettingIndexIgnoresCaseAndRejectsUnknownKeys) {
    EXPECT_EQ(FindSettingIndex(L"alwaysutf8batch"), 15);
    EXPECT_EQ(FindSettingIndex(L"ZZZ"), kNoSettingIndex);
    // Sorts just behind the last key, as AAA does before the first, so both ends of the search are
    // covered.
    EXPECT_EQ(FindSettingIndex(L"XmlValidatf"), kNoSettingIndex);
    EXPECT_EQ(FindSettingIndex(L"AAA"), kNoSettingIndex);
    EXPECT_EQ(FindSettingIndex(L""), kNoSettingIndex);
    EXPECT_EQ(FindSettingIndex(nullptr), kNoSettingIndex);
}

// Runs the tests once per storage form; true selects INI files.
class SchemaValueTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
            InitSettingsStorage();
        }
    }
    // Looks at the store itself, since GetSchemaValue gives the same number for a missing value
    // and a stored default.
    bool Stored(const wchar_t* name) {
        CSettingsKey key(OpenCommonKey(kKeyRead));
        return SettingValueExists(key, name);
    }
};

// Writing the default removes the entry, so an entry exists just while its value differs. Zero
// gets no special treatment: RetryOpen has default 1, so 0 is stored and 1 deletes it.
TEST_P(SchemaValueTest, DefaultsAreDeletedOtherValuesStoredUnclamped) {
    EXPECT_EQ(GetSchemaValue(kRowFileTimeout), 4u);
    SetSchemaValue(kRowFileTimeout, 5);
    EXPECT_TRUE(Stored(L"FileTimeout"));
    EXPECT_EQ(GetSchemaValue(kRowFileTimeout), 5u);
    SetSchemaValue(kRowFileTimeout, 4);
    EXPECT_FALSE(Stored(L"FileTimeout"));
    SetSchemaValue(kRowFileTimeout, 40);
    EXPECT_EQ(GetSchemaValue(kRowFileTimeout), 40u);  // the maximum is data only
    SetSchemaValue(kRowRetryOpen, 0);
    EXPECT_TRUE(Stored(L"RetryOpen"));
    SetSchemaValue(kRowRetryOpen, 1);
    EXPECT_FALSE(Stored(L"RetryOpen"));
}

TEST_P(SchemaValueTest, RowsOutsideTheTableTouchNothing) {
    // 413 is the first row past the end.
    EXPECT_EQ(GetSchemaValue(413), 0u);
    EXPECT_EQ(GetSchemaValue(-1), 0u);
    // 0x10000 + 171 keeps only its low 16 bits, 171, and so reads FileTimeout; the -1 above
    // becomes 0xFFFF and lies outside the table.
    EXPECT_EQ(GetSchemaValue(0x10000 + kRowFileTimeout), 4u);  // the row is a 16-bit number
    SetSchemaValue(413, 9);
    SetSchemaValue(0xFFFF, 9);
    EXPECT_EQ(GetSchemaValueFromKey(nullptr, 413), 0u);
}

TEST_P(SchemaValueTest, RowsOnAnotherKey) {
    // The same row used on another key: the default still comes from the table, but the stored
    // value belongs to the key that is passed in.
    SettingsKey key = GetParam() ? IniPseudoKey(kIniKeyMacros) : OpenProductKey(L"Find", kKeyWrite);
    EXPECT_EQ(GetSchemaValueFromKey(key, kRowGrepFlag), 0x8200u);
    SetSchemaValueInKey(key, kRowGrepFlag, 0x8201);
    EXPECT_EQ(GetSchemaValueFromKey(key, kRowGrepFlag), 0x8201u);
    EXPECT_EQ(GetSchemaValue(kRowGrepFlag), 0x8200u);  // not the Common value
    SetSchemaValueInKey(key, kRowGrepFlag, 0x8200);
    EXPECT_FALSE(SettingValueExists(key, L"GrepFlag"));
    CloseSettingsKey(key);
}

INSTANTIATE_TEST_SUITE_P(BothForms, SchemaValueTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Ini" : "Registry"; });

}  // namespace
