// Pictures of the library's dialogs as the test host's menus open them, in the light and the
// very dark mode (and the main ones again in a run at 144 dpi), for a person to look at:
// tools/screenshots.sh turns them into docs/pictures. Each picture also checks what very dark
// means: the library's own dialogs are painted dark; the system's file dialogs are not its, and
// the compare and settings wizards' plain pages keep the system's colours.
#include "common/system/system_version.h"
#include "harness/clean_state.h"
#include "harness/menu_chooser.h"
#include "harness/modal_driver.h"
#include "harness/screenshot.h"
#include "harness/wizard_driver.h"
#include "host_document.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

enum : int { kModeFind = 1813, kModeBatchFind = 2054, kModeBatchReplace = 2055, kModeNumberRange = 2002, kGrepAdvanced = 1439 };
enum : int { kCombineTemplate = 1762, kFuzzyAdd = 123, kCharRangeField = 2156 };
enum : int { kExtract = 1812, kBatchExtract = 1814, kOptionsItem = 99, kExtractFileNames = 1809, kBatchSeparator = 2051 };
enum : UINT { kCombineDest = 20680 };

struct Theme {
    const char* name;
    bool veryDark;
};

bool MainDpi() { return GetDpiForSystem() == 96; }

// Very dark needs Windows 10 1809; an older system the prefix reports keeps the dialogs light.
// Asked as the library asks it.
bool SystemHasDarkMode() { return IsWindows10BuildOrGreater(17763); }

class DialogPictures : public testing::TestWithParam<Theme> {
protected:
    void SetUp() override {
        if (!MainDpi() && GetParam().veryDark) GTEST_SKIP() << "at other DPIs the light pictures only";
        if (GetParam().veryDark) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", 0, nullptr, 0, KEY_WRITE,
                                      nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            const DWORD on = 1, dark = 2;
            RegSetValueExW(key, L"AppTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dark), 4);
            RegSetValueExW(key, L"VeryDark", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), 4);
            RegCloseKey(key);
        }
        ASSERT_TRUE(exports.Load());  // the mode is decided as the library loads
        ASSERT_TRUE(host.Create(true));
        EnsureSampleDocuments(host);
        ASSERT_TRUE(ShowHostDocument(host, 1));  // Notes.txt, a document with a file
    }
    void TearDown() override {
        host.Destroy();
        exports.Unload();
    }
    // Pictures only the run at 96 dpi takes; at 144 the main ones.
    bool Wanted(bool main) const { return MainDpi() || main; }
    std::wstring Name(const std::wstring& stem) const {
        return L"pic_" + stem + L"-" + (GetParam().veryDark ? L"dark" : L"light") + L".bmp";
    }
    // The picture; painted: the library paints it, so in very dark most of it is dark.
    void Shoot(HWND window, const std::wstring& stem, bool painted = true) {
        ASSERT_TRUE(SaveWindowShot(window, Name(stem).c_str())) << Narrow(stem);
        if (!painted) return;
        const double dark = DarkShare(ReadFileBytes(ShotFolder() + Name(stem)));
        if (GetParam().veryDark && SystemHasDarkMode()) EXPECT_GT(dark, 0.5) << Narrow(stem) << " is not dark";
        else EXPECT_LT(dark, 0.2) << Narrow(stem) << " is not light";
    }
    // The share of a 24-bit picture's pixels darker than a mid grey.
    static double DarkShare(const std::string& bmp) {
        if (bmp.size() < 54) return -1;
        uint32_t offset = 0;
        memcpy(&offset, bmp.data() + 10, 4);
        size_t dark = 0, all = 0;
        for (size_t i = offset; i + 2 < bmp.size(); i += 3, ++all) {
            const int sum = static_cast<uint8_t>(bmp[i]) + static_cast<uint8_t>(bmp[i + 1]) + static_cast<uint8_t>(bmp[i + 2]);
            if (sum < 3 * 100) ++dark;
        }
        return all ? static_cast<double>(dark) / static_cast<double>(all) : -1;
    }
    static std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
    void Choose(const wchar_t* label) {
        const int index = FindHostMenuCommand(label);
        ASSERT_GE(index, 0) << Narrow(label);
        HostSession session{host, exports};
        RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(index));
    }
    // A picture of the dialog once it is on the screen (the one holding control id, when given).
    CModalDriver::Step ShotStep(const std::wstring& stem, bool painted = true, int id = 0) {
        return [this, stem, painted, id](HWND d) {
            if (!IsWindowVisible(d) || (id && !GetDlgItem(d, id))) return false;
            Shoot(d, stem, painted);
            return true;
        };
    }
    // A modal dialog of a menu item: shot, then cancelled.
    void Modal(const wchar_t* label, const std::wstring& stem, bool painted = true) {
        CModalDriver driver({ShotStep(stem, painted), CModalDriver::PressCancel()});
        Choose(label);
        EXPECT_TRUE(driver.Done()) << Narrow(stem);
    }
    // The modeless dialog the host's frame owns.
    HWND Modeless() {
        struct Search {
            HWND owner, found;
        } s{host.Frame(), nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM lp) {
                auto* s = reinterpret_cast<Search*>(lp);
                wchar_t cls[16] = {};
                GetClassNameW(h, cls, 16);
                if (wcscmp(cls, L"#32770") || GetWindow(h, GW_OWNER) != s->owner || !IsWindowVisible(h)) return TRUE;
                s->found = h;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }
    void Pump(DWORD ms) {
        for (DWORD end = GetTickCount() + ms; GetTickCount() < end;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            Sleep(10);
        }
    }
    // The options dialog behind the drop-down arrow of a split button of the modeless dialog.
    void OptionsFromMenu(int button, const std::wstring& stem, int control) {
        CModalDriver driver({ShotStep(stem, true, control), CModalDriver::PressCancel()});
        CMenuChooser choose(kOptionsItem);
        HWND dialog = Modeless();
        NMHDR drop{GetDlgItem(dialog, button), static_cast<UINT_PTR>(button), static_cast<UINT>(BCN_DROPDOWN)};
        SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(&drop));
        Pump(300);
        EXPECT_TRUE(driver.Done()) << Narrow(stem);
    }
    static void Press(HWND dialog, int id) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // A wizard page; painted false for the plain pages that keep the system's colours.
    // Each waits for a page other than the one shot before it.
    CWizardDriver::Step Page(const std::wstring& stem, bool painted = true) {
        return [this, stem, painted](HWND sheet) {
            const UINT page = CWizardDriver::CurrentPageId(sheet);
            if (!page || page == lastPage_) return false;
            lastPage_ = page;
            Shoot(sheet, stem, painted);
            return true;
        };
    }
    UINT lastPage_ = 0;

    HostExports exports;
    CTestHost host;
};

TEST_P(DialogPictures, TheCommandAndFileDialogs) {
    const struct {
        const wchar_t* label;
        const wchar_t* stem;
        bool main;
        bool painted;  // false: the system's dialog with the library's controls on it
    } dialogs[] = {
        {L"Insert &Numbering...", L"numbering", false, true},
        {L"&Auto Fill...", L"auto_fill", false, true},
        {L"Insert &Control Character...", L"insert_control", false, true},
        {L"External &Tools...", L"tools", true, true},
        {L"Ad&vanced Open...", L"advanced_open", false, true},
        {L"Encoding &Detection Result...", L"detect_result", false, true},
        {L"Save A&ll As...", L"save_all_as", false, true},
        {L"Exit &Prompt...", L"exit_prompt", false, true},
        {L"&Advanced Find Options...", L"advanced_find", false, true},
        {L"&Open...", L"open_prompt", true, false},
        {L"Open in Classic Dialo&g...", L"open_prompt_classic", false, false},
        {L"Save &As...", L"save_prompt", false, false},
        {L"Save As in Class&ic Dialog...", L"save_prompt_classic", false, false},
    };
    exports.ResetTools();  // the list and the properties show the default tools
    for (const auto& d : dialogs)
        if (Wanted(d.main)) Modal(d.label, d.stem, d.painted);
    if (!MainDpi()) return;
    Modal(L"&Properties of the First Tool...", L"tool_properties");
    {
        CModalDriver driver({ShotStep(L"fuzzy_options", true, kFuzzyAdd),
                             CModalDriver::Do([](HWND d) {
                                 PostMessageW(d, WM_COMMAND, MAKEWPARAM(kFuzzyAdd, BN_CLICKED),
                                              reinterpret_cast<LPARAM>(GetDlgItem(d, kFuzzyAdd)));
                             }),
                             ShotStep(L"char_range", true, kCharRangeField), CModalDriver::PressCancel(),
                             [](HWND d) { return GetDlgItem(d, kFuzzyAdd) != nullptr; }, CModalDriver::PressCancel()});
        Choose(L"F&uzzy Search Options...");
        EXPECT_TRUE(driver.Done());
    }
    // The retry questions as the editor asks them about the document.
    const std::wstring path = HostDocumentOf(host).path;
    uint32_t noMore = 0;
    {
        CModalDriver driver({ShotStep(L"retry_open"), CModalDriver::PressCancel()});
        exports.DoRetryOpen(host.Frame(), 65001, 21700, path.c_str(), &noMore, 1);
    }
    {
        CModalDriver driver({ShotStep(L"retry_save"), CModalDriver::PressCancel()});
        exports.DoRetrySave(host.Frame(), 1252, 21701, 0, path.c_str());
    }
}

TEST_P(DialogPictures, TheWizards) {
    const std::wstring dir = MakeTempDir(L"pictures");
    const std::wstring target = dir + L"\\combined.txt";  // made empty as the page is left
    {
        CWizardDriver driver({Page(L"combine_1_source"), CWizardDriver::Press(PSBTN_NEXT),
                              CWizardDriver::WaitForPage(kCombineDest),
                              CWizardDriver::SetText(kCombineTemplate, L"$(Dir)\\$(Filename)_combined.$(Ext)"),
                              Page(L"combine_2_dest"), CWizardDriver::SetText(kCombineTemplate, target.c_str()),
                              CWizardDriver::Press(PSBTN_NEXT), Page(L"combine_3_save"), CWizardDriver::Press(PSBTN_CANCEL)});
        Choose(L"&Combine Files...");
    }
    if (MainDpi()) {
        {
            CWizardDriver driver({Page(L"split_1_how"), CWizardDriver::Press(PSBTN_NEXT), Page(L"split_2_files"),
                                  CWizardDriver::Press(PSBTN_NEXT), Page(L"split_3_header"), CWizardDriver::Press(PSBTN_NEXT),
                                  Page(L"split_4_save"), CWizardDriver::Press(PSBTN_CANCEL)});
            Choose(L"&Split the Current Document...");
        }
        {
            CModalDriver chooser({ShotStep(L"compare_choose", false), CModalDriver::PressOk()});
            CWizardDriver driver({Page(L"compare_1_files", false), CWizardDriver::Press(PSBTN_NEXT), Page(L"compare_2_ignore", false),
                                  CWizardDriver::Press(PSBTN_NEXT), Page(L"compare_3_window", false), CWizardDriver::Press(PSBTN_NEXT),
                                  Page(L"compare_4_report", false), CWizardDriver::Press(PSBTN_NEXT), Page(L"compare_5_finish", false),
                                  CWizardDriver::Press(PSBTN_CANCEL)});
            Choose(L"C&ompare Files...");
        }
        {
            CWizardDriver driver({Page(L"settings_1_operation", false), CWizardDriver::Press(PSBTN_NEXT),
                                  Page(L"settings_2_path", false), CWizardDriver::Press(PSBTN_CANCEL)});
            Choose(L"&Import and Export Settings...");
        }
    }
    RemoveTree(dir);
}

TEST_P(DialogPictures, TheSearchDialogs) {
    Choose(L"&Find...\tCtrl+F");
    Pump(200);
    HWND find = Modeless();
    ASSERT_NE(find, nullptr);
    Shoot(find, L"find");
    Choose(L"&Replace...\tCtrl+H");
    Pump(200);
    Shoot(Modeless(), L"replace");
    if (MainDpi()) {
        for (const auto& mode : {std::make_pair(kModeBatchFind, L"batch_find"), std::make_pair(kModeBatchReplace, L"batch_replace")}) {
            Press(Modeless(), mode.first);  // the dialog comes back in that mode
            Pump(300);
            Shoot(Modeless(), mode.second);
        }
        Press(Modeless(), kModeFind);  // the host keeps its record: the next opening starts in find mode
        Pump(300);
        CModalDriver range({ShotStep(L"number_range"), CModalDriver::PressCancel()});
        PostMessageW(Modeless(), WM_COMMAND, MAKEWPARAM(kModeNumberRange, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(Modeless(), kModeNumberRange)));
        Pump(1500);
        EXPECT_TRUE(range.Done());
    }
    if (MainDpi()) {
        OptionsFromMenu(kExtract, L"extract_options", kExtractFileNames);
        Press(Modeless(), kModeBatchFind);
        Pump(300);
        OptionsFromMenu(kBatchExtract, L"batch_options", kBatchSeparator);
        Press(Modeless(), kModeFind);
        Pump(300);
    }
    SendMessageW(Modeless(), WM_COMMAND, IDCANCEL, 0);
    Pump(200);

    Choose(L"Find in F&iles...");
    Pump(200);
    HWND grep = Modeless();
    ASSERT_NE(grep, nullptr);
    Shoot(grep, L"find_in_files");
    if (MainDpi()) {
        Choose(L"Replace in Fi&les...");
        Pump(200);
        Shoot(Modeless(), L"replace_in_files");
        CModalDriver advanced({ShotStep(L"find_in_files_advanced"), CModalDriver::PressCancel()});
        PostMessageW(Modeless(), WM_COMMAND, MAKEWPARAM(kGrepAdvanced, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(Modeless(), kGrepAdvanced)));
        Pump(1500);
        EXPECT_TRUE(advanced.Done());
    }
    SendMessageW(Modeless(), WM_COMMAND, IDCANCEL, 0);
    Pump(200);
}

INSTANTIATE_TEST_SUITE_P(Themes, DialogPictures, testing::Values(Theme{"Light", false}, Theme{"VeryDark", true}),
                         [](const testing::TestParamInfo<Theme>& info) { return std::string(info.param.name); });

}  // namespace
