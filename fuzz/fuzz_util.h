// Helpers the fuzz targets share: files in the target's folder, values drawn from an input,
// the stored form of texts, and short descriptions for failure reports.
#pragma once
#include "fuzz_target.h"

#include <windows.h>
#include <string>
#include <vector>

// The folder of the running fuzz program, with a trailing backslash.
std::wstring FuzzFolder();
bool WriteFileRaw(const std::wstring& path, const void* data, size_t size);
std::vector<uint8_t> ReadFileRaw(const std::wstring& path);

// The targets whose loaders parse from memory take about one input in kFileTripEvery through
// the file as well, so that the file's door stays covered; which ones follows from the bytes,
// so a saved input replays the same way.
constexpr uint32_t kFileTripEvery = 256;
bool ThroughFile(FuzzInput in);

// Values read from an input, front to back; zeros once it is used up.
class CRecipe {
public:
    explicit CRecipe(FuzzInput in) : p_(in.data), n_(in.size) {}
    uint8_t U8() { return pos_ < n_ ? p_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }
    uint64_t U64() { return U32() | (static_cast<uint64_t>(U32()) << 32); }
    size_t Below(size_t bound) { return bound ? U32() % bound : 0; }
    bool Done() const { return pos_ >= n_; }
    // A text of up to maxUnits UTF-16 units: letters, blanks, quotes, backslashes, control
    // characters, line breaks, characters outside ASCII, surrogate pairs and lone halves.
    std::wstring Text(size_t maxUnits);

private:
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
};

// What a text of a UTF-8 data-file kind reads back as after a save: a lone surrogate becomes
// U+FFFD and the text ends before the code point that would pass 65,535 bytes.
std::wstring StoredUtf8Form(const std::wstring& text);

// A short printable form of a text or bytes for a failure report.
std::string Describe(const std::wstring& text);
std::string DescribeBytes(const void* data, size_t size);
std::string Num(uint64_t value);
