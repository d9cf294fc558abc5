// The framework's module object: the library's instance, the instance that dialog templates,
// menus and strings are loaded from, and the window-creation lock.
#pragma once
#include <windows.h>

namespace fw {

class CModule {
public:
    CModule();
    ~CModule();
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    HINSTANCE Instance() const { return instance_; }
    void SetInstance(HINSTANCE h) { instance_ = h; }
    HINSTANCE ResourceInstance() const { return resourceInstance_; }
    // Atomic, as resource lookups may race with the exchange; returns the previous one.
    HINSTANCE SetResourceInstance(HINSTANCE h);

    void LockWindowCreation() { EnterCriticalSection(&createLock_); }
    void UnlockWindowCreation() { LeaveCriticalSection(&createLock_); }

private:
    HINSTANCE instance_;
    HINSTANCE volatile resourceInstance_;
    CRITICAL_SECTION createLock_;
};

// The process-wide module object, constructed before DllMain runs.
CModule& Module();

// Holds the window-creation lock for a scope.
class CWindowCreationLock {
public:
    CWindowCreationLock() { Module().LockWindowCreation(); }
    ~CWindowCreationLock() { Module().UnlockWindowCreation(); }
    CWindowCreationLock(const CWindowCreationLock&) = delete;
    CWindowCreationLock& operator=(const CWindowCreationLock&) = delete;
};

}  // namespace fw
