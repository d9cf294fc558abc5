// The bits of the search option word the test host reads in requests, batch rows and records
// (the dialogs' SearchFlags numbering).
#pragma once
#include <stdint.h>

namespace hostflags {
inline constexpr uint64_t kDownward = 1ull << 0;
inline constexpr uint64_t kMatchCase = 1ull << 1;
inline constexpr uint64_t kEscapeSequences = 1ull << 2;
inline constexpr uint64_t kInSelection = 1ull << 3;
inline constexpr uint64_t kAutomatic = 1ull << 5;  // search while typing: a miss is not worth a box
inline constexpr uint64_t kWholeWord = 1ull << 6;
inline constexpr uint64_t kWrapAround = 1ull << 7;
inline constexpr uint64_t kRegex = 1ull << 8;
inline constexpr uint64_t kSubfolders = 1ull << 10;
inline constexpr uint64_t kIgnoreFiles = 1ull << 14;
inline constexpr uint64_t kCount = 1ull << 20;  // the Count button
inline constexpr uint64_t kExtract = 1ull << 27;
inline constexpr uint64_t kNumberRange = 1ull << 44;
inline constexpr uint64_t kFuzzy = 1ull << 48;
inline constexpr uint64_t kReplaceOne = 1ull << 52;  // the batch Replace button: the next match of each row
inline constexpr uint64_t kFileRow = 1ull << 53;
}  // namespace hostflags
