/*
 * Saves batch rows and reads them back, comparing the stored sections, the bytes in memory and the
 * loaded rows with each other. WriteRaw goes round the row writer and puts chosen dwords, qwords
 * and strings straight into the file, so the loader also meets content that SaveBatchRowList would
 * not produce. The tests share the files named by kDataBatchRows and kDataFindReplacePairs, so
 * what one step saves is what the next one loads. Loading fills only an empty list, which is why a
 * new or still empty list goes into each load that should give rows.
 */
#include "search/batch/storage.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/whole_file.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <chrono>

namespace {

// Writes a "BRP" file section by section, as a damaged or older writer may have left it.
void WriteRaw(int row, std::vector<uint32_t> dwords, std::vector<uint64_t> qwords, std::vector<std::wstring> strings) {
    // The second argument is false for a file about to be written; the tests pass true where they
    // load one or only need its path.
    CDataFile f(row, false);
    f.dwords = std::move(dwords);
    f.qwords = std::move(qwords);
    f.strings = std::move(strings);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever file is there.
    ASSERT_TRUE(f.Save());
}

TEST(BatchStorage, SavedRowsHaveTheFileLayoutAndReadBack) {
    BatchRowList rows;
    rows.emplace_back(L"find one", L"rep", FIND_REGEX | BATCH_ROW_CHECKED, L"First");
    rows.emplace_back(L"x", L"", FIND_MATCH_CASE | FIND_FUZZY, L"");
    rows[0].count = 12;
    SaveBatchRowList(rows, kDataBatchRows);

    CDataFile f(kDataBatchRows, true);
    ASSERT_EQ(f.Load(), kDataLoaded);
    // The first dword is the format version, the second the number of rows.
    EXPECT_EQ(f.dwords, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(f.qwords, (std::vector<uint64_t>{FIND_REGEX | BATCH_ROW_CHECKED, FIND_MATCH_CASE | FIND_FUZZY}));
    // Every row takes three strings, find, replace and title, and empty ones are stored too, so
    // row i starts at string 3 * i.
    EXPECT_EQ(f.strings, (std::vector<std::wstring>{L"find one", L"rep", L"First", L"x", L"", L""}));

    BatchRowList back;
    LoadBatchRowList(back, kDataBatchRows);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Find(), L"find one");
    EXPECT_EQ(back[0].Replace(), L"rep");
    EXPECT_EQ(back[0].Title(), L"First");
    EXPECT_EQ(back[0].flags, FIND_REGEX | BATCH_ROW_CHECKED);
    // The count of 12 set above is not part of the file; a loaded row starts again at -1.
    EXPECT_EQ(back[0].count, -1);
    EXPECT_EQ(back[1].flags, FIND_MATCH_CASE | FIND_FUZZY);

    // The doors on bytes in memory write the file's bytes and read them as the file.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SaveBatchRowListToMemory(rows, kDataBatchRows, &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ReadFileBytes(CDataFile(kDataBatchRows, true).Path()));
    BatchRowList fromMemory;
    LoadBatchRowListFromMemory(fromMemory, kDataBatchRows, bytes.data(), bytes.size());
    ASSERT_EQ(fromMemory.size(), 2u);
    EXPECT_EQ(fromMemory[1].Find(), L"x");
    EXPECT_EQ(fromMemory[0].Title(), L"First");

    // A list that already holds rows is not read again.
    back.erase(back.begin());
    // One row is left after the erase, and it stays one: loading neither appends the two saved
    // rows nor replaces the list.
    LoadBatchRowList(back, kDataBatchRows);
    EXPECT_EQ(back.size(), 1u);

    // The pair list has its own file; an empty list is written too.
    SaveBatchRowList({}, kDataFindReplacePairs);
    CDataFile pairs(kDataFindReplacePairs, true);
    ASSERT_EQ(pairs.Load(), kDataLoaded);
    EXPECT_EQ(pairs.dwords, (std::vector<uint32_t>{1, 0}));
}

TEST(BatchStorage, OlderAndDamagedFiles) {
    // Each case gives the three sections and the expected last row. Version 1 has three strings a
    // row, version 0 two, so {0, 1} with "a" and "b" is one row without a title. Rows that only
    // one section still covers are kept: three rows with three flags but three strings give the
    // last row flags 3 and empty texts.
    struct Case {
        const char* what;
        std::vector<uint32_t> dwords;
        std::vector<uint64_t> qwords;
        std::vector<std::wstring> strings;
        size_t rows;
        std::wstring lastFind, lastTitle;
        uint64_t lastFlags;
    } cases[] = {
        {"version 0 has no titles", {0, 1}, {6}, {L"a", L"b"}, 1, L"a", L"", 6},
        {"missing strings read empty", {1, 3}, {1, 2, 3}, {L"a", L"b", L"c"}, 3, L"", L"", 3},
        {"missing flags read 0", {1, 2}, {5}, {L"a", L"b", L"c", L"d", L"e", L"f"}, 2, L"d", L"f", 0},
        {"a huge count loads what is there", {1, 0x7FFFFFFF}, {9}, {L"a", L"b", L"c"}, 1, L"a", L"c", 9},
        {"a negative count loads nothing", {1, 0xFFFFFFFF}, {9}, {L"a", L"b", L"c"}, 0, L"", L"", 0},
        {"no dwords at all", {}, {}, {}, 0, L"", L"", 0},
    };
    for (const Case& c : cases) {
        WriteRaw(kDataBatchRows, c.dwords, c.qwords, c.strings);
        auto start = std::chrono::steady_clock::now();
        BatchRowList rows;
        LoadBatchRowList(rows, kDataBatchRows);
        // The time limit catches a loader that walks or reserves the stated 0x7FFFFFFF rows
        // instead of stopping at the one that is stored.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
        ASSERT_EQ(rows.size(), c.rows) << c.what;
        // back() on an empty vector is undefined, so cases without rows end here.
        if (!c.rows) continue;
        EXPECT_EQ(rows.back().Find(), c.lastFind) << c.what;
        EXPECT_EQ(rows.back().Title(), c.lastTitle) << c.what;
        EXPECT_EQ(rows.back().flags, c.lastFlags) << c.what;
    }
}

TEST(BatchStorage, ForeignMissingAndOverlongContent) {
    BatchRowList rows;
    LoadBatchRowList(rows, kDataBatchRows);  // no file
    EXPECT_TRUE(rows.empty());

    // A file of another kind under the batch file's name.
    CDataFile other(kDataFindReplacePairs, false);
    other.dwords = {1, 1};
    other.strings = {L"a", L"b", L"c"};
    ASSERT_TRUE(other.Save());
    CDataFile batchPath(kDataBatchRows, true);
    // The copied dwords and strings would make one row in a batch file, so the empty list shows
    // that the kind of file is checked, not just its sections. FALSE lets the copy replace an
    // existing file.
    ASSERT_TRUE(CopyFileW(other.Path().c_str(), batchPath.Path().c_str(), FALSE));
    LoadBatchRowList(rows, kDataBatchRows);
    EXPECT_TRUE(rows.empty());

    WriteRaw(kDataBatchRows, {1, 1}, {0}, {std::wstring(60000, L'f'), std::wstring(50001, L'r'), std::wstring(100, L't')});
    // The list is still empty after the two loads above, so this one is carried out.
    LoadBatchRowList(rows, kDataBatchRows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Find().size(), 50000u);
    EXPECT_EQ(rows[0].Replace().size(), 50000u);
    EXPECT_EQ(rows[0].Title().size(), 79u);
}

// The same rows saved again write nothing; rows saved over a file that another program has
// changed since (another last-write time, or another size) write it as before.
TEST(BatchStorage, UnchangedRowsWriteNothingUnlessTheFileWasChangedMeanwhile) {
    BatchRowList rows;
    rows.emplace_back(L"find one", L"rep", FIND_REGEX, L"First");
    rows.emplace_back(L"x", L"y", BATCH_ROW_CHECKED, L"");
    SaveBatchRowList(rows, kDataBatchRows);
    const std::wstring path = CDataFile(kDataBatchRows, true).Path();
    const std::string saved = ReadFileBytes(path);
    // The bytes would be equal after a second write as well, so the test compares the file's index
    // to see whether the file was written.
    uint64_t index = FileIndex(path);
    SaveBatchRowList(rows, kDataBatchRows);
    EXPECT_EQ(FileIndex(path), index) << "unchanged rows wrote the file";

    // Changing one letter keeps the length, so this variant differs from the saved file in time
    // but not in size; the one-row list below gives a variant of another size.
    std::string sameSize = saved;
    sameSize[sameSize.find('r')] = 'R';
    BatchRowList others(1, CBatchRow(L"other", L"", 0, L""));
    SaveBatchRowList(others, kDataBatchRows);
    const std::string otherSize = ReadFileBytes(path);
    for (const std::string& other : {sameSize, otherSize}) {
        ASSERT_TRUE(WriteFileBytes(path, other.data(), other.size()));
        // The time is moved on explicitly, because two writes in quick succession could otherwise
        // carry the same stamp.
        ASSERT_TRUE(SetLastWriteTime(path, GetFileStamp(path.c_str()).lastWrite + 10000000));
        SaveBatchRowList(rows, kDataBatchRows);
        EXPECT_EQ(ReadFileBytes(path), saved) << other.size();
        // The rewrite may have given the path a new index, so it is read again before the save
        // that must change nothing.
        index = FileIndex(path);
        SaveBatchRowList(rows, kDataBatchRows);
        EXPECT_EQ(FileIndex(path), index);
    }
}

}  // namespace
