// The user's macros (script files with a title, a tooltip and an accelerator each), shared
// with the host through the data file "Macros". Stored paths are resolved against the macro
// folder; titles and tooltips can be refreshed from the macro files' headers.
//
// "Macros" (UTF-16 strings): dwords: generation, count, then accelerator and tag of each
// entry, then the accelerator mask; strings: stored path, title, tooltip and icon of each
// entry; words: the status number of each entry.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

class CDataFile;

// The generation a saved list has: every built-in macro up to it is in the list.
constexpr int32_t kMacroListGeneration = 5;
// An accelerator with this bit also counts in the list's accelerator mask.
constexpr uint32_t kAcceleratorInMask = 0x80000000u;

struct MacroEntry {
    MacroEntry(const wchar_t* path, uint32_t accelerator);
    // Title, tooltip, icon and status number from the header of the file at fullPath; the
    // file name of storedPath (without extension) where the header gives no title or tooltip.
    void RefreshFromHeader();

    std::wstring storedPath;  // as stored: may hold "$(AppDir)", environment variables or be relative
    std::wstring fullPath;    // storedPath resolved against the list's macro folder
    std::wstring title;
    std::wstring tooltip;
    std::wstring iconSpec;    // the header's "icon" value
    uint32_t accelerator;
    uint32_t tag = 0xFFFFFFFFu;  // kept for the host; a new entry has -1
    uint16_t statusNumber = 0;   // the header's "status" number when it is 1 to 9215 or 10240 and above
    uint8_t fileMissing = 0;     // the file could not be opened at the last refresh
};

class CMacroList {
public:
    CMacroList();
    ~CMacroList();
    CMacroList(const CMacroList&) = delete;
    CMacroList& operator=(const CMacroList&) = delete;

    // Reads the list; with refresh every entry's header is read again and the list saved.
    // A list of an older generation gains the newer built-in macros and is saved. Without a
    // file the list is the built-in macros, saved and read again (unless noReload) with their
    // headers. A file that exists but cannot be read or is damaged gives the built-in macros
    // in memory and is left as it is.
    void Load(bool refresh, bool noReload);
    // Writes "Macros" (data folders created); false when it could not be written.
    bool Save();
    // Appends the built-in macros newer than generation; false when none was added.
    bool AddDefaults(int32_t generation);
    size_t GetCount();
    // storedPath of entry index; false (out empty) for an index out of range.
    bool GetName(size_t index, wchar_t* out, size_t cch);
    // ExpandMacroPath against the list's macro folder.
    bool ExpandPath(wchar_t* path, size_t cch);
    // The entries of a loaded "Macros" file, appended; the file's generation. Never more
    // entries than the file holds stored paths, whatever its count says.
    int32_t ReadEntries(CDataFile& file, bool refresh);

    std::vector<MacroEntry> entries;
    CRITICAL_SECTION lock;       // re-entrant: held by every operation above
    wchar_t macroFolder[MAX_PATH];
    uint32_t acceleratorMask = 0;  // the OR of the accelerators with kAcceleratorInMask
};
