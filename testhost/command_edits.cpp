/*
 * Edits a view's text as a vector of lines: SplitViewLines makes it, one function generates the
 * numbers or items, another puts them into the vector in place, and JoinViewLines builds the text
 * again. The functions share no state, so the caller carries the strings from NumberingTexts to
 * NumberViewLines and from FillItems to FillViewLines. A round trip turns lone CR or LF breaks
 * into CR LF.
 */
#include "command_edits.h"

#include <qzxdlg.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <algorithm>

namespace {

constexpr wchar_t kItemSeparator[] = L", ";

std::wstring InBase(uint64_t v, unsigned base, bool upper) {
    const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring s;
    // The loop body runs before the test so that 0 gives "0" and not an empty string. Digits come
    // out lowest first and go in at the front: 26 in base 16 gives A, then 1A.
    do {
        s.insert(s.begin(), digits[v % base]);
        v /= base;
    } while (v);
    return s;
}

uint64_t LeadingDigits(const wchar_t* text, unsigned base) {
    uint64_t v = 0;
    for (const wchar_t* p = text; *p; ++p) {
        unsigned d;
        if (*p >= L'0' && *p <= L'9') d = static_cast<unsigned>(*p - L'0');
        else if (*p >= L'a' && *p <= L'f') d = static_cast<unsigned>(*p - L'a' + 10);
        else if (*p >= L'A' && *p <= L'F') d = static_cast<unsigned>(*p - L'A' + 10);
        else break;
        // Reading ends at the first character that is no digit of the base: "129" in base 8 gives
        // 1 * 8 + 2 = 10.
        if (d >= base) break;
        v = v * base + d;
    }
    return v;
}

uint32_t FirstCharacter(const wchar_t* text) {
    // Reading text[1] stays inside the string, since text[0] is then not the terminator. The pair
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<uint32_t>(text[0]) - 0xD800) << 10) + (static_cast<uint32_t>(text[1]) - 0xDC00);
    return static_cast<uint16_t>(text[0]);
}

}  // namespace

std::vector<std::wstring> SplitViewLines(const std::wstring& text) {
    // Starting with one line means empty text gives one empty line, and a final break leaves an
    // empty last line that JoinViewLines turns back into a break.
    std::vector<std::wstring> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::wstring JoinViewLines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += L"\r\n";
        text += lines[i];
    }
    return text;
}

std::vector<std::wstring> NumberingTexts(const wchar_t* first, const wchar_t* increment, int64_t lines, uint32_t flags) {
    std::vector<std::wstring> out;
    int64_t step = _wcstoi64(increment, nullptr, 10);
    uint32_t base = flags & NUMBERING_BASE_MASK;
    bool upper = (flags & NUMBERING_UPPERCASE) != 0;
    // A leading zero asks for padding to the width of the first number: "007" pads to 3 digits.
    // The minus sign is not counted, so "05" with step -6 continues with "-01".
    size_t pad = first[0] == L'0' ? wcslen(first) : 1;
    if (base == NUMBERING_BASE_CHARACTERS) {
        int64_t cp = FirstCharacter(first);
        for (int64_t i = 0; i < lines; ++i) out.push_back(CodePointString(static_cast<uint32_t>(cp + i * step)));
        return out;
    }
    unsigned radix = base == NUMBERING_BASE_HEX ? 16 : base == NUMBERING_BASE_OCTAL ? 8 : base == NUMBERING_BASE_BINARY ? 2 : 10;
    int64_t start = radix == 10 ? _wcstoi64(first, nullptr, 10) : static_cast<int64_t>(LeadingDigits(first, radix));
    for (int64_t i = 0; i < lines; ++i) {
        // The sum is done unsigned because signed overflow is undefined. In a base other than ten
        // a value below zero prints as its 64-bit pattern: hexadecimal 0 with step -1 goes on to
        // sixteen F digits.
        int64_t v = static_cast<int64_t>(static_cast<uint64_t>(start) + static_cast<uint64_t>(i) * static_cast<uint64_t>(step));
        bool negative = radix == 10 && v < 0;
        // Negating as unsigned also works for the smallest int64_t, which has no positive
        // counterpart.
        std::wstring digits = InBase(negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), radix, upper);
        if (digits.size() < pad) digits.insert(0, pad - digits.size(), L'0');
        out.push_back(negative ? L"-" + digits : digits);
    }
    return out;
}

void NumberViewLines(std::vector<std::wstring>* lines, size_t from, const std::vector<std::wstring>& numbers,
                     uint32_t flags) {
    size_t width = 0;
    for (const std::wstring& n : numbers) width = std::max(width, n.size());
    size_t next = 0;
    for (size_t i = from; i < lines->size() && i < from + numbers.size(); ++i) {
        std::wstring& line = (*lines)[i];
        if ((flags & NUMBERING_SKIP_EMPTY) && line.empty()) continue;
        // A skipped empty line uses up a place in the range but no number: "a", "", "b" with 1, 2,
        // 3 become "1a", "", "2b".
        std::wstring number = numbers[next++];
        if (flags & NUMBERING_RIGHT_ALIGN) number.insert(0, width - number.size(), L' ');
        if (flags & NUMBERING_TAB_AFTER) number += L'\t';
        line.insert(0, number);
    }
}

bool IsWholeNumber(const std::wstring& text, int64_t* value) {
    size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
    // Refuses an empty text, a lone minus and more than 19 digits. Nineteen digits can still
    // exceed int64_t, which the errno test below catches.
    if (i == text.size() || text.size() > 19 + i) return false;
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < L'0' || text[j] > L'9') return false;
    // The conversion sets errno on overflow but does not clear it on success, so an old error
    // would count as a failure.
    errno = 0;
    *value = _wcstoi64(text.c_str(), nullptr, 10);
    return errno == 0;
}

std::vector<std::wstring> FillItems(const std::wstring& seed, int64_t value, int64_t count, uint32_t valueKind) {
    std::vector<std::wstring> items;
    int64_t start = 0;
    bool series = valueKind == FILL_VALUE_SERIES && IsWholeNumber(seed, &start);
    // Counting from 1 leaves the seed itself out: seed 5, value 3 and count 3 give 8, 11, 14. A
    // seed that is not a whole number is repeated even when a series was asked for.
    for (int64_t k = 1; k <= count; ++k) {
        if (!series) {
            items.push_back(seed);
            continue;
        }
        wchar_t text[32];
        swprintf(text, 32, L"%lld", static_cast<long long>(start + k * value));
        items.push_back(text);
    }
    return items;
}

void FillViewLines(std::vector<std::wstring>* lines, size_t at, const std::vector<std::wstring>& items, uint32_t fillKind) {
    if (at >= lines->size()) return;
    switch (fillKind) {
    case FILL_DOWN: lines->insert(lines->begin() + static_cast<ptrdiff_t>(at) + 1, items.begin(), items.end()); break;
    // Reverse order keeps the first item next to the seed line: 8 and 11 above 5 read 11, 8, 5
    // from the top.
    case FILL_UP: lines->insert(lines->begin() + static_cast<ptrdiff_t>(at), items.rbegin(), items.rend()); break;
    case FILL_RIGHT:
        for (const std::wstring& item : items) (*lines)[at] += kItemSeparator + item;
        break;
    case FILL_LEFT:
        // Each item goes in at the very front, so the first one stays nearest the old text: 8 and
        // 11 before "5" give "11, 8, 5".
        for (const std::wstring& item : items) (*lines)[at].insert(0, item + kItemSeparator);
        break;
    default: break;
    }
}

std::wstring CodePointString(uint32_t cp) {
    if (cp < 0x10000) return std::wstring(1, static_cast<wchar_t>(cp));
    // The 20 bits left are split into two halves of ten: 0x1F600 becomes 0xF600, whose halves 0x3D
    // and 0x200 give D83D DE00.
    cp -= 0x10000;
    return {static_cast<wchar_t>(0xD800 + (cp >> 10)), static_cast<wchar_t>(0xDC00 + (cp & 0x3FF))};
}
