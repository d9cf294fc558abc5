// Date and time patterns such as "yyyy/MM/dd HH:mm", compiled for reading dates from text,
// and lists of patterns that can be told apart. An empty pattern is the short date format
// of the sort locale.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <string_view>
#include <vector>

enum DateOrder : uint32_t {
    kDateOrderYMD = 0,
    kDateOrderDMY = 1,
    kDateOrderMDY = 2,
    kDateOrderYM = 3,
    kDateOrderMY = 4,
};

enum DateTimePart : uint32_t {
    kTimeNone = 0,
    kTimeAfterDateHms = 1,  // date followed by "HH:mm:ss"
    kTimeAfterDateHm = 2,   // date followed by "HH:mm"
    kTimeOnlyHms = 3,
    kTimeOnlyHm = 4,
};

enum DateMonthForm : uint8_t {
    kMonthDigits = 1,     // M
    kMonthTwoDigits = 2,  // MM
    kMonthShortName = 3,  // MMM
    kMonthLongName = 4,   // MMMM
};

struct DatePattern {
    std::wstring monthNames[12];    // lower case; month forms 3 and 4 only
    std::wstring dateTimeSeparator; // between the date and the time, or after the last date field
    std::wstring separator1;        // between the first and the second date field
    std::wstring separator2;        // between the second and the third (two fields: after the second)
    uint32_t order = kDateOrderYMD;
    uint32_t timePart = kTimeNone;
    uint32_t longestMonthName = 0;
    uint32_t shortestMonthName = 0;
    uint8_t monthForm = kMonthDigits;
    uint8_t fourDigitYear = 0;
    uint8_t twoDigitDay = 0;
    uint8_t asciiMonthNames = 0;

    // Compiles pattern; locale is the sort locale name (null: the current one). On failure the
    // fields fall back to a plain y-M-d with "-" separators and the result is false.
    bool Parse(std::wstring_view pattern, const wchar_t* locale = nullptr);
    bool HasDatePart() const { return timePart != kTimeOnlyHms && timePart != kTimeOnlyHm; }
    bool HasTime() const { return timePart != kTimeNone; }
    bool HasSeconds() const { return timePart == kTimeAfterDateHms || timePart == kTimeOnlyHms; }
    bool TwoFields() const { return order == kDateOrderYM || order == kDateOrderMY; }
};

struct DatePatternList {
    std::vector<DatePattern> patterns;
    uint32_t order = kDateOrderYMD;  // the first pattern's
    uint8_t hasMonthNames = 0;       // some pattern names its months
    uint8_t hasDatePart = 0;         // the patterns have date fields (all agree)
};

// Splits text at "|" (empty pieces skipped), drops exact duplicates and compiles the rest.
bool SetDatePatterns(DatePatternList& list, std::wstring_view text, const wchar_t* locale = nullptr);
// False when a pattern does not compile, when the patterns disagree on having a date part,
// or when two patterns with numeric months and different field orders have the same
// separators; the patterns accepted so far stay in the list.
bool CompileDatePatterns(DatePatternList& list, const std::vector<std::wstring>& patterns,
                         const wchar_t* locale = nullptr);
// The marks that set the direction of text (U+200E, U+200F, U+061C). Right-to-left locales
// put them between the fields of their date formats; they are no part of a separator, and
// typed dates are read with them skipped.
inline bool IsDirectionMark(wchar_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; }
std::wstring WithoutDirectionMarks(std::wstring_view text);

// LOCALE_SSHORTDATE of the locale (null: the sort locale); empty when it has none.
void GetUserShortDateFormat(wchar_t out[260], const wchar_t* locale = nullptr);
