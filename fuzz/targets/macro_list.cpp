// The macro list "Macros": an input is the data file. Its entries never outnumber its stored
// paths or its count; a list read from it, saved and read again, comes back the same.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/files/data_folders.h"
#include "common/formats/macro_list.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

namespace {

// Loads the input as a macro data file, checks the entries read from it against the raw dwords and
// strings, then saves the list and compares what a second load gives. An input that does not load
// ends the run without a failure. EntryDifference names the first field that differs, and its
// empty string means the lists are equal. Save and the second load go through the macro data file
// on disk, which Seeds also uses to get its inputs in the real layout.
std::string EntryDifference(const CMacroList& want, const CMacroList& got) {
    if (want.entries.size() != got.entries.size())
        return Num(want.entries.size()) + " entries come back as " + Num(got.entries.size());
    for (size_t i = 0; i < want.entries.size(); ++i) {
        const MacroEntry &a = want.entries[i], &b = got.entries[i];
        const std::string at = "entry " + Num(i) + ": ";
        if (a.storedPath != b.storedPath) return at + "path " + Describe(b.storedPath) + " for " + Describe(a.storedPath);
        if (a.fullPath != b.fullPath) return at + "full path " + Describe(b.fullPath) + " for " + Describe(a.fullPath);
        if (a.title != b.title) return at + "title " + Describe(b.title);
        if (a.tooltip != b.tooltip) return at + "tooltip " + Describe(b.tooltip);
        if (a.iconSpec != b.iconSpec) return at + "icon " + Describe(b.iconSpec);
        if (a.accelerator != b.accelerator || a.tag != b.tag || a.statusNumber != b.statusNumber) return at + "numbers";
    }
    // Compared last, so that a changed accelerator is reported with its entry's number and not
    // only as a changed mask.
    if (want.acceleratorMask != got.acceleratorMask) return "the accelerator mask";
    return {};
}

void Run(FuzzInput in, FuzzResult& r) {
    CDataFile f(kDataMacros, true);
    if (f.LoadFromMemory(in.data, in.size) != kDataLoaded) return;
    r.Accept();
    // A missing dword reads as 0, so a file without a count must give no entries.
    const uint32_t storedGeneration = f.dwords.empty() ? 0 : f.dwords[0];
    const uint64_t count = f.dwords.size() > 1 ? f.dwords[1] : 0;
    // Four strings belong to one entry, rounded up so that a last entry with only some of its
    // strings still counts: 5 strings give (5 + 3) / 4 = 2 paths, none give 0.
    const size_t paths = (f.strings.size() + 3) / 4;
    CMacroList list;
    const int32_t generation = list.ReadEntries(f, false);
    if (static_cast<uint32_t>(generation) != storedGeneration) return r.Fail("another generation than the file's");
    if (list.entries.size() > paths || list.entries.size() > count)
        return r.Fail(Num(list.entries.size()) + " entries from " + Num(paths) + " paths and a count of " + Num(count));
    // Accelerators without the kAcceleratorInMask bit add nothing, so the mask must be 0 when no
    // entry has that bit.
    uint32_t mask = 0;
    for (const MacroEntry& e : list.entries) {
        if (e.storedPath.size() >= kLongPathChars) return r.Fail("a stored path longer than its buffer");
        if (e.accelerator & kAcceleratorInMask) mask |= e.accelerator;
    }
    if (mask != list.acceleratorMask) return r.Fail("an accelerator mask that is not its entries'");

    if (!list.Save()) return r.Fail("the list could not be saved");
    CDataFile again(kDataMacros, true);
    if (again.Load() != kDataLoaded) return r.Fail("a saved list does not load");
    CMacroList back;
    // The saved file must carry the current generation whatever the input stated, hence the
    // constant and not storedGeneration. A mismatch does not return, so the entries are still
    // compared.
    if (back.ReadEntries(again, false) != kMacroListGeneration) r.Fail("a saved list has another generation");
    const std::string diff = EntryDifference(list, back);
    if (!diff.empty()) r.Fail("a list saved and read again: " + diff);
}

void Seeds(FuzzSeeds& seeds) {
    auto add = [&](CMacroList& list) {
        // Every list goes to the same file, so its bytes are taken before the next save.
        list.Save();
        seeds.Add(ReadFileRaw(CDataFile(kDataMacros, true).Path()));
    };
    CMacroList empty;
    add(empty);
    CMacroList defaults;
    defaults.AddDefaults(0);
    add(defaults);
    CMacroList own;
    own.AddDefaults(4);
    MacroEntry e(L"%APPDATA%\\My Macros\\Tidy.jsqv", 0x80000000u | 'T');
    e.title = L"\"Tidy\", 1033, \"Aufr\u00e4umen\", 1031";
    e.tooltip = L"Tidies the document";
    e.iconSpec = L"shell32.dll,4";
    e.tag = 7;
    e.statusNumber = 10240;
    own.entries.push_back(e);
    own.entries.push_back(MacroEntry(L"..\\relative\\x.vbqv", 0x20041));
    own.entries.push_back(MacroEntry(L"", 0));
    // The entries were pushed straight into the vector, so the mask is set by hand, here to the
    // accelerator of the first one pushed.
    own.acceleratorMask = 0x80000000u | 'T';
    add(own);
    seeds.AddToken(L"$(AppDir)");
    seeds.AddToken(L"%TEMP%");
    seeds.AddToken(L"\\\\?\\UNC\\");
    // Each value is added as its four bytes in memory order, 0x80000000 as 00 00 00 80, so a
    // mutation can put it in place of a whole dword such as the count.
    for (uint32_t v : {0u, 0xFFFFFFFFu, 0x80000000u, 5u})
        seeds.AddToken(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4));
}

const FuzzTargetRegistration g_target{{"macro_list", "the macro list (Macros)", &Seeds, &Run, "the list is written back through its file alone"}};

}  // namespace
