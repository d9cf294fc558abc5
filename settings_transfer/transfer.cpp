#include "settings_transfer/transfer.h"
#include "common/boxes/checked_format.h"
#include "common/boxes/message_box.h"
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/files/folders.h"
#include "common/settings/settings_store.h"
#include "common/system/run_and_wait.h"
#include "settings_transfer/reg_file.h"
#include "settings_transfer/backup.h"
#include "settings_transfer/ini_sets.h"
#include "settings_transfer/staged_outputs.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <commctrl.h>
#include <pathcch.h>
#include <shellapi.h>
#include <new>
#include <vector>

namespace {

const wchar_t kExportFile[] = L"exported.reg";
const wchar_t kAppData[] = L"AppData";
const wchar_t kCommonIni[] = L"qvCommon.ini";
const wchar_t kConfigIni[] = L"qvConfig.ini";
const wchar_t kPlugInsIni[] = L"qvPlugins.ini";
const wchar_t kUseIniMarker[] = L"qvUseIni.ini";
const wchar_t kExcludedValue[] = L"ModulePath";
const wchar_t kProductKeyArg[] = L"HKCU\\Software\\Quorvel\\Tavrix v3";
const wchar_t kPlugInKeyArg[] = L"HKCU\\Software\\Quorvel\\TavrixPlugIns";
const wchar_t kPlugInKeyPath[] = L"Software\\Quorvel\\TavrixPlugIns";
const wchar_t kProductKeyPath[] = L"Software\\Quorvel\\Tavrix v3";
const wchar_t* const kCommonSections[] = {L"Common", L"Macros", L"Recent File List", L"Recent Folder List",
                                          L"Recent Font List", L"Recent Insert List"};
// The progress after each pair of Common sections of an INI import.
constexpr int kCommonSectionProgress[] = {0, 60, 0, 70, 0, 80};
// A registry file larger than this is no settings export.
constexpr uint64_t kMaxRegFileBytes = 256ull << 20;
constexpr FILEOP_FLAGS kCopyFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_NOCOPYSECURITYATTRIBS;

// After the host executable itself, in this order.
const wchar_t* const kPortableFiles[] = {
    L"qzxdlg.dll", L"qzxres.dll", L"mui", L"Template*.*", L"Plugins", L"Dictionaries", L"Macros",
};

void SetProgress(const TransferContext& c, int percent) {
    if (c.progress) SendMessageW(c.progress, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

std::wstring Join(const std::wstring& folder, const wchar_t* name) {
    LongBuffer out = NewLongBuffer();
    if (!out || FAILED(PathCchCombineEx(out.get(), kLongPathChars, folder.c_str(), name, PATHCCH_ALLOW_LONG_PATHS))) return {};
    return out.get();
}

std::wstring FolderOf(const std::wstring& file) {
    size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

bool PathExists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring AppFolder() {
    wchar_t folder[MAX_PATH];
    GetAppFilePath(L"", folder, MAX_PATH);
    return folder;
}

std::wstring UserDataFolder() {
    LongBuffer out = NewLongBuffer();
    if (!out) return {};
    GetUserDataFolder(out.get(), kLongPathChars, true);
    return out.get();
}

// The replace question: the path as content, one button that goes on, and Cancel.
bool AskReplace(HWND owner, const std::wstring& path) {
    return AskConfirmButton(owner, BoxId(IDS_FILE_EXISTS_REPLACE), path.c_str(), nullptr) == kCustomButtonId;
}
bool AskYes(HWND owner, UINT id) { return ShowMessageById(owner, id, MB_YESNO | MB_ICONWARNING) == IDYES; }

void ShowText(HWND owner, const std::wstring& text, UINT style) {
    ShowMessageBox(owner, text.c_str(), nullptr, nullptr, style, nullptr, 0);
}

// A tool run that did not end with exit code 0, reported; false then.
bool ToolSucceeded(HWND owner, const ToolRun& run) {
    if (run.error == ERROR_TIMEOUT) {
        ShowMessageById(owner, IDS_IMPEX_TOOL_TIMEOUT, MB_ICONERROR);
        return false;
    }
    if (run.error) {
        ShowErrorMessage(owner, run.error, nullptr, MB_ICONERROR);
        return false;
    }
    if (run.exitCode != 0) {
        ShowText(owner, FormatStringId(IDS_IMPEX_TOOL_FAILED, {static_cast<uint32_t>(run.exitCode)}), MB_ICONERROR);
        return false;
    }
    return true;
}

ToolRun RunRegTool(const std::wstring& parameters) {
    return RunAndWait(SystemToolPath(L"reg.exe"), parameters, kRegToolTimeoutMs);
}

bool ReadFileBytes(const std::wstring& path, uint64_t limit, std::vector<uint8_t>& bytes, DWORD* error) {
    bytes.clear();
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(f, &size) && static_cast<uint64_t>(size.QuadPart) <= limit;
    if (!ok) *error = ERROR_FILE_TOO_LARGE;
    if (ok) {
        try {
            bytes.resize(static_cast<size_t>(size.QuadPart));
        } catch (const std::bad_alloc&) {
            *error = ERROR_OUTOFMEMORY;
            ok = false;
        }
    }
    DWORD got = 0;
    if (ok && !bytes.empty() && (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())) {
        *error = GetLastError() ? GetLastError() : ERROR_READ_FAULT;
        ok = false;
    }
    CloseHandle(f);
    return ok;
}

bool WriteFileBytes(const std::wstring& path, const std::vector<uint8_t>& bytes, DWORD* error) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    DWORD put = 0;
    bool ok = bytes.empty() || (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size());
    if (!ok) *error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    CloseHandle(f);
    return ok;
}

std::wstring TempFileName() {
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, folder);
    if (n == 0 || n >= MAX_PATH || !GetTempFileNameW(folder, L"TVX", 0, file)) return {};
    return file;
}

bool PlugInKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kPlugInKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Writes every sub-key of key as a section of file.
LONG SubkeysToIni(HKEY key, const std::wstring& file) {
    for (DWORD i = 0;; ++i) {
        wchar_t name[MAX_PATH];
        DWORD chars = MAX_PATH;
        LONG rc = RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) return 0;
        if (rc == ERROR_MORE_DATA) continue;  // a name no section can hold
        if (rc != ERROR_SUCCESS) return rc;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
        rc = RegistryKeyToIniSection(sub, name, file.c_str());
        RegCloseKey(sub);
        if (rc) return rc;
    }
}

// Opens root\path for reading; a missing key is no failure (*key stays null).
LONG OpenForExport(const wchar_t* path, HKEY* key) {
    *key = nullptr;
    LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, key);
    return rc == ERROR_FILE_NOT_FOUND ? 0 : rc;
}

// The keys of the tree below HKCU\\path, named as the tool's key lines name them (root first).
bool TreeKeyLines(const wchar_t* path, const wchar_t* root, std::vector<std::wstring>& keys) {
    RegTree tree;
    bool exists = false;
    if (!ReadRegTree(HKEY_CURRENT_USER, path, tree, &exists)) return false;
    keys.clear();
    if (!exists) return true;
    struct Walk {
        static void Add(const RegTree& t, const std::wstring& name, std::vector<std::wstring>& out) {
            out.push_back(name);
            for (const RegTree& sub : t.keys) Add(sub, name + L"\\" + sub.name, out);
        }
    };
    Walk::Add(tree, root, keys);
    return true;
}

// The tool's export of the tree into file, read back and checked whole against the tree as it
// stands; false after a box, which names shown (the file the user chose).
bool ExportTree(const TransferContext& c, const wchar_t* keyArg, const wchar_t* keyPath, const wchar_t* keyLine,
                const std::wstring& file, const std::wstring& shown, std::vector<uint8_t>& bytes) {
    std::wstring quoted = QuotedArgument(file);
    if (quoted.empty()) {
        ShowErrorMessage(c.owner, ERROR_INVALID_NAME, shown.c_str(), MB_ICONERROR);
        return false;
    }
    if (!ToolSucceeded(c.owner, RunRegTool(std::wstring(L"export \"") + keyArg + L"\" " + quoted + L" /y"))) return false;
    DWORD error = 0;
    if (!ReadFileBytes(file, kMaxRegFileBytes, bytes, &error)) {
        ShowErrorMessage(c.owner, error, shown.c_str(), MB_ICONERROR);
        return false;
    }
    std::vector<std::wstring> keys;
    if (!TreeKeyLines(keyPath, keyLine, keys) || !IsWholeRegExport(bytes.data(), bytes.size(), keys)) {
        ShowText(c.owner, FormatStringId(IDS_IMPEX_EXPORT_CUT, {shown}), MB_ICONERROR);
        return false;
    }
    return true;
}

// The data folder's settings folders copied under a staged name beside "AppData"; nothing is
// staged when there is no data folder. False after a box.
bool StageDataFolderCopy(const TransferContext& c, CStagedOutputs& staged, const std::wstring& appData) {
    const std::wstring source = UserDataFolder();
    if (source.empty() || !DirectoryExists(source.c_str())) return true;
    const std::wstring target = staged.Stage(appData);
    if (target.empty() || !CopySettingsFolders(c.owner, target.c_str(), source.c_str())) {
        ShowErrorMessage(c.owner, ERROR_CANNOT_MAKE, appData.c_str(), MB_ICONERROR);
        return false;
    }
    return true;
}

bool CommitStaged(const TransferContext& c, CStagedOutputs& staged) {
    std::wstring failed;
    if (DWORD error = staged.Commit(&failed)) {
        ShowErrorMessage(c.owner, error, failed.c_str(), MB_ICONERROR);
        return false;
    }
    return true;
}

}  // namespace

const wchar_t* const* PortableFileList(size_t* count) {
    *count = sizeof(kPortableFiles) / sizeof(kPortableFiles[0]);
    return kPortableFiles;
}

bool IsSameFolder(const std::wstring& a, const std::wstring& b) {
    auto identity = [](const std::wstring& p, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE h = CreateFileW(p.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        bool ok = GetFileInformationByHandle(h, &info) != FALSE;
        CloseHandle(h);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    if (identity(a, ia) && identity(b, ib))
        return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
               ia.nFileIndexLow == ib.nFileIndexLow;
    auto canonical = [](const std::wstring& p) {
        LongBuffer full = NewLongBuffer(), longForm = NewLongBuffer();
        if (!full || !longForm) return p;
        DWORD n = GetFullPathNameW(p.c_str(), kLongPathChars, full.get(), nullptr);
        if (n == 0 || n >= kLongPathChars) return p;
        std::wstring out = full.get();
        n = GetLongPathNameW(full.get(), longForm.get(), kLongPathChars);
        if (n > 0 && n < kLongPathChars) out = longForm.get();
        while (out.size() > 3 && (out.back() == L'\\' || out.back() == L'/')) out.pop_back();
        return out;
    };
    std::wstring ca = canonical(a), cb = canonical(b);
    return CompareStringOrdinal(ca.c_str(), -1, cb.c_str(), -1, TRUE) == CSTR_EQUAL;
}

void NotifyHostSettingsImported(HWND host) {
    if (!host) return;
    SendMessageW(host, HM_AFTER_IMPORT_1, 0, 0);
    SendMessageW(host, HM_AFTER_IMPORT_2, 0, 0);
    SendMessageW(host, HM_AFTER_IMPORT_3, 0, 0);
    SendMessageW(host, HM_SETTINGS_CHANGED, static_cast<WPARAM>(0xFFFFFFFFu), static_cast<LPARAM>(0xFFFFFFFFu));
    SendMessageW(host, HM_AFTER_IMPORT_2, 1, 0);
}

void RestoreAppDataFolder(const TransferContext& c, const std::wstring& chosenFile) {
    std::wstring source = Join(FolderOf(chosenFile), kAppData);
    LongBuffer target = NewLongBuffer();
    if (target && !source.empty()) {
        EnsureUserDataFolder(target.get(), kLongPathChars, true);
        CopySettingsFolders(c.owner, target.get(), source.c_str());
    }
    NotifyHostSettingsImported(c.host);
}

uint32_t ExportSettingsToReg(const TransferContext& c, const std::wstring& folder) {
    if (GetSettingsStorage().packaged) return 0;
    std::wstring file = Join(folder, kExportFile), appData = Join(folder, kAppData);
    if (file.empty() || appData.empty()) return 0;
    // Every question first: nothing old is touched until the new export is whole.
    if (PathExists(file) && !AskReplace(c.owner, file)) return 0;
    if (PathExists(appData) && !AskReplace(c.owner, appData)) return 0;
    CStagedOutputs staged;
    const std::wstring newFile = staged.Stage(file);
    if (newFile.empty()) {
        ShowErrorMessage(c.owner, ERROR_CANNOT_MAKE, file.c_str(), MB_ICONERROR);
        return 0;
    }
    SetProgress(c, 10);
    std::vector<uint8_t> text;
    if (!ExportTree(c, kProductKeyArg, kProductKeyPath, kRegProductKey, newFile, file, text)) return 0;
    SetProgress(c, 40);
    if (PlugInKeyExists()) {
        std::wstring temp = TempFileName();
        if (temp.empty()) {
            ShowErrorMessage(c.owner, GetLastError() ? GetLastError() : ERROR_CANNOT_MAKE, nullptr, MB_ICONERROR);
            return 0;
        }
        std::vector<uint8_t> plugIns;
        const bool ok = ExportTree(c, kPlugInKeyArg, kPlugInKeyPath, kRegPlugInKey, temp, file, plugIns);
        DeleteFileW(temp.c_str());
        if (!ok) return 0;
        // One file with one header: the plug-in keys follow without their own.
        std::vector<uint8_t> body = RegFileBody(plugIns.data(), plugIns.size());
        text.insert(text.end(), body.begin(), body.end());
    }
    SetProgress(c, 70);
    RemoveFirstValueLine(text, kExcludedValue);
    DWORD error = 0;
    if (!WriteFileBytes(newFile, text, &error)) {
        ShowErrorMessage(c.owner, error, file.c_str(), MB_ICONERROR);
        return 0;
    }
    if (!StageDataFolderCopy(c, staged, appData)) return 0;
    return CommitStaged(c, staged) ? 1 : 0;
}

uint32_t ImportSettingsFromReg(const TransferContext& c, const std::wstring& file) {
    if (GetSettingsStorage().packaged) return 0;
    // Read once and checked whole; the tool imports this very copy.
    std::vector<uint8_t> bytes;
    DWORD error = 0;
    if (!ReadFileBytes(file, kMaxRegFileBytes, bytes, &error)) {
        ShowErrorMessage(c.host, error, file.c_str(), MB_ICONERROR);
        return 0;
    }
    RegFileCheck check = CheckRegFileKeys(bytes.data(), bytes.size());
    if (check.verdict != RegFileVerdict::kOwnKeysOnly) {
        const bool foreign = check.verdict == RegFileVerdict::kForeignKey;
        ShowText(c.host, FormatStringId(foreign ? IDS_IMPEX_FOREIGN_KEY : IDS_IMPEX_NOT_REG_FILE, {foreign ? check.key : file}),
                 MB_ICONERROR);
        return 0;
    }
    if (!AskYes(c.owner, IDS_IMPEX_ASK_IMPORT)) return 0;
    std::wstring copy = TempFileName();
    if (copy.empty() || QuotedArgument(copy).empty() || !WriteFileBytes(copy, bytes, &error)) {
        if (!copy.empty()) DeleteFileW(copy.c_str());
        ShowErrorMessage(c.host, error ? error : ERROR_CANNOT_MAKE, nullptr, MB_ICONERROR);
        return 0;
    }
    SetProgress(c, 10);
    CSettingsBackup backup;
    if (DWORD taken = backup.Take()) {
        DeleteFileW(copy.c_str());
        ShowErrorMessage(c.host, taken, nullptr, MB_ICONERROR);
        return 0;
    }
    bool ok = true;
    for (const wchar_t* sub : {L"Common", L"Config"}) {
        LONG rc = DeleteSettingsSubkey(sub);
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
            ShowErrorMessage(c.host, static_cast<DWORD>(rc), nullptr, MB_ICONERROR);
            ok = false;
            break;
        }
    }
    SetProgress(c, 30);
    if (ok) ok = ToolSucceeded(c.host, RunRegTool(L"import " + QuotedArgument(copy)));
    DeleteFileW(copy.c_str());
    if (!ok) {
        if (backup.Restore() == 0) ShowMessageById(c.host, IDS_IMPEX_RESTORED, MB_ICONINFORMATION);
        return 0;
    }
    backup.Discard();
    {
        CSettingsKey common(OpenCommonKey(kKeyOpenExisting));
        if (common) DeleteSettingValue(common, kExcludedValue);
    }
    SetProgress(c, 80);
    RestoreAppDataFolder(c, file);
    return 1;
}

namespace {

// The settings keys written as new INI files staged beside "qvConfig.ini", "qvCommon.ini" and
// "qvPlugins.ini" of folder; false after a box.
bool StageIniSets(const TransferContext& c, const std::wstring& folder, CStagedOutputs& staged) {
    const std::wstring configIni = staged.Stage(Join(folder, kConfigIni)), commonIni = staged.Stage(Join(folder, kCommonIni)),
                       plugInsIni = staged.Stage(Join(folder, kPlugInsIni));
    if (configIni.empty() || commonIni.empty() || plugInsIni.empty()) {
        ShowErrorMessage(c.owner, ERROR_CANNOT_MAKE, folder.c_str(), MB_ICONERROR);
        return false;
    }
    for (const std::wstring& path : {commonIni, configIni}) {
        if (DWORD error = CreateUnicodeIniFile(path.c_str())) {
            ShowErrorMessage(c.owner, error, path.c_str(), MB_ICONERROR);
            return false;
        }
    }
    HKEY key = nullptr;
    LONG rc = OpenForExport(L"Software\\Quorvel\\Tavrix v3\\Config", &key);
    if (rc == 0 && key) {
        rc = SubkeysToIni(key, configIni);
        RegCloseKey(key);
    }
    SetProgress(c, 50);
    if (rc == 0) rc = OpenForExport(kProductKeyPath, &key);
    if (rc == 0 && key) {
        for (const wchar_t* name : kCommonSections) {
            HKEY sub = nullptr;
            if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
            rc = RegistryKeyToIniSection(sub, name, commonIni.c_str());
            RegCloseKey(sub);
            if (rc) break;
        }
        RegCloseKey(key);
    }
    SetProgress(c, 80);
    if (rc == 0) rc = OpenForExport(kPlugInKeyPath, &key);
    if (rc == 0 && key) {
        rc = SubkeysToIni(key, plugInsIni);
        RegCloseKey(key);
    }
    if (rc) {
        ShowErrorMessage(c.owner, static_cast<DWORD>(rc), nullptr, MB_ICONERROR);
        return false;
    }
    return true;
}

}  // namespace

bool ExportSettingsToIni(const TransferContext& c, const std::wstring& folder) {
    CStagedOutputs staged;
    return StageIniSets(c, folder, staged) && StageDataFolderCopy(c, staged, Join(folder, kAppData)) && CommitStaged(c, staged);
}

uint32_t MakePortableCopy(const TransferContext& c, const std::wstring& folder, bool writeIni, bool copyProgram) {
    const std::wstring app = AppFolder();
    if (IsSameFolder(folder, app)) {
        ShowMessageById(c.owner, IDS_IMPEX_OWN_FOLDER, MB_ICONWARNING);
        return 0;
    }
    // Every question first: nothing old is touched until the new files are whole.
    const std::wstring appData = Join(folder, kAppData), marker = Join(folder, kUseIniMarker);
    if (appData.empty() || marker.empty() || (PathExists(appData) && !AskReplace(c.owner, appData))) return 0;
    std::vector<std::wstring> oldIni;
    for (const wchar_t* name : {kCommonIni, kConfigIni}) {
        std::wstring path = Join(folder, name);
        if (PathExists(path)) oldIni.push_back(path);
    }
    if (!oldIni.empty() && !AskYes(c.owner, IDS_IMPEX_REPLACE_INI)) return 0;
    if (copyProgram) {
        wchar_t exe[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        const wchar_t* exeName = n && n < MAX_PATH && wcsrchr(exe, L'\\') ? wcsrchr(exe, L'\\') + 1 : nullptr;
        size_t count = 0;
        const wchar_t* const* list = PortableFileList(&count);
        LongBuffer to = NewLongBuffer();
        if (!to || folder.size() + 2 >= kLongPathChars) return 0;
        wmemcpy(to.get(), folder.c_str(), folder.size());
        to[folder.size()] = 0;
        to[folder.size() + 1] = 0;
        for (size_t i = 0; i <= count; ++i) {
            const wchar_t* name = i == 0 ? exeName : list[i - 1];
            if (!name) continue;
            wchar_t from[MAX_PATH + 1] = {};
            GetAppFilePath(name, from, MAX_PATH);
            if (!from[0]) continue;
            from[wcslen(from) + 1] = 0;
            SHFILEOPSTRUCTW op{};
            op.hwnd = c.owner;
            op.wFunc = FO_COPY;
            op.pFrom = from;
            op.pTo = to.get();
            op.fFlags = kCopyFlags;
            SHFileOperationW(&op);  // a missing entry is no failure of the copy
            SetProgress(c, static_cast<int>(2 * (i + 1) * 37 / (count + 1)));
        }
    }
    CStagedOutputs staged;
    if (writeIni && !(StageIniSets(c, folder, staged) && StageDataFolderCopy(c, staged, appData))) return 0;
    const std::wstring newMarker = staged.Stage(marker);
    HANDLE f = newMarker.empty() ? INVALID_HANDLE_VALUE
                                 : CreateFileW(newMarker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        ShowErrorMessage(c.owner, newMarker.empty() ? ERROR_CANNOT_MAKE : GetLastError(), marker.c_str(), MB_ICONERROR);
        return 0;
    }
    CloseHandle(f);
    if (!CommitStaged(c, staged)) return 0;
    // A copy without settings starts from none: the old INI files go once the copy stands.
    if (!writeIni)
        for (const std::wstring& path : oldIni) DeleteFileW(path.c_str());
    return 1;
}

uint32_t ImportSettingsFromIni(const TransferContext& c, const std::wstring& file) {
    SetProgress(c, 10);
    if (!AskYes(c.owner, IDS_IMPEX_ASK_IMPORT)) return 0;
    const std::wstring folder = FolderOf(file);
    const std::wstring configIni = Join(folder, kConfigIni), commonIni = Join(folder, kCommonIni);
    {
        CSettingsKey config(OpenConfigKey(kKeyWrite));
        if (!config) {
            ShowErrorMessage(c.owner, GetLastError(), nullptr, MB_ICONERROR);
            return 0;
        }
        std::wstring names;
        ReadIniSectionNames(configIni.c_str(), names);
        for (const wchar_t* name = names.c_str(); *name; name += wcslen(name) + 1)
            IniSectionToRegistryKey(c.owner, config, name, configIni.c_str());
    }
    SetProgress(c, 40);
    HKEY product = OpenProductKey(L"", kKeyWrite);
    if (!product) {
        ShowErrorMessage(c.owner, GetLastError(), L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3", MB_ICONWARNING);
        return 0;
    }
    SetProgress(c, 50);
    for (size_t i = 0; i < sizeof(kCommonSections) / sizeof(kCommonSections[0]); ++i) {
        IniSectionToRegistryKey(c.owner, product, kCommonSections[i], commonIni.c_str());
        if (kCommonSectionProgress[i]) SetProgress(c, kCommonSectionProgress[i]);
    }
    RegCloseKey(product);
    RestoreAppDataFolder(c, file);
    return 1;
}
