/*
 * Answers version questions through the seam table, so a replaced entry affects both public tests,
 * and loads libraries from the System32 folder only.
 */
#include "common/system/system_version.h"
#include "common/system/seams.h"

bool IsWindows10OrLater() { return GetSeams().isWindows10Build(0); }

bool IsWindows10BuildOrGreater(uint32_t build) { return GetSeams().isWindows10Build(build); }

bool RealIsWindows10Build(uint32_t build) {
    OSVERSIONINFOEXW vi{};
    vi.dwOSVersionInfoSize = sizeof(vi);
    vi.dwMajorVersion = 10;
    vi.dwMinorVersion = 0;
    DWORDLONG cond = 0;
    DWORD mask = VER_MAJORVERSION | VER_MINORVERSION;
    cond = VerSetConditionMask(cond, VER_MAJORVERSION, VER_GREATER_EQUAL);
    cond = VerSetConditionMask(cond, VER_MINORVERSION, VER_GREATER_EQUAL);
    // Build 0 means no build limit: the third condition becomes service pack 0 or higher, which is
    // met by any system. Otherwise build 19041 passes on 19041 and later.
    if (build == 0) {
        vi.wServicePackMajor = 0;
        mask |= VER_SERVICEPACKMAJOR;
        cond = VerSetConditionMask(cond, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    } else {
        vi.dwBuildNumber = build;
        mask |= VER_BUILDNUMBER;
        cond = VerSetConditionMask(cond, VER_BUILDNUMBER, VER_GREATER_EQUAL);
    }
    return VerifyVersionInfoW(&vi, mask, cond) != FALSE;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    // The error mode belongs to the whole process, so the previous one is put back right after the
    // load.
    UINT old = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    HMODULE h = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetErrorMode(old);
    return h;
}
