// Settings store against the bare registry and profile calls doing the same work: a schema
// row, a 64-bit value and a string, read and written, in both forms.
#include "bench_util.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"

#include <shlwapi.h>
#include <wchar.h>

namespace {

// Has to be the key the settings store works on, or the bare calls would read and write different
// values from the library.
const wchar_t kCommon[] = L"Software\\Quorvel\\Tavrix v3\\Common";

// Needs storage set up without the marker file. The first rows use calls that take no key, so the
// bare side opens and closes one each time; the later rows share a key that is already open.
void RegistryForm(int n) {
    // Switches between 5 and 6, so each write brings a value different from the one before.
    double ours = MedianPerCallMs(5, n, [](int i) { SetSchemaValue(kRowFileTimeout, 5 + (i & 1)); });
    double bare = MedianPerCallMs(5, n, [](int i) {
        HKEY k;
        RegCreateKeyExW(HKEY_CURRENT_USER, kCommon, 0, nullptr, 0, 0x2001F, nullptr, &k, nullptr);
        DWORD v = 5 + (i & 1);
        RegSetValueExW(k, L"FileTimeout", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
        RegCloseKey(k);
    });
    ReportRow("write schema row (SetSchemaValue), registry", ours, bare);
    // Volatile, so the reads can't be optimized away.
    volatile uint32_t sink = 0;
    ours = MedianPerCallMs(5, n, [&](int) { sink = sink + GetSchemaValue(kRowFileTimeout); });
    bare = MedianPerCallMs(5, n, [&](int) {
        HKEY k;
        DWORD v = 4, t, s = 4;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kCommon, 0, KEY_READ, &k) == ERROR_SUCCESS) {
            // A missing value, another type or another size falls back to 4; v is set again
            // because a failed check may come after the query has already written to it.
            if (RegQueryValueExW(k, L"FileTimeout", nullptr, &t, reinterpret_cast<BYTE*>(&v), &s) != ERROR_SUCCESS ||
                t != REG_DWORD || s != 4)
                v = 4;
            RegCloseKey(k);
        }
        sink = sink + v;
    });
    ReportRow("read schema row (GetSchemaValue), registry", ours, bare);

    // From here on both sides use this one key, so the time to open it is in none of the figures.
    // It is closed at the end of the function.
    HKEY key = OpenCommonKey(kKeyWrite);
    // Adding i makes every write in a round different.
    ours = MedianPerCallMs(5, n, [&](int i) { WriteSettingQword(key, L"FindFlag", 0x2000080ull + i); });
    bare = MedianPerCallMs(5, n, [&](int i) {
        uint64_t v = 0x2000080ull + i;
        RegSetValueExW(key, L"FindFlag", 0, REG_QWORD, reinterpret_cast<BYTE*>(&v), 8);
    });
    ReportRow("write qword on an open key, registry", ours, bare);
    volatile uint64_t qsink = 0;
    ours = MedianPerCallMs(5, n, [&](int) { qsink = qsink + ReadSettingQword(key, L"FindFlag", 0); });
    bare = MedianPerCallMs(5, n, [&](int) {
        uint64_t v = 0;
        DWORD t, s = 8;
        RegQueryValueExW(key, L"FindFlag", nullptr, &t, reinterpret_cast<BYTE*>(&v), &s);
        qsink = qsink + v;
    });
    ReportRow("read qword on an open key, registry", ours, bare);

    const wchar_t text[] = L"*.txt;*.log;*.ini;C:\\Some folder\\with a path";
    ours = MedianPerCallMs(5, n, [&](int) { WriteSettingString(key, L"FileFilter", text); });
    bare = MedianPerCallMs(5, n, [&](int) {
        // The size is in bytes and includes the closing null. It is right only while text is an
        // array; for a pointer sizeof would give the pointer's size.
        RegSetValueExW(key, L"FileFilter", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    });
    ReportRow("write string on an open key, registry", ours, bare);
    wchar_t buf[260];
    ours = MedianPerCallMs(5, n, [&](int) { ReadSettingString(key, L"FileFilter", buf, 260, L""); });
    bare = MedianPerCallMs(5, n, [&](int) {
        // Set anew for each call, because the query replaces it with the size it found.
        DWORD s = sizeof(buf);
        RegQueryValueExW(key, L"FileFilter", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &s);
    });
    ReportRow("read string on an open key, registry", ours, bare);
    CloseSettingsKey(key);
}

// Needs storage set up again after the marker was created, since it takes the path of the INI file
// from there. It repeats the schema row, the 64-bit value and the string read through the profile
// calls.
void IniForm(int n) {
    const wchar_t* file = GetSettingsStorage().commonIniPath;
    double ours = MedianPerCallMs(5, n, [](int i) { SetSchemaValue(kRowFileTimeout, 5 + (i & 1)); });
    double bare = MedianPerCallMs(5, n, [&](int i) {
        wchar_t t[16];
        swprintf(t, 16, L"%d", 5 + (i & 1));
        WritePrivateProfileStringW(L"Common", L"FileTimeout", t, file);
    });
    ReportRow("write schema row, INI", ours, bare);
    volatile uint32_t sink = 0;
    ours = MedianPerCallMs(5, n, [&](int) { sink = sink + GetSchemaValue(kRowFileTimeout); });
    bare = MedianPerCallMs(5, n, [&](int) { sink = sink + GetPrivateProfileIntW(L"Common", L"FileTimeout", 4, file); });
    ReportRow("read schema row, INI", ours, bare);
    ours = MedianPerCallMs(5, n, [](int i) { SetCommonQword(L"FindFlag", 0x2000080ull + i); });
    bare = MedianPerCallMs(5, n, [&](int i) {
        wchar_t t[24];
        // Writes 0x and 16 digits, for i = 0 0x0000000002000080; with the null that makes 19
        // characters, which fit into 24.
        swprintf(t, 24, L"0x%016llx", 0x2000080ull + i);
        WritePrivateProfileStringW(L"Common", L"FindFlag", t, file);
    });
    ReportRow("write qword, INI", ours, bare);
    wchar_t buf[260];
    // Reads FindFlag as text, since the rows above have just written it and an entry is sure to be
    // there.
    ours = MedianPerCallMs(5, n, [&](int) { GetCommonString(L"FindFlag", buf, 260, L""); });
    bare = MedianPerCallMs(5, n, [&](int) { GetPrivateProfileStringW(L"Common", L"FindFlag", L"", buf, 260, file); });
    ReportRow("read string, INI", ours, bare);
}

}  // namespace

// The presence of the marker decides between registry and INI, so InitSettingsStorage is called
// again after the marker changes. The registry part comes first, then the INI part with a tenth of
// the calls.
int wmain() {
    CCleanSettings clean;
    ReportHeader("settings_bench");
    wchar_t marker[MAX_PATH];
    GetModuleFileNameW(nullptr, marker, MAX_PATH);
    // Cuts the program's name off its path, so the marker lands in the same folder: C:\x\bench.exe
    // becomes C:\x\qvUseIni.ini.
    PathRemoveFileSpecW(marker);
    PathAppendW(marker, L"qvUseIni.ini");
    // A marker left by an earlier run would put the first part into INI mode.
    DeleteFileW(marker);
    InitSettingsStorage();
    RegistryForm(2000);
    HANDLE h = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The file stays empty and is closed before storage is set up again.
    CloseHandle(h);
    InitSettingsStorage();
    IniForm(200);
    DeleteFileW(marker);
    // Storage still holds the INI path here, as it isn't set up again after the marker is deleted.
    DeleteFileW(GetSettingsStorage().commonIniPath);
    return 0;
}
