// Settings store against the bare registry and profile calls doing the same work, interleaved
// in one run: a schema row, a 64-bit value and a string, read and written, in both forms; the
// INI reads through the key the dialogs open, against the one profile call.
#include "bench_util.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"

#include <shlwapi.h>
#include <wchar.h>

namespace {

// Times reads and writes through the settings store next to the direct Windows calls for the same
// values, first in the registry and then in an INI file. wmain switches between the two with a
// marker file beside the executable, and calls InitSettingsStorage again after each change to it.
// Within each form the write rows come before the reads of the same value, so the reads find
// something stored.
const wchar_t kCommon[] = L"Software\\Quorvel\\Tavrix v3\\Common";
constexpr int kSamples = 9;

template <typename Ours, typename Bare>
void Row(const char* what, int n, Ours&& ours, Bare&& bare) {
    ReportRow(what, InterleavedMs(kSamples, n, ours, bare));
}

void RegistryForm(int n) {
    // The value alternates between 5 and 6, so consecutive writes differ; the bare side uses the
    // same formula.
    Row("write schema row (SetSchemaValue), registry", n, [](int i) { SetSchemaValue(kRowFileTimeout, 5 + (i & 1)); },
        [](int i) {
            HKEY k;
            RegCreateKeyExW(HKEY_CURRENT_USER, kCommon, 0, nullptr, 0, 0x2001F, nullptr, &k, nullptr);
            DWORD v = 5 + (i & 1);
            RegSetValueExW(k, L"FileTimeout", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
            RegCloseKey(k);
        });
    volatile uint32_t sink = 0;
    Row("read schema row (GetSchemaValue), registry", n, [&](int) { sink = sink + GetSchemaValue(kRowFileTimeout); },
        [&](int) {
            HKEY k;
            // 4 is the result when the key or the value is missing. The size is in bytes, and the
            // query overwrites it, so it is set anew on each call.
            DWORD v = 4, t, s = 4;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, kCommon, 0, KEY_READ, &k) == ERROR_SUCCESS) {
                // A value of another type may already have put its bytes in v by the time the type
                // is checked, so v is set back to 4.
                if (RegQueryValueExW(k, L"FileTimeout", nullptr, &t, reinterpret_cast<BYTE*>(&v), &s) != ERROR_SUCCESS ||
                    t != REG_DWORD || s != 4)
                    v = 4;
                RegCloseKey(k);
            }
            sink = sink + v;
        });

    // This one key serves both sides of the remaining rows, which keeps opening and closing out of
    // their times. The lambdas use it by reference, so it is closed only after the last row.
    HKEY key = OpenCommonKey(kKeyWrite);
    Row("write qword on an open key, registry", n, [&](int i) { WriteSettingQword(key, L"FindFlag", 0x2000080ull + i); },
        [&](int i) {
            uint64_t v = 0x2000080ull + i;
            RegSetValueExW(key, L"FindFlag", 0, REG_QWORD, reinterpret_cast<BYTE*>(&v), 8);
        });
    volatile uint64_t qsink = 0;
    Row("read qword on an open key, registry", n, [&](int) { qsink = qsink + ReadSettingQword(key, L"FindFlag", 0); },
        [&](int) {
            // The bare read ignores the result code: with no value stored v stays 0, the same
            // default the store call is given.
            uint64_t v = 0;
            DWORD t, s = 8;
            RegQueryValueExW(key, L"FindFlag", nullptr, &t, reinterpret_cast<BYTE*>(&v), &s);
            qsink = qsink + v;
        });

    // Kept as an array, not a pointer: sizeof then gives the bytes of the whole text with its
    // terminator, which is the size REG_SZ data needs.
    const wchar_t text[] = L"*.txt;*.log;*.ini;C:\\Some folder\\with a path";
    Row("write string on an open key, registry", n, [&](int) { WriteSettingString(key, L"FileFilter", text); },
        [&](int) { RegSetValueExW(key, L"FileFilter", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)); });
    wchar_t buf[260];
    Row("read string on an open key, registry", n, [&](int) { ReadSettingString(key, L"FileFilter", buf, 260, L""); },
        [&](int) {
            // The registry counts bytes, so 260 characters are passed as 520, while
            // ReadSettingString is given 260.
            DWORD s = sizeof(buf);
            RegQueryValueExW(key, L"FileFilter", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &s);
        });
    CloseSettingsKey(key);
}

void IniForm(int n) {
    const wchar_t* file = GetSettingsStorage().commonIniPath;
    Row("write schema row, INI", n, [](int i) { SetSchemaValue(kRowFileTimeout, 5 + (i & 1)); }, [&](int i) {
        wchar_t t[16];
        swprintf(t, 16, L"%d", 5 + (i & 1));
        WritePrivateProfileStringW(L"Common", L"FileTimeout", t, file);
    });
    volatile uint32_t sink = 0;
    Row("read schema row, INI", n, [&](int) { sink = sink + GetSchemaValue(kRowFileTimeout); },
        [&](int) { sink = sink + GetPrivateProfileIntW(L"Common", L"FileTimeout", 4, file); });
    // The text is 18 characters and a terminator, within the 24 reserved. For i = 1 it is
    // 0x0000000002000081.
    Row("write qword, INI", n, [](int i) { SetCommonQword(L"FindFlag", 0x2000080ull + i); }, [&](int i) {
        wchar_t t[24];
        swprintf(t, 24, L"0x%016llx", 0x2000080ull + i);
        WritePrivateProfileStringW(L"Common", L"FindFlag", t, file);
    });
    // The readers' own path: the Common key opened as a dialog opens it, the value read through
    // it (its section found, the text read and for a number parsed), the key closed.
    wchar_t buf[260];
    Row("read string, INI", n, [&](int) {
            CSettingsKey key(OpenCommonKey(kKeyRead));
            ReadSettingString(key, L"FindFlag", buf, 260, L"");
        },
        [&](int) { GetPrivateProfileStringW(L"Common", L"FindFlag", L"", buf, 260, file); });
    volatile uint64_t qsink = 0;
    Row("read qword, INI", n, [&](int) {
            CSettingsKey key(OpenCommonKey(kKeyRead));
            qsink = qsink + ReadSettingQword(key, L"FindFlag", 0);
        },
        [&](int) {
            GetPrivateProfileStringW(L"Common", L"FindFlag", L"", buf, 80, file);
            // Base 0 lets wcstoull take the 0x prefix as hexadecimal. An empty text, as when the
            // entry is missing, gives 0, matching the default on the other side.
            qsink = qsink + wcstoull(buf, nullptr, 0);
        });
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    ReportHeader("settings_bench");
    wchar_t marker[MAX_PATH];
    GetModuleFileNameW(nullptr, marker, MAX_PATH);
    PathRemoveFileSpecW(marker);
    PathAppendW(marker, L"qvUseIni.ini");
    // A marker left by an interrupted run would otherwise still be there when the registry rows
    // are set up.
    DeleteFileW(marker);
    InitSettingsStorage();
    RegistryForm(400);
    HANDLE h = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // Opened with no sharing, so the handle has to be closed before anything else can open the
    // marker.
    CloseHandle(h);
    InitSettingsStorage();
    IniForm(50);
    DeleteFileW(marker);
    DeleteFileW(GetSettingsStorage().commonIniPath);
    return 0;
}
