// The text conversions of the search fields: escapes and their reading back, line breaks, cuts
// at whole escapes and the narrow code-page conversions. An input is a UTF-16 text after two
// option bytes; unescaping writes into a buffer of exactly the capacity it is given.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "search/core/text.h"

#include <string.h>
#include <algorithm>
#include <memory>

namespace {

bool WellFormed(const std::wstring& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        wchar_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool StartsWith(const std::wstring& s, const std::wstring& prefix) {
    return prefix.size() <= s.size() && s.compare(0, prefix.size(), prefix) == 0;
}

void Run(FuzzInput in, FuzzResult& r) {
    if (in.size < 2) return;
    const uint8_t options = in.data[0];
    const size_t capacity = in.data[1] + (options & 0x80 ? 256u * (options & 0x0F) : 0u);
    std::wstring text(reinterpret_cast<const wchar_t*>(in.data + 2), (in.size - 2) / 2);
    r.Accept();

    // A search field cannot hold U+0000, and its escape reads back as typed.
    const bool roundTrips = text.find(L'\0') == std::wstring::npos;
    for (int flags = 0; flags < 4; ++flags) {
        std::wstring escaped = EscapeSearchTextForDisplay(text, flags & 1, flags & 2);
        if (HasControlChar(escaped)) return r.Fail("an escaped text still holds a control character");
        if (roundTrips && UnescapeSearchTextToString(escaped, true) != text)
            return r.Fail("escaping " + Describe(text) + " and reading it back gives another text");
    }
    if (HasControlChar(text) != (std::find_if(text.begin(), text.end(), [](wchar_t c) { return c < 0x20; }) != text.end()))
        return r.Fail("HasControlChar is wrong");
    EscapeControlChars(text);

    // The text as typed escapes: reading them into a buffer of exactly its capacity.
    const bool keepCR = options & 0x40;
    const std::wstring whole = UnescapeSearchTextToString(text, keepCR);
    // Units written after a U+0000 cannot be told from the terminator.
    if (capacity > 0 && whole.find(L'\0') == std::wstring::npos) {
        std::unique_ptr<wchar_t[]> out(new wchar_t[capacity]);
        bool fit = UnescapeSearchText(out.get(), static_cast<int32_t>(capacity), text, keepCR);
        std::wstring got(out.get(), wcsnlen(out.get(), capacity));
        if (got.size() >= capacity) return r.Fail("the unescaped text fills its buffer without a terminator");
        if (fit != (whole.size() < capacity)) return r.Fail("UnescapeSearchText tells the fit wrong");
        if (fit ? got != whole : !StartsWith(whole, got)) return r.Fail("UnescapeSearchText gives another text");
    }
    if (FindTextHasCR(text) != (UnescapeSearchTextToString(text, true).find(L'\r') != std::wstring::npos))
        return r.Fail("FindTextHasCR is wrong");

    // Cuts never split an escape or a pair.
    const size_t max = capacity;
    std::wstring_view cut = CutAtWholeEscape(text, max);
    if (text.size() <= max ? cut != text : cut.size() > max) return r.Fail("CutAtWholeEscape cuts to the wrong length");
    if (!StartsWith(whole, UnescapeSearchTextToString(cut, keepCR)))
        return r.Fail("CutAtWholeEscape splits an escape: " + Describe(std::wstring(cut)));

    // Line breaks.
    std::wstring escapedBreaks = LineBreaksToEscapes(text);
    if (escapedBreaks.find_first_of(L"\r\n") != std::wstring::npos) return r.Fail("LineBreaksToEscapes leaves a line break");
    // (In the escaped form a backslash before a line feed keeps it as an escape.)
    std::wstring crlf = NormalizeNewlinesToCrLf(text, false);
    for (size_t i = 0; i < crlf.size(); ++i)
        if (crlf[i] == L'\n' && (i == 0 || crlf[i - 1] != L'\r')) return r.Fail("a line feed without a carriage return");
    NormalizeNewlinesToCrLf(text, true);
    std::wstring noCR = RemoveCarriageReturns(text);
    if (noCR.find(L'\r') != std::wstring::npos || noCR.size() + std::count(text.begin(), text.end(), L'\r') != text.size())
        return r.Fail("RemoveCarriageReturns is wrong");

    // Narrow code pages: UTF-8 keeps a well-formed text; others must only not break.
    if (WellFormed(text) && AnsiToWide(WideToAnsi(text, CP_UTF8), CP_UTF8) != text)
        return r.Fail("UTF-8 does not keep " + Describe(text));
    std::string_view raw(reinterpret_cast<const char*>(in.data + 2), in.size - 2);
    for (UINT cp : {UINT(CP_ACP), UINT(CP_UTF8), 932u, 936u, 950u, 1252u, 20127u}) {
        std::wstring wide = AnsiToWide(raw, cp);
        WideToAnsi(wide, cp);
        WideToAnsi(text, cp);
    }
}

void Seeds(FuzzSeeds& seeds) {
    const std::wstring texts[] = {
        L"fox",
        L"C:\\new\\table",
        L"line one\r\nline two\nthree\r",
        L"\\n\\t\\r\\a\\b\\f\\v\\\\",
        L"\\u0041\\x41\\X1F600\\101\\0\\u\\x",
        EscapeSearchTextForDisplay(L"tab\there\x01\x1F\x200B(a|b)*", true, true),
        L"h\u00e9llo \u6f22\u5b57 \xD83D\xDE00 \xD800 \xDC00",
        std::wstring(600, L'x') + L"\\u00",
    };
    for (const std::wstring& t : texts) {
        std::vector<uint8_t> b = {0x45, 40};
        const auto* p = reinterpret_cast<const uint8_t*>(t.data());
        b.insert(b.end(), p, p + t.size() * 2);
        seeds.Add(b);
    }
    for (const wchar_t* t : {L"\\", L"\\u", L"\\x", L"\\X", L"\\n", L"\\r", L"\\0", L"\\7", L"\r", L"\n", L"\r\n",
                             L"\xD800", L"\xDC00", L"\xD83D\xDE00", L"\x200B", L"0", L"f", L"F"})
        seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"text_conversions", "escapes, line breaks, cuts and code pages of search texts", &Seeds, &Run}};

}  // namespace
