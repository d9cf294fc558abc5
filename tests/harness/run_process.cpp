#include "harness/run_process.h"
#include <windows.h>
#include <stdio.h>

int RunProcess(const std::wstring& exe, const std::wstring& args, unsigned timeoutMs) {
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    // A busy machine has been seen to refuse a start now and then; a second try tells that
    // apart from a program that cannot start at all.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt) Sleep(200);
        std::wstring line = cmd;
        started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != FALSE;
        if (!started) fprintf(stderr, "RunProcess: start failed with error %lu\n", GetLastError());
    }
    if (!started) return -1;
    CloseHandle(pi.hThread);
    DWORD code = static_cast<DWORD>(-1);
    DWORD wait = WaitForSingleObject(pi.hProcess, timeoutMs);
    if (wait == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else {
        fprintf(stderr, "RunProcess: wait ended with %lu after at most %u ms; the program is stopped\n", wait, timeoutMs);
        TerminateProcess(pi.hProcess, 99);
    }
    CloseHandle(pi.hProcess);
    if (code != 0) fprintf(stderr, "RunProcess: exit code 0x%lx\n", code);
    return static_cast<int>(code);
}
