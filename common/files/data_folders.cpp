/*
 * Builds the paths of per-user data folders and files and, on request, creates the folders. The
 * public functions pass a create flag to shared helpers: DataFilePath calls DataFolder, which
 * takes either the INI location or UserDataFolder. Paths grow one element at a time in the
 * caller's buffer, and folders are made in the same order, since CreateDirectoryW makes only the
 * last level. Failure to create a folder is not reported; the path is still returned.
 */
#include "common/files/data_folders.h"
#include "common/settings/settings_store.h"

#include <pathcch.h>
#include <wchar.h>

namespace {

const wchar_t kMakerFolder[] = L"Quorvane";
const wchar_t kProductFolder[] = L"Tavrix";
const wchar_t kPackagedProductFolder[] = L"TavrixUWP";

// Text that does not fit is cut to cch - 1 characters and still terminated.
void CopyText(wchar_t* out, size_t cch, const wchar_t* text) {
    if (!out || cch == 0) return;
    size_t n = wcsnlen(text, cch - 1);
    wmemcpy(out, text, n);
    out[n] = 0;
}

// Appends one path element; on overflow the path is left as it was.
bool Append(wchar_t* path, size_t cch, const wchar_t* more) {
    // The flag lifts the MAX_PATH limit that the function otherwise applies.
    return SUCCEEDED(PathCchAppendEx(path, cch, more, PATHCCH_ALLOW_LONG_PATHS));
}

// True when the folder did not exist and was made now.
bool CreateFolder(const wchar_t* path) { return path[0] && CreateDirectoryW(path, nullptr) != FALSE; }

const wchar_t* ProductFolder() {
    return GetSettingsStorage().packaged ? kPackagedProductFolder : kProductFolder;
}

uint32_t UserDataFolder(wchar_t* out, size_t cch, bool roaming, bool create) {
    // The result is ignored on purpose of the fallback: on failure the path continues from
    // whatever GetKnownFolder left in out.
    GetKnownFolder(out, cch, roaming ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData);
    uint32_t created = 0;
    if (!Append(out, cch, kMakerFolder)) return 0;
    if (create && CreateFolder(out)) created |= kCreatedMakerFolder;
    // If only this element does not fit, out names the maker folder and the bits gathered so far
    // are returned.
    if (!Append(out, cch, ProductFolder())) return created;
    if (create && CreateFolder(out)) created |= kCreatedProductFolder;
    return created;
}

void DataFolder(wchar_t* out, size_t cch, const wchar_t* subFolder, bool roaming, bool create) {
    if (!out || cch == 0) return;
    // In INI mode the roaming choice has no effect. EnsureUserDataFolder and GetUserDataFolder do
    // not come through here, so they ignore INI mode.
    if (GetSettingsStorage().iniMode) {
        IniFilePath(L"AppData", out, cch);
        if (create) CreateFolder(out);
    } else {
        UserDataFolder(out, cch, roaming, create);
    }
    // When the subfolder does not fit, nothing more is created and out keeps the parent folder.
    if (subFolder && subFolder[0] && Append(out, cch, subFolder) && create) CreateFolder(out);
}

void DataFilePath(wchar_t* out, const wchar_t* folder, const wchar_t* stem, bool create) {
    DataFolder(out, kLongPathChars, folder, true, create);
    size_t len = wcslen(out);
    // Four characters for the extension and one terminator must still fit: a length of 32763
    // passes, 32764 does not. On failure out is cut back to the folder, so a caller gets a path
    // without a file name.
    if (!Append(out, kLongPathChars, stem) || wcslen(out) + 4 >= kLongPathChars) {
        out[len] = 0;
        return;
    }
    wcscat(out, L".bin");
}

}  // namespace

bool GetKnownFolder(wchar_t* out, size_t cch, REFKNOWNFOLDERID id) {
    if (!out || cch == 0) return false;
    out[0] = 0;
    wchar_t* path = nullptr;
    bool ok = SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)) && path && path[0] && wcslen(path) < cch;
    if (ok) CopyText(out, cch, path);
    // The shell's string must be freed after a failed call as well; null is accepted.
    CoTaskMemFree(path);
    if (ok) return true;
    wchar_t windows[MAX_PATH];
    UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    // From "C:\Windows" the first two characters are kept. This needs room for three, and
    // otherwise out stays empty.
    if (n >= 2 && n < MAX_PATH && cch > 2) {
        windows[2] = 0;
        CopyText(out, cch, windows);
    }
    return false;
}

uint32_t EnsureUserDataFolder(wchar_t* out, size_t cch, bool roaming) {
    if (!out || cch == 0) return 0;
    return UserDataFolder(out, cch, roaming, true);
}

void GetUserDataFolder(wchar_t* out, size_t cch, bool roaming) {
    if (!out || cch == 0) return;
    UserDataFolder(out, cch, roaming, false);
}

void EnsureDataFolder(wchar_t* out, size_t cch, const wchar_t* subFolder, bool roaming) {
    DataFolder(out, cch, subFolder, roaming, true);
}

void GetDataFolder(wchar_t* out, size_t cch, const wchar_t* subFolder, bool roaming) {
    DataFolder(out, cch, subFolder, roaming, false);
}

void EnsureDataFolderLong(wchar_t* out, const wchar_t* subFolder, bool roaming) {
    DataFolder(out, kLongPathChars, subFolder, roaming, true);
}

void GetDataFolderLong(wchar_t* out, const wchar_t* subFolder, bool roaming) {
    DataFolder(out, kLongPathChars, subFolder, roaming, false);
}

// Only the folders are created; the file itself is not.
void EnsureDataFilePath(wchar_t* out, const wchar_t* folder, const wchar_t* stem) {
    DataFilePath(out, folder, stem, true);
}

void GetDataFilePath(wchar_t* out, const wchar_t* folder, const wchar_t* stem) {
    DataFilePath(out, folder, stem, false);
}
