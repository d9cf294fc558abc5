/*
 * Reads a number range expression, such as [5,20] with literal text around it, and finds the
 * numbers in a line that fall within it. ReadHostNumberLocale supplies the decimal and group
 * characters, and ReadHostNumberRange uses them to fill a HostNumberRange with bounds, step,
 * prefix and suffix. CNumberRangeMatcher::Next then tests each candidate number of a line against
 * the range it holds. ScanNumber reads both the expression's numbers and the line's, so the two
 * follow the same separators. An expression that cannot be read comes back with ok false and a
 * message in notSearched.
 */
#include "number_range_reader.h"
#include "answers_find.h"
#include "host_search_flags.h"

#include <charconv>
#include <cmath>
#include <wctype.h>

namespace {

using namespace hostflags;

constexpr wchar_t kCommonKey[] = L"Software\\Quorvel\\Tavrix v3\\Common";
constexpr DWORD kSortOptionThousands = 0x40;
constexpr wchar_t kNotRead[] =
    L"the test host searches whole and decimal numbers; dates and addresses are the editor's own";

// ASCII digits only, which is what lets ScanNumber narrow them to char without loss.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

wchar_t OneCharLocaleInfo(const wchar_t* locale, LCTYPE type) {
    wchar_t buf[8] = {};
    // The returned length counts the terminator, so 2 means exactly one character. A failure or a
    // longer separator gives 0.
    return GetLocaleInfoEx(locale, type, buf, 8) == 2 ? buf[0] : 0;
}

// A number as written: an optional minus, digits (in groups of three after each group
// separator), and a fraction after the decimal separator.
struct NumberToken {
    // Index just past what was read. When any is false it may already lie beyond a minus or a
    // decimal separator, so callers go back to their own position.
    size_t end = 0;
    bool any = false;  // at least one digit
    bool fraction = false;
    bool exponent = false;
    double value = 0;
};

// withExponent: an expression's bounds may carry one; the view's numbers are read without.
NumberToken ScanNumber(std::wstring_view s, size_t at, wchar_t decimal, wchar_t group, bool withExponent) {
    NumberToken t;
    // The number respelled for from_chars, which ignores the locale: group separators dropped and
    // the decimal separator turned into a point. With a group comma, 1,234.50 becomes 1234.50.
    std::string plain;
    size_t p = at;
    if (p < s.size() && s[p] == L'-') plain += '-', ++p;
    // A group separator counts only after a digit and before exactly three more: 1,234 is read
    // whole, while 1,2345 stops after the 1.
    for (; p < s.size(); ++p) {
        if (IsDigit(s[p])) {
            plain += static_cast<char>(s[p]);
            t.any = true;
        } else if (group && s[p] == group && t.any && p + 3 < s.size() && IsDigit(s[p + 1]) && IsDigit(s[p + 2]) &&
                   IsDigit(s[p + 3]) && (p + 4 >= s.size() || !IsDigit(s[p + 4]))) {
            continue;  // a group separator before three digits
        } else {
            break;
        }
    }
    // A bound may end in a bare separator, but in a line a digit must follow, so the full stop
    // after "costs 5." stays outside the number.
    if (p < s.size() && s[p] == decimal && (withExponent || (p + 1 < s.size() && IsDigit(s[p + 1])))) {
        plain += '.';
        ++p;
        t.fraction = true;
        while (p < s.size() && IsDigit(s[p])) plain += static_cast<char>(s[p++]), t.any = true;
    }
    if (withExponent && t.any && p < s.size() && (s[p] == L'e' || s[p] == L'E')) {
        // Looks ahead without moving p, so an e with no digits after it is left unread.
        size_t q = p + 1;
        std::string e = "e";
        if (q < s.size() && (s[q] == L'+' || s[q] == L'-')) e += static_cast<char>(s[q++]);
        if (q < s.size() && IsDigit(s[q])) {
            while (q < s.size() && IsDigit(s[q])) e += static_cast<char>(s[q++]);
            plain += e;
            p = q;
            t.exponent = true;
        }
    }
    t.end = p;
    if (t.any) std::from_chars(plain.data(), plain.data() + plain.size(), t.value);
    return t;
}

// The slice is copied first because a string_view has no terminator of its own and c_str needs
// one.
std::wstring Resolved(std::wstring_view s) { return HostRequestText(std::wstring(s).c_str(), kEscapeSequences); }

size_t SkipBlanks(std::wstring_view s, size_t p) {
    while (p < s.size() && IsBlank(s[p])) ++p;
    return p;
}

HostNumberRange NotRead(HostNumberRange r) {
    r.ok = false;
    r.notSearched = kNotRead;
    return r;
}

}  // namespace

HostNumberLocale ReadHostNumberLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    DWORD options = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCommonKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        // One character short of the buffer, so a registry string stored without a terminator
        // still ends in a null.
        DWORD size = sizeof(name) - sizeof(wchar_t), type = 0;
        if (RegQueryValueExW(key, L"SortLocaleName", nullptr, &type, reinterpret_cast<BYTE*>(name), &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ)
            name[0] = 0;
        // The previous query overwrote size with the length it found.
        size = sizeof(options);
        if (RegQueryValueExW(key, L"SortOptions", nullptr, &type, reinterpret_cast<BYTE*>(&options), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD)
            options = 0;
        RegCloseKey(key);
    }
    if (!name[0]) GetSystemDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    HostNumberLocale l;
    if (wchar_t d = OneCharLocaleInfo(name, LOCALE_SDECIMAL)) l.decimal = d;
    if (options & kSortOptionThousands) l.group = OneCharLocaleInfo(name, LOCALE_STHOUSAND);
    // One character cannot serve as both; the decimal separator wins.
    if (l.group == l.decimal) l.group = 0;
    return l;
}

HostNumberRange ReadHostNumberRange(const std::wstring& e, const HostNumberLocale& locale) {
    HostNumberRange r;
    r.decimal = locale.decimal;
    r.group = locale.group;
    size_t open = std::wstring::npos;
    for (size_t i = 0; i < e.size(); ++i) {
        // An escaped bracket does not open the range: in \[x[5,20] the second bracket does, and
        // \[x becomes the prefix.
        if (e[i] == L'\\') {
            ++i;
            continue;
        }
        if (e[i] == L'[' || e[i] == L'(') {
            open = i;
            break;
        }
    }
    if (open == std::wstring::npos) return NotRead(r);  // an address block
    r.prefix = Resolved(std::wstring_view(e).substr(0, open));
    const size_t q1 = e.find(L'"', open), q2 = q1 == std::wstring::npos ? q1 : e.find(L'"', q1 + 1);
    const bool format = q2 != std::wstring::npos;
    if (format) {
        const std::wstring f = e.substr(q1 + 1, q2 - q1 - 1);
        if (f.size() > 1) return NotRead(r);  // date patterns
        // A single quoted character replaces the locale's decimal separator and admits fractions,
        // as in [0.5,2 "."].
        if (f.size() == 1) r.decimal = f[0], r.whole = false;
    }
    if (r.group == r.decimal) r.group = 0;
    r.lowerIncluded = e[open] == L'[';
    const std::wstring_view s(e);
    size_t p = SkipBlanks(s, open + 1);
    if (p < s.size() && s[p] == L'+') ++p;
    NumberToken lower = ScanNumber(s, p, r.decimal, r.group, true);
    // With a decimal comma, [, 5] has its comma scanned as the start of a fraction; going back to
    // p lets the check below find it as the separator.
    if (!lower.any) lower.end = p;  // no lower bound (a lone decimal comma is none either)
    r.lowerGiven = lower.any;
    r.lower = lower.value;
    if (lower.fraction && lower.any) r.whole = false;
    p = SkipBlanks(s, lower.end);
    if (p >= s.size() || s[p] != L',') return NotRead(r);
    p = SkipBlanks(s, p + 1);
    if (p < s.size() && s[p] == L'+') ++p;
    const NumberToken upper = ScanNumber(s, p, r.decimal, r.group, true);
    r.upperGiven = upper.any;
    r.upper = upper.value;
    if (upper.any && (upper.fraction || upper.exponent)) r.whole = false;
    if (lower.exponent) r.whole = false;
    p = SkipBlanks(s, upper.any ? upper.end : p);
    if (p < s.size() && s[p] == L',') {
        p = SkipBlanks(s, p + 1);
        const NumberToken step = ScanNumber(s, p, r.decimal, r.group, false);
        // A step has to be a whole number of at least 1.
        if (!step.any || step.fraction || step.value < 1) return NotRead(r);
        r.step = static_cast<int64_t>(step.value);
        p = SkipBlanks(s, step.end);
    }
    if (format && p < s.size() && s[p] == L'"' && p == q1) p = SkipBlanks(s, q2 + 1);
    if (p >= s.size() || (s[p] != L']' && s[p] != L')')) return NotRead(r);
    // Each bracket speaks for its own end: [5,20) takes 5 but not 20.
    r.upperIncluded = s[p] == L']';
    r.suffix = Resolved(s.substr(p + 1));
    r.ok = true;
    return r;
}

bool CNumberRangeMatcher::InRange(double v, bool fraction) const {
    // Goes by how the number is written, so 7.0 is refused in a whole range although its value is
    // whole.
    if (range_.whole && fraction) return false;
    if (range_.lowerGiven && (range_.lowerIncluded ? v < range_.lower : v <= range_.lower)) return false;
    if (range_.upperGiven && (range_.upperIncluded ? v > range_.upper : v >= range_.upper)) return false;
    // Steps count from the lower bound even when it is excluded: (0,20,5] takes 5, 10, 15 and 20.
    // Without a lower bound the step has no effect.
    if (range_.step && range_.lowerGiven) {
        const double offset = v - range_.lower;
        if (offset < 0 || std::fmod(offset, static_cast<double>(range_.step)) != 0) return false;
    }
    return true;
}

bool CNumberRangeMatcher::TextAt(std::wstring_view line, size_t at, const std::wstring& what) const {
    if (at + what.size() > line.size()) return false;
    for (size_t i = 0; i < what.size(); ++i) {
        wchar_t a = line[at + i], b = what[i];
        if (!matchCase_) a = static_cast<wchar_t>(towlower(a)), b = static_cast<wchar_t>(towlower(b));
        if (a != b) return false;
    }
    return true;
}

bool CNumberRangeMatcher::Next(std::wstring_view line, size_t from, CSearchBudget& budget, TextSpan* match) {
    const size_t before = range_.prefix.size(), after = range_.suffix.size();
    // Starting at from + before leaves room for the prefix, so t - before cannot wrap and no match
    // begins ahead of from.
    for (size_t t = from + before; t < line.size(); ++t) {
        const wchar_t c = line[t];
        const bool sign = c == L'-' && t + 1 < line.size() && IsDigit(line[t + 1]);
        if (!IsDigit(c) && !sign) continue;
        // This also decides what a minus means: in 10-20 it follows a digit, so 20 is tried as a
        // positive number, while in "x -20" the number is -20.
        if (t > 0 && IsDigit(line[t - 1])) continue;  // inside a number
        if (t > 1 && (line[t - 1] == range_.decimal || (range_.group && line[t - 1] == range_.group)) &&
            IsDigit(line[t - 2]))
            continue;  // its fraction or a group of its digits
        // A digit after a minus sign belongs to the number that starts at the sign.
        if (!sign && t > 0 && line[t - 1] == L'-' && (t < 2 || !IsDigit(line[t - 2]))) continue;
        // Checked once for each candidate number; running out leaves by exception, with match
        // untouched.
        if (budget.Spent()) throw SearchStopped{};
        const NumberToken n = ScanNumber(line, t, range_.decimal, range_.group, false);
        const size_t start = t - before, end = n.end + after;
        if (n.any && InRange(n.value, n.fraction) && TextAt(line, start, range_.prefix) &&
            TextAt(line, n.end, range_.suffix) && (!wholeWord_ || IsWholeWordAt(line, start, end - start))) {
            *match = {start, end - start};
            return true;
        }
        // Resumes after the rejected number, so none of its later digits is tried as a start.
        if (n.end > t + 1) t = n.end - 1;
    }
    return false;
}
