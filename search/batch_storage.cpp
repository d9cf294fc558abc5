#include "search/batch_storage.h"
#include "common/data_file.h"
#include "search/search_text.h"

namespace {
constexpr uint32_t kBatchFormatVersion = 1;
constexpr size_t kMaxTitle = 79;

// Texts longer than the dialogs can make come only from a damaged file: cut, not refused.
std::wstring Bounded(std::wstring s, size_t max) {
    if (s.size() > max) s.resize(CutAtWholeEscape(s, max).size());
    return s;
}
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
    for (int32_t i = 0; i < count; ++i) {
        std::wstring find = Bounded(file.ReadString(), kMaxSearchText);
        std::wstring replace = Bounded(file.ReadString(), kMaxSearchText);
        SearchFlags flags = file.ReadQword();
        std::wstring title = version >= 1 ? Bounded(file.ReadString(), kMaxTitle) : std::wstring();
        rows.emplace_back(find, replace, flags, title);
    }
}
