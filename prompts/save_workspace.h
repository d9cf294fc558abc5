// Workspace saving: the data blocks of every frame of this process joined into one workspace
// file, of a fixed name in the data folder's "Workspace" folder, at a path the host gives, or
// at a path the user picks.
#pragma once
#include <windows.h>
#include <stdint.h>

uint32_t RunSaveWorkspace(uint32_t mode, wchar_t* path, uint32_t cchPath, uint32_t currentDesktopOnly);
// False only for a window the shell has cloaked onto another virtual desktop.
bool IsWindowOnCurrentDesktop(HWND hwnd);
