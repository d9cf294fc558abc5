// The characters the insert-control-character dialog offers: its four categories, the text of
// a list item, and the list of recently picked characters (the history "rctchar").
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

enum CharacterCategory : uint32_t {
    kCategoryControl = 0,     // 1 to 9, 11, 12, 14 to 31 and 127
    kCategoryLatin1 = 1,      // 0xA1 to 0xFE
    kCategoryLatinExtended = 2,  // 0x100 to 0x17E
    kCategoryRecent = 3,
    kCategoryCount = 4,
};

constexpr size_t kRecentCharacters = 64;

// A code point the dialog can hand to the host: 1 to 0x10FFFF outside the surrogate range.
bool IsInsertableCodePoint(uint32_t codePoint);
// The code point an entry starts with (a surrogate pair decoded); 0 for an empty entry.
uint32_t FirstCodePoint(const std::wstring& text);
// One unit, or the surrogate pair of a supplementary character.
std::wstring CodePointText(uint32_t codePoint);
// "0001    <character>  (^A)" below 32 and for 127 ("(^?)"), else "00E9    <character>";
// the number in at least four hexadecimal digits.
std::wstring CharacterItemText(uint32_t codePoint);
// The code points of a category, in list order; the recent list gives the picked characters,
// most recent first, with empty entries and those no host could insert left out.
std::vector<uint32_t> CategoryCodePoints(uint32_t category, const std::vector<std::wstring>& recent);
// The recent list after picking a character: its entry moved or put first, at most 64 kept.
void AddRecentCharacter(std::vector<std::wstring>* recent, uint32_t codePoint);
