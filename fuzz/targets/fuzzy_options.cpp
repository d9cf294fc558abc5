// The fuzzy options file "fuzzy": an input is written as the file and loaded. Whatever loads
// must keep the entries the sections hold, derive the flags from the names, and come back the
// same after a save and a load.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/files/data_folders.h"
#include "search/fuzzy/options.h"

#include <memory>

namespace {

std::wstring FuzzyPath() {
    auto path = std::make_unique<wchar_t[]>(32768);
    EnsureDataFilePath(path.get(), L"Common", L"fuzzy");
    return path.get();
}

void Seeds(FuzzSeeds& seeds) {
    FuzzyOptions o;
    o.flags = 0x4021;
    o.threshold = 80;
    o.count = 3;
    o.ranges.push_back(CharRangeEntry::Make(0x41, 0x5A, "Latn,Lu", L"", L"\x00e9\t", true, true));
    o.ranges.push_back(CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "", L"word", L"", false, false));
    SaveFuzzyOptions(o);
    seeds.Add(ReadFileRaw(FuzzyPath()));
    SaveFuzzyOptions(FuzzyOptions());
    seeds.Add(ReadFileRaw(FuzzyPath()));
    seeds.AddToken(std::string("Latn"));
    seeds.AddToken(std::string("\xff\xff\xff\xff"));
}

void Run(FuzzInput in, FuzzResult& r) {
    if (!WriteFileRaw(FuzzyPath(), in.data, in.size)) return r.Fail("the input could not be written");
    FuzzyOptions o;
    o.threshold = 1;
    LoadFuzzyOptions(o);
    if (o.threshold == 1 && o.ranges.empty()) return;  // kept: not a record of this version
    r.Accept();
    if (o.ranges.size() > in.size) r.Fail("more entries than the file has bytes");
    for (const CharRangeEntry& e : o.ranges) {
        CharRangeEntry again = CharRangeEntry::Make(e.first, e.last, e.names, e.text, e.exceptions, e.isRange, e.on);
        if (memcmp(again.scripts, e.scripts, sizeof e.scripts) || memcmp(again.categories, e.categories, sizeof e.categories))
            r.Fail("flags that the names do not give");
    }
    if (!SaveFuzzyOptions(o)) return r.Fail("the loaded options could not be saved");
    FuzzyOptions back;
    LoadFuzzyOptions(back);
    if (back.ranges.size() != o.ranges.size()) r.Fail(Num(o.ranges.size()) + " entries come back as " + Num(back.ranges.size()));
    if (back.flags != o.flags || back.threshold != (o.threshold & 0xFF) || back.count != (o.count & 0xFF))
        r.Fail("the switches, threshold or count change in a round trip");
}

const FuzzTargetRegistration g_target{{"fuzzy_options", "the fuzzy options file", &Seeds, &Run, "its loader reads its file alone"}};

}  // namespace
