// Number tokens of range expressions, read the same way whatever the C runtime's locale.
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "search/number_range/parser.h"

#include <charconv>

namespace {

constexpr uint32_t kSortOptionThousands = 0x40;
constexpr size_t kMaxConvertChars = 400;  // longer tokens are read from their head
constexpr size_t kGroupStride = 4;        // a separator and three digits
constexpr size_t kMaxGroupedIntegerChars = 18;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The locale's value when it is exactly one character, else 0.
wchar_t OneCharLocaleInfo(const wchar_t* locale, LCTYPE type) {
    wchar_t buf[8] = {};
    const int n = GetLocaleInfoEx(locale, type, buf, 8);
    return n == 2 ? buf[0] : 0;
}

}  // namespace

void LoadNumberRangeLocale(NumberRangeLocale& locale) {
    locale = NumberRangeLocale();
    GetSortLocaleName(locale.localeName);
    if (wchar_t d = OneCharLocaleInfo(locale.localeName, LOCALE_SDECIMAL)) locale.decimalSeparator = d;
    if (GetSchemaValue(kRowSortOptions) & kSortOptionThousands)
        locale.groupSeparator = OneCharLocaleInfo(locale.localeName, LOCALE_STHOUSAND);
    if (locale.groupSeparator == locale.decimalSeparator) locale.groupSeparator = 0;
}

RangeNumberScan ScanRangeNumber(const wchar_t* start, const wchar_t* end, wchar_t dec, wchar_t group) {
    RangeNumberScan r{start, false, false};
    const wchar_t* p = start;
    if (p < end && *p == L'-') ++p;
    const wchar_t* lastSep = nullptr;
    const wchar_t* runEnd = p;
    bool cut = false;
    while (runEnd < end) {
        const wchar_t c = *runEnd;
        if (IsDigit(c)) {
            ++runEnd;
        } else if (group && c == group) {
            if (lastSep && runEnd - lastSep != static_cast<ptrdiff_t>(kGroupStride)) {
                runEnd = lastSep;  // the token ends at the separator before
                cut = true;
                break;
            }
            lastSep = runEnd++;
        } else {
            break;
        }
    }
    if (!cut && lastSep && runEnd - lastSep != static_cast<ptrdiff_t>(kGroupStride)) {
        runEnd = lastSep;
        cut = true;
    }
    r.end = runEnd;
    if (cut || runEnd >= end) return r;
    if (*runEnd == dec) {
        r.fraction = true;
        const wchar_t* q = runEnd;
        while (q < end && (IsDigit(*q) || *q == dec)) ++q;
        r.end = q;
    } else if (*runEnd == L'e') {
        r.fraction = true;
        const wchar_t* q = runEnd + 1;
        if (q < end && (*q == L'+' || *q == L'-')) ++q;
        const wchar_t* digits = q;
        while (q < end && IsDigit(*q)) ++q;
        r.exponentDigits = q > digits;
        r.end = q;
    }
    return r;
}

bool ConvertRangeNumber(std::wstring_view token, wchar_t dec, wchar_t group, double* value, size_t* converted) {
    char ascii[kMaxConvertChars + 1];
    size_t n = 0;
    for (size_t i = 0; i < token.size() && n < kMaxConvertChars; ++i) {
        const wchar_t c = token[i];
        if (i == 0 && c == L'-') ascii[n++] = '-';
        else if (c == dec) ascii[n++] = '.';
        else if (group && c == group) continue;
        else if (c < 0x80) ascii[n++] = static_cast<char>(c);
        else break;
    }
    *converted = 0;
    double v = 0;
    const std::from_chars_result r = std::from_chars(ascii, ascii + n, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr == ascii) return false;
    *value = v;
    *converted = static_cast<size_t>(r.ptr - ascii);
    return true;
}

int64_t ParseGroupedInteger(std::wstring_view text, wchar_t group, bool* ok) {
    *ok = false;
    if (text.empty() || text.size() > kMaxGroupedIntegerChars) return 0;
    size_t i = 0;
    const bool negative = text[0] == L'-';
    if (negative && text.size() == 1) return 0;
    if (negative) ++i;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (group && c == group) continue;
        if (!IsDigit(c)) return negative ? -value : value;
        value = value * 10 + (c - L'0');  // 18 characters never overflow
    }
    *ok = true;
    return negative ? -value : value;
}
