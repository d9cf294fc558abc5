// Search core, each row interleaved with its bare side in one run: escape and unescape over
// 1 MB of mixed text against a copy of the same input (and the unescape into a buffer against
// a loop that reads each character), and saving and loading a 10,000-row batch file against the
// same done by hand (the rows' texts and flags laid out and written beside the file and renamed
// over it; the caller's own unchanged save; the file read and its rows built).
#include "bare_data_file.h"
#include "bench_util.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/system/module_startup.h"
#include "search/batch/storage.h"
#include "search/core/text.h"

#include <string>

namespace {

// An odd number gives a true middle value: of nine sorted times MedianMs returns the fifth. With
// its warming call each body runs ten times.
constexpr int kRounds = 9;

// Cycles through nine pieces that mix plain words with control characters, backslashes, pattern
// signs, a surrogate pair and a zero-width space, then cuts the text to exactly the wanted length.
// The divisor 9 must match the number of pieces.
std::wstring MixedText(size_t units) {
    const wchar_t* pieces[] = {L"plain words ", L"tab\there ", L"line\nbreak ", L"C:\\path\\to ", L"\x01\x1F",
                               L"(a|b)*.x ", L"\xD83D\xDE00 ", L"caf\xE9 ", L"\x200B"};
    std::wstring s;
    // The longest piece has 12 units, so the last append overshoots by at most 11 and the spare 16
    // prevent a reallocation.
    s.reserve(units + 16);
    for (size_t i = 0; s.size() < units; ++i) s += pieces[i % 9];
    s.resize(units);
    return s;
}

// Odd rows also carry the lowest flag bit, and every third row has a title: row 3 gets both, row 4
// neither. The caller's two lists differ only in the case of one letter, so their texts are
// equally long.
BatchRowList Rows(const wchar_t* replacement) {
    BatchRowList rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.emplace_back(L"find text number " + std::to_wstring(i), replacement + std::to_wstring(i),
                          FIND_REGEX | (i & 1), i % 3 ? L"" : L"title");
    return rows;
}


// The least a by-hand unescape does: every character read, a backslash taking the next one.
size_t ReadEachCharacter(wchar_t* out, const std::wstring& in) {
    size_t n = 0;
    for (size_t i = 0; i < in.size(); ++i) out[n++] = in[i] == L'\\' && i + 1 < in.size() ? in[++i] : in[i];
    out[n] = 0;
    return n;
}

template <typename Ours, typename Bare>
void Row(const char* what, Ours&& ours, Bare&& bare) {
    ReportRow(what, InterleavedMs(kRounds, 1, ours, bare));
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("bench_search_core");
    const std::wstring text = MixedText(512 * 1024);  // 1 MB of UTF-16
    const std::wstring escaped = EscapeSearchTextForDisplay(text, false, false);
    // Each side's input copied whole: the copy is the least any conversion of it costs.
    Row("escape 1 MB of mixed text", [&](int) { EscapeSearchTextForDisplay(text, false, false); },
        [&](int) { std::wstring c(text); });
    std::wstring back;
    Row("unescape the mixed text (to a string)", [&](int) { back = UnescapeSearchTextToString(escaped, true); },
        [&](int) { std::wstring c(escaped); });
    std::wstring buffer(escaped.size() + 1, L'\0');
    Row("unescape the mixed text (into a buffer)",
        [&](int) { UnescapeSearchText(buffer.data(), static_cast<int32_t>(buffer.size()), escaped, true); },
        [&](int) { ReadEachCharacter(buffer.data(), escaped); });
    if (back != text) printf("escape round trip DIFFERS\n");

    // Text as a find field holds it: words, a line break every 80 characters, a path or two.
    std::wstring lines;
    for (size_t i = 0; lines.size() < 512 * 1024; ++i)
        lines += i % 8 == 7 ? L"C:\\Users\\path\\to\\file.txt and some more words of text here.....\n"
                            : L"The quick brown fox jumps over the lazy dog, and so on, line after line.\n";
    const std::wstring escapedLines = EscapeSearchTextForDisplay(lines, false, false);
    Row("escape 1 MB of lines of text", [&](int) { EscapeSearchTextForDisplay(lines, false, false); },
        [&](int) { std::wstring c(lines); });
    Row("unescape it (to a string)", [&](int) { UnescapeSearchTextToString(escapedLines, true); },
        [&](int) { std::wstring c(escapedLines); });

    const BatchRowList rows[2] = {Rows(L"replacement "), Rows(L"Replacement ")};
    SaveBatchRowList(rows[0], kDataBatchRows);
    const std::wstring path = CDataFile(kDataBatchRows, true).Path();
    const std::wstring plainPath = path + L".plain";
    // By hand: the rows' texts and flags into the file's sections, written safely.
    BareLayout layout{DataFileTable[kDataBatchRows].magic, false, {1, static_cast<uint32_t>(rows[0].size())}, {}, {}};
    std::vector<std::wstring_view> texts;
    std::vector<uint8_t> bytes, written;
    const auto build = [&](const BatchRowList& list) {
        texts.clear();
        layout.qwords.clear();
        for (const CBatchRow& row : list) {
            texts.push_back(row.Find());
            texts.push_back(row.Replace());
            texts.push_back(row.Title());
            layout.qwords.push_back(row.flags);
        }
        BuildBytes(layout, texts, bytes);
    };
    int version = 0, bareVersion = 0;
    Row("save 10,000 batch rows, changed", [&](int) { SaveBatchRowList(rows[version ^= 1], kDataBatchRows); }, [&](int) {
        build(rows[bareVersion ^= 1]);
        WriteBesideAndRename(plainPath, bytes);
    });
    SaveBatchRowList(rows[0], kDataBatchRows);
    build(rows[0]);
    written = bytes;
    WriteBesideAndRename(plainPath, written);
    WIN32_FILE_ATTRIBUTE_DATA left{};
    GetFileAttributesExW(plainPath.c_str(), GetFileExInfoStandard, &left);
    volatile bool same = false;
    Row("save 10,000 batch rows, unchanged (skipped)", [&](int) { SaveBatchRowList(rows[0], kDataBatchRows); }, [&](int) {
        build(rows[0]);
        WIN32_FILE_ATTRIBUTE_DATA now{};
        same = bytes == written && GetFileAttributesExW(plainPath.c_str(), GetFileExInfoStandard, &now) &&
               memcmp(&now.ftLastWriteTime, &left.ftLastWriteTime, sizeof(FILETIME)) == 0;
    });
    // By hand: the file read, its strings built, three to a row with the row's flags.
    struct PlainRow {
        std::wstring find, replace, title;
        uint64_t flags;
    };
    size_t loaded = 0, bareLoaded = 0;
    std::vector<uint8_t> image;
    Row("load 10,000 batch rows", [&](int) {
            BatchRowList r;
            LoadBatchRowList(r, kDataBatchRows);
            loaded = r.size();
        },
        [&](int) {
            std::vector<std::wstring> strings;
            if (!BareReadStrings(plainPath, false, image, strings) || image.size() < 8) return;
            uint32_t count = 0;
            memcpy(&count, image.data() + 4, 4);
            std::vector<PlainRow> plain;
            plain.reserve(strings.size() / 3);
            for (size_t i = 0; i + 2 < strings.size(); i += 3) {
                uint64_t flags = 0;
                if (i / 3 < count) memcpy(&flags, image.data() + 8 + 8 * (i / 3), 8);
                plain.push_back({std::move(strings[i]), std::move(strings[i + 1]), std::move(strings[i + 2]), flags});
            }
            bareLoaded = plain.size();
        });
    if (loaded != rows[0].size() || bareLoaded != loaded) printf("batch rows loaded %zu and %zu of %zu\n", loaded, bareLoaded, rows[0].size());
    DeleteFileW(plainPath.c_str());
    OnProcessDetach();
    return 0;
}
