// Data files, string histories and the path-exists worker against the bare system calls
// doing the same work in the same run. Run by hand; it works in INI mode so the files land
// in "AppData" beside the executable, never in a user's data folder.
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/files/path_exists.h"
#include "common/settings/settings_store.h"
#include "common/storage/string_history.h"
#include "common/storage/whole_file.h"

#include <stdio.h>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;

double Now() {
    static LARGE_INTEGER f{};
    if (!f.QuadPart) QueryPerformanceFrequency(&f);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

template <typename F>
double Best(F&& f, int rounds = kRounds) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        double t0 = Now();
        f();
        double t = Now() - t0;
        if (t < best) best = t;
    }
    return best;
}

std::string ReadBare(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size;
    GetFileSizeEx(h, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    return bytes;
}

void WriteBare(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

void Report(const char* what, double ours, double bare, size_t bytes) {
    printf("%-44s %9.3f ms   bare %9.3f ms   ratio %5.2f   (%zu bytes)\n", what, ours, bare, ours / bare, bytes);
}

void CompareFile(const char* name, const std::wstring& path, double save, double load) {
    std::string bytes = ReadBare(path);
    std::wstring copy = path + L".bare";
    double bareWrite = Best([&] { WriteBare(copy, bytes); });
    double bareRead = Best([&] { ReadBare(copy); });
    DeleteFileW(copy.c_str());
    double whole = Best([&] { WriteWholeFile(copy.c_str(), bytes.data(), bytes.size()); });
    DeleteFileW(copy.c_str());
    std::string label = std::string(name) + " WriteWholeFile alone";
    Report(label.c_str(), whole, bareWrite, bytes.size());
    label = std::string(name) + " save";
    Report(label.c_str(), save, bareWrite, bytes.size());
    label = std::string(name) + " load";
    Report(label.c_str(), load, bareRead, bytes.size());
}

}  // namespace

int wmain() {
    wchar_t marker[MAX_PATH];
    GetAppFilePath(L"qvUseIni.ini", marker, MAX_PATH);
    const bool ownMarker = !FileExists(marker);
    if (ownMarker) CloseHandle(CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    InitSettingsStorage();

    // A full search history: 127 entries of 50,000 characters.
    std::vector<std::wstring> history;
    for (int i = 0; i < 127; ++i) history.emplace_back(50000, static_cast<wchar_t>(L'a' + i % 26));
    std::vector<std::wstring> loaded;
    double save = Best([&] { SaveStringList(kHistoryStrList6, history); });
    double load = Best([&] { LoadStringList(kHistoryStrList6, &loaded); });
    if (loaded != history) printf("history round trip FAILED\n");
    CompareFile("history 127 x 50,000", CDataFile(kDataStringList0 + static_cast<int>(kHistoryStrList6), true).Path(), save, load);

    // 10,000 strings in a UTF-16 kind and in a UTF-8 kind.
    for (int kind : {static_cast<int>(kDataBatchRows), static_cast<int>(kDataFuzzy)}) {
        std::vector<std::wstring> strings;
        for (int i = 0; i < 10000; ++i) strings.push_back(L"find text number " + std::to_wstring(i) + L" \x00E9\x4E2D");
        double s = Best([&] {
            CDataFile f(kind, false);
            f.SaveWithStrings(strings);
        });
        size_t count = 0;
        double l = Best([&] {
            CDataFile f(kind, true);
            f.Load();
            count = f.strings.size();
        });
        if (count != strings.size()) printf("data file round trip FAILED\n");
        CompareFile(DataFileTable[kind].utf8Strings ? "10,000 strings, UTF-8 kind" : "10,000 strings, UTF-16 kind",
                    CDataFile(kind, true).Path(), s, l);
    }

    // One path-exists test through the worker against the bare query.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    constexpr int kTests = 200;
    double worker = Best([&] {
        for (int i = 0; i < kTests; ++i) FileExistsTimeout(exe);
    }, 3) / kTests;
    double bare = Best([&] {
        for (int i = 0; i < kTests; ++i) GetFileAttributesW(exe);
    }, 3) / kTests;
    Report("path-exists test (worker vs GetFileAttributesW)", worker, bare, 0);

    wchar_t data[kLongPathChars];
    GetDataFolderLong(data, nullptr, true);
    if (ownMarker) {
        DeleteFileW(marker);
        SHFILEOPSTRUCTW op{};
        data[wcslen(data) + 1] = 0;
        op.wFunc = FO_DELETE;
        op.pFrom = data;
        op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        SHFileOperationW(&op);
    }
    return 0;
}
