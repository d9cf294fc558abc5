// Batch rows as the library owns them: the host's BatchRow layout with the text buffers
// allocated and freed here, the row's option letters and the find/replace pair list.
#pragma once
#include "search/core/flags.h"
#include <qzxdlg.h>
#include <string>
#include <string_view>
#include <vector>

// Owns the text of a BatchText header; the layout stays the host's.
class CBatchText : public BatchText {
public:
    static constexpr uint64_t kLocalCapacity = 7;
    CBatchText() { SetEmpty(); }
    explicit CBatchText(std::wstring_view text) { Init(text); }
    CBatchText(const CBatchText& other) { Init(other.view()); }
    // count UTF-16 units at units, which need not be aligned (a file's image).
    CBatchText(const void* units, size_t count) { InitUnits(units, count); }
    CBatchText(CBatchText&& other) noexcept;
    CBatchText& operator=(const CBatchText& other);
    CBatchText& operator=(CBatchText&& other) noexcept;
    CBatchText& operator=(std::wstring_view text);
    ~CBatchText() { Free(); }

    const wchar_t* c_str() const { return BatchTextChars(*this); }
    size_t size() const { return static_cast<size_t>(length); }
    bool empty() const { return length == 0; }
    std::wstring_view view() const { return {c_str(), size()}; }

private:
    void SetEmpty();
    void Init(std::wstring_view text) { InitUnits(text.data(), text.size()); }
    void InitUnits(const void* units, size_t count);
    void Free();
};

class CBatchRow : public BatchRow {
public:
    CBatchRow(std::wstring_view find, std::wstring_view replace, SearchFlags flags, std::wstring_view title);
    CBatchRow(CBatchText&& find, CBatchText&& replace, SearchFlags flags, CBatchText&& title);
    CBatchRow(const CBatchRow& other);
    CBatchRow(CBatchRow&& other) noexcept;
    CBatchRow& operator=(const CBatchRow& other);
    CBatchRow& operator=(CBatchRow&& other) noexcept;
    ~CBatchRow();

    std::wstring_view Find() const { return Text(find).view(); }
    std::wstring_view Replace() const { return Text(replace).view(); }
    std::wstring_view Title() const { return Text(title).view(); }
    void SetFind(std::wstring_view s) { Text(find) = s; }
    void SetReplace(std::wstring_view s) { Text(replace) = s; }
    void SetTitle(std::wstring_view s) { Text(title) = s; }

private:
    static CBatchText& Text(BatchText& t) { return static_cast<CBatchText&>(t); }
    static const CBatchText& Text(const BatchText& t) { return static_cast<const CBatchText&>(t); }
};

static_assert(sizeof(CBatchText) == sizeof(BatchText));
static_assert(sizeof(CBatchRow) == sizeof(BatchRow), "rows of a vector are the host's array elements");

using BatchRowList = std::vector<CBatchRow>;

// A run array for the host: the row count in a u64, then copies of the rows. Null when memory
// is short. Freed with FreeBatchRunArray only.
BatchRow* AllocBatchRunArray(const BatchRowList& rows);
// The same for the rows at the given positions, in that order.
BatchRow* AllocBatchRunArray(const BatchRowList& rows, const std::vector<int>& positions);
void FreeBatchRunArray(BatchRow* first);

// Seven letters in the order # C R E W F @, a blank for each bit that is clear, then a 0.
void BatchRowOptionLetters(const BatchRow& row, wchar_t out[8]);
// The bits of the letters in a text; other characters are ignored.
SearchFlags BatchRowFlagsFromLetters(std::wstring_view letters);

// The find/replace pair list of the Find dialog. The limit is "MaxFindHistory" as the last
// Find dialog read it; 32 before any.
BatchRowList::iterator FindPairByFindText(BatchRowList& pairs, std::wstring_view find);
void AddFindReplacePair(BatchRowList& pairs, std::wstring_view find, std::wstring_view replace);
void SetFindPairLimit(uint32_t limit);
uint32_t FindPairLimit();
