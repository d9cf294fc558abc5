/*
 * Decides whether a first value, increment and line count form a sequence that stays in range.
 * CheckNumbering rejects bad basic input, then follows one of two paths: characters are checked
 * against the character range, numbers are read in their base and checked for 64-bit overflow. The
 * helpers rely on its earlier tests, so they do not check for a null text or a line count below 1
 * themselves.
 */
#include "commands/numbering_rules.h"
#include "common/dialogs/number_text.h"

#include <errno.h>
#include <stdlib.h>
#include <wchar.h>

namespace {

// Characters run from 14 (below are controls the host keeps) to one above the highest code
// point; the increment may cross the whole range once.
constexpr int64_t kFirstCharacter = 14;
constexpr int64_t kCharacterEnd = 0x110000;
constexpr int64_t kCharacterStepMin = -1114123;
constexpr int64_t kCharacterStepMax = 1114097;

bool IsBaseDigit(wchar_t c, uint8_t base) {
    switch (base) {
    case kBaseHex: return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
    case kBaseDecimal: return c >= L'0' && c <= L'9';
    case kBaseOctal: return c >= L'0' && c <= L'7';
    case kBaseBinary: return c == L'0' || c == L'1';
    default: return false;
    }
}

// A single digit of the base anywhere in the text is enough here; the value itself is read by
// ReadFirstNumber.
bool HasBaseDigit(const wchar_t* text, uint8_t base) {
    for (const wchar_t* p = text; *p; ++p)
        if (IsBaseDigit(*p, base)) return true;
    return false;
}

bool IsOneCharacter(const wchar_t* text) {
    size_t n = wcslen(text);
    if (n == 1) return true;
    return n == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF;
}

bool CheckCharacters(const NumberingInput& in, NumberingValues* values) {
    int64_t first = static_cast<uint16_t>(in.first[0]);
    values->first = first;
    if (in.increment < kCharacterStepMin || in.increment > kCharacterStepMax) return false;
    int64_t span, last;
    // A run has lines - 1 steps: from 65 with increment 2, five lines end at 65 + 4 * 2 = 73. The
    // values move in one direction, so testing both ends covers those between.
    if (__builtin_mul_overflow(in.lines - 1, in.increment, &span) || __builtin_add_overflow(first, span, &last))
        return false;
    return first >= kFirstCharacter && last >= kFirstCharacter && last <= kCharacterEnd;
}

bool ReadFirstNumber(const NumberingInput& in, NumberingValues* values) {
    switch (in.base) {
    case kBaseDecimal: {
        errno = 0;
        int64_t v = _wcstoi64(in.first, nullptr, 10);
        // A decimal number outside the signed 64-bit range is refused rather than clamped.
        if (errno == ERANGE) return false;
        values->first = v;
        break;
    }
    case kBaseHex: values->first = static_cast<int64_t>(ParseHexDigits(in.first)); break;
    case kBaseOctal: values->first = static_cast<int64_t>(ParseOctalDigits(in.first)); break;
    default: values->first = static_cast<int64_t>(ParseBinaryDigits(in.first)); break;
    }
    // A leading zero asks for padding to the typed length: 007 gives width 3, while 7 gives 1.
    values->padWidth = in.first[0] == L'0' ? static_cast<uint32_t>(wcslen(in.first)) : 1;
    return true;
}

// The sequence must not wrap past the ends of the signed 64-bit range.
bool CheckNumberRun(const NumberingInput& in, int64_t first) {
    if (in.increment == 0) return true;
    int64_t span;
    if (__builtin_mul_overflow(in.lines - 1, in.increment, &span)) return false;
    // Added as unsigned because signed overflow is undefined. A wrapped sum shows by lying on the
    // wrong side: starting one below the maximum with increment 1 and three lines, the sum wraps
    // to the minimum, which is less than first.
    int64_t last = static_cast<int64_t>(static_cast<uint64_t>(span) + static_cast<uint64_t>(first));
    if (in.increment > 0 && last < first) return false;
    if (in.increment < 0 && last > first) return false;
    return true;
}

}  // namespace

bool CheckNumbering(const NumberingInput& in, NumberingValues* values) {
    *values = NumberingValues{};
    // These tests come first because the helpers read in.first[0] and compute in.lines - 1. The
    // values count only when the result is true, as a refused input may already have filled some.
    if (in.base >= kBaseCount || !in.first || !in.first[0]) return false;
    if (in.lines < 1 || in.lines > in.maxLines) return false;
    if (in.base == kBaseCharacters) return IsOneCharacter(in.first) && CheckCharacters(in, values);
    if (!HasBaseDigit(in.first, in.base)) return false;
    return ReadFirstNumber(in, values) && CheckNumberRun(in, values->first);
}
