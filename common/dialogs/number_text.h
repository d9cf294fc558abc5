// Numbers in dialog items and small text helpers.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

constexpr int kCountItemId = 1705;

void FormatCountGrouped(int64_t value, wchar_t* buffer, size_t capacity);
void SetCountItemText(HWND dialog, int64_t value);
// The item's number; 0 with ok false when the text is not a number.
int64_t ParseNumberFromItem(HWND dialog, int id, bool* ok);
uint64_t ParseHexDigits(const wchar_t* text);
uint64_t ParseOctalDigits(const wchar_t* text);
uint64_t ParseBinaryDigits(const wchar_t* text);
const wchar_t* FindTrailingDigits(const wchar_t* text);
// Splits list (written to) at each '|' and compares ignoring case.
bool IsTokenInList(wchar_t* list, const wchar_t* token);
// The file extensions of built-in configuration index, null-terminated; null for 15, 23 and
// any index above 29.
const char* const* ConfigExtensions(unsigned index);
