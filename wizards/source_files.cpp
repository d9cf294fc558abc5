/*
 * Keeps paths in an ordered vector beside a hash set of the same paths, and separately walks a
 * path to the files it stands for. Insert and Erase change both containers together, while Swap
 * only reorders the vector, so the two hold the same paths. The walk knows nothing of the list: it
 * hands each file to a callback.
 */
#include "wizards/source_files.h"
#include "common/files/file_tests.h"

#include <windows.h>
#include <pathcch.h>

bool CSourceFiles::Insert(size_t position, const std::wstring& path) {
    // The set's insert doubles as the duplicate test; a refused path leaves the vector alone.
    if (!index_.insert(path).second) return false;
    files_.insert(files_.begin() + static_cast<ptrdiff_t>(position < files_.size() ? position : files_.size()), path);
    return true;
}

void CSourceFiles::Erase(size_t i) {
    if (i >= files_.size()) return;
    // The set goes first, as files_[i] is its key and is gone after the next line.
    index_.erase(files_[i]);
    files_.erase(files_.begin() + static_cast<ptrdiff_t>(i));
}

void CSourceFiles::Swap(size_t a, size_t b) {
    if (a < files_.size() && b < files_.size()) std::swap(files_[a], files_[b]);
}

namespace {

constexpr size_t kPathChars = PATHCCH_MAX_CCH;

std::wstring Combine(const std::wstring& folder, const wchar_t* name) {
    std::wstring out(kPathChars, L'\0');
    // A name that cannot be joined gives an empty string, which the walk skips.
    if (FAILED(PathCchCombineEx(out.data(), kPathChars, folder.c_str(), name, PATHCCH_ALLOW_LONG_PATHS))) return {};
    out.resize(wcslen(out.c_str()));
    return out;
}

// "C:\a\*.txt" gives "C:\a"; a pattern without a slash gives an empty folder.
std::wstring FolderOf(const std::wstring& pattern) {
    size_t slash = pattern.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : pattern.substr(0, slash);
}

}  // namespace

void WalkSourcePath(const std::wstring& path, const std::function<void(const std::wstring& file)>& found) {
    int kind = GetPathKind(path.c_str());
    if (kind == 1) {
        found(path);
        return;
    }
    if (path.empty()) return;
    // Depth-first in the file system's order: each open folder is a frame on a stack of our
    // own, so that no depth of folders can exhaust the thread's stack.
    struct Frame {
        HANDLE find;
        std::wstring folder;
    };
    std::vector<Frame> frames;
    auto open = [&frames](const std::wstring& pattern, WIN32_FIND_DATAW* fd) {
        HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, fd, FindExSearchNameMatch, nullptr, 0);
        if (h == INVALID_HANDLE_VALUE) return false;
        frames.push_back({h, FolderOf(pattern)});
        return true;
    };
    WIN32_FIND_DATAW fd;
    // While have is true, fd holds an entry of the top frame that is still to be handled; all
    // frames share this one fd.
    bool have = open(kind == 2 ? Combine(path, L"*") : path, &fd);
    while (!frames.empty()) {
        if (!have) {
            FindClose(frames.back().find);
            frames.pop_back();
            // The parent moves past the sub-folder just finished; its own entry in fd was
            // overwritten long ago.
            if (!frames.empty()) have = FindNextFileW(frames.back().find, &fd) != FALSE;
            continue;
        }
        const std::wstring& folder = frames.back().folder;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            bool dots = !lstrcmpW(fd.cFileName, L".") || !lstrcmpW(fd.cFileName, L"..");
            // Links and junctions are never followed: no folder is entered twice.
            if (!dots && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                std::wstring sub = Combine(folder, fd.cFileName);
                // Opening overwrites fd and may move the frames in memory, so folder must not be
                // used after it. On success fd already holds the sub-folder's first entry, hence
                // no advance; a folder that cannot be opened is passed over.
                if (!sub.empty() && open(Combine(sub, L"*"), &fd)) continue;
            }
        } else if (std::wstring file = Combine(folder, fd.cFileName); !file.empty()) {
            found(file);
        }
        have = FindNextFileW(frames.back().find, &fd) != FALSE;
    }
}
