/*
 * Turns character range entries into text and back, as the short range text and as the
 * tab-separated line. The script and category flags are derived from the names string by
 * DeriveFlags; Make runs it for the entry it builds, so code that changes names later has to call
 * LoadCharRangeNames again. CharRangeEntryLine escapes the range text and the exceptions, and
 * ReadCharRangeLine splits at the tabs before it undoes the escapes and hands the parts to Make.
 * Functions that fill a caller's buffer end in Deliver, which cuts and terminates.
 */
#include "search/fuzzy/char_ranges.h"
#include "search/core/text.h"

#include <string.h>
#include <wchar.h>

// A row's index is also its index in the categories flag arrays, so reordering rows changes what a
// stored flag array means. A missing row would still compile and leave a null shortName, which
// DeriveFlags would then compare against.
const CategoryName kCategoryTable[kCategoryCount] = {
    {"Cc", L"Control"},
    {"Cf", L"Format"},
    {"Cn", L"Unassigned"},
    {"Co", L"Private Use"},
    {"Ll", L"Lowercase Letter"},
    {"Lm", L"Modifier Letter"},
    {"Lo", L"Other Letter"},
    {"Lt", L"Titlecase Letter"},
    {"Lu", L"Uppercase Letter"},
    {"Mc", L"Spacing Mark"},
    {"Me", L"Enclosing Mark"},
    {"Mn", L"Nonspacing Mark"},
    {"Nd", L"Decimal Number"},
    {"Nl", L"Letter Number"},
    {"No", L"Other Number"},
    {"Pc", L"Connector Punctuation"},
    {"Pd", L"Dash Punctuation"},
    {"Pe", L"Close Punctuation"},
    {"Pf", L"Final Punctuation"},
    {"Pi", L"Initial Punctuation"},
    {"Po", L"Other Punctuation"},
    {"Ps", L"Open Punctuation"},
    {"Sc", L"Currency Symbol"},
    {"Sk", L"Modifier Symbol"},
    {"Sm", L"Math Symbol"},
    {"So", L"Other Symbol"},
    {"Zl", L"Line Separator"},
    {"Zp", L"Paragraph Separator"},
    {"Zs", L"Space Separator"},
};

namespace {

// ReadCharRangeLine spells these words out again, each with its tab, so a change here has to be
// made there too.
constexpr wchar_t kOn[] = L"on", kOff[] = L"off", kRangeKind[] = L"CR", kStringKind[] = L"Str";
constexpr wchar_t kEllipsis[] = L"...";
// Eight hex digits fill a uint32_t exactly, so ReadHex cannot overflow.
constexpr size_t kMaxHexDigits = 8;

// Clears both flag arrays before matching, so flags from an earlier names string do not linger.
// The two any bytes become 1 as soon as one name of their kind matches.
void DeriveFlags(const std::string& names, bool* scripts, uint8_t* anyScript, bool* categories, uint8_t* anyCategory) {
    memset(scripts, 0, sizeof(bool) * kScriptCount);
    memset(categories, 0, sizeof(bool) * kCategoryCount);
    *anyScript = *anyCategory = 0;
    if (names.empty()) return;
    size_t start = 0;
    // The bound is inclusive because a trailing comma leaves start equal to the size, which yields
    // one last empty piece. The final piece sets start to size + 1 and ends the loop.
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        const std::string_view piece(names.data() + start, comma - start);
        for (int i = 0; i < kScriptCount; ++i)
            if (piece == kScriptTable[i].shortName) scripts[i] = true, *anyScript = 1;
        for (int i = 0; i < kCategoryCount; ++i)
            if (piece == kCategoryTable[i].shortName) categories[i] = true, *anyCategory = 1;
        start = comma + 1;
    }
}

// Lower-case hexadecimal, at least four digits.
void AppendHex(std::wstring& out, uint32_t v) {
    // Digits are collected lowest first and then written out backwards: 0x41 gives '1', '4', is
    // padded with two zeros and comes out as "0041". Eight places hold any 32-bit value.
    wchar_t buf[8];
    int n = 0;
    do {
        buf[n++] = L"0123456789abcdef"[v & 0xF];
        v >>= 4;
    } while (v && n < 8);
    while (n < 4) buf[n++] = L'0';
    while (n > 0) out += buf[--n];
}

std::wstring Span(const CharRangeEntry& e) {
    std::wstring s;
    // An entry without a span gives an empty string, which FormatCharRangeEntry uses to tell that
    // no comma is needed.
    if (e.first == kNoCodePoint) return s;
    s = L"U+";
    AppendHex(s, e.first);
    s += L"-U+";
    AppendHex(s, e.last);
    return s;
}

// Capacity counts the terminator, the result does not: with capacity 5, "Control" is written as
// "Cont" and 4 is returned. Capacity 0 leaves the buffer untouched.
size_t Deliver(const std::wstring& text, wchar_t* buffer, size_t capacity) {
    if (!capacity) return 0;
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(buffer, n);
    buffer[n] = 0;
    return n;
}

// TAB, CR, LF and the backslash as two-character escapes; everything else as it is.
std::wstring EscapeLineField(std::wstring_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (wchar_t c : s) {
        // A raw tab would be taken for a field separator. The backslash needs its own escape, or a
        // literal backslash followed by t would read back as a tab.
        switch (c) {
        case L'\t': out += L"\\t"; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        case L'\\': out += L"\\\\"; break;
        default: out += c; break;
        }
    }
    return out;
}

// The inverse; a backslash before any other character stays as typed.
std::wstring UnescapeLineField(std::wstring_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'\\' && i + 1 < s.size()) {
            const wchar_t n = s[i + 1];
            // Zero marks a pair that is no escape; the backslash is then copied alone and the next
            // character gets its own turn. Consuming both characters of a real escape keeps an
            // escaped backslash from pairing with what follows it.
            const wchar_t c = n == L't' ? L'\t' : n == L'r' ? L'\r' : n == L'n' ? L'\n' : n == L'\\' ? L'\\' : 0;
            if (c) {
                out += c;
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool StartsWith(std::wstring_view s, std::wstring_view p) { return s.substr(0, p.size()) == p; }

// Stops at the first character that is no hex digit, so "0041-U+005a" reads as 0x41. Without a
// single digit the result is kNoCodePoint.
uint32_t ReadHex(std::wstring_view s) {
    uint32_t v = 0;
    size_t n = 0;
    for (; n < s.size() && n < kMaxHexDigits; ++n) {
        const wchar_t c = s[n];
        int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
        if (d < 0) break;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return n ? v : kNoCodePoint;
}

}  // namespace

CharRangeEntry CharRangeEntry::Make(uint32_t first, uint32_t last, std::string names, std::wstring text,
                                    std::wstring exceptions, bool isRange, bool on) {
    CharRangeEntry e;
    e.first = first;
    e.last = last;
    e.names = std::move(names);
    e.text = std::move(text);
    e.exceptions = std::move(exceptions);
    e.isRange = isRange ? 1 : 0;
    e.on = on ? 1 : 0;
    // Has to follow the move into e.names, since the flags are computed from that field.
    LoadCharRangeNames(e);
    return e;
}

// The flag arrays are left out because they follow from names.
bool CharRangeEntry::SameValues(const CharRangeEntry& o) const {
    return first == o.first && last == o.last && names == o.names && text == o.text && exceptions == o.exceptions &&
           isRange == o.isRange && on == o.on;
}

void LoadCharRangeNames(CharRangeEntry& e) {
    DeriveFlags(e.names, e.scripts, &e.anyScript, e.categories, &e.anyCategory);
}

void ParseScriptFilter(ScriptCategoryFilter& f) {
    DeriveFlags(f.names, f.scripts, &f.anyScript, f.categories, &f.anyCategory);
}

std::string CharRangeNamesFromWide(std::wstring_view names) {
    return WideToAnsiWithin(names, kMaxCharRangeNames);
}

// Scripts come before categories, whatever order the names were typed in; with no flag set the
// result is empty.
std::string JoinCharRangeNames(const bool scripts[kScriptCount], const bool categories[kCategoryCount]) {
    std::string out;
    auto add = [&out](const char* name) {
        if (!out.empty()) out += ',';
        out += name;
    };
    for (int i = 0; i < kScriptCount; ++i)
        if (scripts[i]) add(kScriptTable[i].shortName);
    for (int i = 0; i < kCategoryCount; ++i)
        if (categories[i]) add(kCategoryTable[i].shortName);
    return out;
}

size_t FormatCharRangeEntry(const CharRangeEntry& e, wchar_t* buffer, size_t capacity) {
    if (!e.isRange) {
        if (!buffer) return e.text.size() + 1;
        return Deliver(e.text, buffer, capacity);
    }
    const std::wstring names = AnsiToWide(e.names);
    const std::wstring span = Span(e);
    // An upper bound, not the exact length: three characters for the ellipsis, one for the
    // terminator and, with a span, one for the comma.
    if (!buffer) return names.size() + span.size() + (span.empty() ? 4 : 5);
    std::wstring tail;
    if (!span.empty()) {
        if (!names.empty()) tail = L",";
        tail += span;
    }
    std::wstring text = names + tail;
    if (capacity && text.size() > capacity - 1) {
        // The names give way to the span; the room left for them is never negative.
        const size_t fixed = tail.size() + wcslen(kEllipsis);
        // With names "Latn,Grek", span "U+0041-U+005a" and capacity 22, fixed is 14 + 3 = 17 and
        // room is 21 - 17 = 4, giving "Latn...,U+0041-U+005a", exactly 21 characters. If even the
        // fixed part is too long, Deliver cuts the end.
        const size_t room = capacity - 1 > fixed ? capacity - 1 - fixed : 0;
        text = names.substr(0, room < names.size() ? room : names.size()) + kEllipsis + tail;
    }
    return Deliver(text, buffer, capacity);
}

std::wstring CharRangeEntryText(const CharRangeEntry& e) {
    std::wstring out(FormatCharRangeEntry(e, nullptr, 0), L'\0');
    // The string is first sized to the bound, so nothing is cut here; the extra 1 is the string's
    // own terminator slot, into which only a zero may be written. The resize then drops the unused
    // tail.
    out.resize(FormatCharRangeEntry(e, out.data(), out.size() + 1));
    return out;
}

std::wstring CharRangeEntryLine(const CharRangeEntry& e) {
    std::wstring line = e.on ? kOn : kOff;
    line += L'\t';
    line += e.isRange ? kRangeKind : kStringKind;
    line += L'\t';
    line += EscapeLineField(CharRangeEntryText(e));
    line += L'\t';
    line += EscapeLineField(e.exceptions);
    return line;
}

size_t CharRangeEntryToLine(const CharRangeEntry& e, wchar_t* buffer, size_t capacity) {
    const std::wstring line = CharRangeEntryLine(e);
    if (!buffer) return line.size() + 1;
    return Deliver(line, buffer, capacity);
}

std::optional<CharRangeEntry> ReadCharRangeLine(std::wstring_view line) {
    std::wstring_view rest;
    bool on = true;
    if (StartsWith(line, L"on\t")) {
        rest = line.substr(3);
    } else if (StartsWith(line, L"off\t")) {
        rest = line.substr(4);
        on = false;
    } else {
        // A line without a switch word is plain text: all up to the first tab is the literal, the
        // rest its exceptions, and the entry is switched on. This lets ordinary text be read as
        // entries.
        const size_t tab = line.find(L'\t');
        std::wstring text = UnescapeLineField(line.substr(0, tab));
        std::wstring exceptions = tab == std::wstring_view::npos ? std::wstring() : UnescapeLineField(line.substr(tab + 1));
        return CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, std::string(), std::move(text), std::move(exceptions),
                                    false, true);
    }
    if (StartsWith(rest, L"Str\t")) {
        rest = rest.substr(4);
        const size_t tab = rest.find(L'\t');
        // The tab before the exceptions is required even when they are empty; the writer always
        // puts it there.
        if (tab == std::wstring_view::npos) return std::nullopt;
        return CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, std::string(), UnescapeLineField(rest.substr(0, tab)),
                                    UnescapeLineField(rest.substr(tab + 1)), false, on);
    }
    if (!StartsWith(rest, L"CR\t")) return std::nullopt;
    rest = rest.substr(3);
    const size_t tab = rest.find(L'\t');
    if (tab == std::wstring_view::npos) return std::nullopt;
    const std::wstring field = UnescapeLineField(rest.substr(0, tab));
    const std::wstring_view f = field;
    uint32_t first = kNoCodePoint, last = kNoCodePoint;
    std::wstring_view names = f;
    // "U+" is looked for only inside the range field, never in the exceptions.
    const size_t u = f.find(L"U+");
    if (u != std::wstring_view::npos) {
        // The last comma before the span separates it from the names. In "Latn,U+0041-U+005a" u is
        // 5 and the comma is at 4, so names is "Latn"; with no comma, the names end where "U+"
        // begins.
        const size_t comma = f.substr(0, u).rfind(L',');
        names = f.substr(0, comma == std::wstring_view::npos ? u : comma);
        const size_t dash = f.find(L"-U+", u + 2);
        if (dash != std::wstring_view::npos) {
            first = ReadHex(f.substr(u + 2));
            last = ReadHex(f.substr(dash + 3));
            // One unreadable end discards both, so a span is never half set; the names are still
            // kept.
            if (first == kNoCodePoint || last == kNoCodePoint) first = last = kNoCodePoint;
        }
    }
    return CharRangeEntry::Make(first, last, CharRangeNamesFromWide(names), std::wstring(),
                                UnescapeLineField(rest.substr(tab + 1)), true, on);
}
