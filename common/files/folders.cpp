/*
 * Lets the user pick or create a folder, and copies or deletes the folders that hold settings and
 * workspace data. The checks before a prompt or a copy use the time-limited existence tests, so an
 * unreachable path delays them only for a while. Recursive removal goes through RemoveFolderTree,
 * which hands a folder that is not empty to RemoveContents. The functions that delete data return
 * nothing, so a caller cannot tell whether something stayed behind.
 */
#include "common/files/folders.h"
#include "common/system/com_helpers.h"
#include "common/files/data_folders.h"
#include "common/boxes/message_box.h"
#include "common/files/path_exists.h"
#include "resources/resource_ids.h"

#include <pathcch.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wchar.h>
#include <memory>
#include <new>
#include <string>

namespace {

const wchar_t* const kCopiedFolders[] = {L"Common", L"Config", L"Spell"};
// Wider than the copy list: WebData and ChatAI are deleted with the settings but are not copied.
const wchar_t* const kRemovedFolders[] = {L"Common", L"Config", L"Spell", L"WebData", L"ChatAI"};
// The shell shows no question and no error box, so its return value and the aborted flag are the
// only signs of a failed copy.
constexpr FILEOP_FLAGS kCopyFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_NOCOPYSECURITYATTRIBS;  // 0xC10
// Forcing the file system keeps out virtual folders, which have no path for GetDisplayName to
// return.
constexpr FILEOPENDIALOGOPTIONS kPickFolder = FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;

// Empties the folder and leaves the folder itself to the caller. It goes depth first because
// RemoveDirectoryW takes only empty folders; an item that cannot be deleted is passed over.
void RemoveContents(const std::wstring& folder) {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // Following "." would recurse into the same folder without end, and ".." would climb into
        // the parent.
        if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0) continue;
        std::wstring item = folder + L"\\" + fd.cFileName;
        // The read-only attribute would make the delete fail, so it is cleared first.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(item.c_str(), fd.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            DeleteFileW(item.c_str());
        } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            RemoveDirectoryW(item.c_str());  // the link itself, not what it points to
        } else {
            RemoveContents(item);
            RemoveDirectoryW(item.c_str());
        }
    } while (FindNextFileW(find, &fd));
    // An open search handle keeps the folder in use, so it is closed before the caller removes the
    // folder.
    FindClose(find);
}

// A double-NUL list of one path for SHFileOperationW; false when it does not fit.
bool DoubleNulPath(std::unique_ptr<wchar_t[]>& out, const wchar_t* folder, const wchar_t* name) {
    out.reset(new (std::nothrow) wchar_t[kLongPathChars]);
    if (!out) return false;
    wcsncpy(out.get(), folder, kLongPathChars - 1);
    out[kLongPathChars - 1] = 0;
    // Tests the source length, so a folder that wcsncpy had to cut is refused and not used in its
    // shortened form.
    if (wcslen(folder) >= kLongPathChars - 1) return false;
    // One character less than the buffer holds, which leaves a place for the second terminator.
    if (name && FAILED(PathCchAppendEx(out.get(), kLongPathChars - 1, name, PATHCCH_ALLOW_LONG_PATHS))) return false;
    size_t n = wcslen(out.get());
    if (n + 1 >= kLongPathChars) return false;
    // "C:\A" has n = 4: its own terminator is at index 4 and the one that ends the list at index
    // 5.
    out[n + 1] = 0;
    return true;
}

}  // namespace

bool BrowseForFolder(HWND owner, const wchar_t* title, wchar_t* path, size_t cch) {
    if (!path || cch == 0) return false;
    // Declared before the COM pointers so that it is destroyed after them; they must be released
    // while COM is still up.
    CComScope com;
    if (!com.Ok()) return false;
    CComPtrLite<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p)))) return false;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.p->GetOptions(&options);
    dialog.p->SetOptions(options | kPickFolder);
    if (title && title[0]) dialog.p->SetTitle(title);
    // A start folder that cannot be resolved is no error; the dialog then opens wherever it would
    // by default.
    if (path[0]) {
        CComPtrLite<IShellItem> start;
        if (SUCCEEDED(SHCreateItemFromParsingName(path, nullptr, IID_PPV_ARGS(&start.p)))) dialog.p->SetFolder(start.p);
    }
    if (FAILED(dialog.p->Show(owner))) return false;
    CComPtrLite<IShellItem> result;
    if (FAILED(dialog.p->GetResult(&result.p))) return false;
    wchar_t* chosen = nullptr;
    if (FAILED(result.p->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) || !chosen) return false;
    // "D:\Data" has 7 characters and needs a cch of at least 8. When the choice does not fit, path
    // keeps its old text.
    bool fits = wcslen(chosen) < cch;
    if (fits) wcscpy(path, chosen);
    // The string belongs to this function once GetDisplayName succeeds, so it is freed whether or
    // not it fitted.
    CoTaskMemFree(chosen);
    return fits;
}

bool EnsureFolderExists(HWND owner, const wchar_t* path) {
    if (!path || !path[0]) {
        ShowMessageById(owner, IDS_FOLDER_EMPTY, MB_ICONWARNING);
        return false;
    }
    if (DirectoryExistsTimeout(path)) return true;
    if (AskCreateFolder(owner, path) != kCustomButtonId) return false;
    // The result is not looked at; the test below decides, so a folder that something else made in
    // the meantime counts too. Only the last level is created, and a missing parent ends in the
    // failure message.
    CreateDirectoryW(path, nullptr);
    if (DirectoryExistsTimeout(path)) return true;
    ShowMessageById(owner, IDS_FOLDER_CREATE_FAILED, MB_ICONWARNING);
    return false;
}

void RemoveFolderTree(const wchar_t* path) {
    if (!path || !path[0]) return;
    // This one call settles an empty folder, and also a link, where just the link goes. Only a
    // folder that is not empty needs the slower way below.
    if (RemoveDirectoryW(path) || GetLastError() != ERROR_DIR_NOT_EMPTY) return;
    DWORD a = GetFileAttributesW(path);
    // A link must not be emptied, as that would delete the files of the folder it points to.
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_REPARSE_POINT)) return;
    RemoveContents(path);
    RemoveDirectoryW(path);
}

bool CopySettingsFolders(HWND owner, const wchar_t* destination, const wchar_t* source) {
    if (!destination || !source || !DirectoryExistsTimeout(source)) return false;
    std::unique_ptr<wchar_t[]> to;
    if (!DoubleNulPath(to, destination, nullptr)) return false;
    // The destination has to exist so that the shell puts each folder inside it: "Config" of
    // source becomes "Config" of destination.
    CreateDirectoryW(destination, nullptr);
    bool ok = true;
    for (const wchar_t* name : kCopiedFolders) {
        std::unique_ptr<wchar_t[]> from;
        if (!DoubleNulPath(from, source, name)) continue;  // too long to name: skipped
        if (!DirectoryExistsTimeout(from.get())) continue;  // nothing of this kind stored yet
        SHFILEOPSTRUCTW op{};
        op.hwnd = owner;
        op.wFunc = FO_COPY;
        op.pFrom = from.get();
        op.pTo = to.get();
        op.fFlags = kCopyFlags;
        // A failure is remembered, but the remaining folders are still copied.
        if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted) ok = false;
    }
    return ok;
}

void DeleteSettingsFolders() {
    std::unique_ptr<wchar_t[]> folder(new (std::nothrow) wchar_t[kLongPathChars]);
    if (!folder) return;
    for (const wchar_t* name : kRemovedFolders) {
        GetDataFolderLong(folder.get(), name, true);
        RemoveFolderTree(folder.get());
    }
    DeleteSnippetsFile();
}

void DeleteSnippetsFile() {
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kLongPathChars]);
    if (!path) return;
    GetDataFilePath(path.get(), nullptr, L"Snippets");
    DeleteFileW(path.get());
}

namespace {

// The path of a workspace file of that name; false for a name with a folder part.
bool WorkspaceFilePath(const wchar_t* name, std::unique_ptr<wchar_t[]>& path) {
    // An empty name would leave the path at the Workspace folder itself and ".." would lead above
    // it. Both are refused here because the callers go on to a recursive delete.
    if (!name || !name[0] || wcspbrk(name, L"\\/:") || wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0) return false;
    path.reset(new (std::nothrow) wchar_t[kLongPathChars]);
    if (!path) return false;
    GetDataFolderLong(path.get(), L"Workspace", false);
    return SUCCEEDED(PathCchAppendEx(path.get(), kLongPathChars, name, PATHCCH_ALLOW_LONG_PATHS));
}

// The folder of the same name without its extension holds the workspace's files.
void RemoveWorkspaceFolderOf(wchar_t* path) {
    // The dot is searched from the last backslash on, so a dot in a parent folder's name is left
    // alone. "Workspace\Last.qvWorkspace" becomes "Workspace\Last".
    wchar_t* file = wcsrchr(path, L'\\');
    if (wchar_t* dot = wcsrchr(file ? file : path, L'.')) *dot = 0;
    RemoveFolderTree(path);
}

}  // namespace

void DeleteWorkspaceFile(const wchar_t* name) {
    std::unique_ptr<wchar_t[]> path;
    if (!WorkspaceFilePath(name, path)) return;
    // The file has to go first, since the next call cuts the extension off in this same buffer.
    DeleteFileW(path.get());
    RemoveWorkspaceFolderOf(path.get());
}

void DeleteWorkspaceFolder(const wchar_t* name) {
    std::unique_ptr<wchar_t[]> path;
    if (WorkspaceFilePath(name, path)) RemoveWorkspaceFolderOf(path.get());
}
