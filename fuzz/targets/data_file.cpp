// Data files: an input is loaded as a data file of the kind its magic names, from memory (one
// input in a few hundred also through the kind's file); what loads must come back the same
// after a save and a second load. A second check builds valid contents from the input, saves
// and loads them.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

#include <string.h>

namespace {

constexpr int kUtf16Kind = kDataBatchRows;
constexpr int kUtf8Kind = kDataCsvFormats;

// What a load gives, copied out of the object (its blobs point into its image).
struct Contents {
    std::vector<LOGFONTW> fonts;
    std::vector<uint64_t> qwords;
    std::vector<uint32_t> dwords, dwords2;
    std::vector<uint16_t> words;
    std::vector<uint8_t> bytes;
    std::vector<std::wstring> strings;
    std::vector<std::vector<uint8_t>> blobs;
    std::vector<bool> bits;
    std::map<uint16_t, std::wstring> stringMap;
    std::map<uint16_t, uint32_t> dwordMap;
};

Contents Take(const CDataFile& f) {
    Contents c{f.fonts, f.qwords, f.dwords, f.dwords2, f.words, f.bytes, f.strings, {}, f.bits, f.stringMap, f.dwordMap};
    for (const DataBlob& b : f.blobs) c.blobs.emplace_back(b.data, b.data + b.size);
    return c;
}

void Fill(CDataFile& f, const Contents& c) {
    f.fonts = c.fonts;
    f.qwords = c.qwords;
    f.dwords = c.dwords;
    f.dwords2 = c.dwords2;
    f.words = c.words;
    f.bytes = c.bytes;
    f.strings = c.strings;
    for (const auto& b : c.blobs) f.AddBlob(b.data(), b.size());
    f.bits = c.bits;
    f.stringMap = c.stringMap;
    f.dwordMap = c.dwordMap;
}

// The contents as a save and a load of that kind give them back.
Contents Stored(Contents c, bool utf8) {
    if (!utf8) return c;
    for (std::wstring& s : c.strings) s = StoredUtf8Form(s);
    for (auto& [key, value] : c.stringMap) value = StoredUtf8Form(value);
    return c;
}

bool SameFonts(const std::vector<LOGFONTW>& a, const std::vector<LOGFONTW>& b) {
    return a.size() == b.size() && (a.empty() || memcmp(a.data(), b.data(), a.size() * sizeof(LOGFONTW)) == 0);
}

// The first section that differs, or empty.
std::string Difference(const Contents& want, const Contents& got) {
    if (!SameFonts(want.fonts, got.fonts)) return "fonts";
    if (want.qwords != got.qwords) return "qwords";
    if (want.dwords != got.dwords) return "dwords";
    if (want.dwords2 != got.dwords2) return "dwords2";
    if (want.words != got.words) return "words";
    if (want.bytes != got.bytes) return "bytes";
    if (want.strings.size() != got.strings.size()) return "number of strings";
    for (size_t i = 0; i < want.strings.size(); ++i)
        if (want.strings[i] != got.strings[i])
            return "string " + Num(i) + ": " + Describe(got.strings[i]) + " for " + Describe(want.strings[i]);
    if (want.blobs != got.blobs) return "blobs";
    if (want.bits != got.bits) return "bits";
    if (want.stringMap != got.stringMap) return "string map";
    if (want.dwordMap != got.dwordMap) return "dword map";
    return {};
}

bool IsEmpty(const CDataFile& f) {
    return f.fonts.empty() && f.qwords.empty() && f.dwords.empty() && f.dwords2.empty() && f.words.empty() &&
           f.bytes.empty() && f.strings.empty() && f.blobs.empty() && f.bits.empty() && f.stringMap.empty() &&
           f.dwordMap.empty() && f.ImageSize() == 0;
}

int KindOf(FuzzInput in) {
    uint32_t magic = 0;
    if (in.size >= 4) memcpy(&magic, in.data, 4);
    for (int row = 0; row < kDataFileKinds; ++row)
        if (DataFileTable[row].magic == magic) return row;
    return in.size && (in.data[in.size - 1] & 1) ? kUtf8Kind : kUtf16Kind;
}

// Saves the contents as that kind and loads them again, in memory or through the kind's file;
// a failure when they differ from what the kind keeps of them.
void RoundTrip(int kind, const Contents& c, const char* what, bool throughFile, FuzzResult& r) {
    CDataFile out(kind, !throughFile);
    Fill(out, c);
    std::vector<uint8_t> bytes;
    if (!(throughFile ? out.Save() : out.SaveToMemory(&bytes))) return r.Fail(std::string(what) + ": the save failed");
    CDataFile in(kind, true);
    int loaded = throughFile ? in.Load() : in.LoadFromMemory(bytes.data(), bytes.size());
    if (loaded != kDataLoaded) return r.Fail(std::string(what) + ": what was saved loads as " + Num(loaded));
    std::string diff = Difference(Stored(c, DataFileTable[kind].utf8Strings != 0), Take(in));
    if (!diff.empty()) r.Fail(std::string(what) + " of " + (DataFileTable[kind].utf8Strings ? "a UTF-8" : "a UTF-16") +
                              " kind gives another " + diff);
}

// Valid contents drawn from the input, small sections with texts of every kind of unit.
Contents FromRecipe(CRecipe& rc) {
    Contents c;
    for (size_t n = rc.Below(4); n; --n) {
        LOGFONTW f{};
        f.lfHeight = static_cast<LONG>(rc.U32());
        std::wstring face = rc.Text(31);
        face.resize(wcsnlen(face.c_str(), face.size()));
        wcsncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        c.fonts.push_back(f);
    }
    for (size_t n = rc.Below(8); n; --n) c.qwords.push_back(rc.U64());
    for (size_t n = rc.Below(8); n; --n) c.dwords.push_back(rc.U32());
    for (size_t n = rc.Below(8); n; --n) c.dwords2.push_back(rc.U32());
    for (size_t n = rc.Below(8); n; --n) c.words.push_back(rc.U16());
    for (size_t n = rc.Below(16); n; --n) c.bytes.push_back(rc.U8());
    for (size_t n = rc.Below(12); n; --n) c.strings.push_back(rc.Text(rc.U8() < 250 ? 64 : 600));
    // Now and then a text too long for a UTF-8 kind's count.
    if (rc.U8() == 0xA5) c.strings.push_back(std::wstring(70000, static_cast<wchar_t>(L'a' + rc.U8() % 26)));
    for (size_t n = rc.Below(4); n; --n) {
        std::vector<uint8_t> b(rc.Below(200));
        for (uint8_t& x : b) x = rc.U8();
        c.blobs.push_back(b);
    }
    for (size_t n = rc.Below(40); n; --n) c.bits.push_back(rc.U8() & 1);
    for (size_t n = rc.Below(6); n; --n) c.stringMap.emplace(rc.U16(), rc.Text(40));
    for (size_t n = rc.Below(6); n; --n) c.dwordMap.emplace(rc.U16(), rc.U32());
    return c;
}

// The checks of one load, from memory or from the kind's file.
void CheckLoad(int kind, CDataFile& f, int loaded, bool throughFile, FuzzResult& r) {
    if (loaded == kDataLoadUnchanged) return r.Fail("a fresh object found the file unchanged");
    if (loaded != kDataLoaded) {
        if (!IsEmpty(f)) r.Fail("a file that did not load left contents in the object");
        return;
    }
    r.Accept();
    // Reading past the end of each section gives nothing and stays there.
    for (size_t i = 0; i < f.strings.size(); ++i) f.ReadString();
    for (size_t i = 0; i < f.blobs.size(); ++i) f.ReadBlob();
    if (!f.ReadString().empty() || f.ReadBlob()) return r.Fail("a read past the end of a section gave something");
    RoundTrip(kind, Take(f), "a loaded file saved and loaded again", throughFile, r);
}

void Run(FuzzInput in, FuzzResult& r) {
    const int kind = KindOf(in);
    const bool throughFile = ThroughFile(in);
    {
        CDataFile f(kind, true);
        CheckLoad(kind, f, f.LoadFromMemory(in.data, in.size), false, r);
    }
    if (throughFile) {
        CDataFile probe(kind, false);  // makes the data folders
        if (!WriteFileRaw(probe.Path(), in.data, in.size)) return r.Fail("the input file could not be written");
        CDataFile f(kind, true);
        CheckLoad(kind, f, f.Load(), true, r);
    }
    // One input in four also makes valid contents of its own.
    CRecipe rc(in);
    const uint8_t pick = rc.U8();
    if (pick % 4 == 0)
        RoundTrip(pick & 4 ? kUtf8Kind : kUtf16Kind, FromRecipe(rc), "valid contents saved and loaded", throughFile, r);
}

void Seeds(FuzzSeeds& seeds) {
    for (int kind : {kUtf16Kind, kUtf8Kind, int(kDataMacros)}) {
        const bool utf8 = DataFileTable[kind].utf8Strings != 0;
        for (int variant = 0; variant < 3; ++variant) {
            CDataFile f(kind, false);
            if (variant > 0) {
                LOGFONTW font{};
                font.lfHeight = -12;
                wcscpy(font.lfFaceName, L"Tahoma");
                f.fonts.push_back(font);
                f.qwords = {0x2000080, 0xFFFFFFFFFFFFFFFFull};
                f.dwords = {1, 2};
                f.dwords2 = {3};
                f.words = {0xFFFF};
                f.bytes = {7, 0, 255};
                f.AddString(L"abc");
                f.AddString(L"");
                f.AddString(utf8 ? L"\u00e9\u6f22\xD83D\xDE00" : L"C:\\new\\table");
                f.AddBlob("blob", 4);
                f.bits = {true, false, true, true, false, false, false, false, true, true, true};
                f.stringMap = {{7, L"seven"}, {3, L"three"}};
                f.dwordMap = {{1, 10}, {2, 20}};
            }
            if (variant == 2)
                for (int i = 0; i < 40; ++i) f.AddString(std::wstring(static_cast<size_t>(i * 7), L'x'));
            f.Save();
            seeds.Add(ReadFileRaw(CDataFile(kind, true).Path()));
        }
    }
    for (uint32_t v : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000u}) seeds.AddToken(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4));
    seeds.AddToken(std::vector<uint8_t>{0xED, 0xA0, 0x80});  // a surrogate in UTF-8
    seeds.AddToken(std::vector<uint8_t>{0xF4, 0x90, 0x80, 0x80});
    seeds.AddToken(std::vector<uint8_t>{0x00, 0xD8});  // a lone high half in UTF-16
}

const FuzzTargetRegistration g_target{{"data_file", "data files of every kind (CDataFile)", &Seeds, &Run}};

}  // namespace
