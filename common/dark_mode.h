// The process-wide dark-mode object, created at load.
#pragma once
#include <windows.h>

class DarkModeSupport {
public:
    DarkModeSupport();
    ~DarkModeSupport();
    DarkModeSupport(const DarkModeSupport&) = delete;
    DarkModeSupport& operator=(const DarkModeSupport&) = delete;
    // Deletes the brushes and frees the modules it loaded.
    void Release();
};
