/*
 * Builds the file-type list of the prompts from stored settings and checks its exact characters,
 * its counts and the entry it preselects. Helpers write configurations and associations first;
 * Build then calls BuildConfigFileFilter and copies the list with its NULs. Entries count from 1
 * in a fixed order: the configurations, the user filter if there is one, then all files. The last
 * tests take the configurations from an ini file and match names under a Turkish thread locale.
 */
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "prompts/config_file_filter.h"
#include "prompts/file_prompt_rules.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

void AddConfiguration(const wchar_t* name) {
    std::wstring sub = std::wstring(L"Config\\") + name;
    // Creating the key is enough: the list takes the configuration's name from it, even with no
    // value inside.
    CSettingsKey key(OpenProductKey(sub.c_str(), kKeyWrite));
    ASSERT_TRUE(key.get() != nullptr);
}

// "NewAssoc": Text takes *.txt and *.log, nothing for HTML.
void StoreAssociations() {
    std::vector<uint8_t> v;
    // Numbers go in low byte first, and texts as a character count without terminator followed by
    // two bytes a character: L"Text" becomes 04 00 00 00 54 00 65 00 78 00 74 00.
    auto u32 = [&](uint32_t x) { for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i))); };
    auto text = [&](const wchar_t* t) {
        u32(static_cast<uint32_t>(wcslen(t)));
        for (const wchar_t* p = t; *p; ++p) v.push_back(static_cast<uint8_t>(*p)), v.push_back(static_cast<uint8_t>(*p >> 8));
    };
    u32(0x00FF0501);
    u32(2);
    for (const wchar_t* p : {L"*.txt", L"*.log"}) {
        u32(1);
        text(p);
        text(L"Text");
    }
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    WriteSettingBlob(key, L"NewAssoc", v.data(), static_cast<uint32_t>(v.size()), true);
}

struct Built {
    std::wstring block;  // the whole list, NULs included
    uint32_t entry, count;
    uint8_t user;
};

Built Build(const wchar_t* config, uint8_t withPatterns) {
    wchar_t* list = nullptr;
    Built b{};
    b.entry = BuildConfigFileFilter(&list, config, &b.count, &b.user, withPatterns);
    EXPECT_NE(list, nullptr);
    if (!list) return b;
    const wchar_t* p = list;
    while (*p) p += wcslen(p) + 1;
    // p stands on the empty string that ends the list, so p + 1 takes in the closing NUL as well.
    // The list is the caller's to free, hence the copy.
    b.block.assign(static_cast<const wchar_t*>(list), p + 1);
    free(list);
    return b;
}

TEST(ConfigFileFilter, OnePairPerConfigurationThenTheUserFilterAndAllFiles) {
    AddConfiguration(L"HTML");
    AddConfiguration(L"Text");
    StoreAssociations();
    SetCommonString(L"FileFilter", L"*.ini;*.inf");
    using namespace std::string_literals;
    const Built named = Build(L"text", 1);
    EXPECT_EQ(named.block, L"HTML (*.*)\0*.*\0Text (*.txt;*.log)\0*.txt;*.log\0User filter (*.ini;*.inf)\0*.ini;*.inf\0"
                           L"All files (*.*)\0*.*\0\0"s);
    EXPECT_EQ(named.count, 2u);
    EXPECT_EQ(named.user, 1u);
    const Built bare = Build(L"text", 0);
    // 5 + 4 + 5 + 12 = 26 characters with their NULs; without patterns the names stand bare, while
    // the filters themselves stay.
    EXPECT_EQ(bare.block.substr(0, 26), L"HTML\0*.*\0Text\0*.txt;*.log\0"s);
}

TEST(ConfigFileFilter, TheStoredKindChoosesTheEntryToPreselect) {
    AddConfiguration(L"HTML");
    AddConfiguration(L"Text");
    struct Case {
        uint32_t kind;
        const wchar_t* filter;
        const wchar_t* config;
        uint32_t entry;
    };
    // HTML is entry 1, Text 2, the user filter 3 and all files 4. Kind 0 looks the name up, kind 1
    // gives 3, kind 2 gives 4, and the unknown kind 7 acts as 0.
    const Case cases[] = {
        {0, L"*.ini", L"Text", 2}, {0, L"*.ini", L"Perl", 4},  // no such configuration: all files, past the user filter
        {1, L"*.ini", L"Text", 3}, {2, L"*.ini", L"Text", 4},
        {7, L"*.ini", L"Text", 2}, {7, L"*.ini", nullptr, 4},
    };
    for (const Case& c : cases) {
        SetSchemaValue(kRowFilterIndex, c.kind);
        SetCommonString(L"FileFilter", c.filter);
        EXPECT_EQ(Build(c.config, 1).entry, c.entry) << c.kind << " " << c.filter;
    }
    EXPECT_EQ(FilterKindOfEntry(2, 2, true), kFilterKindConfiguration);
    EXPECT_EQ(FilterKindOfEntry(3, 2, true), kFilterKindUser);
    // With no user filter, entry 3 right after two configurations is already all files.
    EXPECT_EQ(FilterKindOfEntry(3, 2, false), kFilterKindAllFiles);
}

TEST(ConfigFileFilter, InIniModeTheSectionsOfTheConfigurationFileAreTheConfigurations) {
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    // The ini file above has to exist before this call, which settles iniMode and the path used
    // below.
    InitSettingsStorage();
    ASSERT_TRUE(GetSettingsStorage().iniMode);
    ASSERT_TRUE(WriteFileText(GetSettingsStorage().configIniPath, "[Perl]\r\na=1\r\n[Text]\r\nb=2\r\n"));
    const Built b = Build(L"Perl", 0);
    using namespace std::string_literals;
    EXPECT_EQ(b.block.substr(0, 5), L"Perl\0"s);  // with the built-in Perl patterns
    EXPECT_NE(b.block.find(L"\0Text\0"s), std::wstring::npos);
    EXPECT_EQ(b.count, 2u);
    EXPECT_EQ(b.entry, 4u);  // "FilterIndex" is 2 by default: all files, after the user filter
}

}  // namespace

namespace {

// The host's configuration name is matched as the configuration's patterns are, ordinally: a
// pair the locale's case rules call equal (the Kelvin sign and k, the two German sharp s) is
// another configuration, and the Turkish rules for i do not hide a plain case difference.
TEST(ConfigFileFilter, TheHostsConfigurationNameIsMatchedOrdinallyWhateverTheLocale) {
    AddConfiguration(L"\u212Aelvin");  // begins with the Kelvin sign
    AddConfiguration(L"Stra\u00DFe");
    AddConfiguration(L"INI");
    SetSchemaValue(kRowFilterIndex, 0);
    SetCommonString(L"FileFilter", L"");
    const LCID saved = GetThreadLocale();
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_TURKISH, SUBLANG_TURKISH_TURKEY), SORT_DEFAULT));
    // The display name of the preselected entry.
    auto chosen = [](const wchar_t* name) {
        const Built b = Build(name, 0);
        const wchar_t* p = b.block.c_str();
        // Each entry is two strings, name and patterns, so reaching entry n skips 2 * (n - 1)
        // strings.
        for (uint32_t i = 1; i < b.entry && *p; ++i) p += wcslen(p) + 1, p += wcslen(p) + 1;
        return std::wstring(p);
    };
    struct Case {
        const wchar_t* name;
        const wchar_t* entry;
    };
    for (const Case& c : {Case{L"kelvin", L"All files (*.*)"}, Case{L"\u212AELVIN", L"\u212Aelvin"},
                          Case{L"STRA\u1E9EE", L"All files (*.*)"}, Case{L"stra\u00DFe", L"Stra\u00DFe"}, Case{L"ini", L"INI"}})
        EXPECT_EQ(chosen(c.name), c.entry) << static_cast<unsigned>(c.name[0]);
    // The checks above are EXPECT, not ASSERT, so this line is reached after a mismatch too and
    // later tests keep their locale.
    SetThreadLocale(saved);
}

}  // namespace
