/*
 * Keeps the macro list in memory in step with its data file. Load replaces the entries from the
 * file, adds built-in macros that the stored generation lacks, and writes the list back when
 * something was added or a refresh was asked for. ReadEntries must take the values in the order in
 * which Save pushes them. One critical section guards the entries and the accelerator mask; the
 * same thread may enter it again, so Load can call Save, AddDefaults and itself while holding it.
 */
#include "common/formats/macro_list.h"
#include "common/formats/macro_folder.h"
#include "common/formats/macro_header.h"
#include "common/files/data_folders.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

#include <shlwapi.h>
#include <algorithm>
#include <memory>
#include <new>

namespace {

// Each built-in macro is added to a stored list of a generation up to newUpTo.
struct DefaultMacro {
    const wchar_t* file;
    int32_t newUpTo;
};
constexpr DefaultMacro kDefaultMacroTable[] = {
    {L"Sum.jsqv", 0},           {L"ValidateXml.jsqv", 0},      {L"WrapTags.jsqv", 0},
    {L"SymbolList.jsqv", 1},    {L"GotoDefinition.jsqv", 1},   {L"PopBrowseContext.jsqv", 1},
    {L"ParameterInfo.jsqv", 1}, {L"AutoCopy.jsqv", 2},         {L"AI.jsqv", 4},
};
const wchar_t kDefaultMacroFolder[] = L"$(AppDir)\\Macros\\";

constexpr size_t kStoredPathChars = kLongPathChars;
// One buffer serves titles and tooltips in RefreshFromHeader, so it must be as long as the longer
// of the two limits; both are 2048.
constexpr size_t kLocalizedChars = kMacroTitleChars;
constexpr int kStatusLow = 1, kStatusGapStart = 9216, kStatusGapEnd = 10240;

class CHold {
public:
    explicit CHold(CRITICAL_SECTION& cs) : cs_(cs) { EnterCriticalSection(&cs_); }
    ~CHold() { LeaveCriticalSection(&cs_); }
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

private:
    CRITICAL_SECTION& cs_;
};

// Only a file or folder that is not found counts as missing. Another error, such as access denied,
// counts as present, because Load writes the defaults over the file when this returns true.
bool FileIsMissing(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

}  // namespace

MacroEntry::MacroEntry(const wchar_t* path, uint32_t accel) : storedPath(path ? path : L""), accelerator(accel) {}

void MacroEntry::RefreshFromHeader() {
    wchar_t icon[kMacroIconChars], head[kMacroTitleChars], tip[kMacroTooltipChars], status[kMacroStatusChars];
    wchar_t picked[kLocalizedChars];
    fileMissing = ReadMacroFileHeader(fullPath.c_str(), icon, head, tip, status) ? 1 : 0;
    iconSpec = icon;
    const std::wstring fallback = MacroFileTitle(storedPath.c_str());
    auto pick = [&](const wchar_t* value) {
        if (!wcscmp(value, kMacroValueNotGiven)) return fallback;
        PickLocalizedString(picked, kLocalizedChars, value);
        return std::wstring(picked);
    };
    title = pick(head);
    tooltip = pick(tip);
    const int number = wcscmp(status, kMacroValueNotGiven) ? StrToIntW(status) : 0;
    // Zero, negative numbers and 9216 to 10239 become 0: 9215 is kept, 9300 is not, 10240 is kept
    // again.
    const bool kept = (number >= kStatusLow && number < kStatusGapStart) || number >= kStatusGapEnd;
    statusNumber = kept ? static_cast<uint16_t>(number) : 0;
}

CMacroList::CMacroList() {
    InitializeCriticalSection(&lock);
    macroFolder[0] = 0;
}

CMacroList::~CMacroList() { DeleteCriticalSection(&lock); }

void CMacroList::Load(bool refresh, bool noReload) {
    GetMacroFolder(macroFolder, MAX_PATH);
    CHold hold(lock);
    entries.clear();
    acceleratorMask = 0;
    CDataFile file(kDataMacros, true);
    if (file.Load() != kDataLoaded) {
        AddDefaults(0);
        if (!FileIsMissing(file.Path())) {
            // Unreadable or damaged: the user's list stays on disk as it is.
            for (MacroEntry& e : entries) e.RefreshFromHeader();
            return;
        }
        // The defaults have no titles yet. Reading the saved file back with refresh fills them
        // from the headers, and passing noReload as true stops the recursion after one level. If
        // the save left no file, that inner call arrives here again and refreshes the entries in
        // memory.
        Save();
        if (!noReload)
            Load(true, true);
        else if (refresh)
            for (MacroEntry& e : entries) e.RefreshFromHeader();
        return;
    }
    const int32_t generation = ReadEntries(file, refresh);
    if (AddDefaults(generation) || refresh) {
        Save();
        if (!noReload) Load(true, true);
    }
}

int32_t CMacroList::ReadEntries(CDataFile& file, bool refresh) {
    CHold hold(lock);
    const int32_t generation = static_cast<int32_t>(file.ReadDword());
    const uint64_t count = file.ReadDword();
    // Each entry has four strings, its path first, so the string count bounds the entries: 9
    // strings allow (9 + 3) / 4 = 3, even if the stored count says 1000.
    const uint64_t present = (static_cast<uint64_t>(file.strings.size()) + 3) / 4;
    const size_t n = static_cast<size_t>(std::min(count, present));
    LongBuffer path = NewLongBuffer();
    if (!path) return generation;
    entries.reserve(entries.size() + n);
    for (size_t i = 0; i < n; ++i) {
        std::wstring stored = file.ReadString();
        // The wcscpy below checks no length, so the path is cut to leave room for the terminator.
        if (stored.size() >= kStoredPathChars) stored.resize(kStoredPathChars - 1);
        MacroEntry e(stored.c_str(), file.ReadDword());
        wcscpy(path.get(), e.storedPath.c_str());
        ExpandPath(path.get(), kStoredPathChars);
        e.fullPath = path.get();
        e.title = file.ReadString();
        e.tooltip = file.ReadString();
        e.iconSpec = file.ReadString();
        e.tag = file.ReadDword();
        e.statusNumber = file.ReadWord();
        if (refresh) e.RefreshFromHeader();
        // The mask is rebuilt from the entries; the copy that Save puts after the last entry's
        // dwords is not read here.
        if (e.accelerator & kAcceleratorInMask) acceleratorMask |= e.accelerator;
        entries.push_back(std::move(e));
    }
    return generation;
}

bool CMacroList::Save() {
    CHold hold(lock);
    CDataFile file(kDataMacros, false);
    file.dwords.reserve(3 + 2 * entries.size());
    file.dwords.push_back(static_cast<uint32_t>(kMacroListGeneration));
    file.dwords.push_back(static_cast<uint32_t>(entries.size()));
    file.strings.reserve(4 * entries.size());
    for (const MacroEntry& e : entries) {
        file.dwords.push_back(e.accelerator);
        file.dwords.push_back(e.tag);
        file.strings.push_back(e.storedPath);
        file.strings.push_back(e.title);
        file.strings.push_back(e.tooltip);
        file.strings.push_back(e.iconSpec);
        file.words.push_back(e.statusNumber);
    }
    file.dwords.push_back(acceleratorMask);
    return file.Save();
}

bool CMacroList::AddDefaults(int32_t generation) {
    CHold hold(lock);
    bool added = false;
    LongBuffer path = NewLongBuffer();
    for (const DefaultMacro& m : kDefaultMacroTable) {
        // A list of generation 2 gains the entries marked 2 and 4, generation 0 gains all nine,
        // and generation 5 gains none.
        if (m.newUpTo < generation) continue;
        MacroEntry e((std::wstring(kDefaultMacroFolder) + m.file).c_str(), 0);
        if (path) {
            wcscpy(path.get(), e.storedPath.c_str());
            ExpandPath(path.get(), kStoredPathChars);
            e.fullPath = path.get();
        }
        entries.push_back(std::move(e));
        added = true;
    }
    return added;
}

size_t CMacroList::GetCount() {
    CHold hold(lock);
    return entries.size();
}

bool CMacroList::GetName(size_t index, wchar_t* out, size_t cch) {
    CHold hold(lock);
    if (!out || cch == 0) return false;
    out[0] = 0;
    if (index >= entries.size()) return false;
    const std::wstring& s = entries[index].storedPath;
    // A path too long for out is cut and still reported as true: with cch 4 its first three
    // characters are returned.
    const size_t n = std::min(s.size(), cch - 1);
    wmemcpy(out, s.data(), n);
    out[n] = 0;
    return true;
}

bool CMacroList::ExpandPath(wchar_t* path, size_t cch) { return ExpandMacroPath(path, cch, macroFolder); }
