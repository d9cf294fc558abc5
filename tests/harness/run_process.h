// Runs another program of the test run and waits for it.
#pragma once
#include <string>

// The exit code, or -1 when it could not start or did not end within timeoutMs.
int RunProcess(const std::wstring& exe, const std::wstring& args, unsigned timeoutMs = 30000);
