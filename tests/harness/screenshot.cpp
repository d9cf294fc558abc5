/*
 * Copies a window's rectangle from the screen and writes it as a BMP into the folder for the run's
 * DPI. SaveWindowShot forces a repaint, pumps the calling thread's messages and measures the
 * window again. It then blits the pixels into a DIB section, reads one probe pixel if asked, and
 * joins headers and pixels into one buffer for the file. Whatever lies over the window on the
 * screen is in the picture too.
 */
#include "harness/screenshot.h"
#include "harness/clean_state.h"

#include <stdint.h>
#include <vector>

std::wstring ShotFolder() {
    // Shots of a run at another display DPI go to a folder of their own (shots-144).
    UINT dpi = GetDpiForSystem();
    std::wstring dir = AppDir() + L"..\\shots" + (dpi == 96 ? L"" : L"-" + std::to_wstring(dpi)) + L"\\";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

bool SaveWindowShot(HWND hwnd, const wchar_t* name, POINT probePoint, COLORREF* probe) {
    RECT r;
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) return false;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    // Let the window and its children finish painting (themed parts paint on later messages).
    for (DWORD end = GetTickCount() + 150; GetTickCount() < end;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(10);
    }
    // The messages pumped above may have moved, resized or destroyed the window, so the earlier
    // rectangle no longer counts.
    if (!GetWindowRect(hwnd, &r)) return false;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // A positive height stores the rows bottom-up, the usual order of a BMP file, so the bits go
    // out unchanged.
    BITMAPINFOHEADER bi{sizeof(bi), w, h, 1, 24, BI_RGB};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        if (probe) {
            POINT p = probePoint;
            // The bitmap starts at the window's corner, frame included. With the window at (100,
            // 50) and its client area at (108, 81), client point (0, 0) is pixel (8, 31).
            ClientToScreen(hwnd, &p);
            *probe = GetPixel(mem, p.x - r.left, p.y - r.top);
        }
        SelectObject(mem, old);
        // Rows are padded to four bytes: a width of 101 gives 303 bytes of colour and a stride of
        // 304.
        const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3}, size = stride * static_cast<size_t>(h);
        BITMAPFILEHEADER fh{};
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof(fh) + sizeof(bi);
        fh.bfSize = static_cast<DWORD>(fh.bfOffBits + size);
        std::vector<uint8_t> file(reinterpret_cast<uint8_t*>(&fh), reinterpret_cast<uint8_t*>(&fh) + sizeof(fh));
        file.insert(file.end(), reinterpret_cast<uint8_t*>(&bi), reinterpret_cast<uint8_t*>(&bi) + sizeof(bi));
        file.insert(file.end(), static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + size);
        ok = WriteFileBytes(ShotFolder() + name, file.data(), file.size());
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}
