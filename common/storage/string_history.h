// Combo histories kept in the data files "strlst0" to "strlst6" (the search dialogs) and
// "rctchar" (insert control character). Callers apply their own length caps before saving.
#pragma once
#include "common/storage/whole_file.h"

#include <stddef.h>
#include <stdint.h>
#include <span>
#include <string>
#include <vector>

enum StringHistoryId : int {
    kHistoryStrList0 = 0,  // "strlst0" .. "strlst6"
    kHistoryStrList1,
    kHistoryStrList2,
    kHistoryStrList3,
    kHistoryStrList4,
    kHistoryStrList5,
    kHistoryStrList6,
    kHistoryControlChars = 7,  // "rctchar"
    kStringHistoryCount = 8,
};

// An empty list deletes the file. Failures are not reported: a history is a convenience.
// stamp (may be null): the file's stamp afterwards (empty when it was deleted or not written).
void SaveStringList(int id, const std::vector<std::wstring>& list);
void SaveStringList(int id, std::span<const std::wstring> list, FileStamp* stamp);
// The list read, or an empty list when the file is missing or damaged.
void LoadStringList(int id, std::vector<std::wstring>* list);
// The same reader and writer on the file's bytes in memory (an empty list gives the bytes of
// an empty history, where SaveStringList deletes the file).
void LoadStringListFromMemory(int id, const void* data, size_t size, std::vector<std::wstring>* list);
bool SaveStringListToMemory(int id, std::span<const std::wstring> list, std::vector<uint8_t>* out);
// The stamp of the history's file now.
FileStamp StringListStamp(int id);
