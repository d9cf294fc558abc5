#include "search/core/text.h"

#include <emmintrin.h>
#include <algorithm>
#include <climits>
#include <wchar.h>

namespace {

constexpr wchar_t kZeroWidthSpace = 0x200B;
constexpr const wchar_t kHexDigits[] = L"0123456789abcdef";

wchar_t ControlLetter(wchar_t c) {
    switch (c) {
    case 0x07: return L'a';
    case 0x08: return L'b';
    case 0x09: return L't';
    case 0x0A: return L'n';
    case 0x0B: return L'v';
    case 0x0C: return L'f';
    case 0x0D: return L'r';
    default: return 0;
    }
}

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One token of the escaped form: a character (a surrogate pair counts as one), or an escape
// with what it stands for.
struct EscapeToken {
    size_t length;     // units of the text it covers
    wchar_t units[8];  // what it gives
    int count;         // units in units[]; 0: nothing
};

void Literal(std::wstring_view text, size_t pos, EscapeToken& t) {
    t.count = 0;
    for (size_t i = 0; i < t.length && i < 8; ++i) t.units[t.count++] = text[pos + i];
}

void CodePoint(uint32_t cp, EscapeToken& t) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        t.units[0] = static_cast<wchar_t>(0xD800 + (cp >> 10));
        t.units[1] = static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
        t.count = 2;
    } else {
        t.units[0] = static_cast<wchar_t>(cp);
        t.count = 1;
    }
}

bool ValidCodePoint(uint32_t cp) { return cp != 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

EscapeToken ReadToken(std::wstring_view text, size_t pos, bool keepCR) {
    EscapeToken t{1, {text[pos]}, 1};
    if (text[pos] != L'\\') {
        if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
            t.length = 2;
            t.units[1] = text[pos + 1];
            t.count = 2;
        }
        return t;
    }
    if (pos + 1 >= text.size()) {  // a backslash at the very end stands for nothing
        t.count = 0;
        return t;
    }
    wchar_t c = text[pos + 1];
    t.length = 2;
    switch (c) {
    case L'a': t.units[0] = 0x07; return t;
    case L'b': t.units[0] = 0x08; return t;
    case L'f': t.units[0] = 0x0C; return t;
    case L'n': t.units[0] = 0x0A; return t;
    case L't': t.units[0] = 0x09; return t;
    case L'v': t.units[0] = 0x0B; return t;
    case L'r':
        t.units[0] = 0x0D;
        t.count = keepCR ? 1 : 0;
        return t;
    default: break;
    }
    if (c == L'u' || c == L'x' || c == L'X') {
        size_t maxDigits = c == L'u' ? 4 : 6;
        uint32_t value = 0;
        size_t n = 0;
        for (; n < maxDigits && pos + 2 + n < text.size(); ++n) {
            int d = HexValue(text[pos + 2 + n]);
            if (d < 0) break;
            value = value * 16 + static_cast<uint32_t>(d);
        }
        t.length = 2 + n;
        if (n == 0 || value == 0) Literal(text, pos, t);
        else if (c == L'u') t.units[0] = static_cast<wchar_t>(value);  // a code unit: halves of pairs too
        else if (ValidCodePoint(value)) CodePoint(value, t);
        else Literal(text, pos, t);
        return t;
    }
    if (c >= L'0' && c <= L'7') {
        uint32_t value = 0;
        size_t n = 0;
        for (; n < 7 && pos + 1 + n < text.size(); ++n) {
            wchar_t d = text[pos + 1 + n];
            if (d < L'0' || d > L'7') break;
            value = value * 8 + static_cast<uint32_t>(d - L'0');
        }
        t.length = 1 + n;
        if (ValidCodePoint(value)) CodePoint(value, t);
        else Literal(text, pos, t);
        return t;
    }
    // Any other character stands for itself (two backslashes give one).
    t.units[0] = c;
    if (IsHighSurrogate(c) && pos + 2 < text.size() && IsLowSurrogate(text[pos + 2])) {
        t.length = 3;
        t.units[1] = text[pos + 2];
        t.count = 2;
    }
    return t;
}

}  // namespace

namespace {

// What an ASCII character needs when it is shown escaped.
enum : uint8_t {
    kNeedsControl = 1,    // a control character
    kNeedsBackslash = 2,  // doubled
    kNeedsBracket = 4,    // with escapeBrackets
    kNeedsSpecial = 8,    // with escapeRegexSpecials
};

struct EscapeTable {
    uint8_t needs[128] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 0x20; ++c) needs[c] = kNeedsControl;
        needs[static_cast<int>(L'\\')] = kNeedsBackslash;
        for (const wchar_t* p = L"()[]"; *p; ++p) needs[*p] |= kNeedsBracket;
        for (const wchar_t* p = L"$()*+.?[]^{|}"; *p; ++p) needs[*p] |= kNeedsSpecial;
    }
};
constexpr EscapeTable kEscapeTable;

bool Plain(wchar_t c, uint8_t mask, bool zeroWidthSpace) {
    return c < 0x80 ? (kEscapeTable.needs[c] & mask) == 0 : !(zeroWidthSpace && c == kZeroWidthSpace);
}

inline wchar_t* WriteEscaped(wchar_t* o, wchar_t c, bool doubleBackslashes) {
    if (c < 0x20 || c == kZeroWidthSpace) {
        if (wchar_t letter = ControlLetter(c)) {
            *o++ = L'\\';
            *o++ = letter;
            return o;
        }
        *o++ = L'\\';
        *o++ = L'u';
        for (int shift = 12; shift >= 0; shift -= 4) *o++ = kHexDigits[(c >> shift) & 0xF];
        return o;
    }
    if (c != L'\\' || doubleBackslashes) *o++ = L'\\';
    *o++ = c;
    return o;
}

// The units an escape adds to a character without bracket or special escapes: control
// characters (one for a letter escape, five for \u00hh), backslashes when doubled, U+200B.
// Written without branches, so the counting runs over many characters at once.
inline size_t ExtraUnits(wchar_t c, size_t backslash, size_t zeroWidth) {
    const unsigned u = static_cast<uint16_t>(c);
    const size_t control = u < 0x20;
    const size_t letter = (u - 7u) <= 6u;  // U+0007 to U+000D have letters
    return control * (5 - 4 * letter) + (u == L'\\') * backslash + (u == kZeroWidthSpace) * zeroWidth;
}

// Eight characters at a time: which of them are control characters (2 bits per character, as
// _mm_movemask_epi8 gives them), which have letter escapes, which are backslashes and which
// are U+200B.
struct EscapeLanes {
    int control, letter, backslash, zeroWidth;
};

inline EscapeLanes Lanes(const wchar_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i biased = _mm_xor_si128(v, bias);  // unsigned order as signed
    const __m128i control = _mm_cmplt_epi16(biased, _mm_set1_epi16(static_cast<short>(0x8000 + 0x20)));
    const __m128i fromBell = _mm_xor_si128(_mm_sub_epi16(v, _mm_set1_epi16(7)), bias);
    const __m128i letter = _mm_cmplt_epi16(fromBell, _mm_set1_epi16(static_cast<short>(0x8000 + 7)));
    return EscapeLanes{_mm_movemask_epi8(control), _mm_movemask_epi8(letter),
                       _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(L'\\')))),
                       _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(kZeroWidthSpace))))};
}

inline int Needing(const EscapeLanes& l, bool backslash, bool zeroWidth) {
    return l.control | (backslash ? l.backslash : 0) | (zeroWidth ? l.zeroWidth : 0);
}

// The units the escapes add to the text (no bracket or special escapes).
size_t ExtraUnitsOf(const wchar_t* p, size_t n, size_t backslash, size_t zeroWidth) {
    size_t extra = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        const EscapeLanes l = Lanes(p + i);
        if (!Needing(l, backslash != 0, zeroWidth != 0)) continue;
        const int withLetter = l.control & l.letter;
        extra += (static_cast<size_t>(__builtin_popcount(withLetter)) + 5u * __builtin_popcount(l.control & ~withLetter) +
                  backslash * __builtin_popcount(l.backslash) + zeroWidth * __builtin_popcount(l.zeroWidth)) / 2;
    }
    for (; i < n; ++i) extra += ExtraUnits(p[i], backslash, zeroWidth);
    return extra;
}

// The first character at or after from that is escaped (no bracket or special escapes); n when none.
size_t NextEscaped(const wchar_t* p, size_t from, size_t n, size_t backslash, size_t zeroWidth) {
    size_t i = from;
    for (; i + 8 <= n; i += 8)
        if (int hit = Needing(Lanes(p + i), backslash != 0, zeroWidth != 0))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hit))) / 2;
    for (; i < n; ++i)
        if (ExtraUnits(p[i], backslash, zeroWidth)) return i;
    return n;
}

// The text with the characters the mask (of kNeeds bits) names escaped: the length is counted
// first, then the runs of characters that stay as they are are copied whole between them.
std::wstring EscapeRuns(std::wstring_view text, uint8_t mask, bool doubleBackslashes, bool zeroWidthSpace) {
    const wchar_t* p = text.data();
    const size_t n = text.size();
    const size_t backslash = doubleBackslashes ? 1 : 0, zeroWidth = zeroWidthSpace ? 5 : 0;
    const bool table = (mask & (kNeedsBracket | kNeedsSpecial)) != 0;
    size_t length = n + ExtraUnitsOf(p, n, backslash, zeroWidth);
    if (table)
        for (size_t i = 0; i < n; ++i) length += p[i] < 0x80 && (kEscapeTable.needs[p[i]] & mask & (kNeedsBracket | kNeedsSpecial));
    if (length == n) return std::wstring(text);
    std::wstring out(length, L'\0');
    wchar_t* o = out.data();
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (table) {
            if (Plain(p[i], mask, zeroWidthSpace)) continue;
        } else if ((i = NextEscaped(p, i, n, backslash, zeroWidth)) == n) {
            break;
        }
        o = std::copy(p + run, p + i, o);
        o = WriteEscaped(o, p[i], doubleBackslashes);
        run = i + 1;
    }
    std::copy(p + run, p + n, o);
    return out;
}

}  // namespace

std::wstring EscapeSearchTextForDisplay(std::wstring_view text, bool escapeBrackets, bool escapeRegexSpecials) {
    const uint8_t mask = kNeedsControl | kNeedsBackslash | (escapeBrackets ? kNeedsBracket : 0) |
                         (escapeRegexSpecials ? kNeedsSpecial : 0);
    return EscapeRuns(text, mask, true, true);
}

std::wstring EscapeControlChars(std::wstring_view text) { return EscapeRuns(text, kNeedsControl, false, false); }

bool HasControlChar(std::wstring_view text) {
    for (wchar_t c : text)
        if (c < 0x20) return true;
    return false;
}

namespace {

// What a backslash followed by c stands for when that is one unit without digits to read:
// the letter escapes and any character that starts no longer escape; 0 for the others.
inline wchar_t SimpleEscape(wchar_t c) {
    switch (c) {
    case L'a': return 0x07;
    case L'b': return 0x08;
    case L'f': return 0x0C;
    case L'n': return 0x0A;
    case L't': return 0x09;
    case L'v': return 0x0B;
    case L'r': return 0x0D;
    case L'u':
    case L'x':
    case L'X': return 0;
    default: break;
    }
    if ((c >= L'0' && c <= L'7') || IsHighSurrogate(c)) return 0;
    return c;
}

// The number of units before the first backslash (eight at a time).
size_t PlainRun(const wchar_t* p, size_t n) {
    size_t i = 0;
    const __m128i slash = _mm_set1_epi16(static_cast<short>(L'\\'));
    for (; i + 8 <= n; i += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        int hit = _mm_movemask_epi8(_mm_cmpeq_epi16(v, slash));
        if (hit) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hit))) / 2;
    }
    while (i < n && p[i] != L'\\') ++i;
    return i;
}

// Unescapes into out, writing at most room units (no terminator); a run between escapes is
// copied whole as far as the room goes and never between the halves of a surrogate pair.
// *whole: false when the text did not fit.
size_t UnescapeInto(wchar_t* out, size_t room, std::wstring_view text, bool keepCR, bool* whole) {
    const wchar_t* p = text.data();
    const size_t n = text.size();
    size_t written = 0;
    *whole = true;
    for (size_t pos = 0; pos < n;) {
        size_t take = PlainRun(p + pos, n - pos);
        const size_t end = pos + take;
        if (take > room - written) {
            take = room - written;
            if (take && IsHighSurrogate(p[pos + take - 1]) && IsLowSurrogate(p[pos + take])) --take;
            std::copy(p + pos, p + pos + take, out + written);
            written += take;
            *whole = false;
            return written;
        }
        std::copy(p + pos, p + end, out + written);
        written += take;
        pos = end;
        if (pos >= n) break;
        // The usual escapes, a letter or a character after the backslash, without the general reader.
        if (pos + 1 < n) {
            const wchar_t c = p[pos + 1];
            if (const wchar_t unit = SimpleEscape(c)) {
                if (c != L'r' || keepCR) {
                    if (written >= room) {
                        *whole = false;
                        return written;
                    }
                    out[written++] = unit;
                }
                pos += 2;
                continue;
            }
        }
        const EscapeToken t = ReadToken(text, pos, keepCR);
        if (written + static_cast<size_t>(t.count) > room) {
            *whole = false;
            return written;
        }
        for (int i = 0; i < t.count; ++i) out[written++] = t.units[i];
        pos += t.length;
    }
    return written;
}

}  // namespace

bool UnescapeSearchText(wchar_t* out, int32_t capacity, std::wstring_view text, bool keepCR) {
    if (!out || capacity < 1) return false;
    bool whole;
    const size_t written = UnescapeInto(out, static_cast<size_t>(capacity) - 1, text, keepCR, &whole);
    out[written] = 0;
    return whole;
}

std::wstring UnescapeSearchTextToString(std::wstring_view text, bool keepCR) {
    // No escape gives more units than it is written with.
    std::wstring out(text.size(), L'\0');
    bool whole;
    out.resize(UnescapeInto(out.data(), out.size(), text, keepCR, &whole));
    return out;
}

void GetDlgItemTextUnescaped(HWND dialog, int id, wchar_t out[520]) {
    wchar_t raw[520];
    int n = GetDlgItemTextW(dialog, id, raw, 520);
    UnescapeSearchText(out, 520, std::wstring_view(raw, n > 0 ? static_cast<size_t>(n) : 0), true);
}

bool FindTextHasCR(std::wstring_view text) {
    return UnescapeSearchTextToString(text, true).find(L'\r') != std::wstring::npos;
}

std::wstring LineBreaksToEscapes(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + 8);
    for (wchar_t c : text) {
        if (c == L'\n') out += L"\\n";
        else if (c != L'\r') out += c;
    }
    return out;
}

std::wstring NormalizeNewlinesToCrLf(std::wstring_view text, bool escapedForm) {
    std::wstring out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\n') {
            if (i == 0 || text[i - 1] != L'\r') out += L'\r';
            out += c;
        } else if (c == L'\\' && escapedForm) {
            // A lone backslash at the end starts no escape: it is the text's own last character.
            if (i + 1 >= text.size()) {
                out += c;
                break;
            }
            if (text[i + 1] == L'n') {
                out += L"\r\n";
            } else {
                out += c;
                out += text[i + 1];
            }
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring RemoveCarriageReturns(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'\r') out += c;
    return out;
}

std::wstring_view CutAtWholeEscape(std::wstring_view text, size_t max) {
    if (text.size() <= max) return text;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos + ReadToken(text, pos, true).length;
        if (next > max) break;
        pos = next;
    }
    return text.substr(0, pos);
}

std::string WideToAnsi(std::wstring_view text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) return {};
    int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::string WideToAnsiWithin(std::wstring_view text, size_t maxBytes, UINT codePage) {
    std::string whole = WideToAnsi(text, codePage);
    if (whole.size() <= maxBytes) return whole;
    // Measured a character at a time: a byte count alone cannot tell where a character ends.
    size_t units = 0, bytes = 0;
    while (units < text.size()) {
        const size_t n = IS_HIGH_SURROGATE(text[units]) && units + 1 < text.size() ? 2 : 1;
        const size_t b = WideToAnsi(text.substr(units, n), codePage).size();
        if (bytes + b > maxBytes) break;
        bytes += b;
        units += n;
    }
    return WideToAnsi(text.substr(0, units), codePage);
}

std::wstring AnsiToWide(std::string_view text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) return {};
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::wstring GetWindowString(HWND hwnd) {
    if (!hwnd) return {};
    int len = GetWindowTextLengthW(hwnd);
    if (len <= 0) return {};
    std::wstring s(static_cast<size_t>(len) + 1, L'\0');
    int n = GetWindowTextW(hwnd, s.data(), len + 1);
    s.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return s;
}
