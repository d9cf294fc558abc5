// Number-range expressions: an input is a UTF-16 expression after one option byte (decimal and
// group separators, the sort locale); it is parsed with every output, once with buffers of
// exactly the room they are given. A valid range must keep the parser's promises: bounds in
// order, texts within their buffers, a CIDR result that parses again to the same block.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "search/number_range/parser.h"

#include <string.h>
#include <memory>

namespace {

// Parses one expression with the separators, locale and display room that its option byte picks,
// then holds the outputs against each other and against further parses. The checks of the result
// code, the terminators and the agreement with CheckNumberRange apply to invalid expressions too;
// those of bounds, step and surrounding text need a valid one. Each parse has a context of its
// own, so nothing carries over between them.
constexpr wchar_t kDecimals[] = {L'.', L',', L';', L'.'};
constexpr wchar_t kGroups[] = {0, L',', L'.', L'\''};

void Seeds(FuzzSeeds& seeds) {
    const wchar_t* expressions[] = {
        L"[1,100]", L"kg [0.5, 9.99)", L"[0, 1000, 5]", L"[10.0.0.1, 10.0.0.254]", L"10.0.0.0/8", L"::1/128",
        L"[2020-01-31, 2020-02-01] \"yyyy-MM-dd\"", L"(10:00:00, 10:00:01] \"HH:mm:ss\"", L"[1,000, 2,000]",
        L"[1 march 2020, 2 April 2020 \"d MMMM yyyy\"]", L"id\\[\\t[1,9] kg", L"[,]", L"[1;5, 2 \";\"]",
        L"[2001:db8::, 2001:db8::ff]", L"[2020-01-01 10:00, 2020-01-02 11:00 \"yyyy-MM-dd HH:mm|d/M/yyyy\"]",
    };
    for (const wchar_t* e : expressions) {
        std::vector<uint8_t> bytes(1 + wcslen(e) * 2);
        // The size is 1 + 2 * length, and its low four bits vary the separators between seeds.
        // "[1,100]" takes 15 bytes, so options 0x0F pick '.' and '\''. Bits 4 to 7 stay 0: seeds
        // start with en-US and a room of 1, and mutations reach the rest.
        bytes[0] = static_cast<uint8_t>(bytes.size() & 0xF);
        memcpy(bytes.data() + 1, e, wcslen(e) * 2);
        seeds.Add(std::move(bytes));
    }
    for (const char* t : {"[", "(", "]", ")", ",", "\"", "/", "::", ".", "e", "-", "+", "\\", "yyyy", "MMMM", "HH:mm:ss", "|"})
        seeds.AddToken(std::wstring(t, t + strlen(t)));
}

void Run(FuzzInput in, FuzzResult& r) {
    if (in.size < 1) return;
    const uint8_t options = in.data[0];
    // An odd last byte is dropped, and an option byte alone gives an empty expression, which is
    // still parsed.
    std::wstring text(reinterpret_cast<const wchar_t*>(in.data + 1), (in.size - 1) / 2);
    NumberRangeLocale locale;
    // Bits 0-1 pick the decimal separator, 2-3 the group separator, 4 the locale and 5-7 the room:
    // 0xB4 gives '.', ',', de-DE and 1 + 5 * 11 = 56 characters. Both separators may be the same
    // character, as with 0x05.
    locale.decimalSeparator = kDecimals[options & 3];
    locale.groupSeparator = kGroups[(options >> 2) & 3];
    wcsncpy(locale.localeName, (options & 0x10) ? L"de-DE" : L"en-US", LOCALE_NAME_MAX_LENGTH);
    const size_t room = 1 + ((options >> 5) & 7) * 11;  // small buffers show overruns

    NumberRangeContext c;
    NumberRangeTexts t;
    auto prefix = std::make_unique<wchar_t[]>(room), suffix = std::make_unique<wchar_t[]>(room);
    NumberRangeOutputs o = t.Outputs();
    // These two outputs get heap blocks of exactly the stated capacity, so a write past it leaves
    // the block. With a room of 1 only the terminator fits.
    o.prefixDisplay = prefix.get(), o.prefixDisplayCapacity = room;
    o.suffixDisplay = suffix.get(), o.suffixDisplayCapacity = room;
    const uint8_t result = ParseNumberRange(c, text, locale, o);
    if (result > kRangeCidr) return r.Fail("a result that is no result");
    for (const wchar_t* s : {t.lower, t.upper, t.cidr, t.step})
        if (wcsnlen(s, kRangeTextChars) >= kRangeTextChars) return r.Fail("an output without its terminator");
    if (wcsnlen(prefix.get(), room) >= room || wcsnlen(suffix.get(), room) >= room) return r.Fail("a display past its room");
    NumberRangeContext again;
    // The check is given no outputs, so a display too small for its text must not change the
    // verdict.
    if (CheckNumberRange(again, text, locale) != result) return r.Fail("the check and the parse disagree");
    if (result == kRangeInvalid) return;
    r.Accept();
    if (!c.valid) r.Fail("a valid result without the valid flag");
    if ((c.ipv4 != 0) + (c.ipv6 != 0) > 1) r.Fail("both address families");
    // Equal bounds pass here and below, since a range may hold a single value, as ::1/128 does.
    if (c.ipv4 && c.ipv4Upper < c.ipv4Lower) r.Fail("IPv4 bounds out of order");
    if (c.ipv6 && c.ipv6Upper < c.ipv6Lower) r.Fail("IPv6 bounds out of order");
    if (!c.ipv4 && !c.ipv6 && !c.dates && c.upperValue < c.lowerValue) r.Fail("numeric bounds out of order");
    if (c.dates && CompareRangeTimes(c.lowerTime, c.upperTime) == 1) r.Fail("times out of order");
    if (c.step < 0) r.Fail("a negative step");
    if (c.prefix.find(L'\n') != std::wstring::npos || c.suffix.find(L'\n') != std::wstring::npos)
        r.Fail("a line feed in the text around the value");
    if (t.cidr[0]) {
        NumberRangeContext block;
        NumberRangeTexts bt;
        if (ParseNumberRange(block, t.cidr, locale, bt.Outputs()) != kRangeCidr) return r.Fail("a CIDR text that is no block");
        if (c.ipv4 && (block.ipv4Lower != c.ipv4Lower || block.ipv4Upper != c.ipv4Upper)) r.Fail("another IPv4 block");
        if (c.ipv6 && (block.ipv6Lower != c.ipv6Lower || block.ipv6Upper != c.ipv6Upper)) r.Fail("another IPv6 block");
    }
}

const FuzzTargetRegistration g_target{{"number_range", "number-range expressions", &Seeds, &Run}};

}  // namespace
