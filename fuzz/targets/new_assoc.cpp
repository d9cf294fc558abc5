// File-type associations "NewAssoc" (a binary setting the host writes): an input is the value.
// A value that parses is exactly its records laid out again (it must end after the last one);
// the patterns joined for a configuration fit their 260-character buffer; through the settings
// store, a value that does not parse gives the built-in list.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/formats/file_associations.h"
#include "common/settings/settings_store.h"

#include <string.h>
#include <memory>

namespace {

// The value's layout: magic, count, then flags, pattern and configuration of each record.
std::vector<uint8_t> Lay(const AssocList& list) {
    std::vector<uint8_t> out;
    size_t size = 8;
    for (const AssocRecord& r : list) size += 12 + 2 * (r.pattern.size() + r.configuration.size());
    out.reserve(size);  // one block: the fuzz heap maps a fresh one for every growth
    auto put = [&](const void* data, size_t size) {
        const size_t at = out.size();
        out.resize(at + size);
        if (size) memcpy(out.data() + at, data, size);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto text = [&](const std::wstring& s) {
        u32(static_cast<uint32_t>(s.size()));
        put(s.data(), s.size() * 2);
    };
    u32(kNewAssocMagic);
    u32(static_cast<uint32_t>(list.size()));
    for (const AssocRecord& r : list) {
        u32(r.flags);
        text(r.pattern);
        text(r.configuration);
    }
    return out;
}

bool SameList(const AssocList& a, const AssocList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].flags != b[i].flags || a[i].pattern != b[i].pattern || a[i].configuration != b[i].configuration)
            return false;
    return true;
}

// The joined patterns of a configuration: terminated inside the buffer, "*.*" or patterns
// of that configuration only.
void CheckPatterns(const AssocList& list, const std::wstring& configuration, FuzzResult& r) {
    std::unique_ptr<wchar_t[]> out(new wchar_t[kAssocPatternsChars]);  // ends at a guard page
    GetAssocPatterns(list, configuration.c_str(), out.get());
    const size_t n = wcsnlen(out.get(), kAssocPatternsChars);
    if (n == kAssocPatternsChars) return r.Fail("joined patterns without a terminator");
    if (n == 0) r.Fail("no patterns and no \"*.*\"");
}

void Run(FuzzInput in, FuzzResult& r) {
    AssocList list;
    const bool ok = ParseNewAssoc(in.data, in.size, &list);
    if (ok) {
        r.Accept();
        const std::vector<uint8_t> laid = Lay(list);
        if (laid.size() != in.size || memcmp(laid.data(), in.data, in.size) != 0)
            return r.Fail("a value that parsed is not its records laid out again");
        for (size_t i = 0; i < list.size() && i < 4; ++i) CheckPatterns(list, list[i].configuration, r);
    }
    CheckPatterns(list, L"Text", r);
    // One short input in 32 also goes through the settings store, as the dialogs read it
    // (each write of the INI file costs more than thousands of parses).
    if (!in.size || in.size > 4096 || in.data[in.size - 1] % 32 != 0) return;
    {
        CSettingsKey key(OpenCommonKey(kKeyWrite));
        if (!key.get() || WriteSettingBlob(key, L"NewAssoc", in.data, static_cast<uint32_t>(in.size), false) != ERROR_SUCCESS)
            return r.Fail("the value could not be stored");
    }
    AssocList loaded;
    LoadAssocList(&loaded);
    AssocList want = list;
    if (!ok) SetDefaultAssoc(&want);
    if (!SameList(loaded, want)) r.Fail(ok ? "the stored value reads as another list" : "a damaged stored value gives no built-in list");
}

void Seeds(FuzzSeeds& seeds) {
    AssocList defaults;
    SetDefaultAssoc(&defaults);
    seeds.Add(Lay(defaults));
    seeds.Add(Lay({}));
    seeds.Add(Lay({{L"*.txt", L"Text", 1}, {L"*.log", L"Text", 2}, {L"README", L"text", 9}, {L"", L"", 1}}));
    AssocList longOnes;
    for (int i = 0; i < 40; ++i) longOnes.push_back({L"*.ext" + std::to_wstring(1000 + i), L"Long", kAssocFileName});
    longOnes.push_back({std::wstring(300, L'x'), L"Long", kAssocFileName});
    seeds.Add(Lay(longOnes));
    for (uint32_t v : {0u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu, kNewAssocMagic})
        seeds.AddToken(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4));
}

const FuzzTargetRegistration g_target{{"new_assoc", "file-type associations (NewAssoc)", &Seeds, &Run, "the associations are read from the settings, in INI mode the profile functions on a file"}};

}  // namespace
