/*
 * Forwards process attach and detach to the start-up code; thread notifications do nothing.
 */
#include "common/system/module_startup.h"
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) OnProcessAttach(module);
    else if (reason == DLL_PROCESS_DETACH) OnProcessDetach();
    return TRUE;
}
