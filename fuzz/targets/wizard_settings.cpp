// The settings of the split and combine wizards: an input is written as qvCommon.ini and
// loaded into the host's records, whose fixed text fields must end inside themselves; the
// records saved and loaded again must give back the same choices.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/settings/settings_store.h"
#include "wizards/combine_pages.h"
#include "wizards/split_pages.h"

#include <string.h>
#include <wchar.h>
#include <memory>

namespace {

// Taking the array by reference lets N come from the field's own declaration, so a wrong size
// cannot be passed. wcsnlen gives N only when no NUL lies within the field; N - 1 characters and a
// terminator still pass. A failure is only recorded here, and the caller goes on.
template <size_t N>
void Terminated(const wchar_t (&field)[N], const char* what, FuzzResult& r) {
    if (wcsnlen(field, N) == N) r.Fail(std::string(what) + " has no terminator");
}

void Run(FuzzInput in, FuzzResult& r) {
    // The input replaces the INI file itself, at the path Seeds also reads its seed from.
    if (!WriteFileRaw(GetSettingsStorage().commonIniPath, in.data, in.size)) return r.Fail("the input could not be written");
    std::unique_ptr<SplitData> split(new SplitData{});
    // Filled to its last unit, so a terminator found later must have been written by the load. The
    // other fields start zeroed, and there the check catches only a text that fills the whole
    // field.
    wmemset(split->fileTemplate, 0xFFFF, 32768);
    LoadSplitSettings(split.get());
    Terminated(split->folderTemplate, "the split folder template", r);
    Terminated(split->fileTemplate, "the split file-name template", r);
    Terminated(split->header, "the split header", r);
    Terminated(split->footer, "the split footer", r);
    Terminated(split->macroFile, "the split macro file", r);
    std::unique_ptr<CombineInfo> combine(new CombineInfo{});
    LoadCombineSettings(combine.get());
    Terminated(combine->destination, "the combine destination", r);
    Terminated(combine->macroFile, "the combine macro file", r);
    // Only the low byte is kept in the CombineOptions setting, so 0x100 or more cannot have come
    // from there.
    if (combine->options > 0xFF) r.Fail("combine options beyond the stored byte");
    r.Accept();

    // What loaded, stored and loaded again, is what was stored.
    SaveSplitSettings(split.get());
    SaveCombineSettings(combine.get());
    // Fresh zeroed records keep the first load's values from hiding something the save dropped.
    std::unique_ptr<SplitData> split2(new SplitData{});
    std::unique_ptr<CombineInfo> combine2(new CombineInfo{});
    LoadSplitSettings(split2.get());
    LoadCombineSettings(combine2.get());
    if (split2->options != split->options || split2->lines != split->lines) r.Fail("split numbers read back otherwise");
    if (wcscmp(split2->header, split->header) != 0) r.Fail("the split header reads back as " + Describe(split2->header));
    if (wcscmp(split2->fileTemplate, split->fileTemplate) != 0) r.Fail("the split file-name template reads back otherwise");
    if (combine2->encoding != combine->encoding || combine2->lineEnd != combine->lineEnd ||
        combine2->options != combine->options)
        r.Fail("combine numbers read back otherwise");
    if (wcscmp(combine2->destination, combine->destination) != 0) r.Fail("the combine destination reads back otherwise");
}

void Seeds(FuzzSeeds& seeds) {
    const std::wstring& file = GetSettingsStorage().commonIniPath;
    // With the file gone, the load below starts from no stored settings, not from what an earlier
    // input left.
    DeleteFileW(file.c_str());
    std::unique_ptr<SplitData> split(new SplitData{});
    LoadSplitSettings(split.get());
    // The file holds a backslash and a letter for each break, not real line ends, so the value
    // stays on one INI line.
    wcscpy(split->header, L"-- $(Filename) --\\r\\n");
    split->lines = 250;
    SaveSplitSettings(split.get());
    std::unique_ptr<CombineInfo> combine(new CombineInfo{});
    wcscpy(combine->destination, L"$(Dir)\\all_$(FirstName).txt");
    // 0x10 | 0x1 gives 0x11, which fits the stored byte.
    combine->options = COMBINE_FILES | COMBINE_OPTION_1;
    combine->encoding = 65001;
    combine->lineEnd = 2;
    SaveCombineSettings(combine.get());
    // Read after both saves, so one seed carries the split and the combine settings.
    seeds.Add(ReadFileRaw(file));
    for (const char* t : {"[Common]\r\n", "SplitHeader=", "SplitFile=", "SplitDir=", "SplitLines=", "SplitOptions=",
                          "CombineDestPath=", "CombineCP=", "CombineCrLf=", "CombineOptions=", "$(", ")", "\\", "\"",
                          "4294967295", "-1"})
        seeds.AddToken(std::string(t));
}

const FuzzTargetRegistration g_target{
    {"wizard_settings", "split and combine wizard settings into the host's records", &Seeds, &Run, "the wizards read their settings through the system's profile functions on the INI file"}};

}  // namespace
