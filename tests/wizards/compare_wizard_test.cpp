// The compare wizard driven page by page over a host frame: the flags it leaves in the host's
// record, both forms, the files page's order rules, the level and the report.
#include "box_catcher.h"
#include "common/controls/wizard_frame_layout.h"
#include "common/files/paths.h"
#include "wizards/compare_wizard.h"
#include "harness/clean_state.h"
#include "harness/wizard_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <prsht.h>
#include <memory>
#include <vector>

namespace {

constexpr uint64_t kJan2030 = 0x01E5F0A4C1A4C000ull;  // a time in 2034
// One hour in FILETIME units of 100 nanoseconds: 3600 s times 10,000,000 ticks. Added to one of
// the two times, it makes that file the newer one.
constexpr uint64_t kHour = 36000000000ull;

using Step = CWizardDriver::Step;

// Fixture that runs the real wizard over a host frame with a scripted list of steps. One record,
// info, carries the input in and the choices out, so a test that calls Run twice starts the second
// run with whatever the first left there unless it resets the fields.
struct CompareTest : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        info = std::make_unique<CompareInfo>();
        wcscpy(info->file1, L"C:\\work\\old.txt");
        wcscpy(info->file2, L"C:\\work\\new.txt");
        // File 1 is an hour older than file 2 by default, so the files page marks it "(older)".
        // Tests that need the opposite order or equal times overwrite these two fields before Run.
        info->time1 = kJan2030;
        info->time2 = kJan2030 + kHour;
        // The full form is the default here; tests of the short form set mode to 1.
        info->mode = COMPARE_MODE_FULL;
    }
    // The driver has to exist before the wizard starts and outlive it, so it is a local around the
    // call. Run returns once the wizard has closed, which is why steps may capture a test's locals
    // by reference. The result is positive for Finish, 0 for Cancel and -1 for a null record.
    INT_PTR Run(std::vector<Step> steps) {
        CWizardDriver driver(std::move(steps));
        return RunCompareWizard(host.Frame(), info.get());
    }
    // Wraps a function that receives the current page's window. A bare lambda in a step list gets
    // the sheet instead and returns a bool, which suits checks on the caption, the title or the
    // current page id.
    static Step Check(std::function<void(HWND page)> f) { return CWizardDriver::OnPage(std::move(f)); }
    static Step Page(UINT id) { return CWizardDriver::WaitForPage(id); }
    static Step Next() { return CWizardDriver::Press(PSBTN_NEXT); }
    CTestHost host;
    std::unique_ptr<CompareInfo> info;
};

}  // namespace

// Starts from one option on the ignore page and one option plus a layout on the window page,
// changes something on four of the five pages, then compares the whole flags word. A bit dropped
// or added by any page therefore shows up at the end.
TEST_F(CompareTest, FullFormWalksFivePagesAndLeavesTheChoicesInTheRecord) {
    info->flags = COMPARE_IGNORE_8 | COMPARE_WINDOW_200 | COMPARE_LAYOUT_1000;
    wchar_t defaultReport[MAX_PATH];
    // Computed by the same function before the run, because the report page should offer this name
    // while the record holds no path of its own.
    DefaultCompareReportName(defaultReport, info->file1, info->file2);
    INT_PTR r = Run({
        Page(IDD_COMPARE_FILES),
        [&](HWND sheet) {
            wchar_t caption[80];
            GetWindowTextW(sheet, caption, 80);
            EXPECT_STREQ(L"Compare Files", caption);
            const wchar_t* title = CWizardFrameLayout::DrawnTitle(sheet);
            EXPECT_STREQ(L"Check the two files and their order", title ? title : L"<none>");
            HWND p = CWizardDriver::CurrentPage(sheet);
            EXPECT_EQ(L"C:\\work\\old.txt", DlgText(p, IDC_CMP_FIRST));
            EXPECT_NE(std::wstring::npos, DlgText(p, IDC_CMP_TIME_FIRST).find(L"(older)"));
            EXPECT_NE(std::wstring::npos, DlgText(p, IDC_CMP_TIME_SECOND).find(L"(newer)"));
            return true;
        },
        CWizardDriver::Shot(L"compare_1_files.bmp"), Next(), Page(IDD_COMPARE_IGNORE),
        Check([](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_CMP_IGNORE_8));
            EXPECT_FALSE(ItemChecked(p, IDC_CMP_IGNORE_4));
            EXPECT_EQ(3, SendDlgItemMessageW(p, IDC_CMP_LEVEL, TBM_GETPOS, 0, 0));  // level 0 counts as 3
            EXPECT_EQ(L"3", DlgText(p, IDC_CMP_LEVEL_LABEL));
            SendDlgItemMessageW(p, IDC_CMP_IGNORE_4, BM_CLICK, 0, 0);
        }),
        CWizardDriver::Shot(L"compare_2_ignore.bmp"), Next(), Page(IDD_COMPARE_WINDOW),
        Check([](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_CMP_WINDOW_200));
            EXPECT_TRUE(ItemChecked(p, IDC_CMP_LAYOUT_1000));
            // This radio stands for two bits together, so the layout goes from COMPARE_LAYOUT_1000
            // alone to COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000.
            SendDlgItemMessageW(p, IDC_CMP_LAYOUT_BOTH, BM_CLICK, 0, 0);
        }),
        CWizardDriver::Shot(L"compare_3_window.bmp"), Next(), Page(IDD_COMPARE_REPORT),
        Check([&](HWND p) {
            EXPECT_EQ(defaultReport, DlgText(p, IDC_CMP_REPORT_PATH));
            // The path is visible but disabled until the report box is checked; the click below
            // enables it.
            EXPECT_FALSE(ItemEnabled(p, IDC_CMP_REPORT_PATH));
            SendDlgItemMessageW(p, IDC_CMP_REPORT, BM_CLICK, 0, 0);
            EXPECT_TRUE(ItemEnabled(p, IDC_CMP_REPORT_PATH));
            SendDlgItemMessageW(p, IDC_CMP_REPORT_400000, BM_CLICK, 0, 0);
        }),
        CWizardDriver::Shot(L"compare_4_report.bmp"), Next(), Page(IDD_COMPARE_FINISH),
        Check([](HWND p) { SendDlgItemMessageW(p, IDC_CMP_FINISH_4000, BM_CLICK, 0, 0); }),
        CWizardDriver::Shot(L"compare_5_finish.bmp"), CWizardDriver::Press(PSBTN_FINISH),
    });
    EXPECT_GT(r, 0);
    // IGNORE_8 and WINDOW_200 were preset and survive, while IGNORE_4, the second layout bit and
    // the report and finish bits come from the clicks. The level went in as 0 and comes out as an
    // explicit 3, because leaving the ignore page stores the position it showed.
    EXPECT_EQ(COMPARE_IGNORE_4 | COMPARE_IGNORE_8 | (3u << COMPARE_LEVEL_SHIFT) | COMPARE_WINDOW_200 |
                  COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000 | COMPARE_REPORT | COMPARE_REPORT_400000 |
                  COMPARE_FINISH_4000,
              info->flags);
    EXPECT_STREQ(defaultReport, info->reportPath);
}

// In mode 1 the ignore and report pages are left out. The title check also matters here, since the
// files page words its title differently from the full form.
TEST_F(CompareTest, ShortFormHasThreePagesAndCancelKeepsWhatWasLeft) {
    info->mode = 1;
    info->flags = COMPARE_WINDOW_100;
    INT_PTR r = Run({
        Page(IDD_COMPARE_FILES),
        [](HWND sheet) {  // the second half of the files page's title
            const wchar_t* title = CWizardFrameLayout::DrawnTitle(sheet);
            EXPECT_STREQ(L"Check the two files to compare", title ? title : L"<none>");
            return true;
        },
        Next(), Page(IDD_COMPARE_WINDOW),
        Check([](HWND p) { SendDlgItemMessageW(p, IDC_CMP_WINDOW_100, BM_CLICK, 0, 0); }),
        Next(), Page(IDD_COMPARE_FINISH), CWizardDriver::Press(PSBTN_CANCEL),
    });
    // Cancel gives 0 yet does not roll the record back: pages already left with Next have stored
    // their choices. No level bits appear either, as the ignore page was never shown.
    EXPECT_EQ(0, r);
    EXPECT_EQ(0u, info->flags);  // the window page was left with Next: its box and "differences only"
}

// The two order controls write to the record at the click, so the flags are checked while the page
// is still open. COMPARE_SWAP says the files are exchanged; COMPARE_OLDER_FIRST says the times
// decide that, and it sets the swap bit only if file 1 is newer.
TEST_F(CompareTest, OlderFileFirstSwapsOnlyWhenTheFirstIsNewer) {
    info->time1 = kJan2030 + kHour;  // file 1 is the newer one
    info->time2 = kJan2030;
    Run({
        Page(IDD_COMPARE_FILES),
        Check([&](HWND p) {
            SendDlgItemMessageW(p, IDC_CMP_SWAP, BM_CLICK, 0, 0);  // each press toggles at once
            EXPECT_EQ(static_cast<uint32_t>(COMPARE_SWAP), info->flags);
            EXPECT_EQ(L"C:\\work\\new.txt", DlgText(p, IDC_CMP_FIRST));
            // Takes the manual swap back, so the swap bit expected after the next click can come
            // only from comparing the times.
            SendDlgItemMessageW(p, IDC_CMP_SWAP, BM_CLICK, 0, 0);
            SendDlgItemMessageW(p, IDC_CMP_OLDER_FIRST, BM_CLICK, 0, 0);
            EXPECT_EQ(static_cast<uint32_t>(COMPARE_SWAP | COMPARE_OLDER_FIRST), info->flags);
            EXPECT_EQ(L"C:\\work\\new.txt", DlgText(p, IDC_CMP_FIRST));  // file 2, the older one
            // While the times decide the order, the manual swap button is disabled.
            EXPECT_FALSE(ItemEnabled(p, IDC_CMP_SWAP));
            SendDlgItemMessageW(p, IDC_CMP_OLDER_FIRST, BM_CLICK, 0, 0);
            SendDlgItemMessageW(p, IDC_CMP_OLDER_FIRST, BM_CLICK, 0, 0);  // checked again: file 2 stays first
            EXPECT_EQ(static_cast<uint32_t>(COMPARE_SWAP | COMPARE_OLDER_FIRST), info->flags);
            EXPECT_TRUE(ItemEnabled(p, IDC_CMP_SWAP) == false);
        }),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    // Cancel left both order bits in the record, so they are cleared before the second run; a
    // leftover COMPARE_SWAP would spoil the equal-times check.
    info->flags = 0;
    info->time2 = info->time1;  // equal times: no swap
    Run({Page(IDD_COMPARE_FILES),
         Check([&](HWND p) {
             SendDlgItemMessageW(p, IDC_CMP_OLDER_FIRST, BM_CLICK, 0, 0);
             EXPECT_EQ(static_cast<uint32_t>(COMPARE_OLDER_FIRST), info->flags);
             EXPECT_NE(std::wstring::npos, DlgText(p, IDC_CMP_TIME_FIRST).find(L"(same time)"));
         }),
         CWizardDriver::Press(PSBTN_CANCEL)});
}

TEST_F(CompareTest, UnknownTimeAndUnreadableLevelAndOfferedBox) {
    EXPECT_EQ(L"", CompareTimeText(COMPARE_TIME_UNKNOWN, kJan2030));
    // Against an unknown time the raw difference still decides.
    EXPECT_NE(std::wstring::npos, CompareTimeText(kJan2030, COMPARE_TIME_UNKNOWN).find(L"(newer)"));

    // COMPARE_NO_IGNORE_80 withholds the option: its box is disabled and unchecked even though
    // COMPARE_IGNORE_80 is set, and leaving the page drops that bit. Level 4 is used because it
    // differs from the default of 3, so falling back to the default would be noticed.
    info->flags = COMPARE_NO_IGNORE_80 | COMPARE_IGNORE_80 | (4u << COMPARE_LEVEL_SHIFT);
    Run({
        Page(IDD_COMPARE_FILES), Next(), Page(IDD_COMPARE_IGNORE),
        Check([](HWND p) {
            EXPECT_FALSE(ItemEnabled(p, IDC_CMP_IGNORE_80));
            EXPECT_FALSE(ItemChecked(p, IDC_CMP_IGNORE_80));
            EXPECT_EQ(4, SendDlgItemMessageW(p, IDC_CMP_LEVEL, TBM_GETPOS, 0, 0));
            SetDlgItemTextW(p, IDC_CMP_LEVEL_LABEL, L"9");  // out of range: the level stays
        }),
        Next(), Page(IDD_COMPARE_WINDOW), CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ(COMPARE_NO_IGNORE_80 | (4u << COMPARE_LEVEL_SHIFT), info->flags);

    info->flags = 6u << COMPARE_LEVEL_SHIFT;  // 6 and 7 leave the trackbar at 3 and the label as it is
    Run({Page(IDD_COMPARE_FILES), Next(), Page(IDD_COMPARE_IGNORE),
         Check([](HWND p) { EXPECT_EQ(3, SendDlgItemMessageW(p, IDC_CMP_LEVEL, TBM_GETPOS, 0, 0)); }),
         CWizardDriver::Press(PSBTN_CANCEL)});
}

// Covers leaving the report page in four ways: with an empty path, with an existing file and the
// answer No, the same with Yes, and with the report switched off.
TEST_F(CompareTest, ReportNeedsConsentToReplaceAndItsBoxClearsItsBits) {
    std::wstring dir = MakeTempDir(L"cmp") + L"\\";
    std::wstring existing = dir + L"report.qvCompare";
    ASSERT_TRUE(WriteFileText(existing, "old report"));
    info->flags = COMPARE_REPORT | COMPARE_REPORT_100000 | COMPARE_REPORT_800000 | COMPARE_REPORT_10000000;
    wcscpy(info->reportPath, L"kept");
    // Answers message boxes with No and records them. It is changed to Yes midway, so the same
    // Next press is tried under both answers.
    CBoxCatcher boxes(IDNO);
    Run({
        Page(IDD_COMPARE_FILES), Next(), Page(IDD_COMPARE_IGNORE), Next(), Page(IDD_COMPARE_WINDOW), Next(),
        Page(IDD_COMPARE_REPORT),
        Check([](HWND p) { SetDlgItemTextW(p, IDC_CMP_REPORT_PATH, L""); }),
        Next(),
        [](HWND sheet) {  // a report wants a file to go to
            EXPECT_EQ(static_cast<UINT>(IDD_COMPARE_REPORT), CWizardDriver::CurrentPageId(sheet));
            return true;
        },
        Check([&](HWND p) { SetDlgItemTextW(p, IDC_CMP_REPORT_PATH, existing.c_str()); }),
        Next(),
        [&](HWND sheet) {  // "No" keeps the page
            // Returning false means the box has not been recorded yet; this must come before
            // Boxes()[0] is read.
            if (boxes.Boxes().empty()) return false;
            EXPECT_EQ(static_cast<UINT>(IDD_COMPARE_REPORT), CWizardDriver::CurrentPageId(sheet));
            EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"already exists"));
            boxes.SetAnswer(IDYES);
            return true;
        },
        Next(), Page(IDD_COMPARE_FINISH), CWizardDriver::Press(PSBTN_BACK), Page(IDD_COMPARE_REPORT),
        Check([](HWND p) { SendDlgItemMessageW(p, IDC_CMP_REPORT, BM_CLICK, 0, 0); }),  // no report
        Next(), Page(IDD_COMPARE_FINISH), CWizardDriver::Press(PSBTN_FINISH),
    });
    // One box for No and one for Yes. The empty path added none, and neither did the last Next,
    // since with the report box cleared the existing file is no longer asked about.
    EXPECT_EQ(2u, boxes.Boxes().size());
    // The three report options were set at the start and never clicked; clearing the main report
    // box alone removes them. Level 3 comes from passing the ignore page with level 0.
    EXPECT_EQ(3u << COMPARE_LEVEL_SHIFT, info->flags);  // every report bit cleared
    // The path replaced "kept" when the page was left after Yes, and switching the report off
    // later did not erase it.
    EXPECT_EQ(existing, info->reportPath);                // the path stays as it was stored
    EXPECT_EQ("old report", ReadFileBytes(existing));     // the wizard writes nothing
    RemoveTree(dir);
}

// Each report box shows its own bit and leaves it set or clear as the box is, with the report.
TEST_F(CompareTest, ReportBoxesMapToTheirOwnBits) {
    // Two of the four options start set and two clear. Clicking all four must give the exact
    // complement, 400000 and 800000, so two boxes with exchanged bits would be caught.
    const uint32_t shown = COMPARE_REPORT_100000 | COMPARE_REPORT_10000000;
    info->flags = COMPARE_REPORT | shown;
    constexpr int kBoxes[] = {IDC_CMP_REPORT_100000, IDC_CMP_REPORT_400000, IDC_CMP_REPORT_800000,
                              IDC_CMP_REPORT_10000000};
    Run({
        Page(IDD_COMPARE_FILES), Next(), Page(IDD_COMPARE_IGNORE), Next(), Page(IDD_COMPARE_WINDOW), Next(),
        Page(IDD_COMPARE_REPORT),
        Check([&](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_CMP_REPORT_100000));
            EXPECT_FALSE(ItemChecked(p, IDC_CMP_REPORT_400000));
            EXPECT_FALSE(ItemChecked(p, IDC_CMP_REPORT_800000));
            EXPECT_TRUE(ItemChecked(p, IDC_CMP_REPORT_10000000));
            for (int id : kBoxes) SendDlgItemMessageW(p, id, BM_CLICK, 0, 0);  // each the other way
        }),
        Next(), Page(IDD_COMPARE_FINISH), CWizardDriver::Press(PSBTN_CANCEL),
    });
    const uint32_t reportBits = COMPARE_REPORT_100000 | COMPARE_REPORT_400000 | COMPARE_REPORT_800000 |
                                COMPARE_REPORT_10000000;
    EXPECT_EQ(COMPARE_REPORT_400000 | COMPARE_REPORT_800000, info->flags & reportBits);
    EXPECT_NE(0u, info->flags & COMPARE_REPORT);
}

// Each box and radio of the ignore and window pages shows its own bits and leaves them: a box
// starts checked from its bit alone; cleared, with the next one of the page checked instead,
// only the next one's bits remain.
TEST_F(CompareTest, EachOptionShowsAndLeavesItsOwnBits) {
    // A control and the flag bits it stands for; bits may be 0 (no layout) or hold two flags (both
    // layouts).
    struct Option {
        int id;
        uint32_t bits;
    };
    // Controls of one page that are tested against each other. mode picks the form, and radios
    // tells whether checking one control clears the rest.
    struct Group {
        UINT page;
        uint8_t mode;
        std::vector<Option> options;
        bool radios;
    };
    const std::vector<Group> groups = {
        {IDD_COMPARE_IGNORE, COMPARE_MODE_FULL,
         {{IDC_CMP_IGNORE_4, COMPARE_IGNORE_4}, {IDC_CMP_IGNORE_8, COMPARE_IGNORE_8}, {IDC_CMP_IGNORE_10, COMPARE_IGNORE_10},
          {IDC_CMP_IGNORE_20, COMPARE_IGNORE_20}, {IDC_CMP_IGNORE_40, COMPARE_IGNORE_40},
          {IDC_CMP_IGNORE_80, COMPARE_IGNORE_80}, {IDC_CMP_IGNORE_8000, COMPARE_IGNORE_8000}},
         false},
        {IDD_COMPARE_WINDOW, 1,
         {{IDC_CMP_WINDOW_100, COMPARE_WINDOW_100}, {IDC_CMP_WINDOW_200, COMPARE_WINDOW_200},
          {IDC_CMP_WINDOW_400, COMPARE_WINDOW_400}, {IDC_CMP_WINDOW_2000, COMPARE_WINDOW_2000},
          {IDC_CMP_WINDOW_10000, COMPARE_WINDOW_10000}},
         false},
        {IDD_COMPARE_WINDOW, 1,
         {{IDC_CMP_LAYOUT_BOTH, COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000}, {IDC_CMP_LAYOUT_800, COMPARE_LAYOUT_800},
          {IDC_CMP_LAYOUT_1000, COMPARE_LAYOUT_1000}, {IDC_CMP_LAYOUT_NONE, 0}},
         true},
    };
    for (const Group& g : groups) {
        // Union of the group's bits, used as a mask at the end. Passing the ignore page also
        // stores a level, which would otherwise break the comparison.
        uint32_t all = 0;
        for (const Option& o : g.options) all |= o.bits;
        for (size_t i = 0; i < g.options.size(); ++i) {
            const Option& o = g.options[i];
            // The neighbour wraps round, so the last option is paired with the first:
            // COMPARE_IGNORE_8000 hands over to COMPARE_IGNORE_4, and the "none" layout to both
            // layout bits.
            const Option& next = g.options[(i + 1) % g.options.size()];
            SCOPED_TRACE(o.id);
            info->mode = g.mode;
            // Overwrites what the previous pass left, so the page starts from this option's bits
            // alone.
            info->flags = o.bits;
            std::vector<Step> steps{Page(IDD_COMPARE_FILES), Next()};
            if (g.page == IDD_COMPARE_WINDOW && g.mode == COMPARE_MODE_FULL) steps.push_back(Next());
            steps.push_back(Page(g.page));
            steps.push_back(Check([&](HWND p) {
                // Checks the whole group, not just the option under test. With both layout bits
                // set, the "both" radio must be on and the two single-layout radios off.
                for (const Option& other : g.options) EXPECT_EQ(other.id == o.id, ItemChecked(p, other.id)) << other.id;
                // A check box has to be cleared by its own click. A radio is cleared by choosing
                // the next one.
                if (!g.radios) SendDlgItemMessageW(p, o.id, BM_CLICK, 0, 0);
                SendDlgItemMessageW(p, next.id, BM_CLICK, 0, 0);
            }));
            steps.push_back(Next());
            steps.push_back(CWizardDriver::Press(PSBTN_CANCEL));
            Run(std::move(steps));
            EXPECT_EQ(next.bits, info->flags & all);
        }
    }
}

TEST_F(CompareTest, TheLevelFollowsTheTrackbar) {
    Run({
        Page(IDD_COMPARE_FILES), Next(), Page(IDD_COMPARE_IGNORE),
        Check([](HWND p) {
            SendDlgItemMessageW(p, IDC_CMP_LEVEL, TBM_SETPOS, TRUE, 5);
            // TBM_SETPOS moves the slider without notifying the parent, so the scroll message a
            // user's drag would cause is sent by hand: the code in the low word, the position 5 in
            // the high word, and the trackbar's handle as the sender.
            SendMessageW(p, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5),
                         reinterpret_cast<LPARAM>(GetDlgItem(p, IDC_CMP_LEVEL)));
            EXPECT_EQ(L"5", DlgText(p, IDC_CMP_LEVEL_LABEL));
        }),
        Next(), Page(IDD_COMPARE_WINDOW), CWizardDriver::Press(PSBTN_CANCEL),
    });
    // The level is stored when the ignore page is left, hence the Next before Cancel. The mask
    // keeps the check to the level field.
    EXPECT_EQ(5u << COMPARE_LEVEL_SHIFT, info->flags & COMPARE_LEVEL_MASK);
}

// -1 keeps a refused call apart from Cancel, which returns 0. No steps are needed, as no wizard is
// expected to open.
TEST_F(CompareTest, NullRecordIsRefused) { EXPECT_EQ(-1, RunCompareWizard(host.Frame(), nullptr)); }
