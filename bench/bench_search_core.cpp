// Search core by hand: escape and unescape over 1 MB of mixed text, and saving and loading a
// 10,000-row batch file, each against a plain copy of the same data in the same run.
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/system/module_startup.h"
#include "search/batch_storage.h"
#include "search/search_text.h"

#include <windows.h>
#include <chrono>
#include <stdio.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

template <class F>
double Best(F&& f, int rounds = 5) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        auto a = Clock::now();
        f();
        double t = Ms(a, Clock::now());
        if (t < best) best = t;
    }
    return best;
}

void Report(const char* what, double ms, double baseMs) {
    printf("%-34s %9.2f ms   plain %8.2f ms   ratio %6.2f\n", what, ms, baseMs, baseMs > 0 ? ms / baseMs : 0.0);
}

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

}  // namespace

int wmain() {
    OnProcessAttach(GetModuleHandleW(nullptr));
    const std::wstring text = MixedText(512 * 1024);  // 1 MB of UTF-16
    std::wstring escaped;
    double copy = Best([&] { std::wstring c(text); escaped.swap(c); });
    double esc = Best([&] { escaped = EscapeSearchTextForDisplay(text, false, false); });
    Report("escape 1 MB", esc, copy);
    std::wstring back;
    double copyEsc = Best([&] { std::wstring c(escaped); back.swap(c); });
    double unesc = Best([&] { back = UnescapeSearchTextToString(escaped, true); });
    Report("unescape (to string)", unesc, copyEsc);
    std::wstring buffer(escaped.size() + 1, L'\0');
    double unescBuf = Best([&] { UnescapeSearchText(buffer.data(), static_cast<int32_t>(buffer.size()), escaped, true); });
    Report("unescape (into buffer)", unescBuf, copyEsc);
    printf("round trip %s\n", back == text ? "exact" : "DIFFERS");

    BatchRowList rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.emplace_back(L"find text number " + std::to_wstring(i), L"replacement " + std::to_wstring(i),
                          FIND_REGEX | (i & 1), i % 3 ? L"" : L"title");
    double save = Best([&] { SaveBatchRowList(rows, kDataBatchRows); });
    CDataFile probe(kDataBatchRows, true);
    std::string bytes = ReadAll(probe.Path());
    std::wstring plainPath = probe.Path() + L".plain";
    double plainWrite = Best([&] { WriteAll(plainPath, bytes.data(), static_cast<DWORD>(bytes.size())); });
    Report("save 10,000 batch rows", save, plainWrite);
    size_t loaded = 0;
    double load = Best([&] {
        BatchRowList r;
        LoadBatchRowList(r, kDataBatchRows);
        loaded = r.size();
    });
    double plainRead = Best([&] { bytes = ReadAll(plainPath); });
    Report("load 10,000 batch rows", load, plainRead);
    printf("rows loaded %zu, file %zu bytes\n", loaded, bytes.size());
    DeleteFileW(plainPath.c_str());
    DeleteFileW(probe.Path().c_str());
    OnProcessDetach();
    return 0;
}
