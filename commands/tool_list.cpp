#include "commands/tool_list.h"
#include "common/dialogs/number_text.h"
#include "common/files/file_tests.h"
#include "common/system/host_windows.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <algorithm>

namespace {

constexpr wchar_t kToolsValue[] = L"Tools";
constexpr size_t kHeaderBytes = 8;
constexpr size_t kFixedEntryBytes = 6 * 4 + 4 * 4 + 8;  // six lengths, four numbers, eight bytes
constexpr size_t kMaxTitle = kToolTitleChars - 1;
constexpr UINT kForeignFrameTimeoutMs = 1000;

// Built after the framework's module objects and before the find-flag table, destroyed in
// the reverse order when the library unloads.
__attribute__((init_priority(32000))) ToolList g_tools;

// ---- the stored form --------------------------------------------------------------------

class CReader {
public:
    CReader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
    size_t Left() const { return left_; }
    bool U32(uint32_t* v) {
        if (left_ < 4) return false;
        memcpy(v, p_, 4);
        Skip(4);
        return true;
    }
    bool U8(uint8_t* v) {
        if (left_ < 1) return false;
        *v = *p_;
        Skip(1);
        return true;
    }
    // A text of capacity - 1 characters or more is skipped and leaves the field empty.
    bool Text(wchar_t* field, size_t capacity) {
        uint32_t length;
        if (!U32(&length) || left_ / 2 < length) return false;
        if (length < capacity) {
            memcpy(field, p_, length * sizeof(wchar_t));
            field[length] = 0;
        }
        Skip(static_cast<size_t>(length) * 2);
        return true;
    }

private:
    void Skip(size_t n) {
        p_ += n;
        left_ -= n;
    }
    const uint8_t* p_;
    size_t left_;
};

bool ReadEntry(CReader& r, ToolRecord* t) {
    uint32_t iconIndex;
    uint8_t bytes[8];
    if (!r.Text(t->title, kToolTitleChars) || !r.Text(t->command, kToolPathChars) ||
        !r.Text(t->arguments, kToolPathChars) || !r.Text(t->folder, kToolPathChars) ||
        !r.Text(t->iconFile, kToolPathChars) || !r.Text(t->inputFile, kToolPathChars) || !r.U32(&iconIndex) ||
        !r.U32(&t->encoding) || !r.U32(&t->choice1655) || !r.U32(&t->choice1656))
        return false;
    for (uint8_t& b : bytes)
        if (!r.U8(&b)) return false;
    t->iconIndex = static_cast<int32_t>(iconIndex);
    t->flag1374 = bytes[0] != 0;
    t->flag1494 = bytes[1] != 0;
    t->enabled = bytes[2] != 0;
    t->flag1657 = bytes[3] != 0;
    t->flag1658 = bytes[4] != 0;
    t->choice1684 = bytes[5];
    t->flag1712Off = bytes[6] != 0;
    t->flag1740 = bytes[7] != 0;
    return true;
}

void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void PutText(std::string& out, const wchar_t* field, size_t capacity) {
    uint32_t length = static_cast<uint32_t>(wcsnlen(field, capacity));
    PutU32(out, length);
    out.append(reinterpret_cast<const char*>(field), length * sizeof(wchar_t));
}

// ---- defaults ---------------------------------------------------------------------------

struct DefaultTool {
    UINT titleId;
    const wchar_t* command;
    const wchar_t* arguments;
    const wchar_t* folder;
    bool iconFromCommand;
    int32_t iconIndex;
    uint8_t flag1374;
};

// The arguments quote the folder as one argument: a folder name with & | ( ^ in it can
// never start a second command.
constexpr DefaultTool kEdge = {IDS_TOOL_EDGE, L"%ProgramFiles(x86)%\\Microsoft\\Edge\\Application\\msedge.exe",
                               L"\"$(Path)\"", L"$(Dir)", true, 0, 1};
constexpr DefaultTool kInternetExplorer = {IDS_TOOL_INTERNET_EXPLORER, L"%ProgramFiles%\\Internet Explorer\\iexplore.exe",
                                           L"\"$(Path)\"", L"$(Dir)", true, 0, 1};
constexpr DefaultTool kExplorer = {IDS_TOOL_EXPLORER, L"%WinDir%\\explorer.exe", L"/select,\"$(Path)\"", L"$(Dir)",
                                   true, 1, 1};
constexpr DefaultTool kCommandPrompt = {IDS_TOOL_COMMAND_PROMPT, L"%WinDir%\\system32\\cmd.exe",
                                        L"/k cd /d \"$(Dir)\"", L"", true, 0, 0};
constexpr DefaultTool kPowerShell = {IDS_TOOL_POWERSHELL,
                                     L"%WinDir%\\system32\\WindowsPowerShell\\v1.0\\powershell.exe", L"", L"$(Dir)",
                                     true, 0, 0};
constexpr DefaultTool kOpenDocument = {IDS_TOOL_OPEN_DOCUMENT, L"$(Path)", L"", L"", false, 0, 1};

void CopyField(wchar_t* field, size_t capacity, const wchar_t* text) {
    size_t n = std::min(wcslen(text), capacity - 1);
    wmemcpy(field, text, n);
    field[n] = 0;
}

ToolRecord MakeDefault(const DefaultTool& d, int32_t iconIndex) {
    ToolRecord t = NewToolRecord();
    CopyField(t.title, kToolTitleChars, LoadLocalizedString(d.titleId, kToolTitleChars).c_str());
    CopyField(t.command, kToolPathChars, d.command);
    CopyField(t.arguments, kToolPathChars, d.arguments);
    CopyField(t.folder, kToolPathChars, d.folder);
    if (d.iconFromCommand) CopyField(t.iconFile, kToolPathChars, d.command);
    t.iconIndex = iconIndex;
    t.flag1374 = d.flag1374;
    return t;
}

bool ExpandedFileExists(const wchar_t* path) {
    wchar_t expanded[MAX_PATH];
    DWORD n = ExpandEnvironmentStringsW(path, expanded, MAX_PATH);
    return n > 0 && n <= MAX_PATH && FileExists(expanded);
}

BOOL CALLBACK NotifyToolsChangedProc(HWND hwnd, LPARAM) {
    LRESULT ignored;
    if (IsHostFrameWithin(hwnd, kForeignFrameTimeoutMs))
        SendMessageWithin(hwnd, HM_SETTINGS_CHANGED, static_cast<WPARAM>(SCM_TOOLS), 0, kForeignFrameTimeoutMs, &ignored);
    return TRUE;
}

}  // namespace

ToolList& Tools() { return g_tools; }

ToolRecord NewToolRecord() {
    ToolRecord t;
    memset(&t, 0, sizeof(t));
    t.enabled = 1;
    return t;
}

uint32_t ParseToolsValue(const uint8_t* data, size_t size, ToolList* list) {
    list->clear();
    CReader r(data, size);
    uint32_t magic, count;
    if (!r.U32(&magic) || magic != kToolsMagic || !r.U32(&count)) return 0;
    for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
        ToolRecord t;
        memset(&t, 0, sizeof(t));
        if (r.Left() < kFixedEntryBytes || !ReadEntry(r, &t)) return 0;
        list->push_back(t);
    }
    return r.Left() == 0 ? 1 : 0;
}

std::string BuildToolsValue(const ToolList& list) {
    std::string out;
    size_t size = kHeaderBytes;
    for (const ToolRecord& t : list)
        size += kFixedEntryBytes + 2 * (wcsnlen(t.title, kToolTitleChars) + wcsnlen(t.command, kToolPathChars) +
                                        wcsnlen(t.arguments, kToolPathChars) + wcsnlen(t.folder, kToolPathChars) +
                                        wcsnlen(t.iconFile, kToolPathChars) + wcsnlen(t.inputFile, kToolPathChars));
    out.reserve(size);
    PutU32(out, kToolsMagic);
    PutU32(out, static_cast<uint32_t>(list.size()));
    for (const ToolRecord& t : list) {
        PutText(out, t.title, kToolTitleChars);
        PutText(out, t.command, kToolPathChars);
        PutText(out, t.arguments, kToolPathChars);
        PutText(out, t.folder, kToolPathChars);
        PutText(out, t.iconFile, kToolPathChars);
        PutText(out, t.inputFile, kToolPathChars);
        PutU32(out, static_cast<uint32_t>(t.iconIndex));
        PutU32(out, t.encoding);
        PutU32(out, t.choice1655);
        PutU32(out, t.choice1656);
        const uint8_t bytes[8] = {t.flag1374, t.flag1494, t.enabled, t.flag1657, t.flag1658, t.choice1684,
                                  t.flag1712Off, t.flag1740};
        out.append(reinterpret_cast<const char*>(bytes), 8);
    }
    return out;
}

uint32_t ReadToolsValue(SettingsKey key, bool* present) {
    if (present) *present = false;
    Tools().clear();
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!ReadSettingBlob(key, kToolsValue, &data, &size)) {
        // A size companion without a readable value (INI mode) is a damaged value too.
        if (present) *present = size > 0;
        return 0;
    }
    if (present) *present = true;
    uint32_t result = ParseToolsValue(data, size, &Tools());
    FreeSettingBlob(data);
    return result;
}

uint32_t WriteToolsValue(SettingsKey key) {
    std::string value = BuildToolsValue(Tools());
    return WriteSettingBlob(key, kToolsValue, value.data(), static_cast<uint32_t>(value.size()), false) == ERROR_SUCCESS;
}

uint32_t LoadToolList(bool* damaged) {
    bool present = false;
    uint32_t result;
    {
        CSettingsKey common(OpenCommonKey(kKeyRead));
        result = common ? ReadToolsValue(common, &present) : (Tools().clear(), 0u);
    }
    if (damaged) *damaged = present && result == 0;
    uint32_t counter = 0;
    for (ToolRecord& t : Tools()) t.imageIndex = t.iconFile[0] ? counter++ : kNoToolImage;
    return result;
}

uint32_t SaveToolList() {
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    if (!common) return 0;
    return WriteToolsValue(common);
}

void SetDefaultTools() {
    ToolList& tools = Tools();
    tools.clear();
    bool packaged = GetSettingsStorage().packaged;
    if (ExpandedFileExists(kEdge.command)) tools.push_back(MakeDefault(kEdge, kEdge.iconIndex));
    else if (ExpandedFileExists(kInternetExplorer.command))
        tools.push_back(MakeDefault(kInternetExplorer, kInternetExplorer.iconIndex));
    tools.push_back(MakeDefault(kExplorer, kExplorer.iconIndex));
    if (!packaged) {
        tools.push_back(MakeDefault(kCommandPrompt, kCommandPrompt.iconIndex));
        tools.push_back(MakeDefault(kPowerShell, kPowerShell.iconIndex));
    }
    tools.push_back(MakeDefault(kOpenDocument, packaged ? 1 : 0));
}

void NotifyToolsChanged() { EnumWindows(&NotifyToolsChangedProc, 0); }

uint32_t StoreDefaultTools() {
    SetDefaultTools();
    const uint32_t saved = SaveToolList();
    if (saved) NotifyToolsChanged();
    return saved;
}

std::wstring MakeUniqueToolTitle(const wchar_t* title, ToolTitleExists exists, void* context) {
    const wchar_t* digits = FindTrailingDigits(title);
    std::wstring stem(title, digits);
    if (stem.size() > kMaxTitle) stem.resize(kMaxTitle);
    // wcstoul gives at most 0xFFFFFFFF, so n never wraps. Each title can block at most one
    // candidate of each number length, so counting up always ends.
    uint64_t n = *digits ? wcstoul(digits, nullptr, 10) : 1;
    for (;;) {
        std::wstring number = std::to_wstring(++n);
        size_t keep = std::min(stem.size(), kMaxTitle - number.size());
        if (keep > 0 && keep < stem.size() && stem[keep - 1] >= 0xD800 && stem[keep - 1] <= 0xDBFF) --keep;
        std::wstring candidate = stem.substr(0, keep) + number;
        if (!exists(candidate.c_str(), context)) return candidate;
    }
}
