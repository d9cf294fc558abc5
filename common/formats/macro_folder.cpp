/*
 * Resolves stored macro paths and finds the folder that relative ones belong to, and reads and
 * writes a few macro settings. The steps fall back on one another: a relative path without a base
 * uses the macro folder, and an empty folder setting uses the default folder, which depends on
 * where settings are stored. Work is done in separate buffers and copied out only when it fits
 * whole, so the caller does not get a shortened path.
 */
#include "common/formats/macro_folder.h"
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/files/paths.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"

#include <pathcch.h>
#include <shlwapi.h>
#include <wchar.h>
#include <memory>
#include <new>
#include <string>

namespace {

const wchar_t kAppDirMacro[] = L"$(AppDir)";
const wchar_t kDefaultFolderName[] = L"My Macros";

// Copies text into out[cch] only when it fits whole.
bool CopyWhole(wchar_t* out, size_t cch, const wchar_t* text) {
    if (wcslen(text) >= cch) return false;
    wcscpy(out, text);
    return true;
}

void AppFolder(wchar_t* out /*[MAX_PATH]*/) {
    // An empty name gives the folder itself. Its trailing backslash is removed so that
    // "$(AppDir)\x" does not end up with two.
    GetAppFilePath(L"", out, MAX_PATH);
    PathCchRemoveBackslash(out, MAX_PATH);
}

}  // namespace

bool ExpandMacroPath(wchar_t* path, size_t cch, const wchar_t* base) {
    if (!path || cch == 0) return false;
    LongBuffer work = NewLongBuffer();
    if (!work) return false;
    if (wcschr(path, L'%')) {
        DWORD n = ExpandEnvironmentStringsW(path, work.get(), static_cast<DWORD>(kLongPathChars));
        // The returned length includes the terminator, and a value above the buffer size is the
        // size needed, meaning that the text was not delivered.
        if (n == 0 || n > kLongPathChars || !CopyWhole(path, cch, work.get())) return false;
    }
    // Tested after the variables are expanded, so a variable may itself contain "$(AppDir)". The
    // match is case-sensitive.
    if (wcsstr(path, kAppDirMacro)) {
        wchar_t app[MAX_PATH];
        AppFolder(app);
        std::wstring text = path;
        ReplaceAll(text, kAppDirMacro, app);
        return CopyWhole(path, cch, text.c_str());
    }
    if (!PathIsRelativeW(path) || PathIsURLW(path)) return true;
    HRESULT hr;
    if (base) {
        hr = PathCchCombineEx(work.get(), kLongPathChars, base, path, PATHCCH_ALLOW_LONG_PATHS);
    } else {
        GetMacroFolder(work.get(), kLongPathChars);
        hr = PathCchAppendEx(work.get(), kLongPathChars, path, PATHCCH_ALLOW_LONG_PATHS);
    }
    LongBuffer canonical = NewLongBuffer();
    // On failure here path keeps the variables expanded in the first step.
    if (FAILED(hr) || !canonical ||
        FAILED(PathCchCanonicalizeEx(canonical.get(), kLongPathChars, work.get(), PATHCCH_ALLOW_LONG_PATHS)))
        return false;
    return CopyWhole(path, cch, canonical.get());
}

void GetMacroFolder(wchar_t* out, size_t cch) {
    if (!out || cch == 0) return;
    out[0] = 0;
    LongBuffer text = NewLongBuffer(), expanded = NewLongBuffer();
    if (!text || !expanded) return;
    GetCommonString(L"MacroFolder", text.get(), kLongPathChars, L"");
    if (!text[0]) {
        GetDefaultMacroFolder(out, cch);
        return;
    }
    DWORD n = ExpandEnvironmentStringsW(text.get(), expanded.get(), static_cast<DWORD>(kLongPathChars));
    // When expansion fails, the raw text is used. It fits, as both buffers have the same size.
    if (n == 0 || n > kLongPathChars) wcscpy(expanded.get(), text.get());
    MakeAbsoluteFromAppDir(expanded.get(), kLongPathChars);
    CopyWhole(out, cch, expanded.get());
}

void GetDefaultMacroFolder(wchar_t* out, size_t cch) {
    if (!out || cch == 0) return;
    out[0] = 0;
    wchar_t folder[MAX_PATH];
    if (GetSettingsStorage().iniMode) {
        AppFolder(folder);
    } else {
        GetKnownFolder(folder, MAX_PATH, FOLDERID_Documents);
        // When the name cannot be appended, out stays the empty string set above.
        if (FAILED(PathCchAppendEx(folder, MAX_PATH, kDefaultFolderName, PATHCCH_ALLOW_LONG_PATHS))) return;
    }
    CopyWhole(out, cch, folder);
}

bool GetDefMacroLang() { return GetSchemaValue(kRowDefMacroLang) != 0; }

uint32_t GetMFIndex(uint32_t def) { return GetCommonDword(L"MFIndex", def); }

void SetMFIndex(uint32_t value) { SetCommonDword(L"MFIndex", value); }
