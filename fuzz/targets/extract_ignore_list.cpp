// The extract ignore list "ExtIgnr" (a UTF-16 text in the "Spell" folder): an input is the
// file. Its entries are the non-empty lines that fit, never holding a line feed or a NUL;
// written again they read back the same, through the file as through the bytes.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "search/find_in_files/extract_ignore_list.h"

#include <string_view>

namespace {

std::string Broken(const std::vector<std::wstring>& entries) {
    for (const std::wstring& e : entries) {
        if (e.empty()) return "an empty entry";
        if (e.size() > kExtractIgnoreEntryMax) return "an entry longer than the list holds";
        if (e.find_first_of(std::wstring_view(L"\n\0", 2)) != std::wstring::npos) return "an entry with a line feed or a NUL";
    }
    return {};
}

void Run(FuzzInput in, FuzzResult& r) {
    const std::string_view bytes(reinterpret_cast<const char*>(in.data), in.size);
    std::vector<std::wstring> entries{L"stale"};
    const IgnoreListRead read = ParseIgnoreList(bytes, &entries);
    if (read == IgnoreListRead::Missing && !entries.empty()) return r.Fail("a missing list with entries");
    if (read == IgnoreListRead::Read) r.Accept();
    const std::string broken = Broken(entries);
    if (!broken.empty()) return r.Fail(broken);

    std::vector<std::wstring> back;
    const std::string written = FormatIgnoreList(entries);
    const IgnoreListRead again = ParseIgnoreList(written, &back);
    if (back != entries) return r.Fail("the entries written again read back as others");
    if (again == IgnoreListRead::Damaged) return r.Fail("the entries written again read as damaged");

    // One input in a few hundred also goes through the file, as the dialogs read and write it.
    if (!ThroughFile(in)) return;
    if (!WriteFileRaw(IgnoreListPath(true), in.data, in.size)) return r.Fail("the input file could not be written");
    std::vector<std::wstring> fromFile;
    if (ReadIgnoreList(&fromFile) != read || fromFile != entries) return r.Fail("the file reads otherwise than its bytes");
    if (!WriteIgnoreList(entries)) return r.Fail("the list could not be written");
    if (ReadIgnoreList(&fromFile) == IgnoreListRead::Damaged || fromFile != entries)
        r.Fail("the list written to its file reads back as another");
}

void Seeds(FuzzSeeds& seeds) {
    const std::vector<std::vector<std::wstring>> lists = {
        {}, {L"the", L"a", L"an"}, {L"C:\\Windows\\", L"caf\u00e9", L"\xD83D\xDE00 face", L"with\rcarriage"},
        {std::wstring(kExtractIgnoreEntryMax, L'x'), L"\uFEFFmark", L"\t"},
    };
    for (const auto& list : lists) {
        const std::string bytes = FormatIgnoreList(list);
        seeds.Add(bytes.data(), bytes.size());
    }
    seeds.AddToken(std::wstring(L"\n"));
    seeds.AddToken(std::wstring(L"\r\n"));
    seeds.AddToken(std::wstring(1, L'\uFEFF'));
    seeds.AddToken(std::wstring(1, L'\0'));
}

const FuzzTargetRegistration g_target{{"extract_ignore", "the extract ignore list (ExtIgnr)", &Seeds, &Run}};

}  // namespace
