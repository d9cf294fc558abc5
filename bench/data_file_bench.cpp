// Data files, string histories and the path-exists worker against the bare system calls
// doing the same work in the same run. It works in INI mode so the files land in "AppData"
// beside the executable, never in a user's data folder.
#include "bench_util.h"
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/files/path_exists.h"
#include "common/settings/settings_store.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    return bytes;
}

// The bare read: the same bytes into a buffer kept between reads.
void ReadBare(const std::wstring& path, std::vector<char>& buffer) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD size = GetFileSize(h, nullptr), got = 0;
    if (buffer.size() < size) buffer.resize(size);
    ReadFile(h, buffer.data(), size, &got, nullptr);
    CloseHandle(h);
}

void WriteBare(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// Saves and loads of one file against the bare write and read of its bytes. save(v) writes
// version v (0 or 1; the two differ in one character); load(keep) reads into the list read
// before (keep; the bare read uses a buffer kept between reads) or into a new one (the bare
// read allocates a new buffer too).
template <typename Save, typename Load>
void CompareFile(const std::string& name, const std::wstring& path, Save save, Load load) {
    save(0);
    const std::string bytes = ReadAll(path);
    const std::wstring copy = path + L".bare";
    std::vector<char> buffer;
    const double bareWrite = MedianMs(kRounds, [&] { WriteBare(copy, bytes); });
    const double bareRead = MedianMs(kRounds, [&] { ReadBare(copy, buffer); });
    const double bareReadNew = MedianMs(kRounds, [&] { ReadAll(copy); });
    DeleteFileW(copy.c_str());
    int version = 0;
    const double changed = MedianMs(kRounds, [&] { save(version ^= 1); });
    save(0);
    const double unchanged = MedianMs(kRounds, [&] { save(0); });
    const double kept = MedianMs(kRounds, [&] { load(true); });
    const double fresh = MedianMs(kRounds, [&] { load(false); });
    const std::string size = " (" + std::to_string(bytes.size() / 1024) + " KiB)";
    ReportRow((name + " save, bytes changed" + size).c_str(), changed, bareWrite);
    ReportRow((name + " save, bytes unchanged (skipped)").c_str(), unchanged, bareWrite);
    ReportRow((name + " load into the list read before").c_str(), kept, bareRead);
    ReportRow((name + " load into a new list (bare: a new buffer)").c_str(), fresh, bareReadNew);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    wchar_t marker[MAX_PATH];
    GetAppFilePath(L"qvUseIni.ini", marker, MAX_PATH);
    CloseHandle(CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    InitSettingsStorage();
    ReportHeader("data_file_bench");

    // A full search history: 127 entries of 50,000 characters.
    std::vector<std::wstring> history[2];
    for (int i = 0; i < 127; ++i) history[0].emplace_back(50000, static_cast<wchar_t>(L'a' + i % 26));
    history[1] = history[0];
    history[1][0][0] = L'#';
    std::vector<std::wstring> loaded;
    CompareFile("history 127 x 50,000", CDataFile(kDataStringList0 + static_cast<int>(kHistoryStrList6), true).Path(),
                [&](int v) { SaveStringList(kHistoryStrList6, history[v]); },
                [&](bool keep) {
                    if (keep) {
                        LoadStringList(kHistoryStrList6, &loaded);
                    } else {
                        std::vector<std::wstring> fresh;
                        LoadStringList(kHistoryStrList6, &fresh);
                    }
                });
    if (loaded != history[0]) printf("history round trip FAILED\n");

    // 10,000 strings in a UTF-16 kind and in a UTF-8 kind.
    for (int kind : {static_cast<int>(kDataBatchRows), static_cast<int>(kDataFuzzy)}) {
        std::vector<std::wstring> strings[2];
        for (int i = 0; i < 10000; ++i) strings[0].push_back(L"find text number " + std::to_wstring(i) + L" \x00E9\x4E2D");
        strings[1] = strings[0];
        strings[1][0][0] = L'#';
        std::vector<std::wstring> kept;
        CompareFile(DataFileTable[kind].utf8Strings ? "10,000 strings, UTF-8 kind" : "10,000 strings, UTF-16 kind",
                    CDataFile(kind, true).Path(),
                    [&](int v) {
                        CDataFile f(kind, false);
                        f.SaveWithStrings(strings[v]);
                    },
                    [&](bool keep) {
                        CDataFile f(kind, true);
                        if (keep) {
                            f.LoadWithStrings(&kept);
                        } else {
                            f.Load();
                        }
                    });
        if (kept != strings[0]) printf("data file round trip FAILED\n");
    }

    // One path-exists test through the worker against the bare query.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const double worker = MedianPerCallMs(3, 100, [&](int) { FileExistsTimeout(exe); });
    const double bare = MedianPerCallMs(3, 100, [&](int) { GetFileAttributesW(exe); });
    ReportRow("path-exists test (worker against GetFileAttributesW)", worker, bare);
    return 0;
}
