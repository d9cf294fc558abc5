/*
 * Compares the fuzzy options and moves them to and from the data file. The file keeps separate
 * sections for dwords, bytes, strings and bits, and an entry is spread over three of them, so
 * SaveFuzzyOptions and LoadFuzzyOptions must walk each section in the same order. A change to that
 * layout needs a new kFuzzyRecordVersion, because the loader accepts just the one it knows.
 */
#include "search/fuzzy/options.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "search/core/text.h"

#include <algorithm>

namespace {
constexpr size_t kHeadDwords = 3;        // version, flags, count
constexpr size_t kDwordsPerEntry = 2;    // first and last code point
constexpr size_t kStringsPerEntry = 3;   // names, text, exceptions
constexpr size_t kBitsPerEntry = 2;      // is a range, switched on
}  // namespace

// The order of the ranges counts: the same entries in another order compare as different.
bool FuzzyOptions::operator==(const FuzzyOptions& o) const {
    if (flags != o.flags || threshold != o.threshold || count != o.count || ranges.size() != o.ranges.size())
        return false;
    for (size_t i = 0; i < ranges.size(); ++i)
        if (!ranges[i].SameValues(o.ranges[i])) return false;
    return true;
}

bool SaveFuzzyOptions(const FuzzyOptions& o) {
    CDataFile file(kDataFuzzy, false);
    file.dwords = {kFuzzyRecordVersion, o.flags, static_cast<uint32_t>(o.ranges.size())};
    for (const CharRangeEntry& e : o.ranges) {
        file.dwords.push_back(e.first);
        file.dwords.push_back(e.last);
    }
    file.bytes = {static_cast<uint8_t>(o.threshold), static_cast<uint8_t>(o.count)};
    for (const CharRangeEntry& e : o.ranges) {
        file.AddString(AnsiToWide(e.names));
        file.AddString(e.text);
        file.AddString(e.exceptions);
    }
    for (const CharRangeEntry& e : o.ranges) {
        file.bits.push_back(e.isRange != 0);
        file.bits.push_back(e.on != 0);
    }
    return file.Save();
}

void LoadFuzzyOptions(FuzzyOptions& target) {
    CDataFile file(kDataFuzzy, true);
    if (file.Load() != kDataLoaded || file.dwords.empty() || file.dwords[0] != kFuzzyRecordVersion) return;
    FuzzyOptions o;
    // Skips the version, which was already checked by index.
    file.ReadDword();
    o.flags = file.ReadDword();
    size_t n = file.ReadDword();
    // A count larger than the sections hold reads the entries that are there.
    n = std::min(n, (file.dwords.size() - std::min(file.dwords.size(), kHeadDwords)) / kDwordsPerEntry);
    n = std::min(n, file.strings.size() / kStringsPerEntry);
    n = std::min(n, file.bits.size() / kBitsPerEntry);
    std::vector<uint32_t> spans;
    for (size_t i = 0; i < n * kDwordsPerEntry; ++i) spans.push_back(file.ReadDword());
    o.threshold = file.ReadByte();
    o.count = file.ReadByte();
    for (size_t i = 0; i < n; ++i) {
        // Read in separate statements because the evaluation order of function arguments is
        // unspecified, and the strings must come out as they were saved.
        std::string names = WideToAnsi(file.ReadString());
        std::wstring text = file.ReadString();
        std::wstring exceptions = file.ReadString();
        o.ranges.push_back(CharRangeEntry::Make(spans[2 * i], spans[2 * i + 1], std::move(names), std::move(text),
                                                std::move(exceptions), false, false));
    }
    for (size_t i = 0; i < n; ++i) {
        // Replaces the placeholder false values given to Make above; the range bit comes before
        // the switch bit, as saved.
        o.ranges[i].isRange = file.ReadBit() ? 1 : 0;
        o.ranges[i].on = file.ReadBit() ? 1 : 0;
    }
    if (!(o == target)) target = std::move(o);
}
