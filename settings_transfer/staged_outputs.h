// The files and folders an export writes, each made under a new name beside its target and put
// in place only once all of them are whole: a cancelled or failed export, or one that is
// stopped half way, leaves the old ones byte for byte as they were.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Removes a file, or a folder with everything inside; a missing path is no error.
void RemoveFileOrFolder(const std::wstring& path);

class CStagedOutputs {
public:
    CStagedOutputs() = default;
    ~CStagedOutputs();  // removes what was staged and not put in place
    CStagedOutputs(const CStagedOutputs&) = delete;
    CStagedOutputs& operator=(const CStagedOutputs&) = delete;

    // A free name beside target under which its new version (a file or a folder) is to be made;
    // empty when none is free.
    std::wstring Stage(const std::wstring& target);
    // Puts each staged entry that was made in place of its target, in the order staged; an
    // entry never made leaves its target alone. 0, or the error, with the target it concerns
    // in *failed: that target still stands as before.
    DWORD Commit(std::wstring* failed);

private:
    struct Entry {
        std::wstring target, staged;
    };
    std::vector<Entry> entries_;
};
