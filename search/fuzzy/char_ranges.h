// Character ranges of the fuzzy options: an entry is either a character range (Unicode
// scripts and general categories by short name, plus an optional span of code points) or a
// literal string, with optional exceptions, switched on or off. Two text forms: the range
// text shown in lists, and the tab-separated line of the clipboard.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <optional>
#include <string>
#include <string_view>

constexpr int kScriptCount = 165;
constexpr int kCategoryCount = 29;
constexpr uint32_t kNoCodePoint = 0xFFFFFFFFu;
constexpr uint32_t kCodePointLimit = 0x110000;
// The longest names list taken from a wide text, in bytes.
constexpr size_t kMaxCharRangeNames = 1185;

struct ScriptName {
    const char* shortName;  // ISO 15924 code, as Unicode's short alias
    const char* longName;   // Unicode's long alias
};
// The Unicode 15.0 Script values, sorted by short name (Adlm to Zzzz).
extern const ScriptName kScriptTable[kScriptCount];

struct CategoryName {
    const char* shortName;
    const wchar_t* shown;
};
// The General_Category values other than Cs, in flag order.
extern const CategoryName kCategoryTable[kCategoryCount];

struct CharRangeEntry {
    uint32_t first = kNoCodePoint;
    uint32_t last = kNoCodePoint;
    std::string names;  // comma-separated short names, ASCII
    std::wstring text;
    std::wstring exceptions;
    bool scripts[kScriptCount] = {};
    uint8_t anyScript = 0;
    bool categories[kCategoryCount] = {};
    uint8_t anyCategory = 0;
    uint8_t isRange = 1;
    uint8_t on = 1;

    // Every field set, the flags derived from the names.
    static CharRangeEntry Make(uint32_t first, uint32_t last, std::string names, std::wstring text,
                               std::wstring exceptions, bool isRange, bool on);
    bool SameValues(const CharRangeEntry& other) const;
};

struct ScriptCategoryFilter {
    uint32_t first = kNoCodePoint;
    uint32_t last = kNoCodePoint;
    std::string names;
    bool scripts[kScriptCount] = {};
    uint8_t anyScript = 0;
    bool categories[kCategoryCount] = {};
    uint8_t anyCategory = 0;
};

// Names to flags: exact, case-sensitive matches; unknown names are ignored.
void LoadCharRangeNames(CharRangeEntry& entry);
void ParseScriptFilter(ScriptCategoryFilter& filter);
// A names list that arrives as a wide text, through the ANSI code page, at most 1,185 bytes.
std::string CharRangeNamesFromWide(std::wstring_view names);
// The names joined from checked script and category flags, in table order.
std::string JoinCharRangeNames(const bool scripts[kScriptCount], const bool categories[kCategoryCount]);

// The range text into buffer (cut to capacity, names first, with "..."); the characters
// written, or with a null buffer the length bound.
size_t FormatCharRangeEntry(const CharRangeEntry& entry, wchar_t* buffer, size_t capacity);
std::wstring CharRangeEntryText(const CharRangeEntry& entry);
// "on"/"off", TAB, "CR"/"Str", TAB, the range text, TAB, the exceptions; TAB, CR, LF and
// backslashes in the texts written as escapes, so the line reads back into an equal entry.
size_t CharRangeEntryToLine(const CharRangeEntry& entry, wchar_t* buffer, size_t capacity);
std::wstring CharRangeEntryLine(const CharRangeEntry& entry);
// The inverse; nothing for a line that starts with "on" or "off" and a TAB but names no kind.
std::optional<CharRangeEntry> ReadCharRangeLine(std::wstring_view line);
