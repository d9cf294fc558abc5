#include "common/storage/string_history.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"

#include <new>

void SaveStringList(int id, const std::vector<std::wstring>& list) {
    SaveStringList(id, std::span<const std::wstring>(list), nullptr);
}

void SaveStringList(int id, std::span<const std::wstring> list, FileStamp* stamp) {
    if (stamp) *stamp = FileStamp{};
    if (id < 0 || id >= kStringHistoryCount) return;
    CDataFile file(kDataStringList0 + id, false);
    if (list.empty()) {
        DeleteFileW(file.Path().c_str());
        return;
    }
    try {
        file.dwords.push_back(0);  // format word
        file.dwords2.push_back(static_cast<uint32_t>(list.size()));
        const std::vector<std::wstring_view> views(list.begin(), list.end());
        if (file.SaveWithStrings(views) && stamp) *stamp = file.SavedStamp();
    } catch (const std::bad_alloc&) {
    }
}

FileStamp StringListStamp(int id) {
    if (id < 0 || id >= kStringHistoryCount) return {};
    return GetFileStamp(CDataFile(kDataStringList0 + id, true).Path().c_str());
}

void LoadStringList(int id, std::vector<std::wstring>* list) {
    if (!list) return;
    if (id < 0 || id >= kStringHistoryCount) {
        list->clear();
        return;
    }
    CDataFile file(kDataStringList0 + id, false);
    // The list's own strings take the texts, so reading the same history again allocates nothing.
    if (file.LoadWithStrings(list) != kDataLoaded) return;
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
