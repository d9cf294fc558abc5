// Search core: escape and unescape over 1 MB of mixed text, and saving and loading a
// 10,000-row batch file, each against a plain copy of the same data in the same run.
#include "bench_util.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/system/module_startup.h"
#include "search/batch/storage.h"
#include "search/core/text.h"

#include <string>

namespace {

constexpr int kRounds = 9;

std::wstring MixedText(size_t units) {
    const wchar_t* pieces[] = {L"plain words ", L"tab\there ", L"line\nbreak ", L"C:\\path\\to ", L"\x01\x1F",
                               L"(a|b)*.x ", L"\xD83D\xDE00 ", L"caf\xE9 ", L"\x200B"};
    std::wstring s;
    s.reserve(units + 16);
    for (size_t i = 0; s.size() < units; ++i) s += pieces[i % 9];
    s.resize(units);
    return s;
}

bool WriteAll(const std::wstring& path, const void* data, DWORD size) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    bool ok = WriteFile(h, data, size, &n, nullptr) && n == size;
    CloseHandle(h);
    return ok;
}

std::string ReadAll(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string s(GetFileSize(h, nullptr), '\0');
    DWORD n = 0;
    ReadFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr);
    CloseHandle(h);
    return s;
}

BatchRowList Rows(const wchar_t* replacement) {
    BatchRowList rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.emplace_back(L"find text number " + std::to_wstring(i), replacement + std::to_wstring(i),
                          FIND_REGEX | (i & 1), i % 3 ? L"" : L"title");
    return rows;
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("bench_search_core");
    const std::wstring text = MixedText(512 * 1024);  // 1 MB of UTF-16
    std::wstring escaped = EscapeSearchTextForDisplay(text, false, false);
    const double copy = MedianMs(kRounds, [&] { std::wstring c(text); });
    ReportRow("escape 1 MB of mixed text", MedianMs(kRounds, [&] { EscapeSearchTextForDisplay(text, false, false); }),
              copy);
    const double copyEscaped = MedianMs(kRounds, [&] { std::wstring c(escaped); });
    std::wstring back;
    ReportRow("unescape the mixed text (to a string)",
              MedianMs(kRounds, [&] { back = UnescapeSearchTextToString(escaped, true); }), copyEscaped);
    std::wstring buffer(escaped.size() + 1, L'\0');
    ReportRow("unescape the mixed text (into a buffer)", MedianMs(kRounds, [&] {
                  UnescapeSearchText(buffer.data(), static_cast<int32_t>(buffer.size()), escaped, true);
              }),
              MedianMs(kRounds, [&] { wmemcpy(buffer.data(), escaped.data(), escaped.size()); }));
    if (back != text) printf("escape round trip DIFFERS\n");

    // Text as a find field holds it: words, a line break every 80 characters, a path or two.
    std::wstring lines;
    for (size_t i = 0; lines.size() < 512 * 1024; ++i)
        lines += i % 8 == 7 ? L"C:\\Users\\path\\to\\file.txt and some more words of text here.....\n"
                            : L"The quick brown fox jumps over the lazy dog, and so on, line after line.\n";
    std::wstring escapedLines = EscapeSearchTextForDisplay(lines, false, false);
    ReportRow("escape 1 MB of lines of text", MedianMs(kRounds, [&] { EscapeSearchTextForDisplay(lines, false, false); }),
              MedianMs(kRounds, [&] { std::wstring c(lines); }));
    ReportRow("unescape it (to a string)", MedianMs(kRounds, [&] { UnescapeSearchTextToString(escapedLines, true); }),
              MedianMs(kRounds, [&] { std::wstring c(escapedLines); }));

    const BatchRowList rows[2] = {Rows(L"replacement "), Rows(L"Replacement ")};
    SaveBatchRowList(rows[0], kDataBatchRows);
    const std::wstring path = CDataFile(kDataBatchRows, true).Path();
    const std::string bytes = ReadAll(path);
    const std::wstring plainPath = path + L".plain";
    const double plainWrite =
        MedianMs(kRounds, [&] { WriteAll(plainPath, bytes.data(), static_cast<DWORD>(bytes.size())); });
    int version = 0;
    ReportRow("save 10,000 batch rows, changed", MedianMs(kRounds, [&] { SaveBatchRowList(rows[version ^= 1], kDataBatchRows); }),
              plainWrite);
    SaveBatchRowList(rows[0], kDataBatchRows);
    ReportRow("save 10,000 batch rows, unchanged (skipped)",
              MedianMs(kRounds, [&] { SaveBatchRowList(rows[0], kDataBatchRows); }), plainWrite);
    size_t loaded = 0;
    const double load = MedianMs(kRounds, [&] {
        BatchRowList r;
        LoadBatchRowList(r, kDataBatchRows);
        loaded = r.size();
    });
    ReportRow("load 10,000 batch rows", load, MedianMs(kRounds, [&] { ReadAll(plainPath); }));
    if (loaded != rows[0].size()) printf("batch rows loaded %zu of %zu\n", loaded, rows[0].size());
    DeleteFileW(plainPath.c_str());
    OnProcessDetach();
    return 0;
}
