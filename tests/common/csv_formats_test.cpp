/*
 * Tests how the list of CSV formats is loaded: the built-in formats when no usable file exists,
 * the fields each file version carries, the limits on counts and lengths, and the ranges the
 * constructor enforces. Csv2 builds a file image for a chosen version from Stored rows, StoreCsv2
 * puts it in place and Loaded reads it back. Csv2 and the reader must agree on the order of the
 * fields, so a change to one needs the other.
 */
#include "common/formats/csv_formats.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "formats_fixtures.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Stored {
    const wchar_t* name;
    const wchar_t* delimiter;
    const wchar_t* extraText;
    uint32_t number2, number3, number1;
    uint16_t quote;
    uint8_t byte1, byte2, bits1;
    bool flag1, flag2, flag3, flag4;
    uint8_t bits2;
};

// Adds the low four bits, lowest first: 0x9 gives 1, 0, 0, 1.
void AddBits(std::vector<bool>* bits, uint8_t value) {
    for (int i = 0; i < 4; ++i) bits->push_back((value >> i) & 1);
}

// "csv2" as the host writes it for a version.
std::string Csv2(uint32_t version, uint16_t count, const std::vector<Stored>& formats) {
    // The image keeps a separate sequence for each kind of value, so order matters within a kind
    // but not between, say, words and strings.
    DataImage image;
    image.magic = DataFileTable[kDataCsvFormats].magic;
    image.utf8 = true;
    image.qwords = {0};
    image.dwords = {version};
    // The count is passed apart from the rows, so a test can promise more formats than it stores.
    image.words = {count};
    for (const Stored& f : formats) {
        image.strings.push_back(f.name);
        image.strings.push_back(f.delimiter);
        // Fields come in with versions: extraText and flag4 with 2, quote with 3, number1 with 4,
        // bits2 with 5. Writing one for an older version would shift what follows it in its
        // sequence.
        if (version >= 2) image.strings.push_back(f.extraText);
        image.dwords.push_back(f.number2);
        image.dwords.push_back(f.number3);
        if (version >= 4) image.dwords.push_back(f.number1);
        if (version >= 3) image.words.push_back(f.quote);
        image.bytes.push_back(f.byte1);
        image.bytes.push_back(f.byte2);
        AddBits(&image.bits, f.bits1);
        image.bits.insert(image.bits.end(), {f.flag1, f.flag2, f.flag3});
        if (version >= 2) image.bits.push_back(f.flag4);
        if (version >= 5) AddBits(&image.bits, f.bits2);
    }
    return image.Build();
}

void StoreCsv2(const std::string& bytes) {
    ASSERT_TRUE(WriteFileBytes(CDataFile(kDataCsvFormats, false).Path(), bytes.data(), bytes.size()));
}

CsvFormatList Loaded() {
    // Starts with three entries, so that loading is seen to replace the list and not extend it.
    CsvFormatList list(3);
    LoadCsvFormats(&list);
    return list;
}

// The numbers, bytes, bit groups and quote differ from the defaults, so a field that is skipped
// shows in the comparison. kTab stays close to the defaults.
const Stored kSemicolon = {L"Semi", L";;", L"sc", 20, 500, 7, L'\'', 2, 3, 0x9, true, false, true, true, 0x6};
const Stored kTab = {L"Tabs", L"\t", L"tsv", 16, 10000, 3, L'"', 1, 0, 0, false, true, false, false, 0};

TEST(CsvFormats, BuiltInFormatsWithoutAFile) {
    const CsvFormatList list = Loaded();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_STREQ(list[0].name, L"CSV (comma separated)");
    EXPECT_STREQ(list[0].extraText, L"csv");
    EXPECT_STREQ(list[0].delimiter, L",");
    EXPECT_EQ(list[0].delimiterLength, 1u);
    // Packs the four flags into one number: 11 = 1 + 2 + 8, so all but flag3 are set.
    EXPECT_EQ(list[0].flag1 + list[0].flag2 * 2 + list[0].flag3 * 4 + list[0].flag4 * 8, 11);
    EXPECT_STREQ(list[1].delimiter, L"\t");
    EXPECT_EQ(list[1].flag1 + list[1].flag2, 0);
    EXPECT_STREQ(list[3].delimiter, L"\x2502");
    const CsvFormat& dat = list[5];
    EXPECT_STREQ(dat.name, L"DAT");
    EXPECT_STREQ(dat.extraText, L"DAT");
    EXPECT_STREQ(dat.delimiter, L"\x0014");
    EXPECT_EQ(dat.quote, 0x00FE);
    EXPECT_EQ(dat.bits1, 1);
    EXPECT_EQ(dat.flag3, 0);
    EXPECT_EQ(dat.flag4, 1);
    for (const CsvFormat& f : list) {
        EXPECT_EQ(f.number1, 3u);
        EXPECT_EQ(f.number2, 16u);
        EXPECT_EQ(f.number3, 10000u);
        EXPECT_EQ(f.byte1, 1);
        EXPECT_EQ(f.byte2, 0);
        EXPECT_EQ(f.bits2, 0);
    }
    std::string damaged = Csv2(5, 1, {kTab});
    damaged[0] = 1;  // another magic: the built-in formats again
    StoreCsv2(damaged);
    EXPECT_EQ(Loaded().size(), 6u);
}

TEST(CsvFormats, EachVersionReadsItsFieldsAndKeepsTheDefaultsOfTheRest) {
    StoreCsv2(Csv2(5, 2, {kSemicolon, kTab}));
    CsvFormatList list = Loaded();
    ASSERT_EQ(list.size(), 2u);
    const CsvFormat& f = list[0];
    EXPECT_STREQ(f.name, L"Semi");
    EXPECT_STREQ(f.delimiter, L";;");
    EXPECT_EQ(f.delimiterLength, 2u);
    EXPECT_STREQ(f.extraText, L"sc");
    EXPECT_EQ(f.number1, 7u);
    EXPECT_EQ(f.number2, 20u);
    EXPECT_EQ(f.number3, 500u);
    EXPECT_EQ(f.quote, L'\'');
    EXPECT_EQ(f.byte1, 2);
    EXPECT_EQ(f.byte2, 3);
    EXPECT_EQ(f.bits1, 0x9);
    // 13 = 1 + 4 + 8: flag1, flag3 and flag4 are set, as in kSemicolon.
    EXPECT_EQ(f.flag1 + f.flag2 * 2 + f.flag3 * 4 + f.flag4 * 8, 13);
    EXPECT_EQ(f.bits2, 0x6);
    EXPECT_STREQ(list[1].name, L"Tabs");
    EXPECT_EQ(list[1].flag2, 1);

    // The same rows as version 1. The fields it lacks must get the defaults, while those it has,
    // such as number3 and the second row's delimiter, must still be read from the right place.
    StoreCsv2(Csv2(1, 2, {kSemicolon, kTab}));
    list = Loaded();
    ASSERT_EQ(list.size(), 2u);
    for (const CsvFormat& g : list) {
        EXPECT_EQ(g.quote, L'"');
        EXPECT_EQ(g.number1, 3u);
        EXPECT_STREQ(g.extraText, L"");
        EXPECT_EQ(g.flag4, 0);
        EXPECT_EQ(g.bits2, 0);
    }
    EXPECT_EQ(list[0].number3, 500u);
    EXPECT_EQ(list[0].bits1, 0x9);
    EXPECT_STREQ(list[1].delimiter, L"\t");

    StoreCsv2(Csv2(3, 1, {kSemicolon}));
    list = Loaded();
    // Version 3 carries the quote but not yet number1, so one comes from the file and the other is
    // the default 3.
    EXPECT_EQ(list[0].quote, L'\'');
    EXPECT_EQ(list[0].number1, 3u);
}

TEST(CsvFormats, CountsAndLengthsStayWithinWhatTheFileHolds) {
    // The list is capped at 64 formats, even when the file really holds the 100 it promises.
    std::vector<Stored> many(100, kTab);
    StoreCsv2(Csv2(5, 100, many));
    EXPECT_EQ(Loaded().size(), 64u);

    StoreCsv2(Csv2(5, 3, {kSemicolon}));  // promises three: the rest read as zeros
    CsvFormatList list = Loaded();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[2].name, L"");
    EXPECT_EQ(list[2].number2, 0u);
    EXPECT_EQ(list[2].quote, 0);

    const std::wstring longName(60, L'n');
    Stored wide = kTab;
    wide.name = longName.c_str();
    StoreCsv2(Csv2(5, 1, {wide}));
    // The name is cut to 39 characters, not refused.
    EXPECT_EQ(std::wstring(Loaded()[0].name), std::wstring(39, L'n'));

    CDataFile file(kDataCsvFormats, true);
    const std::string image = Csv2(2, 1, {kSemicolon});
    ASSERT_EQ(file.LoadFromMemory(image.data(), image.size()), kDataLoaded);
    // ReadCsvFormats starts after the file's head, so the caller first reads the qword and then
    // the version, which it passes on. The count is left for ReadCsvFormats to read.
    file.ReadQword();
    list.clear();
    ReadCsvFormats(file, &list, file.ReadDword());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].flag4, 1);
}

TEST(CsvFormats, BuiltInValuesAreBroughtIntoRange) {
    // Nearly every argument is out of range. The bit groups keep their low four bits (0x1F gives
    // 0xF, 0x12 gives 0x2), 150 is lowered to 99, and zeros are raised to a minimum or a default.
    const CsvFormat a(L"a", nullptr, L"||", false, true, true, false, 1, 0, 0, 0, 0x1F, 0x12, 0, 150);
    EXPECT_STREQ(a.extraText, L"");
    EXPECT_EQ(a.delimiterLength, 2u);
    EXPECT_EQ(a.flag2, 0);  // only with flag1
    // The flag2 passed in still clears flag3, although flag2 itself is dropped for want of flag1.
    EXPECT_EQ(a.flag3, 0);  // cleared by flag2
    EXPECT_EQ(a.number2, 16u);
    EXPECT_EQ(a.number3, 1u);
    EXPECT_EQ(a.quote, L'"');
    EXPECT_EQ(a.byte1, 1);
    EXPECT_EQ(a.byte2, 99);
    EXPECT_EQ(a.bits1, 0xF);
    EXPECT_EQ(a.bits2, 0x2);
    const CsvFormat b(L"b", L"x", L",", false, false, true, true, 1, 5, 20000000, L'`', 0, 0, 4, 9);
    EXPECT_EQ(b.flag3, 1);
    EXPECT_EQ(b.number3, 10000000u);
    EXPECT_EQ(b.quote, L'`');
    EXPECT_EQ(b.byte2, 9);
    // The upper limit itself is allowed; in b, 20000000 was lowered to it.
    EXPECT_EQ(CsvFormat(L"c", L"", L",", true, true, false, false, 1, 2, 10000000, 0, 0, 0, 1, 0).number3, 10000000u);
}

}  // namespace
