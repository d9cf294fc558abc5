// Pictures of real windows as the screen shows them, for a person to look at. Every shot
// lands in build/shots (build/shots-144 in a run at 144 dpi) as a 24-bit BMP;
// tools/screenshots.sh turns them into PNG files.
#pragma once
#include <windows.h>
#include <string>

// The folder of the shots of this run's display DPI, made when missing; with a trailing backslash.
std::wstring ShotFolder();
// Repaints the window, lets it draw, and saves its screen area as ShotFolder() + name (a
// ".bmp" name). When probe is given, *probe receives the colour at that point of the
// window's client area. False when the window is gone or the file cannot be written.
bool SaveWindowShot(HWND hwnd, const wchar_t* name, POINT probePoint = {}, COLORREF* probe = nullptr);
