/*
 * Expands a few printf-like conversions over a list of typed arguments, in one pass from left to
 * right. FormatStringId fetches a resource text and hands it to FormatChecked, which recognises
 * numbers with NumberConversion and writes them with AppendNumber.
 */
#include "common/boxes/checked_format.h"
#include "common/system/module_startup.h"

#include <windows.h>
#include <vector>

namespace {

// Length of a number conversion at p (after '%'), 0 when it is none: [l|ll|I64](u|d|i).
size_t NumberConversion(const wchar_t* p, bool* isSigned) {
    // n is the length of the size prefix: "I64d" returns 4, "d" returns 1.
    size_t n = 0;
    if (p[0] == L'l' && p[1] == L'l') n = 2;
    else if (p[0] == L'l') n = 1;
    else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') n = 3;
    wchar_t c = p[n];
    if (c != L'u' && c != L'd' && c != L'i') return 0;
    *isSigned = c != L'u';
    return n + 1;
}

void AppendNumber(std::wstring& out, const FormatArg& a, bool asSigned) {
    // Enough for the 20 digits of the largest 64-bit number and a sign. The digits are filled in
    // from the end.
    wchar_t digits[24];
    int i = 24;
    uint64_t v = static_cast<uint64_t>(a.number);
    bool negative = asSigned && a.number < 0;
    // Negated as unsigned, so the smallest int64_t gives 9223372036854775808 without overflow.
    if (negative) v = 0 - v;
    do {
        digits[--i] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative) digits[--i] = L'-';
    out.append(digits + i, static_cast<size_t>(24 - i));
}

}  // namespace

std::wstring FormatChecked(const wchar_t* format, std::initializer_list<FormatArg> args) {
    std::wstring out;
    if (!format) return out;
    const FormatArg* next = args.begin();
    for (const wchar_t* p = format; *p;) {
        if (*p != L'%') {
            out.push_back(*p++);
            continue;
        }
        if (p[1] == L'%') {
            out.push_back(L'%');
            p += 2;
            continue;
        }
        bool isSigned = false;
        size_t textLen = p[1] == L's' ? 1 : (p[1] == L'l' && p[2] == L's') ? 2 : 0;
        size_t numberLen = textLen ? 0 : NumberConversion(p + 1, &isSigned);
        if ((textLen || numberLen) && next != args.end()) {
            const FormatArg& a = *next++;
            // The argument's own type wins over the conversion: a number under %s is printed with
            // its own sign rule, and a text under %d is copied as text.
            if (textLen && a.isText) out += a.text;
            else if (textLen) AppendNumber(out, a, a.isSigned);
            else if (!a.isText) AppendNumber(out, a, isSigned);
            else out += a.text;
            p += 1 + textLen + numberLen;
            continue;
        }
        out.push_back(*p++);  // not ours to read: kept as text
    }
    return out;
}

std::wstring FormatStringId(unsigned stringId, std::initializer_list<FormatArg> args) {
    const wchar_t* text = nullptr;
    // With size 0 LoadStringW returns a pointer into the resource itself, which need not end with
    // a null. The copy below takes exactly n characters and adds one.
    int n = LoadStringW(g_hInstLoc, stringId, reinterpret_cast<wchar_t*>(&text), 0);
    if (n <= 0 || !text) return {};
    return FormatChecked(std::wstring(text, static_cast<size_t>(n)).c_str(), args);
}
