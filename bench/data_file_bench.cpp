// Data files, string histories and the path-exists worker, each row interleaved with the bare
// calls a caller would write by hand for the same result:
// - a save that changes the bytes against writing the same bytes beside the file and renaming
//   it over the old one, as a safe save does (and a row whose bare side builds the bytes from
//   the strings first);
// - a save of unchanged bytes against the caller's own unchanged save: build the bytes, find
//   them equal to those it wrote last and the file's size and time as it left them;
// - a load against reading the file and building the strings the loader hands back, into the
//   list read before or into a new one (and a row against the raw read of the bytes alone);
// - a path-exists test through the worker against GetFileAttributesW.
// It works in INI mode so the files land in "AppData" beside the executable, never in a user's
// data folder.
#include "bare_data_file.h"
#include "bench_util.h"
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/files/path_exists.h"
#include "common/settings/settings_store.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"

#include <string.h>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 9;

struct FileCase {
    std::string name;
    std::wstring path;
    BareLayout layout;
    std::vector<std::wstring> versions[2];  // the two differ in one character
    std::function<void(int)> save;          // the library's save of version v
    std::function<void(bool)> load;         // the library's load, into the list read before or a new one
};

void Compare(FileCase& c) {
    c.save(0);
    std::vector<uint8_t> bytes[2], buffer, built;
    BuildBytes(c.layout, c.versions[0], bytes[0]);
    BuildBytes(c.layout, c.versions[1], bytes[1]);
    const std::wstring bare = c.path + L".bare";
    WriteBesideAndRename(bare, bytes[0]);
    BareReadFile(c.path, buffer);
    if (buffer != bytes[0]) printf("%s: the bare bytes are not the library's\n", c.name.c_str());
    const std::string size = " (" + std::to_string(bytes[0].size() / 1024) + " KiB)";
    int ours = 0, theirs = 0;
    ReportRow((c.name + " save, bytes changed" + size).c_str(),
              InterleavedMs(kSamples, 1, [&](int) { c.save(ours ^= 1); }, [&](int) { WriteBesideAndRename(bare, bytes[theirs ^= 1]); }));
    ReportRow((c.name + " save, bytes changed (bare: builds the bytes too)").c_str(),
              InterleavedMs(kSamples, 1, [&](int) { c.save(ours ^= 1); }, [&](int) {
                  BuildBytes(c.layout, c.versions[theirs ^= 1], built);
                  WriteBesideAndRename(bare, built);
              }));

    // The caller's own unchanged save: the bytes built, equal to those it wrote, the file as it left it.
    c.save(0);
    WriteBesideAndRename(bare, bytes[0]);
    WIN32_FILE_ATTRIBUTE_DATA left{};
    GetFileAttributesExW(bare.c_str(), GetFileExInfoStandard, &left);
    volatile bool skipped = false;
    ReportRow((c.name + " save, bytes unchanged (skipped)").c_str(),
              InterleavedMs(kSamples, 1, [&](int) { c.save(0); }, [&](int) {
                  BuildBytes(c.layout, c.versions[0], built);
                  WIN32_FILE_ATTRIBUTE_DATA now{};
                  skipped = built == bytes[0] && GetFileAttributesExW(bare.c_str(), GetFileExInfoStandard, &now) &&
                            memcmp(&now.ftLastWriteTime, &left.ftLastWriteTime, sizeof(FILETIME)) == 0 &&
                            now.nFileSizeLow == left.nFileSizeLow;
              }));

    std::vector<std::wstring> kept;
    ReportRow((c.name + " load into the list read before").c_str(),
              InterleavedMs(kSamples, 1, [&](int) { c.load(true); }, [&](int) { BareReadStrings(bare, c.layout.utf8, buffer, kept); }));
    ReportRow((c.name + " load into a new list (bare: a new buffer)").c_str(),
              InterleavedMs(kSamples, 1, [&](int) { c.load(false); }, [&](int) {
                  std::vector<uint8_t> fresh;
                  std::vector<std::wstring> strings;
                  BareReadStrings(bare, c.layout.utf8, fresh, strings);
              }));
    ReportRow((c.name + " load into the list read before, against the raw read").c_str(),
              InterleavedMs(kSamples, 1, [&](int) { c.load(true); }, [&](int) { BareReadFile(bare, buffer); }));
    if (kept != c.versions[0]) printf("%s: the bare read DIFFERS\n", c.name.c_str());
    DeleteFileW(bare.c_str());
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
    const int history = kDataStringList0 + static_cast<int>(kHistoryStrList6);
    std::vector<std::wstring> loaded;
    FileCase full{"history 127 x 50,000", CDataFile(history, true).Path(),
                  BareLayout{DataFileTable[history].magic, true, {0}, {127}}};
    for (int i = 0; i < 127; ++i) full.versions[0].emplace_back(50000, static_cast<wchar_t>(L'a' + i % 26));
    full.versions[1] = full.versions[0];
    full.versions[1][0][0] = L'#';
    full.save = [&](int v) { SaveStringList(kHistoryStrList6, full.versions[v]); };
    full.load = [&](bool keep) {
        if (keep) {
            LoadStringList(kHistoryStrList6, &loaded);
        } else {
            std::vector<std::wstring> fresh;
            LoadStringList(kHistoryStrList6, &fresh);
        }
    };
    Compare(full);
    if (loaded != full.versions[0]) printf("history round trip FAILED\n");

    // 10,000 strings in a UTF-16 kind and in a UTF-8 kind.
    for (int kind : {static_cast<int>(kDataBatchRows), static_cast<int>(kDataFuzzy)}) {
        const bool utf8 = DataFileTable[kind].utf8Strings != 0;
        std::vector<std::wstring> kept;
        FileCase many{utf8 ? "10,000 strings, UTF-8 kind" : "10,000 strings, UTF-16 kind", CDataFile(kind, true).Path(),
                      BareLayout{DataFileTable[kind].magic, utf8, {}, {}}};
        for (int i = 0; i < 10000; ++i) many.versions[0].push_back(L"find text number " + std::to_wstring(i) + L" \x00E9\x4E2D");
        many.versions[1] = many.versions[0];
        many.versions[1][0][0] = L'#';
        many.save = [&](int v) {
            CDataFile f(kind, false);
            f.SaveWithStrings(many.versions[v]);
        };
        many.load = [&](bool keep) {
            CDataFile f(kind, true);
            if (keep) f.LoadWithStrings(&kept);
            else f.Load();
        };
        Compare(many);
        if (kept != many.versions[0]) printf("data file round trip FAILED\n");
    }

    // One path-exists test through the worker against the bare query.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    ReportRow("path-exists test (worker against GetFileAttributesW)",
              InterleavedMs(5, 50, [&](int) { FileExistsTimeout(exe); }, [&](int) { GetFileAttributesW(exe); }));
    return 0;
}
