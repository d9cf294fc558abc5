// Dates and times in range expressions: reading one with a compiled pattern, checking and
// comparing the results.
#include "search/number_range/parser.h"

namespace {

enum Field { kYear, kMonth, kDay, kHour, kMinute, kSecond, kFieldCount };
// Bounds for stopping early while digits are read, which also keep the value from overflowing.
// They are looser than the final check: hour 24 gets past here and is refused at the end.
constexpr uint32_t kFieldLimit[kFieldCount] = {9999, 12, 31, 24, 60, 61};
// Indexed by the pattern's order. kFieldCount fills the unused third place of the two-field orders
// and must never become the current field.
constexpr Field kOrderFields[5][3] = {
    {kYear, kMonth, kDay}, {kDay, kMonth, kYear}, {kMonth, kDay, kYear}, {kYear, kMonth, kFieldCount},
    {kMonth, kYear, kFieldCount},
};
// Added to two-digit years, so 24 is read as 2024 and 99 as 2099.
constexpr int kYyBase = 2000;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table; IsValidRangeTime checks it before calling.
int DaysIn(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// An empty s matches everywhere, so callers test for an empty separator first.
bool StartsWith(const wchar_t* p, const wchar_t* end, const std::wstring& s) {
    if (static_cast<size_t>(end - p) < s.size()) return false;
    return std::wstring_view(p, s.size()) == s;
}

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The month (1-12) whose name the text begins with, and its length; 0 when none.
int MatchMonthName(const wchar_t* p, const wchar_t* end, const DatePattern& pat, size_t* length) {
    // Only the start of the text, as long as the longest name, is folded to lower case. The names
    // are compared as they are, so they must be stored in lower case already.
    const size_t room = static_cast<size_t>(end - p);
    std::wstring folded;
    if (pat.asciiMonthNames) {
        const size_t n = room < pat.longestMonthName ? room : pat.longestMonthName;
        folded.resize(n);
        for (size_t i = 0; i < n; ++i) folded[i] = FoldAscii(p[i]);
    } else {
        const int n = static_cast<int>(room < pat.longestMonthName ? room : pat.longestMonthName);
        folded.resize(static_cast<size_t>(n) * 2 + 2);
        // Unlike the ASCII branch this also folds accented and non-Latin letters. A failed call,
        // as with no text left, yields an empty string that matches no name.
        const int got = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, p, n, folded.data(),
                                      static_cast<int>(folded.size()), nullptr, nullptr, 0);
        folded.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    for (int m = 0; m < 12; ++m) {
        const std::wstring& name = pat.monthNames[m];
        if (!name.empty() && folded.compare(0, name.size(), name) == 0 && folded.size() >= name.size()) {
            *length = name.size();
            return m + 1;
        }
    }
    return 0;
}

// The digit count after which a date field is full, or 0 when its length varies. MatchDatePattern
// needs it to divide dates written without separators.
size_t FixedWidth(const DatePattern& pat, Field f) {
    switch (f) {
    case kYear: return pat.fourDigitYear ? 4 : 2;
    case kMonth: return pat.monthForm == kMonthTwoDigits ? 2 : 0;
    case kDay: return pat.twoDigitDay ? 2 : 0;
    default: return 0;
    }
}

// One digit, or a number that needs two: 5 and 12 pass, 05 does not.
bool OneDigitOrTwoFigure(uint32_t digits, uint32_t value) { return digits == 1 || (digits > 1 && value >= 10); }

}  // namespace

// Second 60 is allowed as a leap second. The month is checked before the day because the day's
// limit depends on it.
bool IsValidRangeTime(const SYSTEMTIME& t) {
    if (t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12) return false;
    if (t.wDay < 1 || t.wDay > DaysIn(t.wYear, t.wMonth)) return false;
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 61;
}

// Compares from the year down to the second; the first difference decides. Within the same second,
// kBeforeThisSecond in the milliseconds sorts before every other value, and two such times are
// equal.
int CompareRangeTimes(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    const WORD SYSTEMTIME::*const kFields[] = {&SYSTEMTIME::wYear, &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDay,
                                               &SYSTEMTIME::wHour, &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond};
    for (auto f : kFields)
        if (a.*f != b.*f) return a.*f > b.*f ? 1 : -1;
    if (a.wMilliseconds == b.wMilliseconds) return 0;
    if (a.wMilliseconds == kBeforeThisSecond) return -1;
    if (b.wMilliseconds == kBeforeThisSecond) return 1;
    return a.wMilliseconds > b.wMilliseconds ? 1 : -1;
}

// Reads from start as far as the pattern goes and returns the end of the match, which may lie
// before end, or null. The loop only collects values and digit counts per field; whether they fit
// the pattern is decided after it.
const wchar_t* MatchDatePattern(const wchar_t* start, const wchar_t* end, const DatePattern& pat, SYSTEMTIME* time) {
    const bool timeOnly = !pat.HasDatePart();
    const Field* order = kOrderFields[pat.order <= kDateOrderMY ? pat.order : 0];
    const int fieldsInOrder = pat.TwoFields() ? 2 : 3;
    const uint32_t expected = pat.TwoFields() ? 1 : 2;
    const std::wstring* seps[2] = {&pat.separator1, &pat.separator2};

    uint32_t value[kFieldCount] = {}, digits[kFieldCount] = {};
    Field cur = timeOnly ? kHour : order[0];
    int index = 0;  // position of cur in the order
    uint32_t sepCount = 0;
    bool trailingMatched = false;  // S2 after the second field of a two-field order
    bool dtConsumed = false;
    int monthByName = 0;
    bool done = false;

    const wchar_t* p = start;
    while (p < end && !done) {
        if (IsDirectionMark(*p)) {  // typed or pasted from right-to-left text
            ++p;
            continue;
        }
        const bool inDate = cur <= kDay;
        if (inDate && sepCount < 2) {
            // A separator moves on to the next field of the order. With d/M/yyyy, 5/3/2024 fills
            // the day, then the month after the first slash and the year after the second.
            const std::wstring& s = *seps[sepCount];
            if (!s.empty() && StartsWith(p, end, s)) {
                p += s.size();
                if (sepCount == 1 && fieldsInOrder == 2) {
                    trailingMatched = true;
                    break;
                }
                ++sepCount;
                cur = order[++index];
                continue;
            }
        }
        const wchar_t c = *p;
        if (IsDigit(c)) {
            value[cur] = value[cur] * 10 + static_cast<uint32_t>(c - L'0');
            ++digits[cur];
            if (value[cur] > kFieldLimit[cur]) return nullptr;
            ++p;
            const size_t width = inDate ? FixedWidth(pat, cur) : 0;
            // With an empty separator a full field ends by its width: in yyyyMMdd, 20240305
            // changes to the month after four digits and to the day after two more. The step
            // counts as a separator, so the later count check still holds.
            if (width && digits[cur] == width && index + 1 < fieldsInOrder && sepCount < 2 && seps[sepCount]->empty()) {
                ++sepCount;
                cur = order[++index];
            }
            continue;
        }
        if (!inDate) {
            if (cur == kHour) {
                if (c != L':') return nullptr;
                cur = kMinute;
                ++p;
            } else if (cur == kMinute) {
                if (!pat.HasSeconds()) break;
                if (c == L':') cur = kSecond;
                ++p;
            } else {
                break;
            }
            continue;
        }
        // Taken once at most. From here on the digits belong to the time fields.
        if (!pat.dateTimeSeparator.empty() && !dtConsumed && StartsWith(p, end, pat.dateTimeSeparator)) {
            dtConsumed = true;
            p += pat.dateTimeSeparator.size();
            if (!pat.HasTime()) break;  // the literal after the date closes it
            cur = kHour;
            continue;
        }
        // Once the month is known, any other character is simply the end of the date. Before that
        // it can only be the start of a month name, which numeric month forms do not allow.
        if (digits[kMonth] || monthByName) break;
        if (pat.monthForm < kMonthShortName || static_cast<size_t>(end - p) < pat.shortestMonthName) return nullptr;
        size_t length = 0;
        monthByName = MatchMonthName(p, end, pat, &length);
        if (!monthByName) return nullptr;
        p += length;
    }

    SYSTEMTIME t{};
    if (timeOnly) {
        t.wMonth = 1;
        t.wDay = 1;
    } else {
        // Too few separators means that fields are missing, as in 5/3 for d/M/yyyy.
        if (sepCount != expected) return nullptr;
        if (fieldsInOrder == 2 && !pat.separator2.empty() && !trailingMatched) return nullptr;
        const uint32_t yearDigits = pat.fourDigitYear ? 4 : 2;
        if (digits[kYear] != yearDigits) return nullptr;
        switch (pat.monthForm) {
        case kMonthTwoDigits:
            if (digits[kMonth] != 2) return nullptr;
            break;
        case kMonthDigits:
            if (!OneDigitOrTwoFigure(digits[kMonth], value[kMonth])) return nullptr;
            break;
        default:
            if (digits[kMonth] != 0) return nullptr;
            value[kMonth] = static_cast<uint32_t>(monthByName);
            break;
        }
        if (fieldsInOrder == 3) {
            if (pat.twoDigitDay ? digits[kDay] != 2 : !OneDigitOrTwoFigure(digits[kDay], value[kDay])) return nullptr;
        }
        // The two-field orders read no day, so the first of the month stands in: 2024-03 becomes
        // 2024-03-01.
        if (value[kDay] == 0) value[kDay] = 1;
        if (!pat.fourDigitYear) value[kYear] += kYyBase;
        t.wYear = static_cast<WORD>(value[kYear]);
        t.wMonth = static_cast<WORD>(value[kMonth]);
        t.wDay = static_cast<WORD>(value[kDay]);
    }
    // Hours, minutes and seconds need exactly two digits, so 9:05 is refused where 09:05 is read.
    if (pat.HasTime()) {
        if (digits[kHour] != 2 || digits[kMinute] != 2) return nullptr;
        if (pat.HasSeconds() && digits[kSecond] != 2) return nullptr;
        if (!pat.dateTimeSeparator.empty() && !timeOnly && !dtConsumed) return nullptr;
    } else if (!pat.dateTimeSeparator.empty() && !dtConsumed) {
        return nullptr;
    }
    t.wHour = static_cast<WORD>(value[kHour]);
    t.wMinute = static_cast<WORD>(value[kMinute]);
    t.wSecond = static_cast<WORD>(value[kSecond]);
    if (timeOnly) {
        if (t.wHour >= 24 || t.wMinute >= 60 || t.wSecond >= 61) return nullptr;
    } else if (!IsValidRangeTime(t)) {
        return nullptr;
    }
    // The result is written only on success, and time may be null when just the extent of the
    // match is wanted.
    if (time) *time = t;
    return p;
}
