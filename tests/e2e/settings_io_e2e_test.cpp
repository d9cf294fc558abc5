// The settings export and import wizard as a person meets it: chosen from the test host's
// menu, the settings written to INI files and read back through the real library, with the
// host told to reload.
#include "box_catcher.h"
#include "harness/clean_state.h"
#include "harness/wizard_driver.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <prsht.h>
#include <shlwapi.h>
#include <string>

namespace {

// Template and control ids as the resource module numbers them.
enum : UINT { kOperationPage = 20651, kPathPage = 102, kFinishPage = 20666 };
// kNextButton is a child of the sheet itself, while the other two sit on its pages.
enum : int { kOperations = 119, kPath = 1369, kNextButton = 0x3024 };

// One loaded library serves the whole suite; each test gets its own host window and its own
// temporary folder.
class SettingsRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"settingsroad");
    }
    void TearDown() override { RemoveTree(dir); }
    // Walks the wizard from the choice of operation to Finish, for export and import alike: row
    // picks the operation, and path is a folder for the export and an INI file for the import. The
    // step between the path and the second Next waits until the button is enabled, so the press is
    // not lost on a page that has yet to accept the path.
    void Walk(int row, const std::wstring& path) {
        CWizardDriver driver({
            CWizardDriver::WaitForPage(kOperationPage),
            CWizardDriver::OnPage([row](HWND p) { SendDlgItemMessageW(p, kOperations, LB_SETCURSEL, row, 0); }),
            CWizardDriver::Press(PSBTN_NEXT), CWizardDriver::WaitForPage(kPathPage), CWizardDriver::SetText(kPath, path.c_str()),
            [](HWND sheet) { return ItemEnabled(sheet, kNextButton); }, CWizardDriver::Press(PSBTN_NEXT),
            CWizardDriver::WaitForPage(kFinishPage), CWizardDriver::Press(PSBTN_FINISH),
        });
        // The driver already exists at this point because the menu command returns only when the
        // wizard has closed; its steps run meanwhile, and Done can be asked straight afterwards.
        HostSession session{host, exports};
        int index = FindHostMenuCommand(L"&Import and Export Settings...");
        ASSERT_GE(index, 0);
        RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(index));
        EXPECT_TRUE(driver.Done()) << driver.StepsRun();
    }
    static HostExports exports;
    CTestHost host;
    std::wstring dir;
};
HostExports SettingsRoad::exports;

TEST_F(SettingsRoad, SettingsGoToIniFilesAndComeBackFromTheMenu) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    // The blanks around the word must survive the trip through the INI file, which the last string
    // comparison checks. sizeof counts the terminating null, as a REG_SZ value needs.
    const wchar_t theme[] = L" Night ";
    RegSetValueExW(key, L"Theme", 0, REG_SZ, reinterpret_cast<const BYTE*>(theme), sizeof(theme));
    RegCloseKey(key);

    Walk(1, dir);
    EXPECT_TRUE(PathFileExistsW((dir + L"\\qvCommon.ini").c_str()));
    // With the whole key gone, the theme read at the end can only have come from the import.
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quorvel");

    // Must be in place before the walk, since the question appears inside it and would otherwise
    // wait for a person.
    CBoxCatcher boxes(IDYES);  // the import question
    Walk(5, dir + L"\\qvCommon.ini");
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"commands and paths"));
    wchar_t back[32] = {};
    DWORD size = sizeof(back);
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", L"Theme", RRF_RT_REG_SZ,
                                          nullptr, back, &size));
    EXPECT_STREQ(theme, back);
    EXPECT_EQ(L"Settings imported: all settings reloaded", host.Status());
}

// A sheet that should not be there is seen and closed, so that the test never hangs on it.
bool g_sheetSeen = false;
// Runs from the message loop of whatever sheet is open. The cancel is posted, so the sheet handles
// it after this callback has returned.
VOID CALLBACK CloseAnySheet(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND sheet = CWizardDriver::FindSheet()) {
        g_sheetSeen = true;
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    }
}

// Neither a plain window nor null may bring up the wizard. A timer without a window fires only
// when messages are dispatched, so if both calls return at once the guard never runs and the flag
// stays false.
TEST_F(SettingsRoad, AWindowThatIsNoHostFrameGetsNothing) {
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_sheetSeen = false;
    UINT_PTR guard = SetTimer(nullptr, 0, 20, &CloseAnySheet);
    exports.DoImportExport(plain);
    exports.DoImportExport(nullptr);
    KillTimer(nullptr, guard);
    EXPECT_FALSE(g_sheetSeen);
    DestroyWindow(plain);
}

}  // namespace
