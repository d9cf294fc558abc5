// Moving dialog items and fitting windows to monitors. Item coordinates are in the dialog's
// client space; a coordinate or size of 0 keeps the current one.
#pragma once
#include <windows.h>

void MoveDlgItem(HWND dialog, int id, int x, int y);
void MoveDlgItemY(HWND dialog, int id, int y);
void MoveDlgItemDown(HWND dialog, int id, int dy);
void SetDlgItemRightBottom(HWND dialog, int id, int right, int bottom);
// The item's rectangle in the dialog's client coordinates; false when it is missing.
bool GetDlgItemClientRect(HWND dialog, int id, RECT* rect);

enum : unsigned { kFitCentre = 1, kFitWorkArea = 2 };
void FitRectToMonitor(RECT* rect, unsigned flags);
void FitWindowToMonitor(HWND hwnd, unsigned flags);
void CenterWindowOnParent(HWND hwnd);
// Replaces the bitmap by a copy of cx x count by cy pixels; false when copying fails.
bool ScaleBitmapStrip(HBITMAP* bitmap, int cx, int cy, int count);
