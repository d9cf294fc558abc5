/*
 * Reads dialog input strictly, so that a number or text is taken complete or refused.
 */
#include "commands/decimal_text.h"

#include <errno.h>
#include <stdlib.h>

bool ParseSignedDecimal(const wchar_t* text, int64_t* value) {
    *value = 0;
    const wchar_t* p = text;
    if (*p == L'-') ++p;
    for (const wchar_t* d = p; *d; ++d)
        if (*d < L'0' || *d > L'9') return false;
    if (!*p) return true;
    // _wcstoi64 reports an overflow through errno and does not clear it on success, so an old
    // ERANGE would refuse a good number.
    errno = 0;
    int64_t v = _wcstoi64(text, nullptr, 10);
    if (errno == ERANGE) return false;
    *value = v;
    return true;
}

bool GetItemTextWhole(HWND dialog, int id, size_t maxChars, std::wstring* text) {
    text->clear();
    HWND item = GetDlgItem(dialog, id);
    int length = item ? GetWindowTextLengthW(item) : 0;
    // An empty item succeeds with an empty text; a missing one fails.
    if (length <= 0) return item != nullptr;
    if (static_cast<size_t>(length) > maxChars) return false;
    text->resize(static_cast<size_t>(length) + 1);
    int got = GetWindowTextW(item, text->data(), length + 1);
    text->resize(got > 0 ? static_cast<size_t>(got) : 0);
    return true;
}
