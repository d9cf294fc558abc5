/*
 * Provides the one module object, which starts with the image base as both its instance and its
 * resource instance and owns the critical section behind the window-creation lock.
 */
#include "framework/module.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace fw {

CModule::CModule()
    : instance_(reinterpret_cast<HINSTANCE>(&__ImageBase)), resourceInstance_(instance_) {
    // The owning thread may enter a critical section again without blocking.
    InitializeCriticalSection(&createLock_);
}

CModule::~CModule() { DeleteCriticalSection(&createLock_); }

HINSTANCE CModule::SetResourceInstance(HINSTANCE h) {
    return static_cast<HINSTANCE>(
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&resourceInstance_), h));
}

// Constructed first among the library's static objects (init_priority), destroyed last.
__attribute__((init_priority(101))) static CModule g_module;

CModule& Module() { return g_module; }

}  // namespace fw
