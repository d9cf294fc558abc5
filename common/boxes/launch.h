// Starting programs and shell commands, each with its own error box on failure.
#pragma once
#include <windows.h>
#include <string>

// CreateProcessW of application (may be null) with commandLine (may be null).
void StartProcessOrReport(const wchar_t* application, const wchar_t* commandLine);
// A new instance of the host executable opening path as UTF-8 with signature.
void OpenFileInNewInstance(const wchar_t* path);
// The command line OpenFileInNewInstance runs: "<exe>" /cp 196073 "<path>".
std::wstring NewInstanceCommandLine(const wchar_t* exePath, const wchar_t* path);
// ShellExecuteW with the default verb; false (after a warning box) on failure.
bool ShellOpenOrReport(HWND owner, const wchar_t* file, const wchar_t* parameters);
// Opens url with the program associated with "http"; nothing when there is none.
void OpenUrlInBrowser(HWND owner, const wchar_t* url);

// Replaces the first "%s" (or "%ls") of format with arg; the rest is taken as it is.
std::wstring FillTextArgument(const wchar_t* format, const wchar_t* arg);
// Encloses a command-line argument in quotes (inner quotes are dropped: they cannot occur in
// paths or addresses).
std::wstring QuoteArgument(const wchar_t* arg);
