// The number-range expression language of number-range searches: a bracket range of numbers,
// dates and times or IP addresses, with optional text around it, or a CIDR block. The host
// matches; the library checks expressions before they are sent and takes them apart for the
// number range dialog.
#pragma once
#include "common/formats/date_patterns.h"
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <memory>
#include <string>
#include <string_view>

using uint128 = unsigned __int128;

// The number conventions of one parse.
struct NumberRangeLocale {
    wchar_t decimalSeparator = L'.';
    wchar_t groupSeparator = 0;  // none
    wchar_t localeName[LOCALE_NAME_MAX_LENGTH + 1] = {};  // the sort locale, for date patterns
    // The locale's short date compiled on first use, shared by the parses with this locale.
    mutable std::shared_ptr<const DatePatternList> defaultDatePatterns;
};
// From the sort locale: its decimal separator, and its thousands separator only when bit
// 0x40 of "SortOptions" is set; a value is kept only when it is exactly one character.
void LoadNumberRangeLocale(NumberRangeLocale& locale);

// Milliseconds value of a time that stands just before its second.
constexpr WORD kBeforeThisSecond = 1000;

struct NumberRangeContext {
    double lowerValue;
    double upperValue;
    std::wstring prefix;  // escapes resolved
    std::wstring suffix;
    uint128 ipv6Lower;
    uint128 ipv6Upper;
    int64_t step;
    SYSTEMTIME lowerTime;
    SYSTEMTIME upperTime;
    DatePatternList datePatterns;
    uint32_t ipv4Lower;  // host order
    uint32_t ipv4Upper;
    wchar_t decimalSeparator;
    wchar_t groupSeparator;
    uint8_t lowerIncluded;
    uint8_t upperIncluded;
    uint8_t valid;
    uint8_t wholeNumbers;  // every given bound and the step are whole numbers
    uint8_t ipv4;
    uint8_t ipv6;
    uint8_t dates;

    NumberRangeContext();
    void Reset();
};

// Kinds of range, as the number range dialog numbers them.
enum NumberRangeKind : int {
    kRangeWhole = 0,
    kRangeDecimal = 1,
    kRangeAddress = 2,
    kRangeDate = 3,
};
NumberRangeKind RangeKindOf(const NumberRangeContext& context);

// Results of ParseNumberRange and CheckNumberRange.
enum : uint8_t { kRangeInvalid = 0, kRangeBracket = 1, kRangeCidr = 2 };

// Capacities of the text outputs, terminator included.
constexpr size_t kRangeTextChars = 80;
constexpr size_t kRangeFormatChars = 260;

// Buffers the parse fills; a null buffer is not filled. Each is cleared first and cut to its
// capacity.
struct NumberRangeOutputs {
    wchar_t* lower = nullptr;
    size_t lowerCapacity = 0;
    wchar_t* upper = nullptr;
    size_t upperCapacity = 0;
    wchar_t* cidr = nullptr;
    size_t cidrCapacity = 0;
    wchar_t* step = nullptr;
    size_t stepCapacity = 0;
    wchar_t* format = nullptr;
    size_t formatCapacity = 0;
    wchar_t* prefixDisplay = nullptr;  // escaped display form
    size_t prefixDisplayCapacity = 0;
    wchar_t* suffixDisplay = nullptr;
    size_t suffixDisplayCapacity = 0;
};
// The usual set of buffers.
struct NumberRangeTexts {
    wchar_t lower[kRangeTextChars];
    wchar_t upper[kRangeTextChars];
    wchar_t cidr[kRangeTextChars];
    wchar_t step[kRangeTextChars];
    wchar_t format[kRangeFormatChars];
    NumberRangeOutputs Outputs();
};

uint8_t ParseNumberRange(NumberRangeContext& context, std::wstring_view expression, const NumberRangeLocale& locale,
                         const NumberRangeOutputs& outputs);
uint8_t CheckNumberRange(NumberRangeContext& context, std::wstring_view expression, const NumberRangeLocale& locale);

// The number token at start: an optional "-", digits with group separators every three
// digits, a fraction, an exponent.
struct RangeNumberScan {
    const wchar_t* end;
    bool fraction;        // a fraction or an exponent
    bool exponentDigits;  // the exponent has digits
};
RangeNumberScan ScanRangeNumber(const wchar_t* start, const wchar_t* end, wchar_t decimalSeparator,
                                wchar_t groupSeparator);
// The token as a number, with decimalSeparator as its point and group separators left out.
// *converted: the characters the conversion read (0: none), group separators not counted.
bool ConvertRangeNumber(std::wstring_view token, wchar_t decimalSeparator, wchar_t groupSeparator, double* value,
                        size_t* converted);
// 1 to 18 characters: an optional "-" and digits with group separators.
int64_t ParseGroupedInteger(std::wstring_view text, wchar_t groupSeparator, bool* ok);

// The end of the date or time at start that pattern reads, or null; *time (zeroed by the
// caller) receives it.
const wchar_t* MatchDatePattern(const wchar_t* start, const wchar_t* end, const DatePattern& pattern,
                                SYSTEMTIME* time);
bool IsValidRangeTime(const SYSTEMTIME& time);
int CompareRangeTimes(const SYSTEMTIME& a, const SYSTEMTIME& b);

// Families of IdentifyIpAddress.
enum : int { kIpNone = 0, kIpV4 = 2 /* AF_INET */, kIpV6 = 23 /* AF_INET6 */ };
// The end of the address at start (start when there is none) and its family.
const wchar_t* IdentifyIpAddress(const wchar_t* start, const wchar_t* end, int* family);
