#include "common/byte_builder.h"
#include "common/files/data_folders.h"
#include "harness/clean_state.h"
#include "search/fuzzy/options.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

std::wstring FuzzyPath() {
    auto path = std::make_unique<wchar_t[]>(32768);
    EnsureDataFilePath(path.get(), L"Common", L"fuzzy");
    return path.get();
}

// The fixture: flags 0x4003, 80 %, 3, one range Latn U+0041-U+005A switched on, with the
// exceptions "é".
Bytes OneRangeFile() {
    Bytes b;
    b.u32(0xFF6000).u32(0);                                // magic, qwords
    b.u32(5).u32(2).u32(0x4003).u32(1).u32(0x41).u32(0x5A); // dwords
    b.u32(0);                                              // words
    b.u32(2).u8(80).u8(3);                                 // bytes
    b.u32(3).s8("Latn").s8("").s8("\xC3\xA9");             // strings
    b.u32(0).u32(0).u32(0);                                // blobs, fonts, dwords2
    b.u32(2).u8(0x03);                                     // bits: a range, on
    b.u32(0).u32(0).u32(0);                                // maps, end
    return b;
}

FuzzyOptions OneRange() {
    FuzzyOptions o;
    o.flags = 0x4003;
    o.threshold = 80;
    o.count = 3;
    o.ranges.push_back(CharRangeEntry::Make(0x41, 0x5A, "Latn", L"", L"\x00e9", true, true));
    return o;
}

TEST(FuzzyOptionsFile, WriterAndReaderMatchTheFixture) {
    ASSERT_TRUE(SaveFuzzyOptions(OneRange()));
    EXPECT_EQ(OneRangeFile().str(), ReadFileBytes(FuzzyPath()));
    FuzzyOptions back;
    LoadFuzzyOptions(back);
    EXPECT_TRUE(back == OneRange());
    EXPECT_TRUE(back.ranges[0].scripts[0] == false && back.ranges[0].anyScript == 1);  // flags derived on load
}

TEST(FuzzyOptionsFile, DamagedOrForeignFilesLeaveTheTarget) {
    const std::string good = OneRangeFile().str();
    std::string version1 = good;
    version1[12] = 1;  // the first dword: record version 1
    Bytes noDwords;
    noDwords.u32(0xFF6000).zeros(12);
    const std::string damaged[] = {
        version1, good.substr(0, good.size() - 3), std::string("garbage"), noDwords.str(),
        std::string(good).replace(0, 4, "\x01\x02\x03\x04"),
    };
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileBytes(FuzzyPath(), bytes.data(), bytes.size()));
        FuzzyOptions o;
        o.threshold = 67;
        LoadFuzzyOptions(o);
        EXPECT_EQ(67u, o.threshold);
        EXPECT_TRUE(o.ranges.empty());
        EXPECT_EQ(bytes, ReadFileBytes(FuzzyPath()));  // nothing rewritten
    }
    FuzzyOptions none;
    RemoveTree(FuzzyPath());
    LoadFuzzyOptions(none);
    EXPECT_TRUE(none == FuzzyOptions());
}

TEST(FuzzyOptionsFile, TheEntryCountIsBoundedByTheSections) {
    // The count says 1,000,000 entries; the sections hold one.
    std::string bytes = OneRangeFile().str();
    const uint32_t huge = 1000000;
    memcpy(&bytes[20], &huge, 4);
    ASSERT_TRUE(WriteFileBytes(FuzzyPath(), bytes.data(), bytes.size()));
    FuzzyOptions o;
    LoadFuzzyOptions(o);
    ASSERT_EQ(1u, o.ranges.size());
    EXPECT_EQ("Latn", o.ranges[0].names);
    // Sections that disagree: two spans but one bit pair give one entry.
    Bytes b;
    b.u32(0xFF6000).u32(0);
    b.u32(7).u32(2).u32(0).u32(2).u32(1).u32(2).u32(3).u32(4);
    b.u32(0).u32(0);  // words, bytes: threshold and count read as 0
    b.u32(6).s8("Latn").s8("").s8("").s8("Grek").s8("").s8("");
    b.u32(0).u32(0).u32(0).u32(2).u8(0x01).u32(0).u32(0).u32(0);
    ASSERT_TRUE(WriteFileBytes(FuzzyPath(), b.str().data(), b.size()));
    LoadFuzzyOptions(o);
    ASSERT_EQ(1u, o.ranges.size());
    EXPECT_EQ(0u, o.threshold);
    EXPECT_EQ(1, o.ranges[0].isRange);
    EXPECT_EQ(0, o.ranges[0].on);
}

}  // namespace
