#include "search/batch_storage.h"
#include "common/storage/data_file.h"
#include "search/search_text.h"

namespace {
constexpr uint32_t kBatchFormatVersion = 1;
constexpr size_t kMaxTitle = 79;

// Texts longer than the dialogs can make come only from a damaged file: cut, not refused.
std::wstring_view Bounded(std::wstring_view s, size_t max) { return CutAtWholeEscape(s, max); }
}

void SaveBatchRowList(const BatchRowList& rows, int dataFileRow) {
    CDataFile file(dataFileRow, false);
    file.dwords = {kBatchFormatVersion, static_cast<uint32_t>(rows.size())};
    file.qwords.reserve(rows.size());
    file.strings.reserve(rows.size() * 3);
    for (const CBatchRow& row : rows) {
        file.AddString(std::wstring(row.Find()));
        file.AddString(std::wstring(row.Replace()));
        file.qwords.push_back(row.flags);
        file.AddString(std::wstring(row.Title()));
    }
    file.Save();
}

void LoadBatchRowList(BatchRowList& rows, int dataFileRow) {
    if (!rows.empty()) return;
    CDataFile file(dataFileRow, true);
    if (file.Load() == kDataLoadFailed) return;
    uint32_t version = file.ReadDword();
    int32_t count = static_cast<int32_t>(file.ReadDword());
    if (count <= 0) return;
    // The count comes from the file: rows beyond the strings and flags it holds are not read,
    // so nothing is allocated from a damaged count.
    size_t perRow = version >= 1 ? 3 : 2;
    size_t held = (file.strings.size() + perRow - 1) / perRow;
    if (file.qwords.size() > held) held = file.qwords.size();
    if (static_cast<size_t>(count) > held) count = static_cast<int32_t>(held);
    rows.reserve(static_cast<size_t>(count));
    // The strings in order, as the file's sequential reads give them, without copying.
    size_t next = 0;
    auto nextString = [&](size_t max) -> std::wstring_view {
        if (next >= file.strings.size()) return {};
        return Bounded(file.strings[next++], max);
    };
    for (int32_t i = 0; i < count; ++i) {
        std::wstring_view find = nextString(kMaxSearchText);
        std::wstring_view replace = nextString(kMaxSearchText);
        SearchFlags flags = file.ReadQword();
        std::wstring_view title = version >= 1 ? nextString(kMaxTitle) : std::wstring_view();
        rows.emplace_back(find, replace, flags, title);
    }
}
