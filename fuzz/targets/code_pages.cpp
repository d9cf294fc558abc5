// The user's code-page list "newcp" (written by the host): an input is the data file. What
// loads gives the pages present after the count word, never more than the count promises;
// through the file, a list that does not load gives the built-in pages.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/formats/code_pages.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

#include <algorithm>

namespace {

CodePageList Expected(const CDataFile& f) {
    if (f.words.empty()) return {};
    const size_t n = std::min<size_t>(f.words[0], f.words.size() - 1);
    return CodePageList(f.words.begin() + 1, f.words.begin() + 1 + static_cast<std::ptrdiff_t>(n));
}

void Run(FuzzInput in, FuzzResult& r) {
    CDataFile f(kDataCodePages, true);
    const bool loaded = f.LoadFromMemory(in.data, in.size) == kDataLoaded;
    CodePageList want;
    if (loaded) {
        r.Accept();
        want = Expected(f);
        CodePageList list{1, 2, 3};  // replaced, not added to
        ReadCodePageList(f, &list);
        if (list != want) return r.Fail("the list is not the pages after the count word: " + Num(list.size()) + " pages");
    } else {
        SetDefaultCodePageList(&want);
    }
    // One input in a few hundred also goes through the file, as the dialogs load it.
    if (!ThroughFile(in)) return;
    CDataFile probe(kDataCodePages, false);  // makes the data folders
    if (!WriteFileRaw(probe.Path(), in.data, in.size)) return r.Fail("the input file could not be written");
    CodePageList fromFile;
    if (LoadCodePageList(&fromFile) != 1) return r.Fail("LoadCodePageList did not give 1");
    if (fromFile != want) r.Fail(loaded ? "the file gives another list than its bytes" : "a file that does not load gives no built-in list");
}

void Seeds(FuzzSeeds& seeds) {
    const std::vector<std::vector<uint16_t>> lists = {
        {0}, {3, 1252, 65001, 932}, {5, 1252, 437}, {2, 1252, 437, 850}, {0xFFFF, 20127},
    };
    for (const std::vector<uint16_t>& words : lists) {
        CDataFile f(kDataCodePages, false);
        f.qwords = {0};
        f.dwords = {0};
        f.words = words;
        f.Save();
        seeds.Add(ReadFileRaw(f.Path()));
    }
    CDataFile builtIn(kDataCodePages, false);
    CodePageList pages;
    SetDefaultCodePageList(&pages);
    builtIn.qwords = {0};
    builtIn.dwords = {1};
    builtIn.words = {static_cast<uint16_t>(pages.size())};
    builtIn.words.insert(builtIn.words.end(), pages.begin(), pages.end());
    builtIn.Save();
    seeds.Add(ReadFileRaw(builtIn.Path()));
    for (uint16_t v : {uint16_t{0}, uint16_t{0xFFFF}, uint16_t{0x8000}})
        seeds.AddToken(std::vector<uint8_t>{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}

const FuzzTargetRegistration g_target{{"code_pages", "the user's code-page list (newcp)", &Seeds, &Run}};

}  // namespace
