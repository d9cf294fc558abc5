// The extract ignore list "ExtIgnr": despite its ".bin" name a UTF-16LE text in the data
// folder's "Spell" folder, U+FEFF and then each entry followed by one line feed.
#pragma once
#include <stddef.h>
#include <string>
#include <string_view>
#include <vector>

// The longest entry the list holds.
constexpr size_t kExtractIgnoreEntryMax = 259;

enum class IgnoreListRead {
    Read,     // every line was read
    Missing,  // no file, or an empty one: no entries
    Damaged,  // odd size, a NUL, or an over-long line: the readable entries are given
};

// The file's bytes as entries: a leading U+FEFF is skipped, one final line feed dropped,
// empty lines skipped; a carriage return stays part of its entry.
IgnoreListRead ParseIgnoreList(std::string_view bytes, std::vector<std::wstring>* entries);
std::string FormatIgnoreList(const std::vector<std::wstring>& entries);

std::wstring IgnoreListPath(bool createFolder);
IgnoreListRead ReadIgnoreList(std::vector<std::wstring>* entries);
// False when the file cannot be written; the old file then stays as it was.
bool WriteIgnoreList(const std::vector<std::wstring>& entries);
