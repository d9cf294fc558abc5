// Data files past the size of any other input: an input is a recipe (which file, how many
// entries, how long their texts, what damage) that builds a batch list ("BRP", "FRP") of up to
// 100 MB or a history of up to 3,000,000 entries, loaded as the dialogs load them. Undamaged,
// every entry must come back as built; damaged, the load must end with what the file can
// hold. Faults of size (counts that overflow, limits that refuse real files, work that grows
// faster than the file) show here; a run that takes too long is a hang of the driver.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "guard_alloc.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"
#include "search/batch/storage.h"

#include <string.h>

namespace {

constexpr size_t kMaxBytes = 100u << 20;
constexpr uint32_t kEntryCounts[] = {0, 1, 2, 1000, 65535, 65536, 100000, 1000000, 3000000};
constexpr size_t kMaxBatchText = 50000;  // what the dialogs keep of a find or replace text
constexpr size_t kMaxUtf8Bytes = 65535;  // a string of a UTF-8 kind
constexpr size_t kFileTripBytes = 16u << 20;  // larger files are checked in memory only
// Guarding every block of a large list would take minutes (guard_alloc.cpp).
constexpr uint32_t kMaxGuardedEntries = 10000;

enum class Shape : uint8_t { Short, Medium, Long, Mixed };
enum class Damage : uint8_t { None, Cut, StringCount, EntryCount, StringLength, ExtraByte };
constexpr uint8_t kDamageKinds = 5;

struct Recipe {
    int file = kDataBatchRows;  // kDataBatchRows, kDataFindReplacePairs or a history's row
    uint32_t entries = 0;
    Shape shape = Shape::Short;
    Damage damage = Damage::None;
    uint32_t where = 0;  // the damage's position or value
    bool History() const { return file >= kDataStringList0; }
};

Recipe ReadRecipe(CRecipe& rc) {
    Recipe k;
    const uint8_t what = rc.U8();
    k.file = what % 3 == 0 ? kDataBatchRows : what % 3 == 1 ? kDataFindReplacePairs : kDataStringList0 + (what >> 2) % 8;
    const uint8_t count = rc.U8();
    k.entries = count < 200 ? kEntryCounts[count % std::size(kEntryCounts)] : rc.U32() % 3000001;
    k.shape = static_cast<Shape>(rc.U8() % 4);
    const uint8_t damage = rc.U8();
    k.damage = damage < 128 ? Damage::None : static_cast<Damage>(1 + damage % kDamageKinds);
    k.where = rc.U32();
    return k;
}

// The length of entry i's text: short and medium ones vary, long ones fill what the file keeps.
size_t TextLength(const Recipe& k, uint32_t i) {
    const size_t most = k.History() ? kMaxUtf8Bytes / 2 : kMaxBatchText;  // UTF-8: some units take two bytes
    switch (k.shape) {
    case Shape::Short: return i % 9;
    case Shape::Medium: return 9 + (i * 13u) % 40;
    case Shape::Long: return most - i % 100;
    default: return i % 997 == 0 ? most - i % 100 : i % 9;
    }
}

// Entry i's text: short ones letters alone (also none), longer ones their number first, then
// letters, now and then one outside ASCII.
std::wstring EntryText(const Recipe& k, uint32_t i, uint32_t part) {
    const size_t length = TextLength(k, i + part);
    std::wstring s = length < 9 ? std::wstring() : std::to_wstring(i) + L':' + std::to_wstring(part);
    s.resize(length < s.size() ? s.size() : length, static_cast<wchar_t>(L'a' + (i + part) % 26));
    if (i % 7 == 3 && s.size() > 2) s[1] = L'\u00e9';
    return s;
}

std::wstring Title(uint32_t i) { return L"title " + std::to_wstring(i % 100000); }
uint64_t Flags(uint32_t i) { return 0x9E3779B97F4A7C15ull * (i + 1); }

class CBytes {
public:
    void U16(uint16_t v) { Put(&v, 2); }
    void U32(uint32_t v) { Put(&v, 4); }
    void U64(uint64_t v) { Put(&v, 8); }
    void Utf16(const std::wstring& s) {
        U32(static_cast<uint32_t>(s.size()));
        Put(s.data(), s.size() * 2);
    }
    void Utf8(const std::wstring& s) {
        char buf[kMaxUtf8Bytes];
        const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), buf, sizeof(buf), nullptr, nullptr);
        U16(static_cast<uint16_t>(n));
        Put(buf, static_cast<size_t>(n));
    }
    void Put(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    std::vector<uint8_t> bytes;
};

// Where the counts lie in a built file, for damage.
struct Offsets {
    size_t strings = 0;  // the string section's count
    size_t entries = 0;  // the number of rows or history entries the file states
};

// The file as the library's writer lays it out, entries cut to what kMaxBytes holds.
std::vector<uint8_t> Build(Recipe& k, Offsets* at) {
    // Each text takes at most its length plus the number in front, twice over in UTF-16.
    size_t total = 64;
    for (uint32_t i = 0; i < k.entries; ++i) {
        const size_t entry = k.History() ? 2 + 2 * (TextLength(k, i) + 16)
                                         : 8 + 3 * 4 + 2 * (TextLength(k, i) + TextLength(k, i + 1) + 3 * 16);
        if (total + entry > kMaxBytes) {
            k.entries = i;
            break;
        }
        total += entry;
    }
    CBytes b;
    b.bytes.reserve(total);
    b.U32(DataFileTable[k.file].magic);
    if (k.History()) {
        b.U32(0);     // qwords
        b.U32(1);     // dwords: the format word
        b.U32(0);
    } else {
        b.U32(k.entries);
        for (uint32_t i = 0; i < k.entries; ++i) b.U64(Flags(i));
        b.U32(2);     // dwords: format version, rows
        b.U32(1);
        at->entries = b.bytes.size();
        b.U32(k.entries);
    }
    b.U32(0);  // words
    b.U32(0);  // bytes
    at->strings = b.bytes.size();
    if (k.History()) {
        b.U32(k.entries);
        for (uint32_t i = 0; i < k.entries; ++i) b.Utf8(EntryText(k, i, 0));
    } else {
        b.U32(k.entries * 3);
        for (uint32_t i = 0; i < k.entries; ++i) {
            b.Utf16(EntryText(k, i, 0));
            b.Utf16(EntryText(k, i, 1));
            b.Utf16(Title(i));
        }
    }
    b.U32(0);  // blobs
    b.U32(0);  // fonts
    if (k.History()) {
        b.U32(1);  // dwords2: the number of strings
        at->entries = b.bytes.size();
        b.U32(k.entries);
    } else {
        b.U32(0);
    }
    b.U32(0);  // bits
    b.U32(0);  // string map
    b.U32(0);  // dword map
    b.U32(0);  // end marker
    return std::move(b.bytes);
}

void Spoil(const Recipe& k, const Offsets& at, std::vector<uint8_t>& bytes) {
    switch (k.damage) {
    case Damage::Cut: bytes.resize(k.where % (bytes.size() + 1)); break;
    case Damage::StringCount: memcpy(bytes.data() + at.strings, &k.where, 4); break;
    case Damage::EntryCount: memcpy(bytes.data() + at.entries, &k.where, 4); break;
    case Damage::StringLength:
        if (k.entries > 0) {
            const uint32_t huge = k.where | 0xFFFF;
            memcpy(bytes.data() + at.strings + 4, &huge, k.History() ? 2 : 4);
        }
        break;
    case Damage::ExtraByte: bytes.push_back(0); break;
    default: break;
    }
}

void CheckRows(const Recipe& k, const BatchRowList& rows, FuzzResult& r) {
    if (rows.size() != k.entries) return r.Fail(Num(k.entries) + " rows load as " + Num(rows.size()));
    for (uint32_t i = 0; i < k.entries; ++i) {
        const CBatchRow& row = rows[i];
        if (row.Find() != EntryText(k, i, 0) || row.Replace() != EntryText(k, i, 1) || row.Title() != Title(i) ||
            row.flags != Flags(i))
            return r.Fail("row " + Num(i) + " of " + Num(k.entries) + " loads otherwise");
    }
}

void CheckHistory(const Recipe& k, const std::vector<std::wstring>& list, FuzzResult& r) {
    if (list.size() != k.entries) return r.Fail("a history of " + Num(k.entries) + " loads as " + Num(list.size()));
    for (uint32_t i = 0; i < k.entries; ++i)
        if (list[i] != EntryText(k, i, 0)) return r.Fail("entry " + Num(i) + " of " + Num(k.entries) + " loads otherwise");
}

void Run(FuzzInput in, FuzzResult& r) {
    CRecipe rc(in);
    Recipe k = ReadRecipe(rc);
    if (k.entries > kMaxGuardedEntries) GuardAllocations(false);
    Offsets at;
    std::vector<uint8_t> bytes = Build(k, &at);
    Spoil(k, at, bytes);
    const bool throughFile = bytes.size() <= kFileTripBytes && ThroughFile(in);
    if (throughFile) {
        CDataFile probe(k.file, false);  // makes the data folders
        if (!WriteFileRaw(probe.Path(), bytes.data(), bytes.size())) return r.Fail("the file could not be written");
    }
    const bool whole = k.damage == Damage::None;
    if (k.History()) {
        const int id = k.file - kDataStringList0;
        std::vector<std::wstring> list;
        LoadStringListFromMemory(id, bytes.data(), bytes.size(), &list);
        if (!list.empty()) r.Accept();
        if (list.size() > bytes.size() / 2) return r.Fail("more strings than the file can hold: " + Num(list.size()));
        if (whole) CheckHistory(k, list, r);
        if (throughFile) {
            std::vector<std::wstring> fromFile;
            LoadStringList(id, &fromFile);
            if (fromFile != list) r.Fail("the file gives another history than its bytes in memory");
        }
        return;
    }
    BatchRowList rows;
    LoadBatchRowListFromMemory(rows, k.file, bytes.data(), bytes.size());
    if (!rows.empty()) r.Accept();
    // A row takes at least one 4-byte string or one 8-byte word of the file.
    if (rows.size() > bytes.size() / 4) return r.Fail("more rows than the file can hold: " + Num(rows.size()));
    if (whole) CheckRows(k, rows, r);
    if (throughFile) {
        BatchRowList fromFile;
        LoadBatchRowList(fromFile, k.file);
        if (fromFile.size() != rows.size()) r.Fail("the file gives another number of rows than its bytes in memory");
    }
}

void Seeds(FuzzSeeds& seeds) {
    // Small recipes of every file, shape and damage; mutations reach the large counts.
    for (uint8_t what : {0, 1, 2, 6})
        for (uint8_t shape = 0; shape < 4; ++shape)
            for (uint8_t damage : {0, 129, 130, 131, 132, 133}) {
                const uint8_t recipe[] = {what, 3, shape, damage, 7, 1, 0, 0};
                seeds.Add(recipe, sizeof(recipe));
            }
}

const FuzzTargetRegistration g_target{{"large_files", "batch lists of up to 100 MB and histories of 3 M entries, built from a recipe",
                                       &Seeds, &Run, "one input builds and loads up to 100 MB"}};

}  // namespace
