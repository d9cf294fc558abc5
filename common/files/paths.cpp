#include "common/files/paths.h"
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/settings/settings_store.h"

#include <pathcch.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <stdio.h>
#include <wchar.h>
#include <memory>
#include <new>

namespace {

const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kUncLongPrefix[] = L"\\\\?\\UNC\\";
// Both lengths leave out the terminator and must match the two prefix literals above.
constexpr size_t kLongPrefixChars = 4;
constexpr size_t kUncLongPrefixChars = 8;
const wchar_t kCompareExtension[] = L".qvCompare";
const wchar_t kWorkspaceExtension[] = L".qvWorkspace";
constexpr size_t kWorkspaceNameChars = 80;

// Cuts text to cch - 1 characters and ends it with a terminator; null counts as empty. wmemmove
// allows out and text to overlap, as when StripLongPathPrefix gets the same buffer twice.
void CopyText(wchar_t* out, size_t cch, const wchar_t* text) {
    if (!out || cch == 0) return;
    size_t n = wcsnlen(text ? text : L"", cch - 1);
    if (n) wmemmove(out, text, n);
    out[n] = 0;
}

bool StartsWith(const wchar_t* s, const wchar_t* prefix) { return wcsncmp(s, prefix, wcslen(prefix)) == 0; }

// Where the last path element starts.
wchar_t* LastElement(wchar_t* path) {
    // A path without a separator is its own last element; one that ends in a separator gives an
    // empty string.
    wchar_t* start = path;
    for (wchar_t* p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':') start = p + 1;
    return start;
}

}  // namespace

int GetFullPath(wchar_t* out, size_t cch, const wchar_t* path) {
    if (!out || cch == 0) return 1;
    if (!path) path = L"";
    LongBuffer full = NewLongBuffer();
    DWORD n = full ? GetFullPathNameW(path, static_cast<DWORD>(kLongPathChars), full.get(), nullptr) : 0;
    // GetFullPathNameW returns 0 on failure and the needed size when the buffer is too small. On
    // success n leaves out the terminator, so n == cch does not fit either.
    if (n == 0 || n >= kLongPathChars || n >= cch)
        CopyText(out, cch, path);
    else
        CopyText(out, cch, full.get());
    return 1;
}

bool ResolvePath(wchar_t* out, size_t cch, const wchar_t* path, const wchar_t* base) {
    if (!out || cch == 0) return false;
    LongBuffer raw = NewLongBuffer(), expanded = NewLongBuffer();
    if (!raw || !expanded) {
        CopyText(out, cch, path);
        return false;
    }
    CopyText(raw.get(), kLongPathChars, path);
    // Has to happen before the prefix is added: Windows does not take "/" for a separator behind
    // "\\?\".
    ReplaceChar(raw.get(), L'/', L'\\');
    DWORD n = ExpandEnvironmentStringsW(raw.get(), expanded.get(), static_cast<DWORD>(kLongPathChars));
    // Here n includes the terminator, so n == kLongPathChars still fits, unlike in GetFullPath. A
    // failed expansion falls back to the text with its variables as written.
    if (n == 0 || n > kLongPathChars) CopyText(expanded.get(), kLongPathChars, raw.get());
    AddLongPathPrefix(expanded.get());

    // Text that starts with a backslash goes on to the join, since "\dir" names no drive: with
    // base "C:\base" it becomes "C:\dir".
    if (expanded[0] != L'\\' && !PathIsRelativeW(expanded.get())) return GetFullPath(out, cch, expanded.get());
    // Without a base, GetFullPathNameW completes the path from the current directory.
    if (!base || !base[0]) return GetFullPath(out, cch, expanded.get());
    // raw is no longer needed as input and is reused for the joined path.
    if (FAILED(PathCchCombineEx(raw.get(), kLongPathChars, base, expanded.get(), PATHCCH_ALLOW_LONG_PATHS))) {
        CopyText(out, cch, expanded.get());
        return false;
    }
    return GetFullPath(out, cch, raw.get());
}

void ResolveLongPath(wchar_t* out, size_t cch, const wchar_t* path, const wchar_t* base) {
    ResolvePath(out, cch, path, base);
    // GetLongPathNameW looks the names up on disk, so a path that does not exist keeps its
    // resolved form.
    if (!out || cch == 0 || !PathFileExistsW(out)) return;
    LongBuffer longForm = NewLongBuffer();
    if (!longForm) return;
    DWORD n = GetLongPathNameW(out, longForm.get(), static_cast<DWORD>(kLongPathChars));
    if (n && n < cch && n < kLongPathChars) CopyText(out, cch, longForm.get());
}

HRESULT AddLongPathPrefix(wchar_t* path) {
    if (!path) return E_POINTER;
    size_t len = wcsnlen(path, kLongPathChars);
    // MAX_PATH counts the terminator, so 259 characters stay plain and 260 get the prefix. The
    // prefix test must come before the UNC one, because "\\?\" starts with two backslashes as
    // well.
    if (len < MAX_PATH || StartsWith(path, kLongPrefix)) return S_OK;
    if (StartsWith(path, L"\\\\")) {
        // "\\server\share" -> "\\?\UNC\server\share"
        if (len >= kLongPathChars - (kUncLongPrefixChars - 2)) return E_FAIL;
        // The two leading backslashes give way to eight characters, so the path grows by 6. The
        // rest moves first, with its terminator, since writing the prefix would overwrite it.
        wmemmove(path + kUncLongPrefixChars, path + 2, len - 2 + 1);
        wmemcpy(path, kUncLongPrefix, kUncLongPrefixChars);
        return S_OK;
    }
    if (len >= kLongPathChars - kLongPrefixChars) return E_FAIL;
    wmemmove(path + kLongPrefixChars, path, len + 1);
    wmemcpy(path, kLongPrefix, kLongPrefixChars);
    return S_OK;
}

DWORD StripLongPathPrefix(wchar_t* out, const wchar_t* path) {
    if (!out) return 0;
    if (!path) path = L"";
    // Tested before the shorter prefix, which also matches; that branch would turn
    // "\\?\UNC\server" into "UNC\server".
    if (StartsWith(path, kUncLongPrefix)) {
        out[0] = out[1] = L'\\';
        CopyText(out + 2, kLongPathChars - 2, path + kUncLongPrefixChars);
        return wcslen(out) >= MAX_PATH ? kResultPathTooLong : 0;
    }
    if (StartsWith(path, kLongPrefix)) {
        CopyText(out, kLongPathChars, path + kLongPrefixChars);
        return 0;
    }
    CopyText(out, kLongPathChars, path);
    return 0;
}

void MakeAbsoluteFromAppDir(wchar_t* path, size_t cch) {
    // PathIsRelativeW takes a URL for a relative path, so URLs are ruled out separately.
    if (!path || cch == 0 || !PathIsRelativeW(path) || PathIsURLW(path)) return;
    LongBuffer joined = NewLongBuffer(), canonical = NewLongBuffer();
    if (!joined || !canonical) return;
    GetAppFilePath(path, joined.get(), kLongPathChars);
    if (!joined[0]) return;
    // Resolves the dots of the joined path: "..\data" beside "C:\App\bin" becomes "C:\App\data".
    // If the result does not fit, path stays relative.
    if (SUCCEEDED(PathCchCanonicalizeEx(canonical.get(), kLongPathChars, joined.get(), PATHCCH_ALLOW_LONG_PATHS)) &&
        wcslen(canonical.get()) < cch)
        CopyText(path, cch, canonical.get());
}

void MakePortablePath(wchar_t* path, size_t cch, bool isFolder) {
    if (!path || cch == 0 || !GetSettingsStorage().iniMode) return;
    wchar_t appDir[MAX_PATH], relative[MAX_PATH];
    GetAppFilePath(L"", appDir, MAX_PATH);
    if (!appDir[0]) return;
    if (RelativePathFrom(relative, appDir, path, isFolder) && wcslen(relative) < cch) CopyText(path, cch, relative);
}

bool RelativePathFrom(wchar_t* out, const wchar_t* folder, const wchar_t* path, bool pathIsFolder) {
    if (!out || !folder || !path || wcslen(folder) >= MAX_PATH || wcslen(path) >= MAX_PATH) return false;
    wchar_t from[MAX_PATH];
    wcscpy(from, folder);
    PathCchRemoveBackslash(from, MAX_PATH);
    return PathRelativePathToW(out, from, FILE_ATTRIBUTE_DIRECTORY, path,
                               pathIsFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

void MakeDisplayRelativePath(wchar_t* out, const wchar_t* path, const wchar_t* base, bool relative) {
    if (!out) return;
    if (!path) path = L"";
    wchar_t rel[MAX_PATH];
    const wchar_t* shown = path;
    if (relative && base && RelativePathFrom(rel, base, path, false)) {
        const wchar_t* r = StartsWith(rel, L".\\") ? rel + 2 : rel;
        if (PathIsRelativeW(r)) shown = r;
    }
    CopyText(out, MAX_PATH, shown);
    ReplaceChar(out, L'\\', L'/');
}

int ReplaceAll(std::wstring& text, const wchar_t* find, const wchar_t* replacement) {
    if (!find || !find[0]) return 0;
    const size_t findLen = wcslen(find);
    const std::wstring with = replacement ? replacement : L"";
    int count = 0;
    // The search goes on behind the inserted text, so a replacement that contains find cannot
    // loop: "a" to "aa" turns "aa" into "aaaa" with a count of 2.
    for (size_t at = text.find(find); at != std::wstring::npos; at = text.find(find, at + with.size())) {
        text.replace(at, findLen, with);
        ++count;
    }
    return count;
}

void ReplaceChar(wchar_t* text, wchar_t from, wchar_t to) {
    if (!text) return;
    for (; *text; ++text)
        if (*text == from) *text = to;
}

void TrimAccessKeySuffix(wchar_t* text) {
    if (!text) return;
    if (wchar_t* mark = wcsstr(text, L"(&")) *mark = 0;
}

bool CleanupFileName(wchar_t* name) {
    if (!name) return false;
    // PathCleanupSpec works in a MAX_PATH buffer of its own.
    wchar_t work[MAX_PATH];
    if (wcslen(name) >= MAX_PATH) return false;
    wcscpy(work, name);
    int changes = PathCleanupSpec(nullptr, work);
    wcscpy(name, work);
    return (changes & 0xF) != 0;
}

void StripTitleMarkAndExtension(wchar_t* text) {
    if (!text) return;
    size_t n = wcslen(text);
    // "Report.txt *" first becomes "Report.txt" and then "Report".
    if (n && text[n - 1] == L'*') {
        text[--n] = 0;
        if (n && text[n - 1] == L' ') text[--n] = 0;
    }
    // Only the last element's extension: a dot in a folder name is no extension.
    if (wchar_t* dot = wcsrchr(LastElement(text), L'.')) *dot = 0;
}

void DefaultCompareReportName(wchar_t* out, const wchar_t* path1, const wchar_t* path2) {
    if (!out) return;
    out[0] = 0;
    if (!path1 || !path2) return;
    // Two relative paths use the user's documents folder, and a relative path1 alone uses the
    // folder of path2. For an absolute path1 this stays empty, because path1 brings its own
    // folder.
    wchar_t folder[MAX_PATH] = L"";
    const bool rel1 = PathIsRelativeW(path1) != FALSE;
    if (rel1 && PathIsRelativeW(path2)) {
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) folder[0] = 0;
    } else if (rel1) {
        CopyText(folder, MAX_PATH, path2);
        GetPathFolder(folder, MAX_PATH);
    }
    wchar_t name[MAX_PATH];
    if (folder[0]) {
        if (FAILED(PathCchCombineEx(name, MAX_PATH, folder, path1, PATHCCH_ALLOW_LONG_PATHS))) CopyText(name, MAX_PATH, path1);
    } else {
        CopyText(name, MAX_PATH, path1);
    }
    StripTitleMarkAndExtension(name);
    // "C:\a\old.txt" is "C:\a\old" by now. With "D:\b\new.txt *" it grows to "C:\a\old-new.txt *",
    // and the second strip and the extension make it "C:\a\old-new.qvCompare".
    std::wstring report = name;
    report += L'-';
    report += PathFindFileNameW(path2);
    std::unique_ptr<wchar_t[]> work(new (std::nothrow) wchar_t[report.size() + 1]);
    if (!work) return;
    wcscpy(work.get(), report.c_str());
    StripTitleMarkAndExtension(work.get());
    report = work.get();
    report += kCompareExtension;
    // A name that is too long leaves out empty, as it was set at the start.
    if (report.size() >= MAX_PATH) return;
    wcscpy(out, report.c_str());
    wchar_t* file = LastElement(out);
    wchar_t cleaned[MAX_PATH];
    // Only the last element is cleaned; the drive colon and the backslashes are not allowed in a
    // file name and would not survive.
    wcscpy(cleaned, file);
    CleanupFileName(cleaned);
    if (static_cast<size_t>(file - out) + wcslen(cleaned) < MAX_PATH) wcscpy(file, cleaned);
}

void WorkspaceDataFileName(wchar_t* out, int kind) {
    if (!out) return;
    switch (kind) {
        case 6:
        case 7:
            swprintf(out, kWorkspaceNameChars, L"RecoveryData%ls", kWorkspaceExtension);
            break;
        case 11:
        case 12:
        case 13:
            // Kinds 11 to 13 are numbered from 0, so 12 gives "AWS-1.qvWorkspace".
            swprintf(out, kWorkspaceNameChars, L"AWS-%d%ls", kind - 11, kWorkspaceExtension);
            break;
        case 8:
        case 9:
            out[0] = 0;
            break;
        default:
            wcscpy(out, L"LastData.bin");
            break;
    }
}
