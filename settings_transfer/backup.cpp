#include "settings_transfer/backup.h"
#include "settings_transfer/staged_outputs.h"
#include "common/files/data_folders.h"
#include "common/files/folders.h"

#include <shlwapi.h>

namespace {

const wchar_t kProductTree[] = L"Software\\Quorvel\\Tavrix v3";
const wchar_t kPlugInTree[] = L"Software\\Quorvel\\TavrixPlugIns";
// The entries of the data folder that go and come with the settings.
const wchar_t* const kDataEntries[] = {L"Common", L"Config", L"Spell", L"WebData", L"ChatAI", L"Snippets.bin"};
constexpr DWORD kMaxNameChars = 16384;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool ReadKey(HKEY key, RegTree& tree) {
    DWORD subKeys = 0, values = 0, maxValueName = 0, maxData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &maxValueName, &maxData,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> name(kMaxNameChars + 1);
    for (DWORD i = 0;; ++i) {
        std::vector<uint8_t> data(maxData + 2);
        DWORD nameChars = kMaxNameChars + 1, size = static_cast<DWORD>(data.size()), type = 0;
        LONG rc = RegEnumValueW(key, i, name.data(), &nameChars, nullptr, &type, data.data(), &size);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc == ERROR_MORE_DATA) {  // grew meanwhile: ask again with its size
            DWORD need = 0;
            nameChars = kMaxNameChars + 1;
            if (RegEnumValueW(key, i, name.data(), &nameChars, nullptr, nullptr, nullptr, &need) != ERROR_SUCCESS) return false;
            maxData = need;
            --i;
            continue;
        }
        if (rc != ERROR_SUCCESS) return false;
        data.resize(size);
        tree.values.push_back({std::wstring(name.data(), nameChars), type, std::move(data)});
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameChars = kMaxNameChars + 1;
        LONG rc = RegEnumKeyExW(key, i, name.data(), &nameChars, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) return false;
        RegTree sub;
        sub.name.assign(name.data(), nameChars);
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, sub.name.c_str(), 0, KEY_READ, &child) != ERROR_SUCCESS) return false;
        bool ok = ReadKey(child, sub);
        RegCloseKey(child);
        if (!ok) return false;
        tree.keys.push_back(std::move(sub));
    }
    return true;
}

LONG WriteKey(HKEY key, const RegTree& tree) {
    LONG first = 0;
    for (const RegTreeValue& v : tree.values) {
        LONG rc = RegSetValueExW(key, v.name.c_str(), 0, v.type, v.data.empty() ? nullptr : v.data.data(),
                                 static_cast<DWORD>(v.data.size()));
        if (rc && !first) first = rc;
    }
    for (const RegTree& sub : tree.keys) {
        HKEY child = nullptr;
        LONG rc = RegCreateKeyExW(key, sub.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                  nullptr, &child, nullptr);
        if (rc == ERROR_SUCCESS) {
            rc = WriteKey(child, sub);
            RegCloseKey(child);
        }
        if (rc && !first) first = rc;
    }
    return first;
}

}  // namespace

bool ReadRegTree(HKEY root, const std::wstring& path, RegTree& tree, bool* exists) {
    tree = RegTree{};
    HKEY key = nullptr;
    LONG rc = RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
    *exists = rc == ERROR_SUCCESS;
    if (rc == ERROR_FILE_NOT_FOUND) return true;
    if (rc != ERROR_SUCCESS) return false;
    bool ok = ReadKey(key, tree);
    RegCloseKey(key);
    return ok;
}

LONG WriteRegTree(HKEY root, const std::wstring& path, const RegTree& tree) {
    LONG rc = SHDeleteKeyW(root, path.c_str());
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return rc;
    HKEY key = nullptr;
    rc = RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                         nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    rc = WriteKey(key, tree);
    RegCloseKey(key);
    return rc;
}

CSettingsBackup::~CSettingsBackup() {
    if (held_) Restore();
}

DWORD CSettingsBackup::Take() {
    trees_.clear();
    moved_.clear();
    for (const wchar_t* path : {kProductTree, kPlugInTree}) {
        Tree t;
        t.path = path;
        if (!ReadRegTree(HKEY_CURRENT_USER, path, t.tree, &t.exists)) return ERROR_CANTREAD;
        trees_.push_back(std::move(t));
    }
    LongBuffer folder = NewLongBuffer();
    if (!folder) return ERROR_OUTOFMEMORY;
    GetDataFolderLong(folder.get(), nullptr, true);
    dataFolder_ = folder.get();
    // A folder of its own inside the data folder: moving there never crosses volumes.
    aside_.clear();
    for (unsigned n = 0; n < 1000 && aside_.empty(); ++n) {
        std::wstring candidate = dataFolder_ + L"\\ImportBackup" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(n);
        if (!Exists(candidate)) aside_ = candidate;
    }
    if (aside_.empty()) return ERROR_ALREADY_EXISTS;
    bool anything = false;
    for (const wchar_t* name : kDataEntries) anything = anything || Exists(dataFolder_ + L"\\" + name);
    if (anything && !CreateDirectoryW(aside_.c_str(), nullptr)) return GetLastError();
    for (const wchar_t* name : kDataEntries) {
        std::wstring from = dataFolder_ + L"\\" + name;
        if (!Exists(from)) continue;
        if (!MoveFileExW(from.c_str(), (aside_ + L"\\" + name).c_str(), 0)) {
            DWORD error = GetLastError();
            MoveBack(false);
            return error ? error : ERROR_ACCESS_DENIED;
        }
        moved_.push_back(name);
    }
    held_ = true;
    return 0;
}

DWORD CSettingsBackup::MoveBack(bool dropNew) {
    DWORD first = 0;
    for (const wchar_t* name : kDataEntries) {
        std::wstring entry = dataFolder_ + L"\\" + name;
        bool wasMoved = false;
        for (const std::wstring& m : moved_) wasMoved = wasMoved || m == name;
        // Every entry that stood was moved aside, so one standing now is the import's.
        if (wasMoved || dropNew) RemoveFileOrFolder(entry);
        if (wasMoved && !MoveFileExW((aside_ + L"\\" + name).c_str(), entry.c_str(), 0) && !first) first = GetLastError();
    }
    if (first == 0 && !aside_.empty() && Exists(aside_)) RemoveFolderTree(aside_.c_str());
    moved_.clear();
    return first;
}

DWORD CSettingsBackup::Restore() {
    if (!held_) return 0;
    DWORD first = 0;
    for (const Tree& t : trees_) {
        LONG rc = t.exists ? WriteRegTree(HKEY_CURRENT_USER, t.path, t.tree) : SHDeleteKeyW(HKEY_CURRENT_USER, t.path);
        if (rc == ERROR_FILE_NOT_FOUND) rc = 0;
        if (rc && !first) first = static_cast<DWORD>(rc);
    }
    DWORD moved = MoveBack(true);
    if (!first) first = moved;
    held_ = false;
    return first;
}

void CSettingsBackup::Discard() {
    if (!aside_.empty()) RemoveFolderTree(aside_.c_str());
    moved_.clear();
    trees_.clear();
    held_ = false;
}
