// The test host's reading of the number-range expressions the library sends as the find text
// in number-range mode, and the matcher that finds numbers of a range in a line: whole and
// decimal numbers, in the locale's form, with the prefix and suffix text around them. Dates
// and addresses are read as what they are and reported, not searched.
#pragma once
#include "line_matcher.h"
#include <stdint.h>
#include <string>

// The number conventions of the editor's sort locale, as the library reads them for its check.
struct HostNumberLocale {
    wchar_t decimal = L'.';
    wchar_t group = 0;  // only when the editor's sort options ask for thousands separators
};
HostNumberLocale ReadHostNumberLocale();

struct HostNumberRange {
    bool ok = false;
    std::wstring notSearched;  // why, when not ok
    std::wstring prefix, suffix;  // escapes resolved
    bool lowerGiven = false, upperGiven = false;
    double lower = 0, upper = 0;
    bool lowerIncluded = true, upperIncluded = true;
    bool whole = true;  // whole numbers only
    int64_t step = 0;
    wchar_t decimal = L'.', group = 0;
};
HostNumberRange ReadHostNumberRange(const std::wstring& expression, const HostNumberLocale& locale);

class CNumberRangeMatcher : public CLineMatcher {
public:
    CNumberRangeMatcher(const HostNumberRange& range, bool matchCase, bool wholeWord)
        : range_(range), matchCase_(matchCase), wholeWord_(wholeWord) {}
    bool Next(std::wstring_view line, size_t from, CSearchBudget& budget, TextSpan* match) override;

private:
    bool InRange(double value, bool hasFraction) const;
    bool TextAt(std::wstring_view line, size_t at, const std::wstring& what) const;

    HostNumberRange range_;
    bool matchCase_, wholeWord_;
};
