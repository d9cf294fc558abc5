// The separated-values formats "csv2" (written by the host): an input is the data file, read
// after its qword and version dword. At most 64 formats with terminated texts and fields in
// their ranges; files laid out for each version from values of the input read back as those
// values.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/formats/csv_formats.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

#include <wchar.h>
#include <algorithm>

namespace {

// The search stops at the array's size, so a text without a NUL is reported rather than read past
// its end.
bool Terminated(const wchar_t* text) { return wmemchr(text, 0, kCsvTextChars) != nullptr; }

// The texts are checked for their NUL first because wcslen on the delimiter relies on it. An empty
// result means the format keeps all its rules.
std::string Broken(const CsvFormat& f) {
    if (!Terminated(f.name) || !Terminated(f.delimiter) || !Terminated(f.extraText)) return "an unterminated text";
    if (f.delimiterLength != wcslen(f.delimiter)) return "a delimiter length that is not the delimiter's";
    if (f.flag1 > 1 || f.flag2 > 1 || f.flag3 > 1 || f.flag4 > 1) return "a flag that is not 0 or 1";
    if (f.bits1 > 0xF || f.bits2 > 0xF) return "bits past their four";
    return {};
}

// One format's values as the host lays them out for a version, added to the sections.
void Lay(CDataFile& f, const CsvFormat& c, uint32_t version) {
    // Values go into one section per type, so what counts is the order within each section, which
    // the reader must follow. A version 1 format adds 2 strings, 2 dwords, 2 bytes and 7 bits; a
    // version 5 format adds 3 strings, 3 dwords, 1 word, 2 bytes and 12 bits.
    f.strings.push_back(c.name);
    f.strings.push_back(c.delimiter);
    if (version >= 2) f.strings.push_back(c.extraText);
    f.dwords.push_back(c.number2);
    f.dwords.push_back(c.number3);
    // number1 comes after number2 and number3 in the section, and only from version 4 on.
    if (version >= 4) f.dwords.push_back(c.number1);
    if (version >= 3) f.words.push_back(c.quote);
    f.bytes.push_back(c.byte1);
    f.bytes.push_back(c.byte2);
    // The lowest bit goes first: bits1 of 6 is stored as 0, 1, 1, 0.
    for (int i = 0; i < 4; ++i) f.bits.push_back((c.bits1 >> i) & 1);
    f.bits.insert(f.bits.end(), {c.flag1 != 0, c.flag2 != 0, c.flag3 != 0});
    if (version >= 2) f.bits.push_back(c.flag4 != 0);
    if (version >= 5)
        for (int i = 0; i < 4; ++i) f.bits.push_back((c.bits2 >> i) & 1);
}

// Longer text is cut to kCsvTextChars - 1 characters, which leaves room for the NUL, so the result
// is always terminated.
void SetText(wchar_t* out, const std::wstring& text) {
    const size_t n = std::min(text.size(), kCsvTextChars - 1);
    wmemcpy(out, text.data(), n);
    out[n] = 0;
}

// A format from the input whose texts the UTF-8 form keeps (no NUL, no lone surrogate, short).
CsvFormat FromRecipe(CRecipe& rc) {
    auto text = [&] {
        std::wstring s = StoredUtf8Form(rc.Text(12));
        // A NUL inside the text would end it early in the fixed array, so NULs are removed before
        // the copy.
        s.erase(std::remove(s.begin(), s.end(), L'\0'), s.end());
        return s;
    };
    CsvFormat c;
    SetText(c.name, text());
    SetText(c.delimiter, text());
    SetText(c.extraText, text());
    // Measured on the stored delimiter, after any cut by SetText, so that it meets the length rule
    // Broken checks.
    c.delimiterLength = static_cast<uint32_t>(wcslen(c.delimiter));
    c.number1 = rc.U32(), c.number2 = rc.U32(), c.number3 = rc.U32();
    c.quote = rc.U16();
    c.byte1 = rc.U8(), c.byte2 = rc.U8();
    c.bits1 = rc.U8() & 0xF, c.bits2 = rc.U8() & 0xF;
    const uint8_t flags = rc.U8();
    // The low four bits of one byte give the four flags: 0x0A sets flag2 and flag4 and clears the
    // other two.
    c.flag1 = flags & 1, c.flag2 = (flags >> 1) & 1, c.flag3 = (flags >> 2) & 1, c.flag4 = (flags >> 3) & 1;
    return c;
}

std::string Difference(const CsvFormat& a, const CsvFormat& b) {
    if (wcscmp(a.name, b.name) || wcscmp(a.delimiter, b.delimiter) || wcscmp(a.extraText, b.extraText)) return "texts";
    if (a.delimiterLength != b.delimiterLength) return "delimiter length";
    if (a.number1 != b.number1 || a.number2 != b.number2 || a.number3 != b.number3) return "numbers";
    if (a.quote != b.quote || a.byte1 != b.byte1 || a.byte2 != b.byte2) return "quote or bytes";
    if (a.bits1 != b.bits1 || a.bits2 != b.bits2) return "bits";
    if (a.flag1 != b.flag1 || a.flag2 != b.flag2 || a.flag3 != b.flag3 || a.flag4 != b.flag4) return "flags";
    return {};
}

// Formats laid out for a version read back as laid out; fields older versions do not store
// keep their defaults.
void LaidOut(CRecipe& rc, bool throughFile, FuzzResult& r) {
    const uint32_t version = 1 + static_cast<uint32_t>(rc.Below(5));
    CsvFormatList made;
    for (size_t n = rc.Below(6); n; --n) {
        CsvFormat c = FromRecipe(rc);
        const CsvFormat defaults;
        // These resets mirror the version tests in Lay. A field Lay leaves out must hold its
        // default here, or the comparison below would report a value that was never written; a new
        // versioned field needs a change in both places.
        if (version < 2) wcscpy(c.extraText, defaults.extraText), c.flag4 = defaults.flag4;
        if (version < 3) c.quote = defaults.quote;
        if (version < 4) c.number1 = defaults.number1;
        if (version < 5) c.bits2 = defaults.bits2;
        made.push_back(c);
    }
    CDataFile out(kDataCsvFormats, false);
    out.qwords = {0};
    out.dwords = {version};
    // The count is the first word, ahead of the quotes that Lay adds to the same section from
    // version 3 on.
    out.words = {static_cast<uint16_t>(made.size())};
    for (const CsvFormat& c : made) Lay(out, c, version);
    CsvFormatList back;
    if (throughFile) {
        if (!out.Save()) return r.Fail("a laid-out file could not be saved");
        LoadCsvFormats(&back);
    } else {
        std::vector<uint8_t> bytes;
        CDataFile in(kDataCsvFormats, true);
        if (!out.SaveToMemory(&bytes) || in.LoadFromMemory(bytes.data(), bytes.size()) != kDataLoaded)
            return r.Fail("a laid-out file could not be saved");
        // The qword and the version are read off first, so the next dword is the first format's
        // number2. LoadCsvFormats in the other branch is given only the list.
        in.ReadQword();
        ReadCsvFormats(in, &back, in.ReadDword());
    }
    if (back.size() != made.size()) return r.Fail(Num(made.size()) + " laid-out formats read as " + Num(back.size()));
    for (size_t i = 0; i < made.size(); ++i) {
        const std::string diff = Difference(made[i], back[i]);
        // The version and index are in the message because the layout, and so the likely cause,
        // depends on the version.
        if (!diff.empty()) return r.Fail("version " + Num(version) + ", format " + Num(i) + " reads back with other " + diff);
    }
}

void Run(FuzzInput in, FuzzResult& r) {
    CDataFile f(kDataCsvFormats, true);
    if (f.LoadFromMemory(in.data, in.size) == kDataLoaded) {
        r.Accept();
        f.ReadQword();
        const uint32_t version = f.ReadDword();
        CsvFormatList list;
        ReadCsvFormats(f, &list, version);
        const size_t count = f.words.empty() ? 0 : f.words[0];
        // The size follows the count word alone, even when the sections hold fewer values than it
        // promises: a count of 10 must give 10 formats, and 70 gives kMaxCsvFormats.
        if (list.size() != std::min(count, kMaxCsvFormats)) return r.Fail(Num(list.size()) + " formats for a count of " + Num(count));
        for (const CsvFormat& c : list) {
            const std::string broken = Broken(c);
            if (!broken.empty()) return r.Fail(broken);
        }
    }
    // One input in eight also lays out formats of its own, in memory or through the file.
    CRecipe rc(in);
    // This runs whether or not the input loaded as a data file, so input that is rejected above
    // can still test the round trip.
    if (rc.U8() % 8 == 0) LaidOut(rc, ThroughFile(in), r);
}

void Seeds(FuzzSeeds& seeds) {
    CsvFormat semi(L"Semi", L"sc", L";;", true, false, true, true, 7, 20, 500, L'\'', 9, 6, 2, 3);
    CsvFormat tab(L"Tabs", L"tsv", L"\t", false, true, false, false, 3, 16, 10000, L'"', 0, 0, 1, 0);
    CsvFormat box(L"Box \u2502", L"\u00e9t\u00e9", L"\u2502", true, true, false, true, 3, 16, 10000, 0xFE, 1, 0xF, 1, 99);
    // The same three formats are laid out for each version, so every layout Lay knows has a seed.
    for (uint32_t version = 1; version <= 5; ++version) {
        CDataFile f(kDataCsvFormats, false);
        f.qwords = {0};
        f.dwords = {version};
        f.words = {3};
        for (const CsvFormat* c : {&semi, &tab, &box}) Lay(f, *c, version);
        f.Save();
        seeds.Add(ReadFileRaw(f.Path()));
    }
    CDataFile many(kDataCsvFormats, false);
    many.qwords = {0};
    many.dwords = {5};
    // More formats than the limit of 64, so that a seed reaches the cap.
    many.words = {70};
    for (int i = 0; i < 70; ++i) Lay(many, i % 2 ? semi : tab, 5);
    many.Save();
    seeds.Add(ReadFileRaw(many.Path()));
    // Count words at zero, at the limit, one past it and at the largest value, stored low byte
    // first: 65 becomes 41 00.
    for (uint16_t v : {uint16_t{0}, uint16_t{64}, uint16_t{65}, uint16_t{0xFFFF}})
        seeds.AddToken(std::vector<uint8_t>{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}

const FuzzTargetRegistration g_target{{"csv_formats", "separated-values formats (csv2)", &Seeds, &Run}};

}  // namespace
