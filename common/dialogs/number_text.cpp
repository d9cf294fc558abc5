/*
 * Formats and parses numbers for dialog items and offers lookups in short text lists. Formatting
 * follows the user's locale, and ParseNumberFromItem removes that locale's thousands separator
 * again before it converts. The hexadecimal, octal and binary parsers share one digit loop that
 * knows nothing of locales. The extension lists are constant tables reached by index through
 * ConfigExtensions.
 */
#include "common/dialogs/number_text.h"

#include <errno.h>
#include <stdlib.h>
#include <string>
#include <wchar.h>

namespace {

constexpr int kItemChars = 128;

// Each extension list ends with a null pointer, which is how a reader finds its end, as no length
// is stored.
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
// The position in this table is the index given to ConfigExtensions. The null entries at 15 and 23
// keep the later lists at their places, so inserting or removing an entry shifts every index after
// it.
const char* const* const kConfigExtensions[30] = {
    kAsm,  kBat,  kCpp,    kCs,    kCss,  kSyntax, kHtml, kIni, kPhp,    kJava, kJs,    kJsqv,   kPerl,     kPython, kRuby,
    nullptr, kSql, kText, kXml, kVbs, kVbqv, kPascal, kJsp, nullptr, kWsf, kTex, kRhtml, kMarkdown, kCompare, kJson,
};

std::wstring LocaleString(LCTYPE type) {
    wchar_t buf[16] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buf, 16);
    return buf;
}

// Reading stops at the first character that is not a digit of the base, without reporting it:
// "12G" in base 16 gives 0x12, and "19" in base 8 gives 1. Null or empty text gives 0. There is no
// overflow check, so a value beyond 64 bits wraps around.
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

void FormatCountGrouped(int64_t value, wchar_t* buffer, size_t capacity) {
    if (!capacity) return;
    wchar_t digits[32];
    swprintf(digits, 32, L"%lld", static_cast<long long>(value));
    std::wstring decimal = LocaleString(LOCALE_SDECIMAL), thousand = LocaleString(LOCALE_STHOUSAND);
    wchar_t grouping[16];
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SGROUPING, grouping, 16);
    NUMBERFMTW fmt{};
    // No decimals are printed, but GetNumberFormatEx still needs a decimal separator in the
    // structure.
    fmt.NumDigits = 0;
    fmt.LeadingZero = 1;
    // "3;0" means groups of three; "3;2;0" the Indian form (3, then 2).
    fmt.Grouping = grouping[0] >= L'0' && grouping[0] <= L'9' ? static_cast<UINT>(grouping[0] - L'0') : 3;
    // The value 32 makes 1234567 appear as 12,34,567, where 3 would give 1,234,567.
    if (wcsncmp(grouping, L"3;2", 3) == 0) fmt.Grouping = 32;
    fmt.lpDecimalSep = decimal.data();
    fmt.lpThousandSep = thousand.data();
    // Order 1 puts the minus sign directly before the number, as in -5.
    fmt.NegativeOrder = 1;
    // If formatting fails, for instance because the buffer is too small, the plain digits are
    // copied and cut to fit, with a terminator.
    if (!GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits, &fmt, buffer, static_cast<int>(capacity))) {
        wcsncpy(buffer, digits, capacity - 1);
        buffer[capacity - 1] = 0;
    }
}

void SetCountItemText(HWND dialog, int64_t value) {
    wchar_t text[kItemChars];
    FormatCountGrouped(value, text, kItemChars);
    SetDlgItemTextW(dialog, kCountItemId, text);
}

int64_t ParseNumberFromItem(HWND dialog, int id, bool* ok) {
    if (ok) *ok = false;
    wchar_t text[kItemChars] = {};
    GetDlgItemTextW(dialog, id, text, kItemChars);
    std::wstring s = text;
    // With a dot as the separator, "1.234" becomes "1234". Separators are removed wherever they
    // stand, so their positions are not checked.
    std::wstring separator = LocaleString(LOCALE_STHOUSAND);
    if (!separator.empty())
        for (size_t at; (at = s.find(separator)) != std::wstring::npos;) s.erase(at, separator.size());
    // Full-width digits, as an East Asian input method can produce, become ordinary ones here so
    // that the test below accepts them. The length -1 includes the terminator in the mapping.
    wchar_t half[kItemChars] = {};
    if (!s.empty() &&
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_HALFWIDTH, s.c_str(), -1, half, kItemChars, nullptr, nullptr, 0) > 0)
        s = half;
    // The first character must be a digit or a sign, so text with a leading space is refused.
    if (s.empty() || !((s[0] >= L'0' && s[0] <= L'9') || s[0] == L'+' || s[0] == L'-')) return 0;
    // The conversion sets errno only on failure, so it has to be cleared first. An overflow
    // returns the nearest 64-bit limit with ok false, while text after the digits is ignored:
    // "12abc" gives 12 with ok true.
    errno = 0;
    int64_t value = _wcstoi64(s.c_str(), nullptr, 10);
    if (ok) *ok = errno == 0;
    return value;
}

uint64_t ParseHexDigits(const wchar_t* text) { return ParseDigits(text, 16); }
uint64_t ParseOctalDigits(const wchar_t* text) { return ParseDigits(text, 8); }
uint64_t ParseBinaryDigits(const wchar_t* text) { return ParseDigits(text, 2); }

// For "file12" the result points at "12"; without trailing digits it points at the terminator,
// never null.
const wchar_t* FindTrailingDigits(const wchar_t* text) {
    const wchar_t* end = text + wcslen(text);
    const wchar_t* p = end;
    while (p > text && p[-1] >= L'0' && p[-1] <= L'9') --p;
    return p;
}

bool IsTokenInList(wchar_t* list, const wchar_t* token) {
    wchar_t* context = nullptr;
    // Adjacent separators are skipped as one, so an empty token matches nothing. A match returns
    // early and leaves the rest of the list unsplit.
    for (wchar_t* t = wcstok_s(list, L"|", &context); t; t = wcstok_s(nullptr, L"|", &context))
        if (CompareStringOrdinal(t, -1, token, -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}

const char* const* ConfigExtensions(unsigned index) { return index < 30 ? kConfigExtensions[index] : nullptr; }
