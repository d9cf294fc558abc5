/*
 * Checks the filter list built for a file dialog: pairs of a label and its patterns, with the
 * configurations first, then the user filter, then all files. The tests write settings to the
 * store, call Build, which copies the list into a vector, and compare the strings, the
 * configuration count and the selected index. Settings have to be written before Build, since the
 * list is made from what is stored at that moment.
 */
#include "common/formats/file_associations.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "filedlg/config_file_filter.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// "NewAssoc" with file-name records for the Text configuration only.
void StoreAssociations() {
    // Texts are stored as a length in characters and then the characters without a terminator:
    // "*.txt" is the number 5 and 10 bytes. The comma operators below keep the fields of a record
    // in order.
    std::string b;
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto text = [&](const wchar_t* t) {
        u32(static_cast<uint32_t>(wcslen(t)));
        b.append(reinterpret_cast<const char*>(t), wcslen(t) * 2);
    };
    u32(kNewAssocMagic);
    u32(2);
    u32(kAssocFileName), text(L"*.txt"), text(L"Text");
    u32(kAssocFileName), text(L"*.log"), text(L"Text");
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    WriteSettingBlob(common, L"NewAssoc", b.data(), static_cast<uint32_t>(b.size()), false);
}

// An empty "FileFilter" (the store deletes an empty text it is given, so it is set directly).
void SetFileFilter(bool present) {
    if (present) {
        SetCommonString(L"FileFilter", L"*.txt;*.ini");
        return;
    }
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    // The 2 bytes are the terminator alone. The value must exist and be empty, as a missing one
    // brings back the default text.
    RegSetValueExW(reinterpret_cast<HKEY>(common.get()), L"FileFilter", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), 2);
}

// Splits a block of null-terminated strings that ends with an empty one.
std::vector<std::wstring> Strings(const wchar_t* block) {
    std::vector<std::wstring> out;
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) out.emplace_back(p);
    return out;
}

struct Built {
    uint32_t index, count;
    uint8_t user;
    std::vector<std::wstring> strings;
};

// The list is allocated by the callee and released here with free, so the strings are copied out
// first.
Built Build(const wchar_t* configuration, bool withPatterns) {
    wchar_t* list = nullptr;
    Built b{};
    b.index = BuildConfigFileFilter(&list, configuration, &b.count, &b.user, withPatterns ? 1 : 0);
    if (list) b.strings = Strings(list);
    free(list);
    return b;
}

}  // namespace

TEST(ConfigFileFilter, ConfigurationsWithTheirPatternsThenTheUserFilterAndAllFiles) {
    CloseSettingsKey(OpenProductKey(L"Config\\Text", kKeyWrite));
    CloseSettingsKey(OpenProductKey(L"Config\\HTML", kKeyWrite));
    StoreAssociations();
    SetCommonString(L"FileFilter", L"*.txt;*.ini");
    Built b = Build(L"text", true);
    EXPECT_EQ(2u, b.count);
    EXPECT_EQ(1, b.user);
    // HTML has no association and gets *.*, while the two patterns of Text are joined by a
    // semicolon.
    const std::vector<std::wstring> expected = {L"HTML (*.*)", L"*.*", L"Text (*.txt;*.log)", L"*.txt;*.log",
                                                L"User filter (*.txt;*.ini)", L"*.txt;*.ini", L"All files (*.*)", L"*.*"};
    EXPECT_EQ(expected, b.strings);
    EXPECT_EQ(4u, b.index);  // "FilterIndex" 2 by default: all files

    // Without patterns only the label gets shorter; the pattern string stays.
    Built plain = Build(L"Text", false);
    EXPECT_EQ(L"Text", plain.strings[2]);
    EXPECT_EQ(L"*.txt;*.log", plain.strings[3]);

    struct Case {
        uint32_t filterIndex;
        const wchar_t* configuration;
        bool userFilter;
        uint32_t expected;
    };
    // The index counts pairs from 1: HTML 1, Text 2, user filter 3, all files 4, or 3 without a
    // user filter. Setting 1 falls back from the user filter to the configuration and then to all
    // files; 7 selects the configuration, as 0 does.
    const Case cases[] = {
        {0, L"Text", true, 2},   {0, L"Nothing", true, 4},  // no such configuration: all files
        {1, L"Text", true, 3},   {1, L"Text", false, 2},    // no user filter: the configuration
        {1, L"Nothing", false, 3}, {2, L"Text", false, 3},
        {7, L"HTML", true, 1},
    };
    for (const Case& c : cases) {
        SetSchemaValue(kRowFilterIndex, c.filterIndex);
        SetFileFilter(c.userFilter);
        Built r = Build(c.configuration, true);
        EXPECT_EQ(c.expected, r.index) << c.filterIndex << " " << std::wstring(c.configuration).size() << c.userFilter;
        EXPECT_EQ(c.userFilter ? 1 : 0, r.user);
        EXPECT_EQ(c.userFilter ? 8u : 6u, r.strings.size());
    }
}

TEST(ConfigFileFilter, IniSectionsInFileOrderAndNoConfigurations) {
    Built none = Build(L"Text", true);
    EXPECT_EQ(0u, none.count);
    EXPECT_EQ(2u, none.index);  // the user filter's default text, then all files
    // The file has to exist before InitSettingsStorage, which then chooses ini mode and supplies
    // the path written to below.
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    InitSettingsStorage();
    ASSERT_TRUE(GetSettingsStorage().iniMode);
    ASSERT_TRUE(WriteFileText(GetSettingsStorage().configIniPath, "[Zeta]\r\na=1\r\n[Alpha]\r\nb=2\r\n"));
    Built b = Build(L"alpha", false);
    ASSERT_GE(b.strings.size(), 4u);
    EXPECT_EQ(L"Zeta", b.strings[0]);
    EXPECT_EQ(L"Alpha", b.strings[2]);
    EXPECT_EQ(2u, b.count);
}
