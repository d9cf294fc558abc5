// The number range dialog's fields as a plain record, and the expression built from them.
// Kept apart from the window so that the building and checking can be tested without one.
#pragma once
#include "search/number_range/parser.h"
#include <string>

// The longest expression the find field of the callers takes, without the terminator.
constexpr size_t kMaxRangeExpression = 519;

struct NumberRangeFields {
    int kind = kRangeWhole;  // NumberRangeKind
    std::wstring lower, upper;
    bool lowerIncluded = true, upperIncluded = true;
    bool cidrChecked = false;
    std::wstring cidr;
    bool stepChecked = false;
    std::wstring step;
    std::wstring prefix, suffix;  // escaped display form
    bool localeDate = true;
    std::wstring dateFormat;
    bool localeDecimal = true;
    std::wstring decimalText;
};

struct NumberRangeBuild {
    bool ok = false;
    bool decimalMark = false;  // the decimal separator is not acceptable
    bool dateMark = false;     // the date format does not compile
    bool lengthMark = false;   // the expression would not fit the find field
    bool boundMark = false;    // a bound of a date range is no date of the format
    std::wstring expression;
};

// Rebuilds the expression. locale receives the separator in use (the typed one, or the sort
// locale's reloaded); patterns receives the compiled date format of a date range.
NumberRangeBuild BuildExpression(const NumberRangeFields& fields, NumberRangeLocale& locale,
                                 DatePatternList& patterns);

// Checks one bound or step field for a kind; an empty text is accepted. A whole decimal is
// extended by the decimal separator and "0" when that fits the field, so 5 reads as 5.0.
// *family receives the address family of kind 2.
bool ValidateBound(std::wstring& text, int kind, const NumberRangeLocale& locale, const DatePatternList& patterns,
                   int* family = nullptr);

// A one-character decimal separator that expressions accept: 0x21 to 0x7E, no digit, no "e".
bool IsAcceptableDecimalSeparator(wchar_t c);
