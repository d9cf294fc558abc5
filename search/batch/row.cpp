#include "search/batch/row.h"

#include <new>
#include <string.h>
#include <utility>

// The header is bitwise movable: a local text moves with its bytes, a heap text with its
// pointer. Moving leaves the source empty and local.
CBatchText::CBatchText(CBatchText&& other) noexcept : BatchText(other) { other.SetEmpty(); }

CBatchText& CBatchText::operator=(const CBatchText& other) {
    if (this != &other) *this = other.view();
    return *this;
}

CBatchText& CBatchText::operator=(CBatchText&& other) noexcept {
    if (this != &other) {
        Free();
        static_cast<BatchText&>(*this) = other;
        other.SetEmpty();
    }
    return *this;
}

CBatchText& CBatchText::operator=(std::wstring_view text) {
    // The view may point into our own buffer.
    CBatchText copy(text);
    *this = std::move(copy);
    return *this;
}

void CBatchText::SetEmpty() {
    memset(u.local, 0, sizeof(u.local));
    length = 0;
    capacity = kLocalCapacity;
}

void CBatchText::InitUnits(const void* units, size_t count) {
    SetEmpty();
    if (count <= kLocalCapacity) {
        if (count) memcpy(u.local, units, count * sizeof(wchar_t));
        length = count;
        return;
    }
    wchar_t* buffer = new (std::nothrow) wchar_t[count + 1];
    if (!buffer) return;  // no memory: the text stays empty rather than the host reading garbage
    memcpy(buffer, units, count * sizeof(wchar_t));
    buffer[count] = 0;
    u.heap = buffer;
    length = count;
    capacity = count;
}

void CBatchText::Free() {
    if (capacity != kLocalCapacity) delete[] u.heap;
    SetEmpty();
}

CBatchRow::CBatchRow(std::wstring_view findText, std::wstring_view replaceText, SearchFlags rowFlags,
                     std::wstring_view titleText) {
    new (&find) CBatchText(findText);
    new (&replace) CBatchText(replaceText);
    new (&title) CBatchText(titleText);
    flags = rowFlags;
    count = -1;
}

CBatchRow::CBatchRow(CBatchText&& findText, CBatchText&& replaceText, SearchFlags rowFlags, CBatchText&& titleText) {
    new (&find) CBatchText(std::move(findText));
    new (&replace) CBatchText(std::move(replaceText));
    new (&title) CBatchText(std::move(titleText));
    flags = rowFlags;
    count = -1;
}

CBatchRow::CBatchRow(const CBatchRow& o) : CBatchRow(o.Find(), o.Replace(), o.flags, o.Title()) { count = o.count; }

CBatchRow::CBatchRow(CBatchRow&& o) noexcept {
    new (&find) CBatchText(std::move(Text(o.find)));
    new (&replace) CBatchText(std::move(Text(o.replace)));
    new (&title) CBatchText(std::move(Text(o.title)));
    flags = o.flags;
    count = o.count;
}

CBatchRow& CBatchRow::operator=(const CBatchRow& o) {
    if (this != &o) {
        Text(find) = Text(o.find);
        Text(replace) = Text(o.replace);
        Text(title) = Text(o.title);
        flags = o.flags;
        count = o.count;
    }
    return *this;
}

CBatchRow& CBatchRow::operator=(CBatchRow&& o) noexcept {
    if (this != &o) {
        Text(find) = std::move(Text(o.find));
        Text(replace) = std::move(Text(o.replace));
        Text(title) = std::move(Text(o.title));
        flags = o.flags;
        count = o.count;
    }
    return *this;
}

CBatchRow::~CBatchRow() {
    Text(find).~CBatchText();
    Text(replace).~CBatchText();
    Text(title).~CBatchText();
}

namespace {
template <class RowAt>
BatchRow* AllocRunArray(size_t count, RowAt rowAt) {
    static_assert(alignof(BatchRow) <= sizeof(uint64_t), "rows follow the count word unpadded");
    size_t bytes = sizeof(uint64_t) + count * sizeof(BatchRow);
    uint8_t* block = new (std::nothrow) uint8_t[bytes];
    if (!block) return nullptr;
    *reinterpret_cast<uint64_t*>(block) = count;
    auto* first = reinterpret_cast<CBatchRow*>(block + sizeof(uint64_t));
    for (size_t i = 0; i < count; ++i) new (&first[i]) CBatchRow(rowAt(i));
    return first;
}
}  // namespace

BatchRow* AllocBatchRunArray(const BatchRowList& rows) {
    return AllocRunArray(rows.size(), [&](size_t i) -> const CBatchRow& { return rows[i]; });
}

BatchRow* AllocBatchRunArray(const BatchRowList& rows, const std::vector<int>& positions) {
    return AllocRunArray(positions.size(), [&](size_t i) -> const CBatchRow& { return rows[static_cast<size_t>(positions[i])]; });
}

void FreeBatchRunArray(BatchRow* first) {
    if (!first) return;
    uint64_t count = BatchRowArrayCount(first);
    auto* rows = static_cast<CBatchRow*>(first);
    for (uint64_t i = count; i > 0; --i) rows[i - 1].~CBatchRow();
    delete[] (reinterpret_cast<uint8_t*>(first) - sizeof(uint64_t));
}

namespace {
struct OptionLetter {
    SearchFlags bit;
    wchar_t letter;
};
constexpr OptionLetter kOptionLetters[7] = {
    {FIND_NUMBER_RANGE, L'#'}, {FIND_MATCH_CASE, L'C'}, {FIND_REGEX, L'R'},  {FIND_ESCAPE_SEQ, L'E'},
    {FIND_WHOLE_WORD, L'W'},   {FIND_FUZZY, L'F'},      {BATCH_ROW_FILE, L'@'},
};

uint32_t g_pairLimit = 32;
}  // namespace

void BatchRowOptionLetters(const BatchRow& row, wchar_t out[8]) {
    for (int i = 0; i < 7; ++i) out[i] = (row.flags & kOptionLetters[i].bit) ? kOptionLetters[i].letter : L' ';
    out[7] = 0;
}

SearchFlags BatchRowFlagsFromLetters(std::wstring_view letters) {
    SearchFlags flags = 0;
    for (wchar_t c : letters)
        for (const OptionLetter& l : kOptionLetters)
            if (l.letter == c) flags |= l.bit;
    return flags;
}

BatchRowList::iterator FindPairByFindText(BatchRowList& pairs, std::wstring_view findText) {
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        if (it->Find() == findText) return it;
    return pairs.end();
}

void AddFindReplacePair(BatchRowList& pairs, std::wstring_view findText, std::wstring_view replaceText) {
    auto it = FindPairByFindText(pairs, findText);
    if (it != pairs.end()) {
        it->SetReplace(replaceText);
        return;
    }
    pairs.emplace_back(findText, replaceText, 0, std::wstring_view());
    if (pairs.size() > g_pairLimit) pairs.erase(pairs.begin());
}

void SetFindPairLimit(uint32_t limit) { g_pairLimit = limit; }
uint32_t FindPairLimit() { return g_pairLimit; }
