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
// The row of a mode: modes above 4 are a plain open.
PromptModeRow PromptModeOf(uint32_t mode);
bool IsSaveMode(uint32_t mode);

constexpr size_t kOpenDirChars = 32768;
// The start folder of a prompt into out[32768] (empty: none). useFilePart: the save prompt's
// rule (the folder of the proposed name first); otherwise the open rule with the remembered
// folder.
void PromptStartFolder(const FilePromptArgs& args, bool useFilePart, wchar_t* out);
// "SaveOpenDir" set: the folder is remembered as "OpenDir".
bool RemembersOpenDir();
void RememberOpenDir(const wchar_t* folder);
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
