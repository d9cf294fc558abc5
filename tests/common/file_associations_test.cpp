/*
 * Checks how file patterns are found for a configuration, from the built-in list or from the
 * stored "NewAssoc" value. The helpers build the value byte by byte, write it to the common
 * settings key, and read the joined patterns back through the public lookup. Parsing and joining
 * are also called directly with lists made in memory. A well-formed stored list replaces the
 * built-in one completely, even when it is empty, whereas a damaged one is ignored as a whole.
 */
#include "common/formats/file_associations.h"
#include "common/settings/settings_store.h"
#include "byte_builder.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Record {
    uint32_t flags;
    const wchar_t* pattern;
    const wchar_t* configuration;
};

// Writes the magic, the count, then flags, pattern and configuration per record. The count is a
// parameter of its own so that a test can make it disagree with the records.
Bytes NewAssoc(const std::vector<Record>& records, uint32_t count) {
    Bytes b;
    b.u32(kNewAssocMagic).u32(count);
    for (const Record& r : records) b.u32(r.flags).s16(r.pattern).s16(r.configuration);
    return b;
}

void StoreNewAssoc(const std::string& bytes) {
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(WriteSettingBlob(common, L"NewAssoc", bytes.data(), static_cast<uint32_t>(bytes.size()), false),
              ERROR_SUCCESS);
}

std::wstring Patterns(const wchar_t* configuration) {
    wchar_t out[kAssocPatternsChars];
    GetConfigFilePatterns(configuration, out);
    return out;
}

TEST(FileAssociations, BuiltInListForEachConfiguration) {
    EXPECT_EQ(Patterns(L"Ruby"), L"rakefile;gemfile;*.rb;*.rake");
    EXPECT_EQ(Patterns(L"Script"), L"*.*");
    // The name is matched without regard to case, as the lower-case "c++" shows.
    EXPECT_EQ(Patterns(L"c++"), L"*.cpp;*.cxx;*.c;*.h;*.hpp;*.inl;*.rc");
    EXPECT_EQ(Patterns(L"XML"), L"*.xml;*.xsd;*.xsl;*.manifest;*.hhc;*.hhk;*.qvproj;*.qvsln;*.qvsnip;*.xaml;*.rdf");
    EXPECT_EQ(Patterns(L"Unknown"), L"*.*");
    AssocList list;
    SetDefaultAssoc(&list);
    ASSERT_EQ(list.size(), 72u);  // two names and 70 extensions
    // The two plain names come first, so index 2 is the first extension.
    EXPECT_EQ(list[2].pattern, L"*.asm");
    EXPECT_EQ(list[2].configuration, L"x86 Assembler");
    EXPECT_EQ(list.back().pattern, L"*.json");
    for (const AssocRecord& r : list) EXPECT_EQ(r.flags, kAssocFileName);
}

TEST(FileAssociations, StoredValueInBothSettingsForms) {
    // The flags differ on purpose: 1 and 9 (8 + 1) are listed but 2 is not, so a further bit
    // beside the file-name bit must not exclude a record. The spellings "Text" and "text" both
    // have to match the query "TEXT".
    const std::string value = NewAssoc({{1, L"*.txt", L"Text"}, {2, L"*.log", L"Text"}, {9, L"README", L"text"}}, 3).str();
    for (bool ini : {false, true}) {
        if (ini) {
            // The ini pass has to come second: once the file exists and the storage is initialized
            // again, the rest of the test uses the ini form.
            ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
            InitSettingsStorage();
        }
        StoreNewAssoc(value);
        EXPECT_EQ(Patterns(L"TEXT"), L"*.txt;README") << ini;  // kind 2 is no file-name pattern
        EXPECT_EQ(Patterns(L"Ruby"), L"*.*") << ini;            // the stored list replaces the built-in one
        AssocList list;
        ParseNewAssoc(reinterpret_cast<const uint8_t*>(value.data()), value.size(), &list);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[1].flags, 2u);
        EXPECT_EQ(list[2].configuration, L"text");
    }
    // A valid list with no records is still a stored list, so the answer is *.* and not the
    // built-in *.txt.
    StoreNewAssoc(NewAssoc({}, 0).str());
    EXPECT_EQ(Patterns(L"Text"), L"*.*");
}

TEST(FileAssociations, DamagedValuesGiveTheBuiltInList) {
    const Bytes one = NewAssoc({{1, L"*.txt", L"Text"}}, 1);
    const std::string damaged[] = {
        one.str() + "x",                                                        // one byte too many
        one.str().substr(0, one.size() - 1),                                    // cut in the last text
        NewAssoc({{1, L"*.txt", L"Text"}}, 2).str(),                            // count larger than the records
        NewAssoc({{1, L"*.txt", L"Text"}}, 0xFFFFFFFF).str(),                   // huge count
        Bytes().u32(kNewAssocMagic).u32(1).u32(1).u32(0x7FFFFFFF).text("ab").str(),  // text past the end
        Bytes().u32(0x00FF0502).u32(0).str(),                                   // another magic
        Bytes().u32(kNewAssocMagic).str(),
        "\x01",
    };
    for (const std::string& bytes : damaged) {
        StoreNewAssoc(bytes);
        // Ruby tells the lists apart: a stored list with only the *.txt record would give *.*
        // here. The Text query below gives *.txt from either list.
        EXPECT_EQ(Patterns(L"Ruby"), L"rakefile;gemfile;*.rb;*.rake") << bytes.size();
        EXPECT_EQ(Patterns(L"Text"), L"*.txt") << bytes.size();
        AssocList list;
        EXPECT_FALSE(ParseNewAssoc(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &list));
    }
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    // Written straight to the registry to get a text type. The 10 bytes are four letters and the
    // null at two bytes each.
    RegSetValueExW(common, L"NewAssoc", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"text"), 10);  // wrong type
    EXPECT_EQ(Patterns(L"Ruby"), L"rakefile;gemfile;*.rb;*.rake");
}

TEST(FileAssociations, AJoinedListEndsBeforeAPatternThatWouldNotFit) {
    AssocList list;
    // The patterns run from *.ext1000 to *.ext1039, nine characters apiece. 26 of them take 234
    // characters and their 25 separators make 259; a 27th would need 269, so the last one kept is
    // 1000 + 25.
    for (int i = 0; i < 40; ++i) list.push_back({L"*.ext" + std::to_wstring(1000 + i), L"Long", kAssocFileName});
    wchar_t out[kAssocPatternsChars];
    GetAssocPatterns(list, L"long", out);
    const std::wstring joined = out;
    EXPECT_LT(joined.size(), kAssocPatternsChars);
    EXPECT_EQ(joined.size(), 259u);  // 26 whole patterns of nine characters and their separators
    EXPECT_EQ(joined.substr(joined.size() - 9), L"*.ext1025");
    list.clear();
    GetAssocPatterns(list, L"long", out);
    EXPECT_STREQ(out, L"*.*");
}

// A damaged value may hold NULs in its patterns: the joined list shows each pattern up to its
// NUL, skips one that shows nothing, and is never left empty.
TEST(FileAssociations, APatternWithANulShowsWhatPrecedesIt) {
    using namespace std::string_literals;
    // The s suffix keeps the nulls inside the strings; a plain literal would end at the first one.
    const std::wstring lead = L"\0\0*.a"s, inner = L"*.b\0x"s;
    AssocList list{{lead, L"Text", kAssocFileName}, {inner, L"Text", kAssocFileName}, {L"*.c", L"Text", kAssocFileName}};
    wchar_t out[kAssocPatternsChars];
    GetAssocPatterns(list, L"text", out);
    // The lead pattern starts with a null and shows nothing, so it is dropped together with its
    // separator; the inner one is cut to *.b.
    EXPECT_STREQ(out, L"*.b;*.c");
    list = {{lead, L"Text", kAssocFileName}};
    GetAssocPatterns(list, L"text", out);
    EXPECT_STREQ(out, L"*.*");
}

}  // namespace
