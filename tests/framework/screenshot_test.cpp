// The test dialog as the user sees it: light, very dark and with a 150 % dialog font. Each
// run saves a screenshot beside the build's out folder (fw_dialog_*.bmp).
#include "common/dialogs/dark_mode.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "harness/clean_state.h"
#include "probe_dialog.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies the window's screen area into a 24-bit BMP file; returns the pixel at (x, y) of the
// window's client area.
COLORREF SaveWindowShot(HWND hwnd, const std::wstring& path, POINT clientProbe) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpUntil([] { return false; }, 150);
    RECT r;
    GetWindowRect(hwnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    POINT p = clientProbe;
    ClientToScreen(hwnd, &p);
    COLORREF probe = GetPixel(mem, p.x - r.left, p.y - r.top);
    SelectObject(mem, old);
    BITMAPINFOHEADER bi{sizeof(bi), w, h, 1, 24, BI_RGB};
    int stride = ((w * 3 + 3) / 4) * 4;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * h);
    GetDIBits(mem, bmp, 0, h, bits.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bi);
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(bits.size());
    std::vector<uint8_t> file(reinterpret_cast<uint8_t*>(&fh), reinterpret_cast<uint8_t*>(&fh) + sizeof(fh));
    file.insert(file.end(), reinterpret_cast<uint8_t*>(&bi), reinterpret_cast<uint8_t*>(&bi) + sizeof(bi));
    file.insert(file.end(), bits.begin(), bits.end());
    WriteFileBytes(path, file.data(), file.size());
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return probe;
}

std::wstring ShotPath(const wchar_t* name) { return AppDir() + L"..\\" + name; }

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    COLORREF Shoot(const wchar_t* name, SIZE* fontPoints = nullptr) {
        COLORREF probe = 0;
        CProbeDlg dlg;
        dlg.resizable = true;
        dlg.positionKey = nullptr;
        dlg.check = [&](CProbeDlg& d) {
            SetWindowTextW(d.text, L"Some text to find");
            SetWindowTextW(d.find, L"needle");
            SendDlgItemMessageW(d, IDC_FW_COMBO, CB_SETCURSEL, 1, 0);
            SetWindowPos(d, nullptr, 0, 0, 520, 330, SWP_NOMOVE | SWP_NOZORDER);
            RECT client;
            GetClientRect(d, &client);
            if (fontPoints) fontPoints->cx = WindowFont(d).points;
            probe = SaveWindowShot(d, ShotPath(name), POINT{client.right / 2, client.bottom - 4});
        };
        EXPECT_EQ(kProbeDone, dlg.DoModal(host.Frame()));
        return probe;
    }
    CTestHost host;
};

}  // namespace

TEST_F(ScreenshotTest, LightVeryDarkAndLargeFont) {
    COLORREF light = Shoot(L"fw_dialog_light.bmp");
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), light);

    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    DarkModeSupport* saved = g_pDarkMode;
    g_pDarkMode = new DarkModeSupport;
    COLORREF dark = Shoot(L"fw_dialog_verydark.bmp");
    delete g_pDarkMode;
    g_pDarkMode = saved;
    EXPECT_EQ(kDarkBackground, dark);

    DeleteCommonValue(L"AppTheme");
    SetCommonDword(L"DlgFontScale", 150);
    SetCommonString(L"DlgFontName", L"Tahoma");
    SIZE points{};
    Shoot(L"fw_dialog_150.bmp", &points);
    EXPECT_EQ(12, points.cx);
}
