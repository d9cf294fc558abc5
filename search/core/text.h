// Text forms of the search fields: the escaped single-line form of the combos and histories,
// the multi-line form of the edits, and the conversions between them.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>

constexpr size_t kMaxSearchText = 50000;

// Control characters as escapes (a fixed-width "\u00hh" for those without a letter, so a
// following hexadecimal letter is never absorbed), backslashes doubled, U+200B as "\u200b";
// optionally brackets or all regular-expression specials get a backslash.
std::wstring EscapeSearchTextForDisplay(std::wstring_view text, bool escapeBrackets, bool escapeRegexSpecials);
// Only the control-character escapes; backslashes stay single.
std::wstring EscapeControlChars(std::wstring_view text);
bool HasControlChar(std::wstring_view text);

// Reads the escapes back. out holds capacity units with the terminator; never written past.
// False when capacity < 1 or when the text did not fit whole. An escape without digits, or
// whose value is 0 or not a valid code point, stays as typed.
bool UnescapeSearchText(wchar_t* out, int32_t capacity, std::wstring_view text, bool keepCR);
std::wstring UnescapeSearchTextToString(std::wstring_view text, bool keepCR);
// The control's text (at most 520 units) unescaped with carriage returns kept.
void GetDlgItemTextUnescaped(HWND dialog, int id, wchar_t out[520]);
bool FindTextHasCR(std::wstring_view text);

// LF becomes "\n", CR is dropped.
std::wstring LineBreaksToEscapes(std::wstring_view text);
// Every LF not after a CR becomes CR LF. With escapedForm (the text is in the escaped history
// form) "\n" becomes CR LF too and other escapes are kept whole (a lone backslash at the end
// as well); without it backslashes are literal and stay as typed.
std::wstring NormalizeNewlinesToCrLf(std::wstring_view text, bool escapedForm);
// Removes every carriage return.
std::wstring RemoveCarriageReturns(std::wstring_view text);
// Cuts a text to at most max units without splitting an escape or a surrogate pair.
std::wstring_view CutAtWholeEscape(std::wstring_view text, size_t max);

// UTF-16 to and from a narrow code page, sized from the converter's own answer.
std::string WideToAnsi(std::wstring_view text, UINT codePage = CP_ACP);
std::wstring AnsiToWide(std::string_view text, UINT codePage = CP_ACP);
// The narrow form of the longest start of text that takes at most maxBytes, cut between whole
// characters (a double-byte character or a surrogate pair is never split).
std::string WideToAnsiWithin(std::wstring_view text, size_t maxBytes, UINT codePage = CP_ACP);

// The window's whole text.
std::wstring GetWindowString(HWND hwnd);
