// DPI-scaled image lists from the strip of 16-pixel images in the image module.
#pragma once
#include <windows.h>
#include <commctrl.h>

constexpr UINT kImageStripBitmap = 237;
constexpr COLORREF kImageMaskColor = 0xFF00FF;

int GetBitmapImageCount(HBITMAP bitmap);
HIMAGELIST CreateDpiImageList(HMODULE module, UINT dpi);
// Of the image module at the window's DPI (the active window's when null).
HIMAGELIST CreateWindowDpiImageList(HWND window);
