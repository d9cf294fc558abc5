// The open and save prompts behind DoPromptFileName: the system's shell dialog with the
// editor's own controls, or on the host's request the older common dialog with a hook and a
// template of the localized module carrying the same controls.
#pragma once
#include <windows.h>
#include <shobjidl.h>
#include <stdint.h>

// The export's parameters, as the host passed them.
struct FilePromptArgs {
    HWND owner;
    wchar_t* file;
    uint32_t cchFile;
    IShellItemArray** items;
    uint32_t mode;
    uint32_t* readOnly;
    wchar_t* config;  // [260]
    const wchar_t* initialDir;
    uint32_t* encoding;
    uint32_t* lineEnd;
    uint32_t* bom;
    const wchar_t* defaultExt;
    uint32_t ignoreSavedDir;
    int32_t legacy;
};

constexpr uint32_t kPromptChosen = 0, kPromptCancelled = 1;
constexpr size_t kConfigNameChars = 260;

// The whole export: owner, prompt, configuration name and current directory.
uint32_t PromptFileName(const FilePromptArgs& args);
uint32_t RunShellPrompt(HWND owner, const FilePromptArgs& args);
uint32_t RunLegacyPrompt(HWND owner, const FilePromptArgs& args);

// The folder's shell item for SetFolder; E_FAIL (and HM_LONG_PATH_NOTICE posted to owner) for a
// network folder still too long once its long-path prefix is gone.
HRESULT CreateFolderItem(HWND owner, const wchar_t* folder, IShellItem** out);
