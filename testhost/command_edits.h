// What the editor does with the answers of the command dialogs, on the text of its view:
// numbering lines, filling a run of items and inserting a character.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

// The view's text as lines (split at CR LF, CR or LF) and back, joined with CR LF.
std::vector<std::wstring> SplitViewLines(const std::wstring& text);
std::wstring JoinViewLines(const std::vector<std::wstring>& lines);

// The numbers of a numbering in the form the flags ask for (base, capitals, padding).
std::vector<std::wstring> NumberingTexts(const wchar_t* first, const wchar_t* increment, int64_t lines, uint32_t flags);
// Numbers lines [from, from + numbers.size()) of the view's lines with the options of the
// flags (an empty line skipped still counts as one of them).
void NumberViewLines(std::vector<std::wstring>* lines, size_t from, const std::vector<std::wstring>& numbers,
                     uint32_t flags);

// The items of a fill from the seed text: the seed repeated, or a series adding value.
std::vector<std::wstring> FillItems(const std::wstring& seed, int64_t value, int64_t count, uint32_t valueKind);
// Places the items next to line `at`: below, above, after it or before it.
void FillViewLines(std::vector<std::wstring>* lines, size_t at, const std::vector<std::wstring>& items, uint32_t fillKind);
// True when the text is a whole number (an optional minus and digits).
bool IsWholeNumber(const std::wstring& text, int64_t* value);

// The UTF-16 text of a code point.
std::wstring CodePointString(uint32_t codePoint);
