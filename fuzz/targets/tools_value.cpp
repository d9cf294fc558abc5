// The external tools ("Tools" in the Common settings): an input is read as the value's bytes
// (one input in a few hundred is also stored as the value and read as the tools dialogs read
// it, which must agree). The tools read must fit their fields, a save and a load must give them
// back, and a copy of each must get a title of its own that fits.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "commands/tool_list.h"

#include <string.h>
#include <wchar.h>

namespace {

bool Terminated(const wchar_t* field, size_t capacity) { return wmemchr(field, 0, capacity) != nullptr; }

// The texts as the dialogs and the host read them: up to their first NUL (a stored text may
// hold one; what follows it is never seen, nor written again).
bool SameTool(const ToolRecord& a, const ToolRecord& b) {
    return wcscmp(a.title, b.title) == 0 && wcscmp(a.command, b.command) == 0 && wcscmp(a.arguments, b.arguments) == 0 &&
           wcscmp(a.folder, b.folder) == 0 && wcscmp(a.iconFile, b.iconFile) == 0 &&
           wcscmp(a.inputFile, b.inputFile) == 0 && a.iconIndex == b.iconIndex && a.encoding == b.encoding &&
           a.choice1655 == b.choice1655 && a.choice1656 == b.choice1656 && a.flag1374 == b.flag1374 &&
           a.flag1494 == b.flag1494 && a.enabled == b.enabled && a.flag1657 == b.flag1657 && a.flag1658 == b.flag1658 &&
           a.choice1684 == b.choice1684 && a.flag1712Off == b.flag1712Off && a.flag1740 == b.flag1740;
}

std::string ToolDifference(const ToolList& want, const ToolList& got) {
    if (want.size() != got.size()) return Num(want.size()) + " tools come back as " + Num(got.size());
    for (size_t i = 0; i < want.size(); ++i)
        if (!SameTool(want[i], got[i])) return "tool " + Num(i) + " differs";
    return {};
}

bool TitleTaken(const wchar_t* title, void* context) {
    for (const ToolRecord& t : *static_cast<const ToolList*>(context))
        if (wcscmp(t.title, title) == 0) return true;
    return false;
}

// The tools read must fit their fields and hold flags of 0 or 1.
bool CheckFields(const ToolList& loaded, FuzzResult& r) {
    for (const ToolRecord& t : loaded) {
        if (!Terminated(t.title, kToolTitleChars) || !Terminated(t.command, kToolPathChars) ||
            !Terminated(t.arguments, kToolPathChars) || !Terminated(t.folder, kToolPathChars) ||
            !Terminated(t.iconFile, kToolPathChars) || !Terminated(t.inputFile, kToolPathChars))
            return r.Fail("a text runs past its field"), false;
        if (t.flag1374 > 1 || t.flag1494 > 1 || t.enabled > 1 || t.flag1657 > 1 || t.flag1658 > 1 || t.flag1712Off > 1 ||
            t.flag1740 > 1)
            return r.Fail("a flag other than 0 or 1"), false;
    }
    return true;
}

// As the dialogs read it: stored as the Tools value of the Common settings and loaded.
void ThroughSettings(FuzzInput in, const ToolList& fromMemory, FuzzResult& r) {
    {
        CSettingsKey common(OpenCommonKey(kKeyWrite));
        if (WriteSettingBlob(common, L"Tools", in.data, static_cast<uint32_t>(in.size), false) != ERROR_SUCCESS)
            return r.Fail("the input could not be stored");
    }
    bool damaged = false;
    uint32_t whole = LoadToolList(&damaged);
    if (whole && damaged) r.Fail("a whole value counts as damaged");
    if (!whole && !damaged && in.size > 0) r.Fail("a damaged value counts as missing");
    const ToolList loaded = Tools();
    std::string diff = ToolDifference(fromMemory, loaded);
    if (!diff.empty()) return r.Fail("the stored value gives other tools than its bytes: " + diff);
    uint32_t image = 0;
    for (const ToolRecord& t : loaded)
        if (t.imageIndex != (t.iconFile[0] ? image++ : kNoToolImage)) return r.Fail("an image number out of order");
    if (!SaveToolList()) return r.Fail("the tools read could not be saved");
    LoadToolList();
    diff = ToolDifference(loaded, Tools());
    if (!diff.empty()) r.Fail("saved and loaded again: " + diff);
}

void Run(FuzzInput in, FuzzResult& r) {
    ToolList loaded;
    if (ParseToolsValue(in.data, in.size, &loaded)) r.Accept();
    if (!CheckFields(loaded, r)) return;
    const std::string value = BuildToolsValue(loaded);
    ToolList back;
    if (!ParseToolsValue(reinterpret_cast<const uint8_t*>(value.data()), value.size(), &back))
        return r.Fail("the value written from the tools read does not read whole");
    std::string diff = ToolDifference(loaded, back);
    if (!diff.empty()) return r.Fail("written and read again: " + diff);
    for (size_t i = 0; i < loaded.size() && i < 8; ++i) {
        std::wstring copy = MakeUniqueToolTitle(loaded[i].title, &TitleTaken, &loaded);
        if (copy.size() >= kToolTitleChars) return r.Fail("a copy's title longer than 79 characters");
        if (TitleTaken(copy.c_str(), &loaded)) return r.Fail("a copy's title is taken");
    }
    if (ThroughFile(in)) ThroughSettings(in, loaded, r);
}

void Seeds(FuzzSeeds& seeds) {
    SetDefaultTools();
    std::string defaults = BuildToolsValue(Tools());
    seeds.Add(defaults.data(), defaults.size());
    std::string empty = BuildToolsValue({});
    seeds.Add(empty.data(), empty.size());
    ToolRecord full = NewToolRecord();
    wmemset(full.title, L'7', kToolTitleChars - 1);
    wmemset(full.command, L'c', kToolPathChars - 1);
    full.iconIndex = -1;
    full.choice1684 = 7;
    std::string one = BuildToolsValue({full, full});
    seeds.Add(one.data(), one.size());
    for (uint32_t v : {0u, 79u, 80u, 259u, 260u, 0x7FFFFFFFu, 0xFFFFFFFFu, kToolsMagic})
        seeds.AddToken(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4));
}

const FuzzTargetRegistration g_target{{"tools_value", "external tools, the Tools value", &Seeds, &Run}};

}  // namespace
