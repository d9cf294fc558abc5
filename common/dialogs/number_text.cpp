/*
 * Converts whole numbers between their value and the text of dialog items, using the digit
 * grouping of a locale. Writing leaves the layout to Windows; reading folds the text to half
 * width, collects digits and group lengths in one pass, then checks the groups against the
 * locale's pattern. Both directions take the locale from one shared pointer, which a scope object
 * can replace for its lifetime. Separate from this are plain parsers for other bases, a token
 * search and a table of file extensions by configuration index.
 */
#include "common/dialogs/number_text.h"

#include <stdlib.h>
#include <string>
#include <vector>
#include <wchar.h>

namespace {

constexpr int kItemChars = 128;

const char* const kAsm[] = {"asm", nullptr};
const char* const kBat[] = {"bat", "cmd", nullptr};
const char* const kCpp[] = {"cpp", "cxx", "c", "h", "hpp", "inl", "rc", nullptr};
const char* const kCs[] = {"cs", nullptr};
const char* const kCss[] = {"css", nullptr};
const char* const kSyntax[] = {"tsy", "tac", nullptr};
const char* const kHtml[] = {"htm", "html", "asp", "aspx", "shtml", "shtm", nullptr};
const char* const kIni[] = {"ini", "inf", "reg", nullptr};
const char* const kPhp[] = {"php", "php3", nullptr};
const char* const kJava[] = {"java", "jav", nullptr};
const char* const kJs[] = {"js", nullptr};
const char* const kJsqv[] = {"jsqv", nullptr};
const char* const kPerl[] = {"pl", "pm", "cgi", nullptr};
const char* const kPython[] = {"py", nullptr};
const char* const kRuby[] = {"rb", "rake", nullptr};
const char* const kSql[] = {"sql", nullptr};
const char* const kText[] = {"txt", nullptr};
const char* const kXml[] = {"xml", "xsd", "xsl", "manifest", "hhc", "hhk", "qvproj", "qvsln", "qvsnip", "xaml", "rdf", nullptr};
const char* const kVbs[] = {"vbs", nullptr};
const char* const kVbqv[] = {"vbqv", nullptr};
const char* const kPascal[] = {"pas", "dpr", nullptr};
const char* const kJsp[] = {"jsp", nullptr};
const char* const kWsf[] = {"wsf", "wsc", nullptr};
const char* const kTex[] = {"tex", "sty", "cls", "dtx", "ins", "ltx", nullptr};
const char* const kRhtml[] = {"rhtml", "erb", nullptr};
const char* const kMarkdown[] = {"md", "markdown", "mdown", "mkdn", "mkd", nullptr};
const char* const kCompare[] = {"qvcompare", nullptr};
const char* const kJson[] = {"json", nullptr};
// The position is the configuration index, so entries must keep their places, the null ones
// included: index 16 is kSql only because 15 is occupied.
const char* const* const kConfigExtensions[30] = {
    kAsm,  kBat,  kCpp,    kCs,    kCss,  kSyntax, kHtml, kIni, kPhp,    kJava, kJs,    kJsqv,   kPerl,     kPython, kRuby,
    nullptr, kSql, kText, kXml, kVbs, kVbqv, kPascal, kJsp, nullptr, kWsf, kTex, kRhtml, kMarkdown, kCompare, kJson,
};

const wchar_t* g_numberFieldLocale = LOCALE_NAME_USER_DEFAULT;

// A failed query, or a value that does not fit in 16 characters, gives an empty string.
std::wstring LocaleString(const wchar_t* locale, LCTYPE type) {
    wchar_t buf[16] = {};
    if (GetLocaleInfoEx(locale, type, buf, 16) <= 0) buf[0] = 0;
    return buf;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The value of a decimal digit a user may type (ASCII, Arabic-Indic, extended Arabic-Indic;
// full-width ones are folded before), or -1.
int DigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= 0x0660 && c <= 0x0669) return c - 0x0660;
    if (c >= 0x06F0 && c <= 0x06F9) return c - 0x06F0;
    return -1;
}

// The group sizes of LOCALE_SGROUPING from the last digit leftwards ("3;0": threes; "3;2;0":
// three, then twos), and whether the last size repeats.
struct Grouping {
    std::vector<size_t> sizes;
    bool repeats = true;
};
// The inner loop stops at the semicolon, which the outer increment then steps over. "3;2;0" gives
// the sizes 3 and 2 with repeats true, while "3" gives 3 with repeats false. Without any usable
// size, repeating threes are assumed, so sizes is never empty on return.
Grouping LocaleGrouping(const wchar_t* locale) {
    Grouping g;
    const std::wstring text = LocaleString(locale, LOCALE_SGROUPING);
    bool lastZero = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') continue;
        size_t n = 0;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') n = n * 10 + static_cast<size_t>(text[i++] - L'0');
        lastZero = n == 0;
        if (n) g.sizes.push_back(n);
    }
    g.repeats = lastZero || g.sizes.empty();
    if (g.sizes.empty()) g.sizes.push_back(3);
    return g;
}

// Whether digit groups (leftmost first) stand where the locale puts its separators.
bool GroupsFit(const std::vector<size_t>& groups, const Grouping& g) {
    const size_t n = groups.size();
    for (size_t k = 0; k < n; ++k) {  // k counts from the right
        // Stays 0 when the locale puts no more separators this far left.
        size_t expected = 0;
        if (k < g.sizes.size()) expected = g.sizes[k];
        else if (g.repeats) expected = g.sizes.back();
        const size_t length = groups[n - 1 - k];
        // A group with another to its left must have the exact size. For sizes 3 and 2 repeating,
        // "12,34,567" fits, whereas "1,23" fails at its last group. With a single 3 that does not
        // repeat, "1234,567" fits and "1,234,567" does not.
        if (k + 1 < n) {
            if (!expected || length != expected) return false;
        } else if (expected && length > expected) {  // the leftmost group may be shorter
            return false;
        }
    }
    return true;
}

// Folds full-width digits, signs and separators to their ordinary forms. The source length is
// passed without a terminator, so the result has none either and is cut to the returned count. If
// the mapping fails, the text is returned unchanged.
std::wstring HalfWidth(const std::wstring& s) {
    if (s.empty()) return s;
    std::wstring half(s.size() + 1, L'\0');
    const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_HALFWIDTH, s.c_str(), static_cast<int>(s.size()),
                                half.data(), static_cast<int>(half.size()), nullptr, nullptr, 0);
    return n > 0 ? std::wstring(half.c_str(), static_cast<size_t>(n)) : s;
}

// The separators a user types between digit groups: the locale's own (also as the folding of
// the typed text leaves it), and for a no-break space or a typographic apostrophe the plain
// space and apostrophe on the keyboard.
std::vector<std::wstring> GroupSeparators(const wchar_t* locale) {
    std::vector<std::wstring> seps;
    const std::wstring own = LocaleString(locale, LOCALE_STHOUSAND);
    // A locale without a thousands separator accepts ungrouped digits only.
    if (own.empty()) return seps;
    seps.push_back(own);
    if (HalfWidth(own) != own) seps.push_back(HalfWidth(own));
    if (own == L"\u00A0" || own == L"\u202F" || own == L"\u2019") {
        seps.push_back(L" ");
        seps.push_back(L"'");
    }
    return seps;
}

// Stops at the first character that is no digit of the base: "129" in base 8 gives 1, then 10, and
// ends at the 9. Null or empty text gives 0. Beyond 64 bits the unsigned arithmetic wraps, keeping
// the low bits.
uint64_t ParseDigits(const wchar_t* text, unsigned base) {
    uint64_t value = 0;
    for (const wchar_t* p = text; p && *p; ++p) {
        unsigned digit;
        if (*p >= L'0' && *p <= L'9') digit = static_cast<unsigned>(*p - L'0');
        else if (*p >= L'a' && *p <= L'f') digit = static_cast<unsigned>(*p - L'a' + 10);
        else if (*p >= L'A' && *p <= L'F') digit = static_cast<unsigned>(*p - L'A' + 10);
        else break;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return value;
}

}  // namespace

const wchar_t* NumberFieldLocale() { return g_numberFieldLocale; }

// Only the pointer is kept, so the name must outlive the scope. Nested scopes must end in reverse
// order, because each puts back what it found.
CNumberFieldLocale::CNumberFieldLocale(const wchar_t* name) : saved_(g_numberFieldLocale) { g_numberFieldLocale = name; }
CNumberFieldLocale::~CNumberFieldLocale() { g_numberFieldLocale = saved_; }

// With capacity 0 the buffer is not touched, not even terminated.
void FormatCountGrouped(int64_t value, wchar_t* buffer, size_t capacity) {
    if (!capacity) return;
    const wchar_t* locale = NumberFieldLocale();
    wchar_t digits[32];
    swprintf(digits, 32, L"%lld", static_cast<long long>(value));
    std::wstring decimal = LocaleString(locale, LOCALE_SDECIMAL), thousand = LocaleString(locale, LOCALE_STHOUSAND);
    wchar_t grouping[16] = {};
    GetLocaleInfoEx(locale, LOCALE_SGROUPING, grouping, 16);
    NUMBERFMTW fmt{};
    fmt.NumDigits = 0;
    fmt.LeadingZero = 1;
    // "3;0" means groups of three; "3;2;0" the Indian form (3, then 2).
    fmt.Grouping = grouping[0] >= L'0' && grouping[0] <= L'9' ? static_cast<UINT>(grouping[0] - L'0') : 3;
    // NUMBERFMTW packs the sizes into decimal digits, so 32 means three, then twos: 1234567
    // becomes 12,34,567.
    if (wcsncmp(grouping, L"3;2", 3) == 0) fmt.Grouping = 32;
    // The structure only points into these two strings, which must live until the formatting call.
    fmt.lpDecimalSep = decimal.data();
    fmt.lpThousandSep = thousand.data();
    fmt.NegativeOrder = 1;
    if (!GetNumberFormatEx(locale, 0, digits, &fmt, buffer, static_cast<int>(capacity))) {
        // When formatting fails, for instance because the buffer is too small, the ungrouped
        // digits are used. wcsncpy leaves a cut text unterminated, hence the explicit 0.
        wcsncpy(buffer, digits, capacity - 1);
        buffer[capacity - 1] = 0;
    }
}

void SetCountItemText(HWND dialog, int64_t value) {
    wchar_t text[kItemChars];
    FormatCountGrouped(value, text, kItemChars);
    SetDlgItemTextW(dialog, kCountItemId, text);
}

bool ReadTypedInteger(std::wstring_view typed, const wchar_t* locale, int64_t* value) {
    *value = 0;
    const std::wstring s = HalfWidth(std::wstring(typed));
    size_t p = 0, end = s.size();
    while (p < end && IsBlank(s[p])) ++p;
    while (end > p && IsBlank(s[end - 1])) --end;
    // The sign must touch the first digit: in "- 5" the blank is neither a digit nor a separator
    // after one, so reading fails.
    const bool negative = p < end && s[p] == L'-';
    if (p < end && (s[p] == L'+' || s[p] == L'-')) ++p;
    const std::vector<std::wstring> seps = GroupSeparators(locale);
    // One count of digits per group, leftmost first: "1,234" ends as 1 and 3.
    std::vector<size_t> groups(1, 0);
    uint64_t magnitude = 0;
    bool overflow = false;
    while (p < end) {
        const int d = DigitValue(s[p]);
        if (d >= 0) {
            // Tests before multiplying, as the product itself could wrap. After
            // 1844674407370955161 a 5 still fits and a 6 does not. The flag stays set, so later
            // digits cannot hide an overflow.
            if (magnitude > (UINT64_MAX - static_cast<uint64_t>(d)) / 10) overflow = true;
            else magnitude = magnitude * 10 + static_cast<uint64_t>(d);
            ++groups.back();
            ++p;
            continue;
        }
        // A separator stands between digits.
        size_t taken = 0;
        // Needs a digit on both sides, which rejects leading, doubled and trailing separators.
        for (const std::wstring& sep : seps)
            if (groups.back() && s.compare(p, sep.size(), sep) == 0 && p + sep.size() < end &&
                DigitValue(s[p + sep.size()]) >= 0) {
                taken = sep.size();
                break;
            }
        if (!taken) return false;
        groups.push_back(0);
        p += taken;
    }
    if (!groups.back()) return false;  // no digit at all
    // Ungrouped input skips the check, so "1234567" is accepted in any locale.
    if (groups.size() > 1 && !GroupsFit(groups, LocaleGrouping(locale))) return false;
    // The negative range reaches one further: 9223372036854775808 is too large, but with a minus
    // it is INT64_MIN.
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
    if (overflow || magnitude > limit) {
        *value = negative ? INT64_MIN : INT64_MAX;
        return false;
    }
    *value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// A missing item reads as 0 with ok false; ok itself may be null.
int64_t ParseNumberFromItem(HWND dialog, int id, bool* ok) {
    bool read = false;
    int64_t value = 0;
    if (HWND item = GetDlgItem(dialog, id)) {
        const int length = GetWindowTextLengthW(item);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        // The reported length can exceed the text actually copied, so the string is cut to the
        // copied count.
        text.resize(static_cast<size_t>(GetWindowTextW(item, text.data(), length + 1)));
        read = ReadTypedInteger(text, NumberFieldLocale(), &value);
    }
    if (ok) *ok = read;
    return value;
}

// No prefix is understood: "0x1F" stops at the x and gives 0.
uint64_t ParseHexDigits(const wchar_t* text) { return ParseDigits(text, 16); }
uint64_t ParseOctalDigits(const wchar_t* text) { return ParseDigits(text, 8); }
uint64_t ParseBinaryDigits(const wchar_t* text) { return ParseDigits(text, 2); }

// Returns a pointer into text: "item042" gives "042", and a text without digits at its end gives
// its terminator. Only ASCII digits count.
const wchar_t* FindTrailingDigits(const wchar_t* text) {
    const wchar_t* end = text + wcslen(text);
    const wchar_t* p = end;
    while (p > text && p[-1] >= L'0' && p[-1] <= L'9') --p;
    return p;
}

// The list must be writable and cannot be searched again afterwards, since bars are overwritten
// with terminators. Empty elements are skipped, so an empty token matches nothing.
bool IsTokenInList(wchar_t* list, const wchar_t* token) {
    wchar_t* context = nullptr;
    for (wchar_t* t = wcstok_s(list, L"|", &context); t; t = wcstok_s(nullptr, L"|", &context))
        if (CompareStringOrdinal(t, -1, token, -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}

const char* const* ConfigExtensions(unsigned index) { return index < 30 ? kConfigExtensions[index] : nullptr; }
