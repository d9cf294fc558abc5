// The kinds of per-user binary data files: folder, name, magic number and string form of each.
// The host reads and writes the same files, so every row is fixed.
#pragma once
#include <stdint.h>

struct DataFileRow {
    const wchar_t* folder;  // "Common" or "Config"
    const wchar_t* stem;    // file name without ".bin"
    uint32_t magic;         // the file's first four bytes, little-endian
    uint8_t utf8Strings;    // 1: strings stored as UTF-8 with a u16 byte count; 0: UTF-16 with a u32 unit count
};

constexpr int kDataFileKinds = 49;
extern const DataFileRow DataFileTable[kDataFileKinds];

// Rows that the library itself reads or writes.
enum DataFileKind : int {
    kDataMacros = 2,
    kDataFindReplacePairs = 7,  // "FRP"
    kDataBatchRows = 8,         // "BRP"
    kDataCodePages = 28,        // "newcp"
    kDataCsvFormats = 29,       // "csv2"
    kDataFuzzy = 33,
    kDataStringList0 = 41,      // "strlst0" .. "strlst6" are rows 41 to 47
    kDataRecentControlChars = 48,  // "rctchar"
};
