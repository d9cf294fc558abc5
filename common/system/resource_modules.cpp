/*
 * Finds and loads the image module and the localized module, and reads strings from the latter.
 * The language folder is the configured one (the user's interface language or a stored name), else
 * the first usable folder below "mui"; if it lacks the library file, folder 1033 or again the
 * first folder is tried. Paths are built in the caller's MAX_PATH buffer, which
 * FindLocalizedModule leaves empty on failure. A failed load shows a message box and gives a null
 * module.
 */
#include "common/system/resource_modules.h"
#include "common/files/file_tests.h"
#include "common/settings/settings_store.h"
#include "common/system/module_startup.h"

#include <pathcch.h>
#include <shlwapi.h>
#include <stdio.h>
#include <wchar.h>

namespace {

const wchar_t kLocalizedName[] = L"qzxloc.dll";
const wchar_t kProductTitle[] = L"Tavrix";

void MuiBase(wchar_t* out) { GetAppFilePath(L"mui", out, MAX_PATH); }

bool Join(wchar_t* out, const wchar_t* base, const wchar_t* name) {
    if (FAILED(PathCchCombineEx(out, MAX_PATH, base, name, PATHCCH_ALLOW_LONG_PATHS))) {
        out[0] = 0;
        return false;
    }
    return true;
}

// The language folder joined with qzxloc.dll, when that file exists.
bool LocalizedFileIn(wchar_t* folder) {
    // The name is appended to the caller's buffer itself, so after a failed test the folder must
    // be built anew before another try.
    if (FAILED(PathCchAppendEx(folder, MAX_PATH, kLocalizedName, PATHCCH_ALLOW_LONG_PATHS))) return false;
    return FileExists(folder);
}

}  // namespace

HMODULE LoadResourceModule(const wchar_t* path) {
    // Mapped for its resources only: no code of the library runs and its imports are not loaded.
    HMODULE h = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!h) {
        // Read at once, before another call can overwrite it.
        DWORD err = GetLastError();
        // A path of 259 characters makes a text of at most 285: 18 fixed characters and up to 8
        // hex digits are added.
        wchar_t text[340];
        swprintf(text, 340, L"Cannot load %ls (0x%x).", path, static_cast<unsigned>(err));
        MessageBoxW(GetActiveWindow(), text, kProductTitle, MB_ICONERROR);
    }
    return h;
}

HMODULE LoadImageResourceModule() {
    wchar_t path[MAX_PATH];
    GetAppFilePath(L"qzxres.dll", path, MAX_PATH);
    return LoadResourceModule(path);
}

HMODULE LoadLocalizedModuleFile(const wchar_t* path) { return LoadResourceModule(path); }

HMODULE LoadLocalizedResourceModule() {
    wchar_t path[MAX_PATH];
    if (!FindLocalizedModule(path)) {
        MessageBoxW(nullptr, L"No localized file found - qzxloc.dll", kProductTitle, MB_ICONERROR);
        return nullptr;
    }
    return LoadLocalizedModuleFile(path);
}

bool FindLocalizedModule(wchar_t* out) {
    if (!GetLanguageFolder(out)) return false;
    if (LocalizedFileIn(out)) return true;
    // The fallback rewrites the buffer, which by now ends in the file name.
    if (FindFallbackLanguageFolder(out) && LocalizedFileIn(out)) return true;
    out[0] = 0;
    return false;
}

bool GetLanguageFolder(wchar_t* out) {
    uint32_t systemLang = 1;
    wchar_t name[MAX_PATH] = L"";
    {
        CSettingsKey key(OpenCommonKey(kKeyRead));
        // A missing value counts as 1, the interface language; only a stored 0 makes LangFolder
        // decide, with 1033 as its default.
        systemLang = ReadSettingDword(key, L"SystemLang", 1);
        if (systemLang == 0) ReadSettingString(key, L"LangFolder", name, MAX_PATH, L"1033");
    }
    // With the interface language chosen, name is still empty, so a missing folder for it leads
    // straight to the first folder found.
    if (MakeLanguageFolderPath(out, systemLang != 0, name)) return true;
    return FindFirstLanguageFolder(out);
}

bool MakeLanguageFolderPath(wchar_t* out, bool useUiLanguage, const wchar_t* name) {
    wchar_t base[MAX_PATH];
    MuiBase(base);
    if (useUiLanguage) {
        wchar_t lang[16];
        // Folders are named by the decimal language identifier: 0x0407 gives "1031".
        swprintf(lang, 16, L"%u", static_cast<unsigned>(GetUserDefaultUILanguage()));
        if (IsLanguageFolder(lang) && Join(out, base, lang)) return true;
    }
    if (!name || !name[0] || !IsLanguageFolder(name)) {
        out[0] = 0;
        return false;
    }
    return Join(out, base, name);
}

bool IsLanguageFolder(const wchar_t* name) {
    // Also drops the "." and ".." entries that FindFirstFileW reports.
    if (!name || name[0] == L'.') return false;
    wchar_t base[MAX_PATH], path[MAX_PATH];
    MuiBase(base);
    return Join(path, base, name) && PathIsDirectoryW(path);
}

bool FindFirstLanguageFolder(wchar_t* out) {
    wchar_t pattern[MAX_PATH];
    GetAppFilePath(L"mui\\*", pattern, MAX_PATH);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) {
        out[0] = 0;
        return false;
    }
    bool found = false;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsLanguageFolder(fd.cFileName)) {
            // Passing false skips the interface language, so exactly the folder just found is
            // joined.
            found = MakeLanguageFolderPath(out, false, fd.cFileName);
            break;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    if (!found) out[0] = 0;
    return found;
}

bool FindFallbackLanguageFolder(wchar_t* out) {
    if (MakeLanguageFolderPath(out, false, L"1033")) return true;
    return FindFirstLanguageFolder(out);
}

std::wstring LoadLocalizedString(UINT id, int maxChars) {
    const wchar_t* text = nullptr;
    // With no buffer LoadStringW hands out the resource's own text, which is not terminated.
    int n = g_hInstLoc && maxChars > 1 ? LoadStringW(g_hInstLoc, id, reinterpret_cast<LPWSTR>(&text), 0) : 0;
    if (n <= 0 || !text) return std::wstring();
    // One character is kept back for the terminator of an imagined buffer: maxChars 10 cuts a text
    // of 12 characters to 9.
    if (n > maxChars - 1) n = maxChars - 1;
    return std::wstring(text, static_cast<size_t>(n));
}
