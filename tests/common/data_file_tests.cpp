/*
 * Saves data files made of typed sections, loads them back, and compares the raw bytes, the values
 * and the status codes. A test fills the containers of a CDataFile built as a writer, calls Save,
 * then loads the same kind through a second object built as a reader. Expected and damaged files
 * are put together by hand, so writer and reader are checked against a fixed layout and not just
 * against each other. The tests share files on disk and some need a folder to be absent at first,
 * so they depend on clean state between them.
 */
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/files/data_folders.h"
#include "harness/clean_state.h"
#include "byte_builder.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// This kind stores its strings as UTF-16, the next one as UTF-8. The tests below spell out their
// magics, 0xFF2800 and 0xFF6000, so another kind cannot be put here without changing those too.
constexpr int kUtf16Kind = kDataBatchRows;  // "BRP"
constexpr int kUtf8Kind = kDataFuzzy;

// Building the object as a writer also creates the kind's folder, which lets Store write a file
// before anything was saved.
std::wstring PathOf(int kind) { return CDataFile(kind, false).Path(); }

std::string Saved(int kind) { return ReadFileBytes(PathOf(kind)); }

// A failed ASSERT leaves only this helper: the calling test is marked as failed but keeps running.
void Store(int kind, const std::string& bytes) { ASSERT_TRUE(WriteFileBytes(PathOf(kind), bytes.data(), bytes.size())); }

// Covers the eleven section containers, not the read positions. A new section has to be added
// here, or the tests for cleared objects would miss it.
bool IsEmpty(const CDataFile& f) {
    return f.fonts.empty() && f.qwords.empty() && f.dwords.empty() && f.dwords2.empty() && f.words.empty() &&
           f.bytes.empty() && f.strings.empty() && f.blobs.empty() && f.bits.empty() && f.stringMap.empty() &&
           f.dwordMap.empty();
}

// Makes the file look rewritten later than any earlier load.
void TouchLater(const std::wstring& path, int seconds) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME t;
    GetFileTime(h, nullptr, nullptr, &t);
    // A FILETIME counts units of 100 ns in two 32-bit halves. Joined into one 64-bit value, 5
    // seconds add 50,000,000 and an overflow of the low half carries into the high half.
    ULARGE_INTEGER v{{t.dwLowDateTime, t.dwHighDateTime}};
    v.QuadPart += seconds * 10000000ull;
    t = {v.LowPart, v.HighPart};
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

// The magic is the first thing in a stored file and a wrong one makes the load fail, so a changed
// row would shut out files that already exist.
TEST(DataFileTable, RowsFollowTheMagicSchemeAndNamesAreUnique) {
    std::set<std::wstring> stems;
    std::set<uint32_t> magics;
    for (int row = 0; row < kDataFileKinds; ++row) {
        const DataFileRow& r = DataFileTable[row];
        // Row 8, for example, gives 0xFF2000 + 0x800 = 0xFF2800. The formula stops at row 28: it
        // would give 0xFF3D00 for row 29, which has 0xFF3E00 instead.
        if (row <= 28) {
            EXPECT_EQ(r.magic, 0xFF2000u + 0x100u * row) << row;
        }
        EXPECT_EQ(r.utf8Strings, row >= 23 ? 1 : 0) << row;
        // The second member of the insert result is false for a value already in the set, so a
        // duplicate is reported with its row. Equal stems fail even if their folders differ.
        EXPECT_TRUE(stems.insert(r.stem).second) << row;
        EXPECT_TRUE(magics.insert(r.magic).second) << row;
    }
    EXPECT_EQ(DataFileTable[29].magic, 0xFF3E00u);
    EXPECT_STREQ(DataFileTable[29].stem, L"csv2");
    EXPECT_EQ(DataFileTable[48].magic, 0xFFB700u);
    EXPECT_STREQ(DataFileTable[48].stem, L"rctchar");
    EXPECT_STREQ(DataFileTable[4].folder, L"Config");
}

TEST(DataFile, PathLiesInTheKindsFolderAndReadersCreateNothing) {
    wchar_t folder[kLongPathChars];
    GetDataFolderLong(folder, L"Config", true);
    CDataFile reader(4, true);  // "Accel" in "Config"
    EXPECT_EQ(reader.Path(), std::wstring(folder) + L"\\Accel.bin");
    // Neither the folder lookup nor the reader may have made the folder by now, so "Config" must
    // not exist when the test starts.
    EXPECT_EQ(GetFileAttributesW(folder), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(reader.Path().find(L"\\Quorvane\\Tavrix\\Config\\"), std::wstring::npos);

    CDataFile writer(4, false);
    EXPECT_NE(GetFileAttributesW(folder) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory check above would also pass for
    // a missing folder. This line rules that out.
    EXPECT_NE(GetFileAttributesW(folder), INVALID_FILE_ATTRIBUTES);
}

TEST(DataFile, EmptyObjectSavesTheFiftyTwoByteFile) {
    CDataFile f(kUtf8Kind, false);
    ASSERT_TRUE(f.Save());
    // Four bytes of magic and twelve 32-bit zeros make 4 + 48 = 52 bytes: eleven section counts
    // and the end marker.
    EXPECT_EQ(Saved(kUtf8Kind), Bytes().u32(0xFF6000).zeros(12).str());
    CDataFile r(kUtf8Kind, true);
    EXPECT_EQ(r.Load(), kDataLoaded);
    EXPECT_TRUE(IsEmpty(r));
}

// Every section once, with the exact bytes of both string forms.
struct Fill {
    // Expected is the byte image of exactly these entries, so the two have to be changed together.
    static void Into(CDataFile& f) {
        f.qwords = {0x1122334455667788ull};
        f.dwords = {7, 8};
        f.words = {0xABCD};
        f.bytes = {0x5A};
        f.AddString(L"abc");
        // An empty string is still an entry: it is counted in the file and comes back as a read of
        // its own.
        f.AddStringPtr(L"");
        const uint8_t blob[3] = {1, 2, 3};
        f.AddBlob(blob, 3);
        // The font is stored as the raw structure, so the bytes after the face name are compared
        // too and must be zero on both sides.
        LOGFONTW lf{};
        lf.lfHeight = -12;
        wcscpy(lf.lfFaceName, L"Tahoma");
        f.fonts.push_back(lf);
        f.dwords2 = {9};
        // Eleven bits take two bytes, lowest bit first: 1,0,1,1 sets bits 0, 2 and 3, which is 1 +
        // 4 + 8 = 0x0D, and the last three ones give 0x07.
        f.bits = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1};
        // Key 7 goes in before key 3, but the file must list the keys in ascending order, whatever
        // the order of insertion.
        f.stringMap[7] = L"seven";
        f.stringMap[3] = L"three";
        f.dwordMap[5] = 50;
        f.dwordMap[2] = 20;
    }
    // A 32-bit count stands before each section and nothing is padded: the single byte 0x5A is
    // followed directly by the string count.
    static Bytes Expected(uint32_t magic, bool utf8) {
        LOGFONTW lf{};
        lf.lfHeight = -12;
        wcscpy(lf.lfFaceName, L"Tahoma");
        Bytes b;
        b.u32(magic).u32(1).u64(0x1122334455667788ull).u32(2).u32(7).u32(8).u32(1).u16(0xABCD).u32(1).u8(0x5A);
        b.u32(2);
        if (utf8) b.s8("abc").s8(""); else b.s16(L"abc").s16(L"");
        b.u32(1).u32(3).u8(1).u8(2).u8(3);
        b.u32(1).raw(&lf, sizeof lf);
        b.u32(1).u32(9);
        // The count is the number of bits, 11, not the number of bytes that follow.
        b.u32(11).u8(0x0D).u8(0x07);
        b.u32(2).u16(3);
        if (utf8) b.s8("three").u16(7).s8("seven"); else b.s16(L"three").u16(7).s16(L"seven");
        b.u32(2).u16(2).u32(20).u16(5).u32(50);
        b.u32(0);
        return b;
    }
};

TEST(DataFile, EverySectionIsWrittenInFileOrderAndReadBack) {
    for (int kind : {kUtf8Kind, kUtf16Kind}) {
        SCOPED_TRACE(kind);
        bool utf8 = DataFileTable[kind].utf8Strings != 0;
        CDataFile w(kind, false);
        Fill::Into(w);
        ASSERT_TRUE(w.Save());
        // Save leaves the object empty, so a caller that still needs the data must keep its own
        // copy.
        EXPECT_TRUE(IsEmpty(w));
        EXPECT_EQ(Saved(kind), Fill::Expected(DataFileTable[kind].magic, utf8).str());

        CDataFile r(kind, true);
        ASSERT_EQ(r.Load(), kDataLoaded);
        // A section remembers how far it was read, independently of the others: the dword position
        // reaches 2 here and is still 2 at the end of the test.
        EXPECT_EQ(r.ReadQword(), 0x1122334455667788ull);
        EXPECT_EQ(r.ReadDword(), 7u);
        EXPECT_EQ(r.ReadDword(), 8u);
        EXPECT_EQ(r.ReadWord(), 0xABCD);
        EXPECT_EQ(r.ReadByte(), 0x5A);
        EXPECT_EQ(r.ReadString(), L"abc");
        EXPECT_EQ(r.ReadString(), L"");
        const DataBlob* blob = r.ReadBlob();
        ASSERT_NE(blob, nullptr);
        ASSERT_EQ(blob->size, 3u);
        EXPECT_EQ(blob->data[2], 3);
        LOGFONTW lf;
        ASSERT_TRUE(r.ReadFont(&lf));
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
        EXPECT_EQ(r.ReadDword2(), 9u);
        std::vector<bool> bits;
        for (int i = 0; i < 11; ++i) bits.push_back(r.ReadBit());
        EXPECT_EQ(bits, (std::vector<bool>{1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1}));
        // The maps have no read position; they are looked up by key.
        EXPECT_EQ(r.stringMap.at(3), L"three");
        EXPECT_EQ(r.stringMap.at(7), L"seven");
        EXPECT_EQ(r.dwordMap.at(5), 50u);

        // Past the end: zeros and nothing, and the position stays put.
        EXPECT_EQ(r.ReadDword(), 0u);
        EXPECT_EQ(r.ReadString(), L"");
        EXPECT_EQ(r.ReadBlob(), nullptr);
        EXPECT_FALSE(r.ReadBit());
        EXPECT_FALSE(r.ReadFont(&lf));
        EXPECT_EQ(r.ReadQword(), 0u);
        // The new value lands at index 2, where the failed read stopped. Had that read moved the
        // position on, 42 would be skipped.
        r.dwords.push_back(42);
        EXPECT_EQ(r.ReadDword(), 42u);
    }
}

// A UTF-8 string has a 16-bit length in bytes, so 65535 bytes is the most it can hold. Longer text
// is cut before the character that would pass the limit.
TEST(DataFile, StringsOfUtf8KindsAreConvertedAndCutAtACodePoint) {
    struct Case {
        std::wstring text;
        size_t expectUnits;
    };
    // The emoji takes four bytes in UTF-8 and two UTF-16 units: 16383 of them fill 65532 bytes,
    // one more would need 65536, so 16383 * 2 units come back.
    const Case cases[] = {
        {std::wstring(70000, L'a'), 65535},
        {std::wstring(50000, L'\x4E2D'), 21845},      // three bytes each: 65535 exactly
        {std::wstring(40000, L'\x00E9'), 32767},      // two bytes each: 65534, the next would pass
        {[] { std::wstring s; for (int i = 0; i < 20000; ++i) s += L"\xD83D\xDE00"; return s; }(), 16383 * 2},
        {L"caf\x00E9 \xD83D\xDE00", 7},
    };
    for (const Case& c : cases) {
        CDataFile w(kUtf8Kind, false);
        w.AddString(c.text);
        w.stringMap[1] = c.text;
        ASSERT_TRUE(w.Save());
        CDataFile r(kUtf8Kind, true);
        ASSERT_EQ(r.Load(), kDataLoaded) << c.text.size();
        std::wstring got = r.ReadString();
        EXPECT_EQ(got.size(), c.expectUnits);
        // The result must be an exact prefix. A character cut in the middle would show up as a
        // replacement character at the end.
        EXPECT_EQ(got, c.text.substr(0, c.expectUnits));
        EXPECT_EQ(r.stringMap.at(1), got);
    }
}

TEST(DataFile, LoneSurrogatesAreStoredAsReplacementCharacters) {
    CDataFile w(kUtf8Kind, false);
    // The literal is split because b is a hex digit and would otherwise be taken into the escape
    // before it.
    w.AddString(std::wstring(L"a\xD800" L"b\xDC00", 4));
    ASSERT_TRUE(w.Save());
    // The string starts at 24: magic, four empty section counts and the string count take six
    // times 4 bytes. Its 10 bytes are a 2-byte length and the text, 1 + 3 + 1 + 3.
    EXPECT_EQ(Saved(kUtf8Kind).substr(24, 10), Bytes().s8("a\xEF\xBF\xBD" "b\xEF\xBF\xBD").str());
    CDataFile r(kUtf8Kind, true);
    ASSERT_EQ(r.Load(), kDataLoaded);
    EXPECT_EQ(r.ReadString(), L"a\xFFFD" L"b\xFFFD");
}

TEST(DataFile, InvalidUtf8AndRepeatedMapKeys) {
    Bytes b;
    b.u32(0xFF6000).zeros(4).u32(1).u16(3).u8('a').u8(0xFF).u8('b').zeros(4);
    // Both map entries use key 4. The repeat does not fail the load; the first entry is kept and
    // the second dropped.
    b.u32(2).u16(4).s8("first").u16(4).s8("second").u32(0).u32(0);
    Store(kUtf8Kind, b.str());
    CDataFile r(kUtf8Kind, true);
    ASSERT_EQ(r.Load(), kDataLoaded);
    EXPECT_EQ(r.ReadString(), L"a\xFFFD" L"b");
    EXPECT_EQ(r.stringMap.size(), 1u);
    EXPECT_EQ(r.stringMap.at(4), L"first");
}

// Damaged and foreign files all load as 0 with the object empty.
TEST(DataFile, DamagedFilesLoadAsFailed) {
    const std::string good = Fill::Expected(0xFF2800, false).str();  // UTF-16 kind
    const uint32_t m = 0xFF2800;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The huge counts and sizes would wrap in 32-bit arithmetic: 0xFFFFFFFF qwords times 8 becomes
    // 0xFFFFFFF8, and 0xFFFFFFFF bits plus 7 becomes 6, which is zero whole bytes. The smaller
    // cases miss by little: one font needs a whole LOGFONTW, but 24 bytes follow, and the second
    // dword map entry needs 6 bytes, but 4 are left.
    const Case cases[] = {
        {"empty", ""},
        {"three bytes", good.substr(0, 3)},
        {"wrong magic", Bytes().u32(0xFF2700).zeros(12).str()},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte more", good + std::string(1, '\0')},
        {"no end marker", Bytes().u32(m).zeros(11).str()},
        {"qword count 0xFFFFFFFF", Bytes().u32(m).u32(0xFFFFFFFF).zeros(11).str()},
        {"string count 0xFFFFFFFF", Bytes().u32(m).zeros(4).u32(0xFFFFFFFF).zeros(7).str()},
        {"string past the end", Bytes().u32(m).zeros(4).u32(1).u32(100).text("ab").zeros(7).str()},
        {"odd UTF-16 bytes", Bytes().u32(m).zeros(4).u32(1).u32(1).u8('a').zeros(7).str()},
        {"blob past the end", Bytes().u32(m).zeros(5).u32(1).u32(0xFFFFFFF0).zeros(6).str()},
        {"font count too large", Bytes().u32(m).zeros(6).u32(1).zeros(6).str()},
        {"bit count 0xFFFFFFFF", Bytes().u32(m).zeros(8).u32(0xFFFFFFFF).zeros(3).str()},
        {"map count 0xFFFFFFFF", Bytes().u32(m).zeros(9).u32(0xFFFFFFFF).zeros(2).str()},
        {"dword map count too large", Bytes().u32(m).zeros(10).u32(2).u16(1).u32(1).zeros(1).str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(kUtf16Kind, c.bytes);
        CDataFile r(kUtf16Kind, true);
        // Put in beforehand to show that a failed load also clears what the object already held.
        r.qwords.push_back(1);
        EXPECT_EQ(r.Load(), kDataLoadFailed);
        EXPECT_TRUE(IsEmpty(r));
        EXPECT_EQ(r.ReadString(), L"");
        EXPECT_EQ(Saved(kUtf16Kind), c.bytes);  // loading never touches the file
    }
    DeleteFileW(PathOf(kUtf16Kind).c_str());
    CDataFile missing(kUtf16Kind, true);
    EXPECT_EQ(missing.Load(), kDataLoadFailed);
}

TEST(DataFile, SecondLoadOfAnUntouchedFileIsUnchanged) {
    CDataFile w(kUtf16Kind, false);
    w.AddString(L"one");
    ASSERT_TRUE(w.Save());

    CDataFile r(kUtf16Kind, true);
    ASSERT_EQ(r.Load(), kDataLoaded);
    EXPECT_EQ(r.ReadString(), L"one");
    // The object remembers the file time of its last load. If that is the same, the file is not
    // read again and the containers end up empty, so "unchanged" tells the caller to go on using
    // what it took earlier.
    EXPECT_EQ(r.Load(), kDataLoadUnchanged);
    EXPECT_TRUE(IsEmpty(r));

    CDataFile w2(kUtf16Kind, false);
    w2.AddString(L"two");
    ASSERT_TRUE(w2.Save());
    // Both saves can fall within one tick of the file clock, so the time is moved on to make the
    // second file count as new.
    TouchLater(PathOf(kUtf16Kind), 5);
    ASSERT_EQ(r.Load(), kDataLoaded);
    EXPECT_EQ(r.ReadString(), L"two");

    // Gone after a load with a stored time: failed, not unchanged.
    DeleteFileW(PathOf(kUtf16Kind).c_str());
    EXPECT_EQ(r.Load(), kDataLoadFailed);
}

TEST(DataFile, FailedSaveKeepsTheStoredFile) {
    CDataFile w(kUtf16Kind, false);
    w.AddString(L"kept");
    ASSERT_TRUE(w.Save());
    const std::string before = Saved(kUtf16Kind);

    // Another program holds the file without delete sharing: it cannot be replaced.
    HANDLE lock = CreateFileW(PathOf(kUtf16Kind).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    CDataFile w2(kUtf16Kind, false);
    w2.AddString(L"lost");
    EXPECT_FALSE(w2.Save());
    // A failed save empties the object just like a good one, so the same object cannot simply be
    // saved again.
    EXPECT_TRUE(IsEmpty(w2));
    CloseHandle(lock);
    EXPECT_EQ(Saved(kUtf16Kind), before);

    // No temporary file is left behind.
    wchar_t folder[kLongPathChars];
    GetDataFolderLong(folder, L"Common", true);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((std::wstring(folder) + L"\\*.tmp").c_str(), &fd);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST(DataFile, LockedFileAndMissingFolderGiveClearFailures) {
    CDataFile w(kUtf16Kind, false);
    w.AddString(L"stored");
    ASSERT_TRUE(w.Save());
    const std::string before = Saved(kUtf16Kind);
    {
        // Held open without read sharing: nothing can be read, nothing is lost.
        HANDLE lock = CreateFileW(PathOf(kUtf16Kind).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        CDataFile r(kUtf16Kind, true);
        EXPECT_EQ(r.Load(), kDataLoadFailed);
        EXPECT_TRUE(IsEmpty(r));
        CloseHandle(lock);
    }
    EXPECT_EQ(Saved(kUtf16Kind), before);

    // "Config" is a file here, so the folder cannot be made and the save fails.
    wchar_t root[kLongPathChars];
    GetDataFolderLong(root, nullptr, true);
    ASSERT_TRUE(WriteFileText(std::wstring(root) + L"\\Config", "not a folder"));
    // The constructor reports nothing when the folder cannot be made; the failure shows up in
    // Save.
    CDataFile config(4, false);
    config.dwords.push_back(1);
    EXPECT_FALSE(config.Save());
    EXPECT_TRUE(IsEmpty(config));
    EXPECT_EQ(ReadFileBytes(std::wstring(root) + L"\\Config"), "not a folder");
}

}  // namespace
