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

// SendMessageW, but to a window of another thread or process with a time-out and
// SMTO_ABORTIFHUNG, so that a hung editor instance cannot stop this one; false when the
// message was not answered in time.
bool SendMessageWithin(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT timeoutMs, LRESULT* result);
// IsHostFrame with its identification sent so.
bool IsHostFrameWithin(HWND hwnd, UINT timeoutMs);
