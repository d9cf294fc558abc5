// The combine wizard's list of source files: paths in list order with a fast test for "already
// listed", and the walk that turns a path into files (a file, a folder with everything below
// it, or a pattern).
#pragma once
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class CSourceFiles {
public:
    size_t Size() const { return files_.size(); }
    const std::wstring& At(size_t i) const { return files_[i]; }
    // Exact, case-sensitive comparison of the whole path.
    bool Contains(const std::wstring& path) const { return index_.count(path) != 0; }
    // Inserts at position (the end when past it); false when the path is listed already.
    bool Insert(size_t position, const std::wstring& path);
    bool Append(const std::wstring& path) { return Insert(files_.size(), path); }
    void Erase(size_t i);
    void Swap(size_t a, size_t b);

private:
    std::vector<std::wstring> files_;
    std::unordered_set<std::wstring> index_;
};

// Calls found for each file a path stands for, in the file system's order: an existing file
// itself; a folder: every file below it, depth-first; anything else is a pattern whose
// matching files are taken and whose matching sub-folders are entered whole. Hidden and system
// files are taken; folders that are links or junctions are never entered.
void WalkSourcePath(const std::wstring& path, const std::function<void(const std::wstring& file)>& found);
