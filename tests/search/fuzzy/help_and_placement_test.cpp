// The search option dialogs of these folders open their own help pages and keep their
// placement under their own keys.
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "search/fuzzy/char_range_dlg.h"
#include "search/fuzzy/options_dlg.h"
#include "search/modal_driver.h"
#include "search/number_range/dialog.h"
#include "test_host.h"

#include <gtest/gtest.h>

namespace {

std::wstring g_opened;
// Stands in for the shell call and keeps the file it was asked to open. ShellExecute reports
// success with a value above 32, hence 33.
INT_PTR RecordOpen(HWND, const wchar_t* file, const wchar_t*) {
    g_opened = file ? file : L"";
    return 33;
}

// The length is compared first, because the unsigned subtraction would wrap when the tail is
// longer than the string.
bool EndsWith(const std::wstring& s, const std::wstring& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool PlacementStored(const wchar_t* key) {
    SettingsKey k = OpenCommonKey(kKeyRead);
    const bool exists = SettingValueExists(k, key);
    CloseSettingsKey(k);
    return exists;
}

// Clears what an earlier run stored, so that a placement found afterwards was written by this one.
void RemovePlacement(const wchar_t* key) {
    SettingsKey k = OpenCommonKey(kKeyWrite);
    DeleteSettingValue(k, key);
    CloseSettingsKey(k);
}

TEST(SearchOptionDialogs, HelpPagesAndPlacements) {
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    SeamOverride<decltype(Seams::shellExecute)> seam(GetSeams().shellExecute, &RecordOpen);
    // Each row pairs a control of the dialog, by which the driver is set up, with the help page
    // and the placement key expected of that dialog.
    const struct {
        int marker;
        const wchar_t* page;
        const wchar_t* placement;
        std::function<void()> run;
    } dialogs[] = {
        {IDC_NR_LOWER, L"dlg/number_range/index.html", L"NumberRangeDlgPos",
         [&] { RunNumberRangeDlg(host.Frame(), L"", nullptr); }},
        {IDC_FZ_OPTIONS, L"dlg/fuzzy_options/index.html", L"FuzzyOptionsDlgPos", [&] { RunFuzzyOptionsDlg(host.Frame()); }},
        {IDC_CR_SCRIPTS, L"dlg/fuzzy_options/str_char_range/index.html", L"InsertControlDlgPos",
         [&] {
             CharRangeEntry e;
             EditCharRangeEntry(host.Frame(), e);
         }},
    };
    for (const auto& dialog : dialogs) {
        RemovePlacement(dialog.placement);
        g_opened.clear();
        std::wstring systemMenuPage;
        // The driver has to exist before the dialog runs, since run() comes back only after the
        // dialog has closed.
        CModalSteps steps(dialog.marker, [&](HWND d) {
            HELPINFO info{sizeof(info)};
            SendMessageW(d, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            // Holds the page opened by WM_HELP. Clearing g_opened next means that what it holds
            // after the run came from SC_CONTEXTHELP alone, so neither route can pass on the
            // other's result.
            systemMenuPage = g_opened;
            g_opened.clear();
            SendMessageW(d, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
            // The dialog is left through Cancel, so the placement must be stored without OK.
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        dialog.run();
        EXPECT_TRUE(steps.ran);
        EXPECT_TRUE(EndsWith(systemMenuPage, dialog.page)) << testing::PrintToString(systemMenuPage);
        EXPECT_TRUE(EndsWith(g_opened, dialog.page)) << testing::PrintToString(g_opened);
        EXPECT_TRUE(PlacementStored(dialog.placement)) << testing::PrintToString(std::wstring(dialog.placement));
    }
}

}  // namespace
