// The test dialog as the user sees it: light, very dark and with a 150 % dialog font. Each
// run saves a screenshot (fw_dialog_*.bmp).
#include "common/dialogs/dark_mode.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "probe_dialog.h"
#include "test_host.h"
#include "harness/windows_version.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Opens the dialog with fixed texts and a fixed size, saves a picture of it and brings back the
// colour of one background pixel. The test calls Shoot three times and changes the theme or font
// settings in between, because each call builds a new dialog that takes up what is then in force.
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
            // The point is taken after the resize, in the middle near the bottom edge, so that it
            // falls on bare background.
            EXPECT_TRUE(SaveWindowShot(d, name, POINT{client.right / 2, client.bottom - 4}, &probe));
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

    CWindows10 win10;  // dark mode is Windows 10's
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    DarkModeSupport* saved = g_pDarkMode;
    // Made after both settings are written, so it cannot start from the earlier theme. The saved
    // object goes back once the dialog has closed, before the large-font shot.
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
