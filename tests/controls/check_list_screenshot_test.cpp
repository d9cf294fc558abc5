// The check-box list's test dialog as the user sees it, light and very dark, with rows and
// empty (check_list_*.bmp in the shots folder of the run's DPI).
#include "check_list_fixture.h"
#include "common/dialogs/dark_mode.h"
#include "common/settings/settings_schema.h"
#include "harness/screenshot.h"
#include "harness/windows_version.h"

namespace {

class CheckListShotTest : public CheckListTest {
protected:
    // The colour inside the list, below its rows.
    COLORREF Shoot(const wchar_t* name) {
        RECT r{};
        GetWindowRect(List(), &r);
        MapWindowPoints(nullptr, dlg->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        COLORREF probe = 0;
        EXPECT_TRUE(SaveWindowShot(dlg->m_hWnd, name, POINT{r.right - 12, r.bottom - 12}, &probe));
        return probe;
    }
    void OpenWithRows() {
        std::vector<TestRow> rows = {{L"Readme.txt", L"C:\\Projects\\Tavrix"}, {L"Notes.md", L"C:\\Users\\me\\Documents"},
                                     {L"Build.log", L"D:\\Logs"},          {L"Changes.txt", L"C:\\Projects\\Tavrix"},
                                     {L"Todo.txt", L"C:\\Users\\me"}};
        Open(rows, {1, 0, 2, 1, 0}, [](CCheckListTestDlg& d) { d.threeState = true; });
        Select({1, 3});
        SetFocus(List());
    }
};

}  // namespace

TEST_F(CheckListShotTest, LightVeryDarkAndEmpty) {
    OpenWithRows();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), Shoot(L"check_list_light.bmp"));
    Close();

    CWindows10 win10;  // dark mode is Windows 10's
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    DarkModeSupport* saved = g_pDarkMode;
    g_pDarkMode = new DarkModeSupport;
    OpenWithRows();
    EXPECT_EQ(kDarkBackground, Shoot(L"check_list_verydark.bmp"));
    Close();
    delete g_pDarkMode;
    g_pDarkMode = saved;

    Open({});
    Shoot(L"check_list_empty.bmp");
}
