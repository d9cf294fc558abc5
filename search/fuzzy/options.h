// The fuzzy search options the host reads: six switches, a similarity threshold with a count,
// and the character ranges; kept in the data file "fuzzy".
#pragma once
#include "search/fuzzy/char_ranges.h"
#include <stdint.h>
#include <vector>

enum : uint32_t {
    kFuzzyOptionBits = 0x3F,        // the six option rows, in row order
    kFuzzyThresholdOn = 0x4000,     // the threshold and the count apply
    kFuzzyRecordVersion = 2,
};

struct FuzzyOptions {
    uint32_t flags = kFuzzyThresholdOn;
    uint32_t threshold = 75;  // percent: 67, 75, 80 or 84
    uint32_t count = 2;       // 1 to 5
    std::vector<CharRangeEntry> ranges;

    bool operator==(const FuzzyOptions& other) const;
};

// Keeps target unchanged when the file cannot be read, holds no record or a record of
// another version; entries are bounded by what every section holds.
void LoadFuzzyOptions(FuzzyOptions& target);
bool SaveFuzzyOptions(const FuzzyOptions& options);
