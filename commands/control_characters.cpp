/*
 * Turns code points into UTF-16 text and back, and builds the lists the insert dialog shows. The
 * recent history is kept as strings, so a picked character goes in through CodePointText and comes
 * out through FirstCodePoint. CategoryCodePoints then puts each recovered value through
 * IsInsertableCodePoint, which drops empty entries (read as 0) and lone surrogates. The functions
 * keep no state of their own.
 */
#include "commands/control_characters.h"

#include <algorithm>
#include <stdio.h>

namespace {

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kDelete = 127;
constexpr uint32_t kFirstPrintable = 32;
constexpr wchar_t kItemGap[] = L"    ";

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool IsInsertableCodePoint(uint32_t cp) { return cp >= 1 && cp <= kLastCodePoint && !(cp >= 0xD800 && cp <= 0xDFFF); }

// The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
// partner is returned as it stands, and units after the first character are ignored.
uint32_t FirstCodePoint(const std::wstring& text) {
    if (text.empty()) return 0;
    if (text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]))
        return 0x10000 + ((static_cast<uint32_t>(text[0]) - 0xD800) << 10) + (static_cast<uint32_t>(text[1]) - 0xDC00);
    return static_cast<uint16_t>(text[0]);
}

std::wstring CodePointText(uint32_t cp) {
    if (cp < 0x10000) return std::wstring(1, static_cast<wchar_t>(cp));
    cp -= 0x10000;
    return {static_cast<wchar_t>(0xD800 + (cp >> 10)), static_cast<wchar_t>(0xDC00 + (cp & 0x3FF))};
}

std::wstring CharacterItemText(uint32_t cp) {
    wchar_t number[16];
    swprintf(number, 16, L"%04X", cp);
    std::wstring text = number;
    text += kItemGap;
    text += CodePointText(cp);
    if (cp < kFirstPrintable || cp == kDelete) {
        text += L"  (^";
        // Adding 64 gives the caret letter: 1 becomes A and 27 becomes [. For 127 the sum would be
        // 191, hence the separate question mark.
        text += cp == kDelete ? L'?' : static_cast<wchar_t>(cp + 64);
        text += L')';
    }
    return text;
}

std::vector<uint32_t> CategoryCodePoints(uint32_t category, const std::vector<std::wstring>& recent) {
    std::vector<uint32_t> points;
    switch (category) {
    case kCategoryControl:
        // NUL, LF and CR are never offered: the host's lines are made of them.
        for (uint32_t cp = 1; cp < kFirstPrintable; ++cp)
            if (cp != 10 && cp != 13) points.push_back(cp);
        points.push_back(kDelete);
        break;
    case kCategoryLatin1:
        for (uint32_t cp = 0xA1; cp <= 0xFE; ++cp) points.push_back(cp);
        break;
    case kCategoryLatinExtended:
        for (uint32_t cp = 0x100; cp <= 0x17E; ++cp) points.push_back(cp);
        break;
    case kCategoryRecent:
        for (const std::wstring& entry : recent) {
            uint32_t cp = FirstCodePoint(entry);
            if (IsInsertableCodePoint(cp)) points.push_back(cp);
        }
        break;
    default:
        break;
    }
    return points;
}

void AddRecentCharacter(std::vector<std::wstring>* recent, uint32_t cp) {
    std::wstring text = CodePointText(cp);
    // Removing the equal entry first keeps the list free of duplicates. The new entry goes to the
    // front, so the resize cuts off the oldest.
    recent->erase(std::remove(recent->begin(), recent->end(), text), recent->end());
    recent->insert(recent->begin(), text);
    if (recent->size() > kRecentCharacters) recent->resize(kRecentCharacters);
}
