// String histories ("strlst0" to "strlst6", "rctchar"): an input is loaded as the history of
// the kind its magic names, from memory (one in a few hundred also through its file, which
// must agree); a loaded list saved and loaded again, and a list drawn from the input saved and
// loaded, must come back as the UTF-8 form keeps them.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"

#include <string.h>

namespace {

int HistoryOf(FuzzInput in) {
    uint32_t magic = 0;
    if (in.size >= 4) memcpy(&magic, in.data, 4);
    for (int id = 0; id < kStringHistoryCount; ++id)
        if (DataFileTable[kDataStringList0 + id].magic == magic) return id;
    return in.size ? in.data[in.size - 1] % kStringHistoryCount : 0;
}

std::vector<std::wstring> Stored(std::vector<std::wstring> list) {
    for (std::wstring& s : list) s = StoredUtf8Form(s);
    return list;
}

// Saved and loaded again, in memory or through the history's file.
void RoundTrip(int id, const std::vector<std::wstring>& list, const char* what, bool throughFile, FuzzResult& r) {
    std::vector<std::wstring> back;
    if (throughFile) {
        SaveStringList(id, list);
        LoadStringList(id, &back);
    } else {
        std::vector<uint8_t> bytes;
        if (!SaveStringListToMemory(id, list, &bytes)) return r.Fail(std::string(what) + ": the save failed");
        LoadStringListFromMemory(id, bytes.data(), bytes.size(), &back);
    }
    std::vector<std::wstring> want = Stored(list);
    if (back.size() != want.size())
        return r.Fail(std::string(what) + ": " + Num(want.size()) + " strings come back as " + Num(back.size()));
    for (size_t i = 0; i < want.size(); ++i)
        if (back[i] != want[i])
            return r.Fail(std::string(what) + ": string " + Num(i) + " " + Describe(want[i]) + " comes back as " +
                          Describe(back[i]));
}

void Run(FuzzInput in, FuzzResult& r) {
    const int id = HistoryOf(in);
    const bool throughFile = ThroughFile(in);
    std::vector<std::wstring> list{L"stale"};
    LoadStringListFromMemory(id, in.data, in.size, &list);
    if (throughFile) {
        CDataFile file(kDataStringList0 + id, false);
        if (!WriteFileRaw(file.Path(), in.data, in.size)) return r.Fail("the input file could not be written");
        std::vector<std::wstring> fromFile{L"stale"};
        LoadStringList(id, &fromFile);
        if (fromFile != list) return r.Fail("the file gives another list than its bytes in memory");
    }
    if (!list.empty()) {
        r.Accept();
        // A history holds at most as many strings as its file has pairs of bytes.
        if (list.size() > in.size / 2) return r.Fail("more strings than the file can hold: " + Num(list.size()));
        RoundTrip(id, list, "a loaded history saved and loaded again", throughFile, r);
    }
    // One input in four also makes a history of its own.
    CRecipe rc(in);
    if (rc.U8() % 4 != 0) return;
    std::vector<std::wstring> made;
    for (size_t n = rc.Below(40); n; --n) made.push_back(rc.Text(rc.U8() < 250 ? 80 : 3000));
    RoundTrip(static_cast<int>(rc.Below(kStringHistoryCount)), made, "a history saved and loaded", throughFile, r);
}

void Seeds(FuzzSeeds& seeds) {
    const std::vector<std::wstring> lists[] = {
        {L"fox"},
        {L"fox", L"", L"C:\\new\\table", L"\\n\\t\\u200b", L"h\u00e9llo \u6f22\u5b57 \xD83D\xDE00"},
        {std::wstring(300, L'w'), L"two", L"three", L"four", L"five", L"six", L"seven", L"eight"},
    };
    int id = 0;
    for (const auto& list : lists) {
        SaveStringList(id, list);
        seeds.Add(ReadFileRaw(CDataFile(kDataStringList0 + id, true).Path()));
        id = kHistoryControlChars;
    }
    for (uint32_t v : {0u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu})
        seeds.AddToken(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4));
    seeds.AddToken(std::vector<uint8_t>{0xFF, 0xFF});
    seeds.AddToken(std::vector<uint8_t>{0xED, 0xB0, 0x80});
}

const FuzzTargetRegistration g_target{{"string_history", "combo histories strlst0-6 and rctchar", &Seeds, &Run}};

}  // namespace
