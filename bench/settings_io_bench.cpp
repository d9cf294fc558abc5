// Settings export and import through INI files: a full Common key (every numeric setting of
// the schema, texts, 64-bit values and binary blocks) written as an INI set and read back,
// against bare registry enumeration and profile writes (and section reads and registry sets)
// of the same values in the same run.
#include "bench_util.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "settings_transfer/ini_sets.h"
#include "settings_transfer/transfer.h"

#include <shlwapi.h>
#include <string>
#include <vector>

namespace {

const wchar_t kCommon[] = L"Software\\Quorvel\\Tavrix v3\\Common";

HRESULT Yes(const TASKDIALOGCONFIG*, int* button, int* radio, BOOL*) {
    if (button) *button = IDYES;
    if (radio) *radio = 0;
    return S_OK;
}

void FillCommon() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kCommon, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (uint16_t i = 0; i < kSettingsSchemaRows; ++i) {
        DWORD v = i * 37u + 1;
        RegSetValueExW(key, SettingsSchema[i].key, 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
    }
    const wchar_t* texts[] = {L"DateFormat", L"TimeFormat", L"BatchSep", L"GrepIgnore", L"FileFilter", L"Theme"};
    for (const wchar_t* t : texts) {
        std::wstring s = std::wstring(L" text of ") + t + L" ";
        RegSetValueExW(key, t, 0, REG_SZ, reinterpret_cast<const BYTE*>(s.c_str()), static_cast<DWORD>((s.size() + 1) * 2));
    }
    uint64_t q = 0x8000000000000081ull;
    for (const wchar_t* n : {L"FindFlag", L"NumLines", L"AppTime"}) RegSetValueExW(key, n, 0, REG_QWORD, reinterpret_cast<BYTE*>(&q), 8);
    std::vector<uint8_t> block(2000, 0x5A);
    for (const wchar_t* n : {L"Tools", L"Accel", L"NewAssoc"}) RegSetValueExW(key, n, 0, REG_BINARY, block.data(), 2000);
    RegSetValueExW(key, L"FindDlgPos", 0, REG_BINARY, block.data(), 16);
    RegCloseKey(key);
}

// What the export writes, done with the bare calls: each value's text under its name.
void BareExport(const std::wstring& ini) {
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, kCommon, 0, KEY_READ, &key);
    std::vector<uint8_t> data(4096);
    wchar_t name[300];
    for (DWORD i = 0;; ++i) {
        DWORD chars = 300, size = 4096, type = 0;
        if (RegEnumValueW(key, i, name, &chars, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
        if (type == REG_DWORD) {
            WritePrivateProfileStringW(L"Common", name, std::to_wstring(*reinterpret_cast<int32_t*>(data.data())).c_str(), ini.c_str());
        } else if (type == REG_SZ) {
            WritePrivateProfileStringW(L"Common", name, reinterpret_cast<wchar_t*>(data.data()), ini.c_str());
        } else if (type == REG_QWORD) {
            WritePrivateProfileStringW(L"Common", name, std::to_wstring(*reinterpret_cast<uint64_t*>(data.data())).c_str(), ini.c_str());
        } else if (type == REG_BINARY) {
            WritePrivateProfileStructW(L"Common", name, data.data(), size, ini.c_str());
        }
    }
    RegCloseKey(key);
}

// What the import reads and writes, with the bare calls: the section, every entry a value.
void BareImport(const std::wstring& ini) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kCommon, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    std::vector<wchar_t> section(1 << 20);
    DWORD got = GetPrivateProfileSectionW(L"Common", section.data(), static_cast<DWORD>(section.size()), ini.c_str());
    for (const wchar_t* e = section.data(); e < section.data() + got && *e; e += wcslen(e) + 1) {
        const wchar_t* eq = wcschr(e, L'=');
        if (!eq) continue;
        std::wstring name(e, eq), value(eq + 1);
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * 2));
    }
    RegCloseKey(key);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    SeamOverride<HRESULT (*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> boxes(GetSeams().taskDialogIndirect, &Yes);
    ReportHeader("settings_io_bench");
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"Tavrix settings bench", bareFolder = folder + L" bare";
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW(bareFolder.c_str(), nullptr);
    const std::wstring ini = folder + L"\\qvCommon.ini", bareIni = bareFolder + L"\\qvCommon.ini";
    TransferContext c;
    FillCommon();

    const int rounds = 5;
    double oursExport = MedianMs(rounds, [&] {
        for (const wchar_t* f : {L"\\qvCommon.ini", L"\\qvConfig.ini"}) CreateUnicodeIniFile((folder + f).c_str());
        ExportSettingsToIni(c, folder);
    });
    double bareExport = MedianMs(rounds, [&] {
        CreateUnicodeIniFile(bareIni.c_str());
        BareExport(bareIni);
    });
    ReportRow("export Common (430 values) to INI files", oursExport, bareExport);

    double oursImport = MedianMs(rounds, [&] { ImportSettingsFromIni(c, ini); });
    CopyFileW(ini.c_str(), bareIni.c_str(), FALSE);
    double bareImport = MedianMs(rounds, [&] { BareImport(bareIni); });
    ReportRow("import Common (430 values) from INI files", oursImport, bareImport);

    for (const std::wstring& f : {folder, bareFolder}) {
        for (const wchar_t* n : {L"\\qvCommon.ini", L"\\qvConfig.ini", L"\\qvPlugins.ini"}) DeleteFileW((f + n).c_str());
        RemoveDirectoryW(f.c_str());
    }
    return 0;
}
