// What the two prompts share: the mode table, the start folder, the remembered folder and
// filter kind, and the configuration name handed back.
#pragma once
#include "prompts/file_prompt.h"

#include <memory>

struct PromptModeRow {
    bool save;
    FILEOPENDIALOGOPTIONS shellOptions;
    DWORD classicFlags;
    UINT titleId;  // 0: the system's title
};
// The row of a mode with the settings applied ("AddRecentDocs", "PromptNewFile", an
// administrator or not): modes above 4 are a plain open.
PromptModeRow PromptModeOf(uint32_t mode);
bool IsSaveMode(uint32_t mode);

constexpr size_t kOpenDirChars = 32768;
// Whether a prompt can start in a folder (held in a buffer of kOpenDirChars it may rewrite).
using StartFolderTest = bool (*)(HWND owner, wchar_t* folder);
// Long-path prefix dropped, then IsShowableStartFolder.
bool CanStartPromptIn(HWND owner, wchar_t* folder);
// The start folder of a prompt into out[32768] (empty: none). useFilePart: the save prompt's
// rule (the folder of the proposed name first); otherwise the open rule with the remembered
// folder. A folder that usable refuses gives way to the host's initialDir.
void PromptStartFolder(const FilePromptArgs& args, bool useFilePart, HWND owner, StartFolderTest usable, wchar_t* out);
// "SaveOpenDir" set: the folder is remembered as "OpenDir".
bool RemembersOpenDir();
void RememberOpenDir(const wchar_t* folder);
// "OpenDir" = the folder of a chosen file (a root keeps its backslash).
void RememberFolderOf(const wchar_t* path);
// The kinds "FilterIndex" stores, and the kind of a chosen 1-based entry of the file-type list.
enum : uint32_t { kFilterKindConfiguration = 0, kFilterKindUser = 1, kFilterKindAllFiles = 2 };
uint32_t FilterKindOfEntry(uint32_t entry, uint32_t count, bool hasUserFilter);
// "FilterIndex" from the chosen 1-based entry.
void StoreFilterKind(uint32_t entry, uint32_t count, bool hasUserFilter);
// The initial open encoding with its detection bits ("OpenDlgCP").
uint32_t GetOpenDialogEncoding();
void SetOpenDialogEncoding(uint32_t value);
// Copies text into the caller's configuration buffer of kConfigNameChars.
void SetConfigName(wchar_t* config, const wchar_t* text, size_t length);

// A filter list from BuildConfigFileFilter, freed with free.
struct FreeDeleter {
    void operator()(wchar_t* p) const;
};
using FilterList = std::unique_ptr<wchar_t, FreeDeleter>;
