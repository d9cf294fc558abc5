#include "common/storage/string_history.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

#include <new>

namespace {

bool ValidId(int id) { return id >= 0 && id < kStringHistoryCount; }

// The sections around the strings: a format word and the number of strings.
void FillSections(CDataFile& file, size_t count) {
    file.dwords.push_back(0);  // format word
    file.dwords2.push_back(static_cast<uint32_t>(count));
}

// After a load of the strings into *list: the list as long as the stored count says.
void TakeCount(CDataFile& file, std::vector<std::wstring>* list) {
    uint32_t count = file.ReadDword2();  // the first dwords value is a format word, not checked
    // Strings beyond those present read as empty, but a count that the file's size could not
    // hold (each string takes at least its 2-byte length) marks the file as damaged.
    if (count > file.ImageSize() / 2) {
        list->clear();
        return;
    }
    try {
        list->resize(count);
    } catch (const std::bad_alloc&) {
        list->clear();
    }
}

// The entries a history file can hold whole. Its strings are UTF-8 with a 16-bit byte count:
// a longer entry would come back cut, and picked from the history later it would search for
// another text, so it stays out of the file (the list in memory keeps it).
std::vector<std::wstring_view> StoredWhole(std::span<const std::wstring> list) {
    constexpr size_t kMaxBytes = 0xFFFF;
    std::vector<std::wstring_view> views;
    views.reserve(list.size());
    for (const std::wstring& s : list) {
        if (s.size() * 3 > kMaxBytes &&
            (s.size() > kMaxBytes || static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                                                                             nullptr, 0, nullptr, nullptr)) > kMaxBytes))
            continue;
        views.push_back(s);
    }
    return views;
}

}  // namespace

void SaveStringList(int id, const std::vector<std::wstring>& list) {
    SaveStringList(id, std::span<const std::wstring>(list), nullptr);
}

void SaveStringList(int id, std::span<const std::wstring> list, FileStamp* stamp) {
    if (stamp) *stamp = FileStamp{};
    if (!ValidId(id)) return;
    CDataFile file(kDataStringList0 + id, false);
    try {
        const std::vector<std::wstring_view> views = StoredWhole(list);
        if (views.empty()) {
            DeleteFileW(file.Path().c_str());
            return;
        }
        FillSections(file, views.size());
        if (file.SaveWithStrings(views) && stamp) *stamp = file.SavedStamp();
    } catch (const std::bad_alloc&) {
    }
}

bool SaveStringListToMemory(int id, std::span<const std::wstring> list, std::vector<uint8_t>* out) {
    if (!ValidId(id) || !out) return false;
    CDataFile file(kDataStringList0 + id, true);
    try {
        const std::vector<std::wstring_view> views = StoredWhole(list);
        FillSections(file, views.size());
        return file.SaveToMemory(out, views);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

FileStamp StringListStamp(int id) {
    if (!ValidId(id)) return {};
    return GetFileStamp(CDataFile(kDataStringList0 + id, true).Path().c_str());
}

void LoadStringList(int id, std::vector<std::wstring>* list) {
    if (!list) return;
    if (!ValidId(id)) {
        list->clear();
        return;
    }
    CDataFile file(kDataStringList0 + id, false);
    // The list's own strings take the texts, so reading the same history again allocates nothing.
    if (file.LoadWithStrings(list) == kDataLoaded) TakeCount(file, list);
}

void LoadStringListFromMemory(int id, const void* data, size_t size, std::vector<std::wstring>* list) {
    if (!list) return;
    if (!ValidId(id)) {
        list->clear();
        return;
    }
    CDataFile file(kDataStringList0 + id, true);
    if (file.LoadFromMemory(data, size, list) == kDataLoaded) TakeCount(file, list);
}
