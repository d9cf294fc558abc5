#include "search/batch/storage.h"
#include "common/storage/data_file.h"
#include "search/core/text.h"

#include <new>
#include <string_view>
#include <vector>

namespace {
constexpr uint32_t kBatchFormatVersion = 1;
constexpr size_t kMaxTitle = 79;

// A row's text straight from the file's image. Texts longer than the dialogs can make come only
// from a damaged file: cut at a whole escape, not refused.
CBatchText RowText(const CDataFile& file, const DataFileString* ref, size_t max) {
    if (!ref) return CBatchText();
    if (!file.Utf8() && ref->count <= max) return CBatchText(ref->data, ref->count);
    std::wstring text;
    if (!file.DecodeString(*ref, &text)) return CBatchText();
    return CBatchText(CutAtWholeEscape(text, max));
}

// The file's sections for the rows: the rows' own texts are written; nothing is copied.
bool FillRows(CDataFile& file, const BatchRowList& rows, std::vector<std::wstring_view>& texts) {
    try {
        file.dwords = {kBatchFormatVersion, static_cast<uint32_t>(rows.size())};
        file.qwords.reserve(rows.size());
        texts.reserve(rows.size() * 3);
        for (const CBatchRow& row : rows) {
            texts.push_back(row.Find());
            texts.push_back(row.Replace());
            file.qwords.push_back(row.flags);
            texts.push_back(row.Title());
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void ReadRows(CDataFile& file, const std::vector<DataFileString>& strings, BatchRowList& rows) {
    uint32_t version = file.ReadDword();
    int32_t count = static_cast<int32_t>(file.ReadDword());
    if (count <= 0) return;
    // The count comes from the file: rows beyond the strings and flags it holds are not read,
    // so nothing is allocated from a damaged count.
    size_t perRow = version >= 1 ? 3 : 2;
    size_t held = (strings.size() + perRow - 1) / perRow;
    if (file.qwords.size() > held) held = file.qwords.size();
    if (static_cast<size_t>(count) > held) count = static_cast<int32_t>(held);
    try {
        rows.reserve(static_cast<size_t>(count));
        // The strings in order, as the file's sequential reads give them; a missing one is empty.
        size_t next = 0;
        auto nextString = [&]() -> const DataFileString* { return next < strings.size() ? &strings[next++] : nullptr; };
        for (int32_t i = 0; i < count; ++i) {
            CBatchText find = RowText(file, nextString(), kMaxSearchText);
            CBatchText replace = RowText(file, nextString(), kMaxSearchText);
            SearchFlags flags = file.ReadQword();
            CBatchText title = version >= 1 ? RowText(file, nextString(), kMaxTitle) : CBatchText();
            rows.emplace_back(std::move(find), std::move(replace), flags, std::move(title));
        }
    } catch (const std::bad_alloc&) {
        rows.clear();
    }
}

}  // namespace

void SaveBatchRowList(const BatchRowList& rows, int dataFileRow) {
    CDataFile file(dataFileRow, false);
    std::vector<std::wstring_view> texts;
    if (FillRows(file, rows, texts)) file.SaveWithStrings(texts);
}

bool SaveBatchRowListToMemory(const BatchRowList& rows, int dataFileRow, std::vector<uint8_t>* out) {
    CDataFile file(dataFileRow, true);
    std::vector<std::wstring_view> texts;
    return FillRows(file, rows, texts) && file.SaveToMemory(out, texts);
}

void LoadBatchRowList(BatchRowList& rows, int dataFileRow) {
    if (!rows.empty()) return;
    CDataFile file(dataFileRow, true);
    std::vector<DataFileString> strings;
    if (file.LoadWithStringRefs(&strings) != kDataLoadFailed) ReadRows(file, strings, rows);
}

void LoadBatchRowListFromMemory(BatchRowList& rows, int dataFileRow, const void* data, size_t size) {
    if (!rows.empty()) return;
    CDataFile file(dataFileRow, true);
    std::vector<DataFileString> strings;
    if (file.LoadFromMemory(data, size, &strings) == kDataLoaded) ReadRows(file, strings, rows);
}
