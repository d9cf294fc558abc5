// Pasted lines of the fuzzy options' range list: an input is one UTF-16 line. A line that reads
// gives an entry whose own line reads back into an equal entry.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "search/fuzzy/char_ranges.h"

#include <string.h>

namespace {

void Seeds(FuzzSeeds& seeds) {
    for (const wchar_t* line : {L"on\tCR\tLatn,U+0041-U+005a\t", L"off\tStr\tword\tbut\\tnot", L"x", L"on\tCR\tGrek,Lu\tU+0391",
                                L"on\tCR\tU+0100-U+017f\t\\\\"}) {
        seeds.Add(line, wcslen(line) * 2);
    }
    for (const char* t : {"on\t", "off\t", "CR\t", "Str\t", "U+", "-U+", ",", "\\t", "\\"}) seeds.AddToken(std::wstring(t, t + strlen(t)));
}

void Run(FuzzInput in, FuzzResult& r) {
    const std::wstring line(reinterpret_cast<const wchar_t*>(in.data), in.size / 2);
    std::optional<CharRangeEntry> e = ReadCharRangeLine(line);
    if (!e) return;
    r.Accept();
    if (e->names.size() > kMaxCharRangeNames) r.Fail("names longer than the entry takes");
    const std::wstring written = CharRangeEntryLine(*e);
    if (written.find_first_of(L"\r\n") != std::wstring::npos) r.Fail("a written line with a line break");
    std::optional<CharRangeEntry> back = ReadCharRangeLine(written);
    if (!back) return r.Fail("a written line that does not read: " + Describe(written));
    if (!back->SameValues(*e)) r.Fail("a written line reads into another entry: " + Describe(written));
    wchar_t small[8];
    if (FormatCharRangeEntry(*e, small, 8) > 7 || wcsnlen(small, 8) > 7) r.Fail("a range text past its buffer");
}

const FuzzTargetRegistration g_target{{"char_range_lines", "pasted character range lines", &Seeds, &Run}};

}  // namespace
