// Numbers in dialog items and small text helpers.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string_view>

constexpr int kCountItemId = 1705;

// The locale whose digit grouping number fields write and read: the user's, unless a test has
// named another with CNumberFieldLocale.
const wchar_t* NumberFieldLocale();
class CNumberFieldLocale {
public:
    explicit CNumberFieldLocale(const wchar_t* name);
    ~CNumberFieldLocale();
    CNumberFieldLocale(const CNumberFieldLocale&) = delete;
    CNumberFieldLocale& operator=(const CNumberFieldLocale&) = delete;

private:
    const wchar_t* saved_;
};

void FormatCountGrouped(int64_t value, wchar_t* buffer, size_t capacity);
void SetCountItemText(HWND dialog, int64_t value);
// A whole number as a user types it in the locale (null: the user's): blanks around it, an
// optional sign, digits (full-width and Arabic-Indic ones too) grouped by the locale's
// thousands separator, and nothing else. Any other character, a misplaced separator or a
// value beyond 64 bits is no number: false, with *value 0 (saturated on overflow).
bool ReadTypedInteger(std::wstring_view text, const wchar_t* locale, int64_t* value);
// The item's whole text read so, in NumberFieldLocale; ok false when it is no number.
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
