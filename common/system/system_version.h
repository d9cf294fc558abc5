// Tests of the running Windows version, and loading a library from the system folder only.
#pragma once
#include <windows.h>
#include <stdint.h>

bool IsWindows10OrLater();
bool IsWindows10BuildOrGreater(uint32_t build);
HMODULE LoadSystemLibrary(const wchar_t* name);
