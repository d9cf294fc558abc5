// Runs a system tool without a window and waits for it while the thread's windows keep
// working: every queued message is dispatched during the wait, and a WM_QUIT that arrives
// meanwhile is posted again once the tool has ended.
#pragma once
#include <windows.h>
#include <string>

// How a tool run ended.
struct ToolRun {
    DWORD error = 0;     // 0 when the tool ran to its end; else why not (ERROR_TIMEOUT: stopped)
    DWORD exitCode = 0;  // the tool's exit code when error is 0
};

// The program's path in the system folder ("reg.exe"); empty when the folder is unknown.
std::wstring SystemToolPath(const wchar_t* name);
// The command line: the program quoted, a blank, then the parameters (built at their length).
std::wstring ToolCommandLine(const std::wstring& program, const std::wstring& parameters);
// A path as one quoted argument; empty when the path holds a quote and cannot be quoted.
std::wstring QuotedArgument(const std::wstring& path);

// Waits for the process, dispatching messages, for at most timeoutMs (INFINITE: no limit);
// WAIT_OBJECT_0 when it ended, WAIT_TIMEOUT, or WAIT_FAILED.
DWORD WaitWithMessages(HANDLE process, DWORD timeoutMs);
// Starts program (a full path, never searched) with the parameters and no window, and waits.
// A tool still running after timeoutMs is stopped and reported as ERROR_TIMEOUT.
ToolRun RunAndWait(const std::wstring& program, const std::wstring& parameters, DWORD timeoutMs);
