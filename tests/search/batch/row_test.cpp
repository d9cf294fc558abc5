/*
 * Checks the text and row types of a batch list and the functions that work on them. A short text
 * sits inside its own object and a longer one in a separate buffer, and a row list must be
 * readable as a plain array of BatchRow, so layout and element size are part of what is tested. A
 * run array is a deep copy of a list, made by AllocBatchRunArray and given back through
 * FreeBatchRunArray. The remaining tests cover the option letters and the find/replace pairs with
 * their size limit.
 */
#include "search/batch/row.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

TEST(BatchText, ShortTextsLiveInTheHeader) {
    // Seven units and the terminator fill the inline storage, so c_str() is the address of the
    // object itself. The eighth unit forces the text into a buffer elsewhere.
    CBatchText s7(L"1234567");
    EXPECT_EQ(s7.capacity, 7u);
    EXPECT_EQ(s7.length, 7u);
    EXPECT_EQ(reinterpret_cast<const wchar_t*>(&s7), s7.c_str());
    EXPECT_EQ(s7.c_str()[7], 0);

    CBatchText s8(L"12345678");
    EXPECT_EQ(s8.length, 8u);
    EXPECT_GE(s8.capacity, 8u);
    EXPECT_NE(reinterpret_cast<const wchar_t*>(&s8), s8.c_str());
    EXPECT_EQ(s8.c_str()[8], 0);

    CBatchText empty;
    EXPECT_EQ(empty.capacity, 7u);
    EXPECT_STREQ(empty.c_str(), L"");
}

TEST(BatchText, CopyMoveAndSelfAssignKeepTheText) {
    CBatchText a(L"a long text of many units");
    CBatchText b(a);
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ(b.view(), L"a long text of many units");
    CBatchText c(std::move(a));
    EXPECT_EQ(c.view(), L"a long text of many units");
    EXPECT_TRUE(a.empty());
    // Assignment must copy the source before it frees or overwrites the old characters, since here
    // they are the same memory.
    c = c.view().substr(2);  // a view into its own buffer
    EXPECT_EQ(c.view(), L"long text of many units");
    b = CBatchText(L"short");
    EXPECT_EQ(b.view(), L"short");
    // Taking over a short text brings the object back to inline storage; the capacity of its
    // former long buffer is not kept.
    EXPECT_EQ(b.capacity, 7u);
}

TEST(BatchRow, RowsOfAListAreTheHostsArrayElements) {
    BatchRowList rows;
    rows.emplace_back(L"find", L"a replacement longer than seven", FIND_REGEX | BATCH_ROW_CHECKED, L"T");
    rows.emplace_back(L"second row find text", L"", FIND_MATCH_CASE, L"");
    // Row 0 has an inline find text and an external replacement, so both kinds of storage have to
    // survive the moves.
    for (int i = 0; i < 20; ++i) rows.emplace_back(L"x", L"y", 0, L"z");  // reallocations move rows
    const BatchRow* array = rows.data();
    EXPECT_STREQ(BatchTextChars(array[0].find), L"find");
    EXPECT_STREQ(BatchTextChars(array[0].replace), L"a replacement longer than seven");
    EXPECT_STREQ(BatchTextChars(array[1].find), L"second row find text");
    EXPECT_EQ(array[0].flags, FIND_REGEX | BATCH_ROW_CHECKED);
    EXPECT_EQ(array[1].count, -1);
    // The pointer is to the base type, so array[1] hits the second row only while the list's row
    // type adds no size to the 112 bytes of BatchRow.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&array[1]) - reinterpret_cast<const uint8_t*>(&array[0]), 112);

    CBatchRow copy(rows[0]);
    copy.count = 5;
    rows[1] = copy;
    EXPECT_EQ(rows[1].Find(), L"find");
    EXPECT_EQ(rows[1].count, 5);
}

TEST(BatchRow, RunArraysCarryTheirCountBeforeTheRows) {
    BatchRowList rows;
    rows.emplace_back(L"short", L"", FIND_MATCH_CASE, L"");
    rows.emplace_back(L"a find text of some length", L"with its replacement", FIND_REGEX, L"title");
    rows[1].count = 3;
    BatchRow* array = AllocBatchRunArray(rows);
    ASSERT_TRUE(array);
    EXPECT_EQ(BatchRowArrayCount(array), 2u);
    // The count is a 64-bit word directly before the first row. The pointer handed out is thus not
    // the start of the block, and FreeBatchRunArray has to release it.
    EXPECT_EQ(*reinterpret_cast<const uint64_t*>(reinterpret_cast<const uint8_t*>(array) - 8), 2u);
    EXPECT_STREQ(BatchTextChars(array[1].replace), L"with its replacement");
    EXPECT_NE(BatchTextChars(array[1].find), rows[1].Find().data());  // copies, not shared buffers
    EXPECT_EQ(array[1].count, 3);
    array[0].count = 42;  // the host writes counts
    FreeBatchRunArray(array);
    FreeBatchRunArray(nullptr);
    // An empty list still yields a non-null array, with a count of 0.
    BatchRow* empty = AllocBatchRunArray({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(BatchRowArrayCount(empty), 0u);
    FreeBatchRunArray(empty);
}

TEST(BatchRow, OptionLetters) {
    // Every option has a fixed column in "#CREWF@", and a space stands for an option that is off:
    // match case and regex fill columns 1 and 2, giving " CR    ". Bits outside the mask leave no
    // letter, so the way back restores only the masked bits.
    struct Case {
        SearchFlags flags;
        const wchar_t* letters;
    } cases[] = {
        {FIND_MATCH_CASE | FIND_REGEX, L" CR    "},
        {BATCH_ROW_FILE | FIND_FUZZY, L"     F@"},
        {BATCH_ROW_FLAG_MASK, L"#CREWF@"},
        {~BATCH_ROW_FLAG_MASK, L"       "},
    };
    for (const Case& c : cases) {
        CBatchRow row(L"", L"", c.flags, L"");
        wchar_t out[8];
        BatchRowOptionLetters(row, out);
        EXPECT_STREQ(out, c.letters);
        EXPECT_EQ(BatchRowFlagsFromLetters(c.letters), c.flags & BATCH_ROW_FLAG_MASK);
    }
    // Parsing goes by letter and not by column: '#' counts although it stands fourth here.
    EXPECT_EQ(BatchRowFlagsFromLetters(L"crx#"), FIND_NUMBER_RANGE);  // letters are case-sensitive
}

TEST(FindPairs, LimitReplacementAndCase) {
    SetFindPairLimit(32);
    BatchRowList pairs;
    for (int i = 0; i < 32; ++i) AddFindReplacePair(pairs, L"find" + std::to_wstring(i), L"r");
    ASSERT_EQ(pairs.size(), 32u);
    // A known find text is updated in place: "find5" stays at index 5 and nothing is pushed out,
    // although the list is full.
    AddFindReplacePair(pairs, L"find5", L"new");
    EXPECT_EQ(pairs.size(), 32u);
    EXPECT_EQ(pairs[5].Replace(), L"new");
    // The 33rd distinct text drops the oldest pair, "find0", so "find1" moves to the front.
    AddFindReplacePair(pairs, L"find32", L"r");
    EXPECT_EQ(pairs.size(), 32u);
    EXPECT_EQ(pairs.front().Find(), L"find1");
    EXPECT_EQ(pairs.back().Find(), L"find32");
    EXPECT_EQ(FindPairByFindText(pairs, L"find0"), pairs.end());

    BatchRowList cased;
    AddFindReplacePair(cased, L"abc", L"1");
    AddFindReplacePair(cased, L"ABC", L"2");
    EXPECT_EQ(cased.size(), 2u);
    EXPECT_EQ(FindPairByFindText(cased, L"ABC")->Replace(), L"2");
    // The whole text has to match; a prefix of a stored find text is not enough.
    EXPECT_EQ(FindPairByFindText(cased, L"ab"), cased.end());
}

}  // namespace
