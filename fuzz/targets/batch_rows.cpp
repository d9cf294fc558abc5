// Batch rows ("BRP") and find/replace pairs ("FRP"): an input is loaded as the file its magic
// names, from memory (one input in a few hundred also through the file, which must agree);
// the rows must keep the dialogs' limits, come back the same after a save and a load, give
// their option letters back, and copy whole into a run array. Pairs drawn from the input keep
// the pair list's rules and survive a save and a load.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "search/batch/row.h"
#include "search/batch/storage.h"
#include "search/core/text.h"

#include <string.h>

namespace {

constexpr size_t kMaxTitle = 79;

// Picks the file kind by the first four bytes. Without a known magic the lowest bit of the last
// byte decides, so broken headers reach both loaders: a last byte of 3 means pairs, 2 means rows.
// Empty input goes to the batch rows.
int FileOf(FuzzInput in) {
    uint32_t magic = 0;
    if (in.size >= 4) memcpy(&magic, in.data, 4);
    if (magic == DataFileTable[kDataFindReplacePairs].magic) return kDataFindReplacePairs;
    if (magic == DataFileTable[kDataBatchRows].magic) return kDataBatchRows;
    return in.size && (in.data[in.size - 1] & 1) ? kDataFindReplacePairs : kDataBatchRows;
}

// Returns an empty string when the lists agree, otherwise a text about the first difference.
std::string RowDifference(const BatchRowList& want, const BatchRowList& got) {
    if (want.size() != got.size()) return Num(want.size()) + " rows come back as " + Num(got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const CBatchRow &a = want[i], &b = got[i];
        if (a.Find() != b.Find()) return "row " + Num(i) + " find text " + Describe(std::wstring(b.Find()));
        if (a.Replace() != b.Replace()) return "row " + Num(i) + " replace text " + Describe(std::wstring(b.Replace()));
        if (a.Title() != b.Title()) return "row " + Num(i) + " title " + Describe(std::wstring(b.Title()));
        if (a.flags != b.flags) return "row " + Num(i) + " flags";
        // Only the loaded row is looked at here. A count is not kept in the file, so a loaded row
        // must have -1, whatever the saved one had.
        if (b.count != -1) return "row " + Num(i) + " count read from the file";
    }
    return {};
}

// Saved and loaded again, in memory or through the kind's file.
void RoundTrip(const BatchRowList& rows, int file, const char* what, bool throughFile, FuzzResult& r) {
    BatchRowList back;
    if (throughFile) {
        SaveBatchRowList(rows, file);
        LoadBatchRowList(back, file);
    } else {
        std::vector<uint8_t> bytes;
        if (!SaveBatchRowListToMemory(rows, file, &bytes)) return r.Fail(std::string(what) + ": the save failed");
        LoadBatchRowListFromMemory(back, file, bytes.data(), bytes.size());
    }
    std::string diff = RowDifference(rows, back);
    if (!diff.empty()) r.Fail(std::string(what) + ": " + diff);
}

void CheckRows(const BatchRowList& rows, FuzzResult& r) {
    for (const CBatchRow& row : rows) {
        if (row.Find().size() > kMaxSearchText || row.Replace().size() > kMaxSearchText || row.Title().size() > kMaxTitle)
            return r.Fail("a row longer than the dialogs allow");
        if (row.count != -1) return r.Fail("a row read from a file knows a count");
        // Room for seven letters and the closing zero. The letters carry only the bits in
        // BATCH_ROW_FLAG_MASK, so the other bits are masked off before comparing.
        wchar_t letters[8];
        BatchRowOptionLetters(row, letters);
        if (wcslen(letters) != 7 || BatchRowFlagsFromLetters(letters) != (row.flags & BATCH_ROW_FLAG_MASK))
            return r.Fail("the option letters do not give the row's bits back");
    }
    BatchRow* run = AllocBatchRunArray(rows);
    if (!run) return r.Fail("no run array");
    // From here on a failure is recorded without returning, so that the array is still freed at
    // the end.
    if (BatchRowArrayCount(run) != rows.size()) r.Fail("the run array counts another number of rows");
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& copy = static_cast<const CBatchRow&>(run[i]);
        // The unit at index length must be zero, as the find text in the array has to be
        // terminated as well as counted.
        if (copy.Find() != rows[i].Find() || copy.Replace() != rows[i].Replace() || copy.Title() != rows[i].Title() ||
            copy.flags != rows[i].flags || BatchTextChars(run[i].find)[run[i].find.length] != 0)
            r.Fail("a row of the run array differs from its row");
    }
    FreeBatchRunArray(run);
}

// Pairs from the input: find texts stay unique, the newest replacement wins, the limit holds.
void CheckPairs(CRecipe& rc, bool throughFile, FuzzResult& r) {
    SetFindPairLimit(1 + static_cast<uint32_t>(rc.Below(40)));
    BatchRowList pairs;
    for (size_t n = rc.Below(120); n; --n) {
        std::wstring find(1, static_cast<wchar_t>(L'a' + rc.Below(48)));
        if (rc.U8() & 1) find += rc.Text(6);
        std::wstring replace = rc.Text(12);
        AddFindReplacePair(pairs, find, replace);
        auto it = FindPairByFindText(pairs, find);
        if (it == pairs.end() || it->Replace() != replace) return r.Fail("a pair just added is not found with its replacement");
        if (pairs.size() > FindPairLimit()) return r.Fail("more pairs than the limit");
    }
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = i + 1; j < pairs.size(); ++j)
            if (pairs[i].Find() == pairs[j].Find()) return r.Fail("two pairs with one find text");
    SetFindPairLimit(32);
    RoundTrip(pairs, kDataFindReplacePairs, "pairs saved and loaded", throughFile, r);
}

void Run(FuzzInput in, FuzzResult& r) {
    const int file = FileOf(in);
    const bool throughFile = ThroughFile(in);
    BatchRowList rows;
    LoadBatchRowListFromMemory(rows, file, in.data, in.size);
    if (throughFile) {
        CDataFile probe(file, false);  // makes the data folders
        if (!WriteFileRaw(probe.Path(), in.data, in.size)) return r.Fail("the input file could not be written");
        BatchRowList fromFile;
        LoadBatchRowList(fromFile, file);
        const std::string diff = RowDifference(rows, fromFile);
        if (!diff.empty()) return r.Fail("the file gives other rows than its bytes in memory: " + diff);
    }
    if (!rows.empty()) {
        r.Accept();
        CheckRows(rows, r);
        RoundTrip(rows, file, "loaded rows saved and loaded again", throughFile, r);
    }
    // One input in four also makes rows and pairs of its own.
    CRecipe rc(in);
    if (rc.U8() % 4 != 0) return;
    BatchRowList made;
    for (size_t n = rc.Below(12); n; --n)
        made.emplace_back(rc.Text(200), rc.Text(200), rc.U64(), rc.Text(kMaxTitle));
    RoundTrip(made, kDataBatchRows, "rows saved and loaded", throughFile, r);
    CheckPairs(rc, throughFile, r);
}

// The seeds are made by the real save code and read back as raw bytes, so they follow the current
// format. Each kind of file gives one seed with rows and one with an empty list.
void Seeds(FuzzSeeds& seeds) {
    BatchRowList rows;
    rows.emplace_back(L"fox", L"cat", FIND_MATCH_CASE | BATCH_ROW_CHECKED, L"animals");
    rows.emplace_back(L"C:\\list.txt", L"", BATCH_ROW_FILE | FIND_FUZZY, L"");
    rows.emplace_back(std::wstring(300, L'x'), L"\\n\\t", FIND_REGEX | FIND_ESCAPE_SEQ | FIND_WHOLE_WORD, L"long");
    for (int file : {kDataBatchRows, kDataFindReplacePairs}) {
        SaveBatchRowList(rows, file);
        seeds.Add(ReadFileRaw(CDataFile(file, true).Path()));
        SaveBatchRowList(BatchRowList{}, file);
        seeds.Add(ReadFileRaw(CDataFile(file, true).Path()));
    }
    // A file of format version 0: two texts a row, no titles.
    CDataFile v0(kDataBatchRows, false);
    // The one row has a single flags value in qwords and its two texts as strings, in the order
    // find, replace.
    v0.dwords = {0, 1};
    v0.qwords = {FIND_MATCH_CASE};
    v0.AddString(L"old");
    v0.AddString(L"new");
    v0.Save();
    seeds.Add(ReadFileRaw(CDataFile(kDataBatchRows, true).Path()));
    // Each token is the number's four bytes as they lie in memory, the same order in which FileOf
    // reads the magic.
    for (uint32_t v : {0u, 1u, 3u, 0xFFFFFFFFu, 0x80000000u})
        seeds.AddToken(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4));
}

const FuzzTargetRegistration g_target{{"batch_rows", "batch rows BRP and find/replace pairs FRP", &Seeds, &Run}};

}  // namespace
