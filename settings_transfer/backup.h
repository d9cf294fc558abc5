// What a settings import replaces, kept until the import has succeeded: the editor's two
// registry trees (in memory) and the settings entries of the data folder (moved aside in the
// same folder). A failed import puts everything back as it was.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <memory>
#include <string>
#include <vector>

// A registry key with its values and sub-keys, as read.
struct RegTreeValue {
    std::wstring name;
    DWORD type = 0;
    std::vector<uint8_t> data;
};
struct RegTree {
    std::wstring name;
    std::vector<RegTreeValue> values;
    std::vector<RegTree> keys;
};

// Reads the tree below root\path; false when it cannot be read (a missing key: true, *exists false).
bool ReadRegTree(HKEY root, const std::wstring& path, RegTree& tree, bool* exists);
// Replaces root\path with the tree (removed first); 0 or the first error.
LONG WriteRegTree(HKEY root, const std::wstring& path, const RegTree& tree);

class CSettingsBackup {
public:
    CSettingsBackup() = default;
    ~CSettingsBackup();  // restores what is still held
    CSettingsBackup(const CSettingsBackup&) = delete;
    CSettingsBackup& operator=(const CSettingsBackup&) = delete;

    // Takes the trees and moves the data folder's settings entries aside. 0, or the error
    // (everything then stands as before).
    DWORD Take();
    // Puts the trees and the entries back, dropping what the import left; 0 or the first error.
    DWORD Restore();
    // The import succeeded: the entries moved aside are removed.
    void Discard();

private:
    DWORD MoveBack(bool dropNew);
    struct Tree {
        const wchar_t* path;
        bool exists = false;
        RegTree tree;
    };
    std::vector<Tree> trees_;
    std::wstring dataFolder_, aside_;
    std::vector<std::wstring> moved_;
    bool held_ = false;
};
