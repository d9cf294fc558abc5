// The six operations of the settings export and import wizard: registry files through the
// system's "reg.exe", INI file sets, portable copies of the program, and the data folder's
// settings folders that travel beside them in "AppData". Each returns 1 when done, 0 when it
// failed or the user said no.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

struct TransferContext {
    HWND owner = nullptr;     // owner of the questions and boxes (the progress page)
    HWND host = nullptr;      // told to reload after an import
    HWND progress = nullptr;  // a progress bar of 0 to 100, or null
};

// How long "reg.exe" may run before it is stopped.
constexpr DWORD kRegToolTimeoutMs = 120000;

uint32_t ExportSettingsToReg(const TransferContext& c, const std::wstring& folder);
uint32_t ImportSettingsFromReg(const TransferContext& c, const std::wstring& file);
// writeIni: the settings go into INI files (ops 1 and 4); copyProgram: the program files
// are copied (ops 3 and 4).
uint32_t MakePortableCopy(const TransferContext& c, const std::wstring& folder, bool writeIni, bool copyProgram);
uint32_t ImportSettingsFromIni(const TransferContext& c, const std::wstring& file);

// The settings keys as "qvConfig.ini", "qvCommon.ini" and "qvPlugins.ini" in folder, and
// the data folder as "AppData", each written under a new name beside it and put in place
// once all are whole. False after a box when a key could not be read or a file not written;
// the old files then stay as they were.
bool ExportSettingsToIni(const TransferContext& c, const std::wstring& folder);
// "AppData" beside the chosen file into the user's data folder, then the host is told.
void RestoreAppDataFolder(const TransferContext& c, const std::wstring& chosenFile);
void NotifyHostSettingsImported(HWND host);

// Whether two paths name the same folder: the same file identity, or else the same full,
// long form (a trailing backslash, a short name or a different case do not count).
bool IsSameFolder(const std::wstring& a, const std::wstring& b);
// The program files a portable copy takes, relative to the host executable's folder.
const wchar_t* const* PortableFileList(size_t* count);
