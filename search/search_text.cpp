#include "search/search_text.h"

#include <climits>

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

// "\u" and four lower-case digits: fixed width, so the digits that follow never join it.
void AppendUnitEscape(std::wstring& out, wchar_t c) {
    out += L'\\';
    out += L'u';
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
}

bool AppendControlEscape(std::wstring& out, wchar_t c) {
    if (c >= 0x20) return false;
    if (wchar_t letter = ControlLetter(c)) {
        out += L'\\';
        out += letter;
    } else {
        AppendUnitEscape(out, c);
    }
    return true;
}

bool IsIn(wchar_t c, const wchar_t* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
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

std::wstring EscapeSearchTextForDisplay(std::wstring_view text, bool escapeBrackets, bool escapeRegexSpecials) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 8 + 8);
    for (wchar_t c : text) {
        if (AppendControlEscape(out, c)) continue;
        if (c == L'\\') {
            out += L"\\\\";
        } else if (c == kZeroWidthSpace) {
            AppendUnitEscape(out, c);
        } else {
            if ((escapeBrackets && IsIn(c, L"()[]")) || (escapeRegexSpecials && IsIn(c, L"$()*+.?[]^{|}")))
                out += L'\\';
            out += c;
        }
    }
    return out;
}

std::wstring EscapeControlChars(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + 8);
    for (wchar_t c : text)
        if (!AppendControlEscape(out, c)) out += c;
    return out;
}

bool HasControlChar(std::wstring_view text) {
    for (wchar_t c : text)
        if (c < 0x20) return true;
    return false;
}

bool UnescapeSearchText(wchar_t* out, int32_t capacity, std::wstring_view text, bool keepCR) {
    if (!out || capacity < 1) return false;
    size_t room = static_cast<size_t>(capacity) - 1;
    size_t written = 0;
    bool whole = true;
    for (size_t pos = 0; pos < text.size();) {
        EscapeToken t = ReadToken(text, pos, keepCR);
        if (written + static_cast<size_t>(t.count) > room) {
            whole = false;
            break;
        }
        for (int i = 0; i < t.count; ++i) out[written++] = t.units[i];
        pos += t.length;
    }
    out[written] = 0;
    return whole;
}

std::wstring UnescapeSearchTextToString(std::wstring_view text, bool keepCR) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        EscapeToken t = ReadToken(text, pos, keepCR);
        out.append(t.units, static_cast<size_t>(t.count));
        pos += t.length;
    }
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
