// Finding the host editor's windows and talking to its frames.
#pragma once
#include <windows.h>
#include <stdint.h>

struct HostFrameList {
    uint32_t count;
    HWND frames[256];
};

bool IsHostFrame(HWND hwnd);
BOOL CALLBACK EnumHostFramesProc(HWND hwnd, LPARAM list);
bool IsOwnProcessWindow(HWND hwnd);
HWND FindHostFrame();
HWND FindHostAncestor(HWND hwnd);
void BroadcastToFrames(uint64_t mask);
// Text allocated with operator new[]; the caller frees it with delete[].
wchar_t* GetWindowTextAlloc(HWND hwnd);
wchar_t* GetComboItemTextAlloc(HWND combo, int index);
