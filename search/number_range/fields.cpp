#include "search/number_range/fields.h"
#include "search/core/text.h"

namespace {

constexpr size_t kBoundFieldChars = kRangeTextChars - 1;  // the bound edits hold 79 characters
constexpr size_t kMaxWholeDigits = 18;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool OnlyBlanks(const std::wstring& s, size_t from) {
    for (size_t i = from; i < s.size(); ++i)
        if (!IsBlank(s[i])) return false;
    return true;
}

// The prefix or suffix as it goes into the expression: escapes resolved, then written back
// with brackets escaped so that they cannot open or close the range.
std::wstring ExpressionText(const std::wstring& display) {
    return EscapeSearchTextForDisplay(UnescapeSearchTextToString(display, true), true, false);
}

std::wstring Trimmed(const std::wstring& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

}  // namespace

bool IsAcceptableDecimalSeparator(wchar_t c) { return c >= 0x21 && c <= 0x7E && !IsDigit(c) && c != L'e'; }

bool ValidateBound(std::wstring& text, int kind, const NumberRangeLocale& locale, const DatePatternList& patterns,
                   int* family) {
    if (family) *family = kIpNone;
    if (text.empty()) return true;
    size_t p = 0;
    while (p < text.size() && IsBlank(text[p])) ++p;
    const wchar_t* base = text.c_str();
    const wchar_t* end = base + text.size();
    switch (kind) {
    case kRangeWhole: {
        if (p < text.size() && (text[p] == L'+' || text[p] == L'-')) ++p;
        const size_t digits = p;
        while (p < text.size() && IsDigit(text[p])) ++p;
        if (p - digits > kMaxWholeDigits) return false;
        return OnlyBlanks(text, p);
    }
    case kRangeDecimal: {
        if (p < text.size() && text[p] == L'+') ++p;
        const RangeNumberScan s = ScanRangeNumber(base + p, end, locale.decimalSeparator, locale.groupSeparator);
        const size_t tokenEnd = static_cast<size_t>(s.end - base);
        double v = 0;
        size_t converted = 0;
        if (!ConvertRangeNumber(std::wstring_view(base + p, tokenEnd - p), locale.decimalSeparator,
                                locale.groupSeparator, &v, &converted))
            return false;
        if (!OnlyBlanks(text, tokenEnd)) return false;
        if (!s.fraction && text.size() + 2 <= kBoundFieldChars) {
            const wchar_t point[] = {locale.decimalSeparator, L'0', 0};
            text.insert(tokenEnd, point);
        }
        return true;
    }
    case kRangeAddress: {
        int f = kIpNone;
        const wchar_t* e = IdentifyIpAddress(base + p, end, &f);
        if (f == kIpNone) return false;
        if (family) *family = f;
        return OnlyBlanks(text, static_cast<size_t>(e - base));
    }
    case kRangeDate:
        for (const DatePattern& pat : patterns.patterns) {
            SYSTEMTIME t{};
            if (const wchar_t* e = MatchDatePattern(base + p, end, pat, &t))
                return OnlyBlanks(text, static_cast<size_t>(e - base));
        }
        return false;
    default:
        return false;
    }
}

NumberRangeBuild BuildExpression(const NumberRangeFields& f, NumberRangeLocale& locale, DatePatternList& patterns) {
    NumberRangeBuild b;
    NumberRangeContext check;
    if (f.kind == kRangeAddress && f.cidrChecked) {
        if (CheckNumberRange(check, f.cidr, locale) != kRangeCidr) return b;
        if (f.prefix.empty() && f.suffix.empty()) {
            b.expression = f.cidr;
            b.ok = b.expression.size() <= kMaxRangeExpression;
            b.lengthMark = !b.ok;
            return b;
        }
    }
    std::wstring e = ExpressionText(f.prefix);
    e += f.lowerIncluded ? L'[' : L'(';

    std::wstring format;
    if (f.kind == kRangeDecimal) {
        if (!f.localeDecimal) {
            if (f.decimalText.size() != 1 || !IsAcceptableDecimalSeparator(f.decimalText[0])) {
                b.decimalMark = true;
                return b;
            }
            locale.decimalSeparator = f.decimalText[0];
            if (locale.groupSeparator == locale.decimalSeparator) locale.groupSeparator = 0;
            format = f.decimalText;
        } else {
            LoadNumberRangeLocale(locale);
        }
    } else if (f.kind == kRangeDate) {
        if (!f.localeDate) format = f.dateFormat;
        // A format that does not compile leaves the patterns in use as they were.
        DatePatternList compiled;
        if (!SetDatePatterns(compiled, format, locale.localeName[0] ? locale.localeName : nullptr)) {
            b.dateMark = true;
            return b;
        }
        patterns = std::move(compiled);
    }

    std::wstring lower = f.lower, upper = f.upper;
    int lowerFamily = kIpNone, upperFamily = kIpNone;
    // A date the patterns cannot read says so; other bounds only keep OK disabled.
    if (!ValidateBound(lower, f.kind, locale, patterns, &lowerFamily)) {
        b.boundMark = f.kind == kRangeDate;
        return b;
    }
    e += lower;
    e += L" , ";
    if (!ValidateBound(upper, f.kind, locale, patterns, &upperFamily)) {
        b.boundMark = f.kind == kRangeDate;
        return b;
    }
    if (f.kind == kRangeAddress && lowerFamily != upperFamily) return b;
    e += upper;

    // A step needs a whole lower bound, which a decimal range may have too (0.0); its box is
    // disabled for addresses and dates.
    if ((f.kind == kRangeWhole || f.kind == kRangeDecimal) && f.stepChecked) {
        std::wstring step = Trimmed(f.step);
        bool ok = false;
        if (step.empty() || !ValidateBound(step, kRangeWhole, locale, patterns)) return b;
        if (ParseGroupedInteger(step, locale.groupSeparator, &ok) < 1 || !ok) return b;
        e += L" , ";
        e += step;
    }
    if (!format.empty()) {
        e += L" \"";
        e += format;
        e += L"\" ";
    }
    e += f.upperIncluded ? L']' : L')';
    e += ExpressionText(f.suffix);

    if (e.size() > kMaxRangeExpression) {  // refused, never cut
        b.lengthMark = true;
        return b;
    }
    if (CheckNumberRange(check, e, locale) == kRangeInvalid) return b;
    if (RangeKindOf(check) != f.kind) return b;
    b.expression = std::move(e);
    b.ok = true;
    return b;
}
