// Process attach and detach of the library: settings storage, resource modules, common
// controls and the dark-mode object.
#pragma once
#include <windows.h>

class DarkModeSupport;

extern HMODULE g_hInstLoc;
extern HMODULE g_hInstRes;
extern DarkModeSupport* g_pDarkMode;

void OnProcessAttach(HINSTANCE self);
void OnProcessDetach();
