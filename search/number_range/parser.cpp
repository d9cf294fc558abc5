// The range parser: a bracket range with optional text around it, or a CIDR block.
#include "search/number_range/parser.h"
#include "search/number_range/addresses.h"
#include "search/core/text.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace {

constexpr size_t kMaxWholeChars = 18;  // sign included; longer whole bounds do not fit the host's integers
constexpr double kInt64Low = -9223372036854775808.0, kInt64HighExclusive = 9223372036854775808.0;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

const wchar_t* SkipBlanks(const wchar_t* p, const wchar_t* end) {
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

void Put(wchar_t* out, size_t capacity, std::wstring_view text) {
    if (!out || capacity == 0) return;
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(out, n);
    out[n] = 0;
}

void Clear(wchar_t* out, size_t capacity) {
    if (out && capacity) out[0] = 0;
}

// Excluded lower bounds start at the next unit the pattern can write: the next second for
// patterns with a time, the next day for dates alone.
void StepLowerTime(SYSTEMTIME& t, bool bySecond) {
    auto nextDay = [&t] {
        ++t.wDay;
        if (!IsValidRangeTime(t)) {
            t.wDay = 1;
            if (++t.wMonth > 12) {
                t.wMonth = 1;
                ++t.wYear;
            }
        }
    };
    if (!bySecond) {
        nextDay();
        return;
    }
    if (++t.wSecond < 60) return;
    t.wSecond = 0;
    if (++t.wMinute < 60) return;
    t.wMinute = 0;
    if (++t.wHour < 24) return;
    t.wHour = 0;
    nextDay();
}

struct Parser {
    NumberRangeContext& c;
    const NumberRangeOutputs& out;
    const wchar_t* begin;
    const wchar_t* end;
    const wchar_t* locale;
    const NumberRangeLocale& loc;

    bool dateFormat = false;  // the quoted format is a list of date patterns
    bool wholeSoFar = true;   // every number token read so far is whole
    // Whole bounds must fit the host's integers while the lower bound is a whole number (or a
    // lone decimal comma stands for it); without a lower bound the range is read as decimals.
    bool limitWhole = true;
    bool tooLongForWhole = false;  // a whole token that only a decimal range can hold

    bool EnsurePatterns() {
        if (c.datePatterns.patterns.empty()) {
            if (!loc.defaultDatePatterns) {
                auto list = std::make_shared<DatePatternList>();
                SetDatePatterns(*list, L"", locale);
                loc.defaultDatePatterns = std::move(list);
            }
            c.datePatterns = *loc.defaultDatePatterns;
        }
        return !c.datePatterns.patterns.empty();
    }

    // A date at p with the first pattern that reads one; null when none does.
    const wchar_t* ReadDate(const wchar_t* p, SYSTEMTIME* t, const DatePattern** matched) {
        EnsurePatterns();
        for (const DatePattern& pat : c.datePatterns.patterns) {
            SYSTEMTIME r{};
            if (const wchar_t* e = MatchDatePattern(p, end, pat, &r)) {
                *t = r;
                *matched = &pat;
                return e;
            }
        }
        return nullptr;
    }

    std::wstring_view ScanNumber(const wchar_t* p, bool* whole) {
        const RangeNumberScan s = ScanRangeNumber(p, end, c.decimalSeparator, c.groupSeparator);
        *whole = !s.fraction;
        return std::wstring_view(p, static_cast<size_t>(s.end - p));
    }

    // The value of a number token; false when it is unusable.
    bool ReadNumber(std::wstring_view token, bool whole, double* value) {
        size_t converted = 0;
        if (!ConvertRangeNumber(token, c.decimalSeparator, c.groupSeparator, value, &converted)) return false;
        wholeSoFar = wholeSoFar && whole;
        limitWhole = limitWhole && whole;
        if (whole && converted > kMaxWholeChars) {
            if (limitWhole) return false;
            tooLongForWhole = true;
        }
        return true;
    }

    uint8_t Cidr() {
        int family = kIpNone;
        const wchar_t* a = IdentifyIpAddress(begin, end, &family);
        if (family == kIpNone || a >= end || *a != L'/' || a + 1 >= end || !IsDigit(a[1])) return kRangeInvalid;
        const wchar_t* p = a + 1;
        int length = *p++ - L'0';
        if (p < end && IsDigit(*p)) length = length * 10 + (*p++ - L'0');
        if (family == kIpV6 && p < end && IsDigit(*p)) length = length * 10 + (*p++ - L'0');
        const wchar_t* lengthEnd = p;
        if (SkipBlanks(p, end) != end) return kRangeInvalid;
        const int bits = family == kIpV4 ? 32 : 128;
        if (length > bits) return kRangeInvalid;
        RangeAddress addr;
        if (!AddressFromText(std::wstring_view(begin, static_cast<size_t>(a - begin)), family, &addr))
            return kRangeInvalid;
        RangeAddress lo, hi;
        if (family == kIpV4) {
            const uint32_t host = length == 0 ? 0xFFFFFFFFu : (length == 32 ? 0 : (0xFFFFFFFFu >> length));
            lo.v4 = addr.v4 & ~host;
            hi.v4 = addr.v4 | host;
            c.ipv4Lower = lo.v4;
            c.ipv4Upper = hi.v4;
            c.ipv4 = 1;
        } else {
            const uint128 host = length == 0 ? ~uint128{0} : (length == 128 ? 0 : (~uint128{0} >> length));
            lo.v6 = addr.v6 & ~host;
            hi.v6 = addr.v6 | host;
            c.ipv6Lower = lo.v6;
            c.ipv6Upper = hi.v6;
            c.ipv6 = 1;
        }
        Put(out.lower, out.lowerCapacity, AddressToText(family, lo));
        Put(out.upper, out.upperCapacity, AddressToText(family, hi));
        Put(out.cidr, out.cidrCapacity, std::wstring_view(begin, static_cast<size_t>(lengthEnd - begin)));
        c.lowerIncluded = c.upperIncluded = 1;
        c.valid = 1;
        return kRangeCidr;
    }

    bool FinalCheck(bool lowerGiven, bool upperGiven, bool lowerIsDate, bool upperIsDate) {
        if (c.ipv4 || c.ipv6) {
            const bool v4 = c.ipv4 != 0;
            const uint128 top = v4 ? uint128{0xFFFFFFFFu} : ~uint128{0};
            uint128 lo = v4 ? c.ipv4Lower : c.ipv6Lower, hi = v4 ? c.ipv4Upper : c.ipv6Upper;
            if (!c.lowerIncluded) {
                if (lo == top) return false;
                ++lo;
            }
            if (!c.upperIncluded) {
                if (hi == 0) return false;
                --hi;
            }
            if (hi < lo) return false;
            if (v4) c.ipv4Lower = static_cast<uint32_t>(lo), c.ipv4Upper = static_cast<uint32_t>(hi);
            else c.ipv6Lower = lo, c.ipv6Upper = hi;
            const int length = CidrBlockLength(lo, hi, v4 ? 32 : 128);
            if (length >= 0 && out.cidr && out.cidrCapacity) {
                RangeAddress a;
                a.v4 = static_cast<uint32_t>(lo);
                a.v6 = lo;
                std::wstring text = AddressToText(v4 ? kIpV4 : kIpV6, a);
                text += L'/';
                text += std::to_wstring(length);
                Put(out.cidr, out.cidrCapacity, text);
            }
            return true;
        }
        if (c.dates) {
            // A date range compares dates only: every given bound must be one.
            if ((lowerGiven && !lowerIsDate) || (upperGiven && !upperIsDate)) return false;
            if (c.datePatterns.hasDatePart) {
                if (!IsValidRangeTime(c.lowerTime) || !IsValidRangeTime(c.upperTime)) return false;
            } else {
                for (const SYSTEMTIME* t : {&c.lowerTime, &c.upperTime})
                    if (t->wHour >= 24 || t->wMinute >= 60 || t->wSecond >= 61) return false;
            }
            return CompareRangeTimes(c.lowerTime, c.upperTime) != 1;
        }
        return !(c.upperValue < c.lowerValue);
    }

    uint8_t Run(const NumberRangeLocale& loc) {
        // Opening bracket; a backslash makes the next character ordinary.
        const wchar_t* bracket = nullptr;
        for (const wchar_t* p = begin; p < end; ++p) {
            if (*p == L'\\') {
                ++p;
                continue;
            }
            if (*p == L'[' || *p == L'(') {
                bracket = p;
                break;
            }
        }
        if (bracket) {
            c.prefix = UnescapeSearchTextToString(std::wstring_view(begin, static_cast<size_t>(bracket - begin)), true);
            if (c.prefix.find(L'\n') != std::wstring::npos) return kRangeInvalid;
            if (out.prefixDisplay && out.prefixDisplayCapacity)
                Put(out.prefixDisplay, out.prefixDisplayCapacity, EscapeSearchTextForDisplay(c.prefix, false, false));
        }
        if (loc.decimalSeparator) c.decimalSeparator = loc.decimalSeparator;
        if (loc.groupSeparator) c.groupSeparator = loc.groupSeparator;

        const wchar_t* openingQuote = nullptr;
        const wchar_t* closingQuote = nullptr;
        if (bracket) {
            const wchar_t* q1 = bracket;
            while (q1 < end && *q1 != L'"') ++q1;
            const wchar_t* q2 = q1 < end ? q1 + 1 : end;
            while (q2 < end && *q2 != L'"') ++q2;
            if (q1 < end && q2 < end) {
                openingQuote = q1;
                closingQuote = q2;
                std::wstring_view format(q1 + 1, static_cast<size_t>(q2 - q1 - 1));
                Put(out.format, out.formatCapacity, format);
                if (format.size() == 1) {
                    const wchar_t d = format[0];
                    if (d < 0x21 || d > 0x7E || IsDigit(d) || d == L'e') return kRangeInvalid;
                    c.decimalSeparator = d;
                } else if (format.size() > 1) {
                    if (!SetDatePatterns(c.datePatterns, format, locale)) return kRangeInvalid;
                    c.dates = 1;
                    dateFormat = true;
                }
            }
        }
        if (c.decimalSeparator == c.groupSeparator) c.groupSeparator = 0;
        if (!bracket) return Cidr();

        // Lower bound.
        c.lowerIncluded = *bracket == L'[';
        const wchar_t* p = SkipBlanks(bracket + 1, end);
        bool plus = false;
        if (p < end && *p == L'+') {
            plus = true;
            ++p;
        }
        bool lowerGiven = false, lowerIsDate = false, lowerIsNumber = false, lowerWhole = false;
        int family = kIpNone;
        if (const wchar_t* a = IdentifyIpAddress(p, end, &family); family != kIpNone) {
            std::wstring_view text(p, static_cast<size_t>(a - p));
            Put(out.lower, out.lowerCapacity, text);
            RangeAddress addr;
            if (!AddressFromText(text, family, &addr)) return kRangeInvalid;
            if (family == kIpV4) c.ipv4Lower = addr.v4, c.ipv4 = 1;
            else c.ipv6Lower = addr.v6, c.ipv6 = 1;
            lowerGiven = true;
            p = a;
        } else {
            SYSTEMTIME t{};
            const DatePattern* matched = nullptr;
            const wchar_t* e = plus ? nullptr : ReadDate(p, &t, &matched);
            if (e) {
                c.lowerTime = t;
                Put(out.lower, out.lowerCapacity, std::wstring_view(p, static_cast<size_t>(e - p)));
                c.dates = 1;
                lowerGiven = lowerIsDate = true;
                if (!c.lowerIncluded) StepLowerTime(c.lowerTime, matched->HasTime());
                p = e;
            } else {
                const std::wstring_view token = ScanNumber(p, &lowerWhole);
                // A decimal comma alone is the comma between the bounds.
                if (!token.empty() && !(token.size() == 1 && token[0] == L',' && c.decimalSeparator == L',')) {
                    double v = 0;
                    if (!ReadNumber(token, lowerWhole, &v)) return kRangeInvalid;
                    Put(out.lower, out.lowerCapacity, token);
                    c.lowerValue = v;
                    lowerGiven = lowerIsNumber = true;
                    p += token.size();
                } else if (token.empty()) {
                    limitWhole = false;
                }
            }
        }

        p = SkipBlanks(p, end);
        if (p >= end || *p != L',') return kRangeInvalid;
        p = SkipBlanks(p + 1, end);
        if (p < end && *p == L'+') ++p;

        // Upper bound.
        bool upperGiven = false, upperIsDate = false;
        if (c.ipv4 || c.ipv6) {
            int f2 = kIpNone;
            const wchar_t* a = IdentifyIpAddress(p, end, &f2);
            std::wstring_view text(p, static_cast<size_t>(a - p));
            Put(out.upper, out.upperCapacity, text);
            if (f2 != family) {
                c.ipv4 = c.ipv6 = 0;
                return kRangeInvalid;
            }
            RangeAddress addr;
            if (!AddressFromText(text, family, &addr)) return kRangeInvalid;
            if (family == kIpV4) c.ipv4Upper = addr.v4;
            else c.ipv6Upper = addr.v6;
            upperGiven = true;
            p = a;
        } else {
            SYSTEMTIME t{};
            const DatePattern* matched = nullptr;
            const wchar_t* e = (!plus && !lowerIsNumber) ? ReadDate(p, &t, &matched) : nullptr;
            if (e) {
                c.upperTime = t;
                Put(out.upper, out.upperCapacity, std::wstring_view(p, static_cast<size_t>(e - p)));
                c.dates = 1;
                upperGiven = upperIsDate = true;
                p = e;
            } else {
                bool whole = false;
                const std::wstring_view token = ScanNumber(p, &whole);
                if (!token.empty()) {
                    double v = 0;
                    if (!ReadNumber(token, whole, &v)) return kRangeInvalid;
                    Put(out.upper, out.upperCapacity, token);
                    c.upperValue = v;
                    upperGiven = true;
                    p += token.size();
                }
            }
        }

        // Step.
        p = SkipBlanks(p, end);
        if (p < end && *p == L',') p = SkipBlanks(p + 1, end);
        const RangeNumberScan s = ScanRangeNumber(p, end, c.decimalSeparator, c.groupSeparator);
        std::wstring_view stepToken(p, static_cast<size_t>(s.end - p));
        if (!stepToken.empty()) {
            // A lower bound written 0.0 is still a whole number for the step.
            if (s.fraction || !lowerIsNumber || c.lowerValue != std::floor(c.lowerValue) ||
                !(c.lowerValue >= kInt64Low) || !(c.lowerValue < kInt64HighExclusive))
                return kRangeInvalid;
            bool ok = false;
            const int64_t step = ParseGroupedInteger(stepToken, c.groupSeparator, &ok);
            if (!ok || step < 1) return kRangeInvalid;
            Put(out.step, out.stepCapacity, stepToken);
            c.step = step;
            p = SkipBlanks(s.end, end);
        }

        // The format stands after the bounds and the step.
        if (p < end && *p == L'"' && closingQuote) p = SkipBlanks(closingQuote + 1, end);

        if (p >= end || (*p != L']' && *p != L')')) return kRangeInvalid;
        c.upperIncluded = *p == L']';
        if (!c.upperIncluded && c.dates) {
            if (c.upperTime.wMilliseconds == 0) c.upperTime.wMilliseconds = kBeforeThisSecond;
            else --c.upperTime.wMilliseconds;
        }
        ++p;

        // A format written after the range is no text to match: the suffix leaves it out,
        // with the blanks between the bracket and it.
        std::wstring suffixText(p, static_cast<size_t>(end - p));
        if (openingQuote && openingQuote >= p) {
            const wchar_t* from = SkipBlanks(p, end) == openingQuote ? p : openingQuote;
            suffixText.erase(static_cast<size_t>(from - p), static_cast<size_t>(closingQuote + 1 - from));
        }
        c.suffix = UnescapeSearchTextToString(suffixText, true);
        if (c.suffix.find(L'\n') != std::wstring::npos) return kRangeInvalid;
        if (out.suffixDisplay && out.suffixDisplayCapacity)
            Put(out.suffixDisplay, out.suffixDisplayCapacity, EscapeSearchTextForDisplay(c.suffix, false, false));

        c.wholeNumbers = !(c.ipv4 || c.ipv6 || c.dates) && wholeSoFar && !tooLongForWhole;
        if (!FinalCheck(lowerGiven, upperGiven, lowerIsDate, upperIsDate)) return kRangeInvalid;
        c.valid = 1;
        return kRangeBracket;
    }
};

}  // namespace

NumberRangeContext::NumberRangeContext() {
    Reset();
    wholeNumbers = 1;
}

void NumberRangeContext::Reset() {
    lowerValue = -DBL_MAX;
    upperValue = DBL_MAX;
    prefix.clear();
    suffix.clear();
    ipv6Lower = ipv6Upper = 0;
    step = 0;
    lowerTime = SYSTEMTIME{0, 1, 0, 1, 0, 0, 0, 0};
    upperTime = SYSTEMTIME{9999, 12, 0, 31, 23, 59, 59, kBeforeThisSecond};
    datePatterns = DatePatternList();
    ipv4Lower = 0;
    ipv4Upper = 0xFFFFFFFFu;
    decimalSeparator = L'.';
    groupSeparator = 0;
    lowerIncluded = upperIncluded = 1;
    valid = 0;
    wholeNumbers = 0;
    ipv4 = ipv6 = dates = 0;
}

NumberRangeKind RangeKindOf(const NumberRangeContext& c) {
    if (c.dates) return kRangeDate;
    if (c.ipv4 || c.ipv6) return kRangeAddress;
    return c.wholeNumbers ? kRangeWhole : kRangeDecimal;
}

NumberRangeOutputs NumberRangeTexts::Outputs() {
    NumberRangeOutputs o;
    o.lower = lower, o.lowerCapacity = kRangeTextChars;
    o.upper = upper, o.upperCapacity = kRangeTextChars;
    o.cidr = cidr, o.cidrCapacity = kRangeTextChars;
    o.step = step, o.stepCapacity = kRangeTextChars;
    o.format = format, o.formatCapacity = kRangeFormatChars;
    return o;
}

uint8_t ParseNumberRange(NumberRangeContext& context, std::wstring_view expression, const NumberRangeLocale& locale,
                         const NumberRangeOutputs& outputs) {
    context.Reset();
    Clear(outputs.lower, outputs.lowerCapacity);
    Clear(outputs.upper, outputs.upperCapacity);
    Clear(outputs.cidr, outputs.cidrCapacity);
    Clear(outputs.step, outputs.stepCapacity);
    Clear(outputs.format, outputs.formatCapacity);
    Clear(outputs.prefixDisplay, outputs.prefixDisplayCapacity);
    Clear(outputs.suffixDisplay, outputs.suffixDisplayCapacity);
    Parser parser{context, outputs, expression.data(), expression.data() + expression.size(),
                  locale.localeName[0] ? locale.localeName : nullptr, locale};
    return parser.Run(locale);
}

uint8_t CheckNumberRange(NumberRangeContext& context, std::wstring_view expression, const NumberRangeLocale& locale) {
    NumberRangeTexts scratch;
    return ParseNumberRange(context, expression, locale, scratch.Outputs());
}
