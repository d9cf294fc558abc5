#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"
#include "common/storage/whole_file.h"
#include "harness/clean_state.h"
#include "byte_builder.h"

#include <gtest/gtest.h>

namespace {

// Relies on the data file ids following the list ids in the same order, starting at
// kDataStringList0.
std::wstring HistoryPath(int id) { return CDataFile(kDataStringList0 + id, false).Path(); }

std::vector<std::wstring> Load(int id) {
    // The list starts with an entry that no test saves, so a loader that returned without clearing
    // it would be noticed even when the file is missing.
    std::vector<std::wstring> list{L"stale"};
    LoadStringList(id, &list);
    return list;
}

TEST(StringHistory, SavesTheFormatWordStringsAndCount) {
    const std::vector<std::wstring> list{L"abc", L"\x00E9"};
    SaveStringList(kHistoryStrList0, list);
    const std::string file = Bytes().u32(0xFFB000).zeros(1).u32(1).u32(0).zeros(2).u32(2).s8("abc").s8("\xC3\xA9").zeros(2)
                                 .u32(1).u32(2).zeros(4).str();
    EXPECT_EQ(ReadFileBytes(HistoryPath(0)), file);
    EXPECT_EQ(Load(kHistoryStrList0), list);
    // The doors on bytes in memory write and read the same.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SaveStringListToMemory(kHistoryStrList0, list, &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file);

    SaveStringList(kHistoryControlChars, {L"x"});
    EXPECT_NE(HistoryPath(kHistoryControlChars).find(L"\\Common\\rctchar.bin"), std::wstring::npos);
    EXPECT_EQ(Load(kHistoryControlChars), (std::vector<std::wstring>{L"x"}));
    EXPECT_EQ(Load(kHistoryStrList6), (std::vector<std::wstring>{}));
}

TEST(StringHistory, EmptyListRemovesTheFile) {
    SaveStringList(kHistoryStrList0, {L"a"});
    ASSERT_NE(GetFileAttributesW(HistoryPath(0).c_str()), INVALID_FILE_ATTRIBUTES);
    SaveStringList(kHistoryStrList0, {});
    EXPECT_EQ(GetFileAttributesW(HistoryPath(0).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(Load(kHistoryStrList0).empty());
}

TEST(StringHistory, CountsAreTakenWithinWhatTheFileCanHold) {
    auto file = [](uint32_t count) {
        return Bytes().u32(0xFFB100).zeros(1).u32(1).u32(0).zeros(2).u32(2).s8("one").s8("two").zeros(2)
            .u32(1).u32(count).zeros(4).str();
    };
    struct Case {
        uint32_t count;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {3, {L"one", L"two", L""}},  // missing strings read as empty
        {1, {L"one"}},
        {0xFFFFFFFF, {}},            // damaged: no huge list
        {1000, {}},
    };
    for (const Case& c : cases) {
        std::string bytes = file(c.count);
        ASSERT_TRUE(WriteFileBytes(HistoryPath(1), bytes.data(), bytes.size()));
        EXPECT_EQ(Load(kHistoryStrList1), c.expected) << c.count;
        std::vector<std::wstring> fromMemory{L"stale"};
        LoadStringListFromMemory(kHistoryStrList1, bytes.data(), bytes.size(), &fromMemory);
        EXPECT_EQ(fromMemory, c.expected) << c.count;
    }
    const std::string wrongMagic = Bytes().u32(0xFFB000).zeros(12).str();
    ASSERT_TRUE(WriteFileBytes(HistoryPath(1), wrongMagic.data(), wrongMagic.size()));
    EXPECT_TRUE(Load(kHistoryStrList1).empty());
}

// An entry whose UTF-8 form passes the 65,535 bytes a stored string holds would come back cut,
// another text than the user searched for: the file goes without it, the rest stays loadable.
TEST(StringHistory, LongFindTextsStayLoadableAndComeBackWholeOrNotAtAll) {
    std::vector<std::wstring> list(127, std::wstring(50000, L'\x4E2D'));
    list[5] = std::wstring(50000, L'q');
    list[6] = std::wstring(21845, L'\x4E2D');  // 65,535 bytes, just fits
    list[7] = std::wstring(21846, L'\x4E2D');
    SaveStringList(kHistoryStrList2, list);
    EXPECT_EQ(Load(kHistoryStrList2), (std::vector<std::wstring>{list[5], list[6]}));
    // Nothing left that fits: no file, as for an empty list.
    SaveStringList(kHistoryStrList2, std::vector<std::wstring>(3, std::wstring(30000, L'\x4E2D')));
    EXPECT_EQ(GetFileAttributesW(HistoryPath(kHistoryStrList2).c_str()), INVALID_FILE_ATTRIBUTES);
}

// Saving the list the file already holds writes nothing; once another program has changed the
// file (another last-write time, or another size), the same save writes it as before.
TEST(StringHistory, UnchangedSaveWritesNothingUnlessTheFileWasChangedMeanwhile) {
    const std::vector<std::wstring> list{L"abc", L"def"};
    SaveStringList(kHistoryStrList0, list);
    const std::wstring path = HistoryPath(0);
    const std::string saved = ReadFileBytes(path);
    // The bytes would be equal after a rewrite too, so the file index is compared to detect one.
    uint64_t index = FileIndex(path);
    SaveStringList(kHistoryStrList0, list);
    EXPECT_EQ(FileIndex(path), index) << "an unchanged save wrote the file";

    std::string sameSize = saved;
    sameSize[sameSize.find("def")] = 'x';
    // Four bytes come off and five go on, making the file one byte longer. The explicit length is
    // needed because the literal consists of null characters.
    const std::string otherSize = saved.substr(0, saved.size() - 4) + std::string("\0\0\0\0\0", 5);
    for (const std::string& other : {sameSize, otherSize}) {
        ASSERT_TRUE(WriteFileBytes(path, other.data(), other.size()));
        // The other program's write leaves its own time, even within our last write's tick.
        ASSERT_TRUE(SetLastWriteTime(path, GetFileStamp(path.c_str()).lastWrite + 10000000));
        SaveStringList(kHistoryStrList0, list);
        EXPECT_EQ(ReadFileBytes(path), saved) << other.size();
        // The rewrite may have given the file a new index, so it is read again before checking
        // that the next save leaves it alone.
        index = FileIndex(path);
        SaveStringList(kHistoryStrList0, list);
        EXPECT_EQ(FileIndex(path), index);
    }
}

}  // namespace
