/*
 * Builds a quoted command line, starts the program without a console window and waits until it
 * ends or its time runs out. RunAndWait goes through the seam table, whose default entry is
 * RealRunAndWait; that creates the process, leaves the waiting to WaitWithMessages and turns the
 * outcome into a ToolRun. Its failure paths store a non-zero error, since 0 stands for a completed
 * run.
 */
#include "common/system/run_and_wait.h"
#include "common/system/scoped_handle.h"
#include "common/system/seams.h"

#include <vector>

std::wstring SystemToolPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, and the buffer then holds no usable path.
    if (n == 0 || n >= MAX_PATH) return {};
    std::wstring path(folder, n);
    if (path.back() != L'\\') path += L'\\';
    return path + name;
}

std::wstring QuotedArgument(const std::wstring& path) {
    // A quote cannot stand inside a quoted argument; a path never holds one.
    if (path.find(L'"') != std::wstring::npos) return {};
    std::wstring quoted = L"\"" + path;
    // A final backslash would escape the closing quote for the tool's argument parser.
    if (!path.empty() && path.back() == L'\\') quoted += L'\\';
    return quoted + L"\"";
}

// The parameters are added unchanged, so the caller quotes those that contain blanks.
std::wstring ToolCommandLine(const std::wstring& program, const std::wstring& parameters) {
    std::wstring line = QuotedArgument(program);
    if (!parameters.empty()) line += L" " + parameters;
    return line;
}

DWORD WaitWithMessages(HANDLE process, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    bool quit = false;
    WPARAM quitCode = 0;
    DWORD result;
    for (;;) {
        MSG msg;
        // The queue is emptied before each wait, because MsgWaitForMultipleObjects does not wake
        // for messages that an earlier peek has already seen.
        while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;  // kept for the loop outside, which ends on it
                quitCode = msg.wParam;
                break;
            }
            DispatchMessageW(&msg);
        }
        DWORD wait = INFINITE;
        if (timeoutMs != INFINITE) {
            // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
            // is 32 ms.
            DWORD spent = GetTickCount() - start;
            if (spent >= timeoutMs) {
                result = WAIT_TIMEOUT;
                break;
            }
            wait = timeoutMs - spent;
        }
        // With a WM_QUIT kept, messages stay queued for the outer loop: wait for the process only.
        DWORD r = quit ? WaitForSingleObject(process, wait) : MsgWaitForMultipleObjects(1, &process, FALSE, wait, QS_ALLINPUT);
        // Index 1, one past the only handle, means new messages: dispatch them, then wait for the
        // time that remains.
        if (r == WAIT_OBJECT_0 + 1 && !quit) continue;
        result = r;
        break;
    }
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return result;
}

ToolRun RealRunAndWait(const std::wstring& program, const std::wstring& parameters, DWORD timeoutMs) {
    ToolRun run;
    if (program.empty()) {
        run.error = ERROR_FILE_NOT_FOUND;
        return run;
    }
    std::wstring line = ToolCommandLine(program, parameters);
    // CreateProcessW may write into the command line, so it gets a writable, terminated copy.
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(0);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
                        nullptr, nullptr, &si, &pi)) {
        run.error = GetLastError();
        if (run.error == 0) run.error = ERROR_FILE_NOT_FOUND;
        return run;
    }
    // From here on both handles are closed on each return path.
    CScopedKernelHandle thread(pi.hThread), process(pi.hProcess);
    if (!pi.hProcess) {
        run.error = ERROR_INVALID_HANDLE;
        return run;
    }
    DWORD w = WaitWithMessages(pi.hProcess, timeoutMs);
    if (w == WAIT_TIMEOUT) {
        TerminateProcess(pi.hProcess, ERROR_TIMEOUT);
        // TerminateProcess only starts the ending; this gives the process up to five seconds to be
        // gone before the caller goes on.
        WaitForSingleObject(pi.hProcess, 5000);
        run.error = ERROR_TIMEOUT;
        return run;
    }
    if (w != WAIT_OBJECT_0 || !GetExitCodeProcess(pi.hProcess, &run.exitCode)) {
        run.error = GetLastError() ? GetLastError() : ERROR_INVALID_HANDLE;
        return run;
    }
    return run;
}

ToolRun RunAndWait(const std::wstring& program, const std::wstring& parameters, DWORD timeoutMs) {
    return GetSeams().runAndWait(program, parameters, timeoutMs);
}
