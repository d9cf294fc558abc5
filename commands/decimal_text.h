// Whole numbers typed into the command dialogs: an optional minus sign followed by decimal
// digits only, and the text of a dialog item read whole or not at all.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string>

// An empty text and a lone "-" read as 0; "+5", blanks or any other character, and numbers
// outside the signed 64-bit range are refused (false).
bool ParseSignedDecimal(const wchar_t* text, int64_t* value);
// The text of a dialog item; false (and an empty text) when it is longer than maxChars, so
// that a caller never works on a cut number or path.
bool GetItemTextWhole(HWND dialog, int id, size_t maxChars, std::wstring* text);
