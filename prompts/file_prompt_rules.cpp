#include "prompts/file_prompt_rules.h"
#include "common/files/data_folders.h"
#include "common/files/file_prompts.h"
#include "common/files/file_tests.h"
#include "common/files/paths.h"
#include "common/system/seams.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/formats/encoding_value.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>

#include <commdlg.h>
#include <shlobj.h>
#include <stdlib.h>
#include <wchar.h>
#include <new>

namespace {

constexpr FILEOPENDIALOGOPTIONS kShellOpen = FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT | FOS_PATHMUSTEXIST;  // 0xA40
constexpr FILEOPENDIALOGOPTIONS kShellSave = FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_OVERWRITEPROMPT;  // 0x842
constexpr FILEOPENDIALOGOPTIONS kShellOpenOne = FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST;  // 0x1840
constexpr FILEOPENDIALOGOPTIONS kShellOpenPlain = FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;  // 0x840
constexpr DWORD kClassicOpen = 0x880A62;  // sizing, explorer, path must exist, multi-select, template, hook, overwrite prompt
constexpr DWORD kClassicOne = 0x880866;   // sizing, explorer, path must exist, template, hook, no read-only box, overwrite prompt
// Opening one existing file never hands back a name that does not exist.
constexpr DWORD kClassicOpenOne = kClassicOne | OFN_FILEMUSTEXIST;
static_assert(kShellOpen == 0xA40 && kShellSave == 0x842 && kShellOpenOne == 0x1840 && kShellOpenPlain == 0x840);
static_assert((kShellSave | FOS_NOTESTFILECREATE) == 0x10842);
static_assert(kClassicOpen == (OFN_ENABLESIZING | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT |
                               OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT));
static_assert(kClassicOne == (OFN_ENABLESIZING | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE |
                              OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

const wchar_t kOpenDir[] = L"OpenDir";
const wchar_t kOpenDialogEncoding[] = L"OpenDlgCP";

bool IsSet(const wchar_t* text) { return text && text[0]; }

}  // namespace

void FreeDeleter::operator()(wchar_t* p) const { free(p); }

bool IsSaveMode(uint32_t mode) { return mode == PROMPT_MODE_SAVE || mode == PROMPT_MODE_SAVE_TITLED; }

PromptModeRow PromptModeOf(uint32_t mode) {
    const DWORD createPrompt = GetSchemaValue(kRowPromptNewFile) ? OFN_CREATEPROMPT : 0;
    // For a user who is not an administrator the dialog does not try creating the file first,
    // so a place only an administrator can write is not refused here: the host decides.
    const FILEOPENDIALOGOPTIONS save = kShellSave | (GetSeams().isUserAnAdmin() ? FILEOPENDIALOGOPTIONS{0}
                                                                                : FILEOPENDIALOGOPTIONS{FOS_NOTESTFILECREATE});
    PromptModeRow row;
    switch (mode) {
        case PROMPT_MODE_OPEN: row = {false, kShellOpen, kClassicOpen | createPrompt, 0}; break;
        case PROMPT_MODE_SAVE: row = {true, save, kClassicOne, 0}; break;
        case PROMPT_MODE_OPEN_EXISTING: row = {false, kShellOpenOne, kClassicOpenOne, IDS_PROMPT_TITLE_OPEN_ONE}; break;
        case PROMPT_MODE_OPEN_TITLED: row = {false, kShellOpen, kClassicOpen | createPrompt, IDS_PROMPT_TITLE_OPEN}; break;
        case PROMPT_MODE_SAVE_TITLED: row = {true, save, kClassicOne, IDS_PROMPT_TITLE_SAVE}; break;
        default: row = {false, kShellOpenPlain, kClassicOne, 0}; break;
    }
    // The shell's save dialog always adds its file to the recent documents.
    if (!GetSchemaValue(kRowAddRecentDocs)) {
        if (!row.save) row.shellOptions |= FOS_DONTADDTORECENT;
        row.classicFlags |= OFN_DONTADDTORECENT;
    }
    return row;
}

bool RemembersOpenDir() { return GetSchemaValue(kRowSaveOpenDir) != 0; }

void RememberOpenDir(const wchar_t* folder) { SetCommonString(kOpenDir, folder ? folder : L""); }

void RememberFolderOf(const wchar_t* path) {
    LongBuffer folder = NewLongBuffer();
    if (!folder || !path || wcslen(path) >= kLongPathChars) return;
    wcscpy(folder.get(), path);
    GetPathFolder(folder.get(), kLongPathChars);
    if (folder[0]) RememberOpenDir(folder.get());
}

bool CanStartPromptIn(HWND, wchar_t* folder) {
    LongBuffer plain = NewLongBuffer();
    if (!plain) return false;
    StripLongPathPrefix(plain.get(), folder);
    wcscpy(folder, plain.get());
    return IsShowableStartFolder(folder);
}

void PromptStartFolder(const FilePromptArgs& args, bool useFilePart, HWND owner, StartFolderTest usable, wchar_t* out) {
    out[0] = 0;
    // The caller's buffer is read only within its size.
    const size_t fileLength = args.file && args.cchFile ? wcsnlen(args.file, args.cchFile) : 0;
    auto take = [&](const wchar_t* folder) {
        if (!IsSet(folder) || wcslen(folder) >= kOpenDirChars) return false;
        wcscpy(out, folder);
        if (usable(owner, out)) return true;
        out[0] = 0;
        return false;
    };
    if (useFilePart) {
        if (fileLength > 0 && fileLength < kOpenDirChars && fileLength < args.cchFile) {
            wmemcpy(out, args.file, fileLength);
            out[fileLength] = 0;
            GetPathFolder(out, kOpenDirChars);
            if (out[0] && usable(owner, out)) return;
            out[0] = 0;
        }
        take(args.initialDir);
        return;
    }
    if (!args.ignoreSavedDir && RemembersOpenDir()) {
        // A proposed name with a folder starts there; an empty remembered folder leaves the
        // choice to the dialog; one that cannot be shown any more gives way to the host's.
        if (fileLength && wmemchr(args.file, L'\\', fileLength)) return;
        GetCommonString(kOpenDir, out, kOpenDirChars, L"");
        if (!out[0] || usable(owner, out)) return;
        out[0] = 0;
    }
    take(args.initialDir);
}

uint32_t FilterKindOfEntry(uint32_t entry, uint32_t count, bool hasUserFilter) {
    if (entry <= count) return kFilterKindConfiguration;
    if (entry == count + 1 && hasUserFilter) return kFilterKindUser;
    return kFilterKindAllFiles;
}

void StoreFilterKind(uint32_t entry, uint32_t count, bool hasUserFilter) {
    SetSchemaValue(kRowFilterIndex, FilterKindOfEntry(entry, count, hasUserFilter));
}

uint32_t GetOpenDialogEncoding() { return GetCommonDword(kOpenDialogEncoding, kEncodingDetectItem); }

void SetOpenDialogEncoding(uint32_t value) { SetCommonDword(kOpenDialogEncoding, value); }

void SetConfigName(wchar_t* config, const wchar_t* text, size_t length) {
    if (!config) return;
    if (length >= kConfigNameChars) length = kConfigNameChars - 1;
    wmemcpy(config, text, length);
    config[length] = 0;
}
