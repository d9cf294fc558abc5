// The wizards as a person meets them: chosen from the test host's menu, walked to the end
// through the real library, with the host really splitting the document in its view,
// combining its documents, and comparing the two files the user chose.
#include "box_catcher.h"
#include "compare_chooser.h"
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "harness/wizard_driver.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"
#include "wizard_host.h"

#include <gtest/gtest.h>
#include <prsht.h>
#include <string>

namespace {

// Template ids of the pages, as the resource module numbers them.
enum : UINT { kSplitHow = 20676, kSplitFiles = 20675, kSplitHeader = 20677, kSave = 20679, kProgress = 20678 };
enum : UINT { kCompareFiles = 20660, kCompareReport = 20693, kCompareFinish = 20663 };
enum : UINT { kCombineSource = 20707, kCombineDest = 20680 };
enum : int { kStatus = 662, kNameTemplate = 1058, kDestination = 1762, kUnsavedChanges = 706 };
enum : int { kFirstPath = 1624, kFirstTime = 662, kSecondTime = 663, kSwap = 1612, kWriteReport = 1712, kReportPath = 1762 };

constexpr uint64_t kIn2020 = 0x01D5C03669A8C000ull, kHour = 36000000000ull;

class WizardRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"road") + L"\\";
        ASSERT_TRUE(WriteFileText(dir + L"Story.txt", "a\r\nb\r\nc\r\n"));
        // UTF-16 with its signature: the host reads it as text, not as bytes.
        ASSERT_TRUE(WriteFileBytes(dir + L"Other.txt", "\xFF\xFEx\0\r\0\n\0", 8));
        ASSERT_TRUE(SetLastWriteTime(dir + L"Story.txt", kIn2020));
        ASSERT_TRUE(SetLastWriteTime(dir + L"Other.txt", kIn2020 + kHour));
        HostDocument other{L"Other.txt", dir + L"Other.txt"};
        other.encoding = 0x10001;
        other.signature = true;
        SetHostDocuments(host, {{L"Story.txt", dir + L"Story.txt"}, other}, 0);
        HostDocuments(host).samplesOpened = true;  // these documents only
        host.SetText(L"first\r\nsecond\r\nthird\r\n");
    }
    void TearDown() override { RemoveTree(dir); }
    void Choose(const wchar_t* label) {
        HostSession session{host, exports};
        int index = FindHostMenuCommand(label);
        ASSERT_GE(index, 0);
        RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(index));
    }
    static CWizardDriver::Step Page(UINT id) { return CWizardDriver::WaitForPage(id); }
    static CWizardDriver::Step Next() { return CWizardDriver::Press(PSBTN_NEXT); }
    static CWizardDriver::Step Check(std::function<void(HWND page)> f) { return CWizardDriver::OnPage(std::move(f)); }

    static HostExports exports;
    CTestHost host;
    std::wstring dir;
};
HostExports WizardRoad::exports;

TEST_F(WizardRoad, SplitTheDocumentInTheView) {
    // Other.txt is shown: its text in the view, not the file's, is what is split.
    ASSERT_TRUE(ShowHostDocument(host, 1));
    host.SetText(L"one\r\ntwo\r\nthree\r\n");
    {
        CWizardDriver driver({
            Page(kSplitHow),
            CWizardDriver::SetText(1749, L"2"),
            Next(), Page(kSplitFiles), CWizardDriver::SetText(kNameTemplate, L"$(Filename)-$(SplitFileSerial).txt"),
            Next(), Page(kSplitHeader), Next(), Page(kSave), Next(), Page(kProgress),
            [](HWND sheet) {
                return DlgText(CWizardDriver::CurrentPage(sheet), kStatus).find(L"split") != std::wstring::npos;
            },
            CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"&Split the Current Document...");
    }
    // The pieces keep the document's encoding, signature included.
    EXPECT_EQ(std::string("\xFF\xFEo\0n\0e\0\r\0\n\0t\0w\0o\0\r\0\n\0", 22), ReadFileBytes(dir + L"Other_split_1\\Other-1.txt"));
    EXPECT_EQ(std::string("\xFF\xFEt\0h\0r\0e\0e\0\r\0\n\0", 16), ReadFileBytes(dir + L"Other_split_1\\Other-2.txt"));
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Split into 2 pieces")) << host.Status();
}

TEST_F(WizardRoad, CombineTheOpenDocumentsWithTheirUnsavedText) {
    {
        CWizardDriver driver({
            Page(kCombineSource), Next(), Page(kCombineDest), CWizardDriver::SetText(kDestination, L"both.txt"),
            CWizardDriver::Click(kUnsavedChanges),
            Next(), Page(kSave), Next(), Page(kProgress),
            [](HWND sheet) {
                return DlgText(CWizardDriver::CurrentPage(sheet), kStatus).find(L"combined") != std::wstring::npos;
            },
            CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"&Combine Files...");
    }
    // The view's text of Story.txt, then Other.txt read as UTF-16, written in Story's UTF-8.
    EXPECT_EQ("first\r\nsecond\r\nthird\r\nx\r\n", ReadFileBytes(dir + L"both.txt"));
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Combined 2 documents into " + dir + L"both.txt")) << host.Status();
}

TEST_F(WizardRoad, CompareTwoChosenFilesShowsTheirDifferencesAndWritesTheReport) {
    const std::wstring report = dir + L"report.txt";
    std::wstring firstTime, secondTime, firstShown;
    {
        CModalDriver chooser({
            CModalDriver::Do([&](HWND d) {
                EXPECT_EQ(dir + L"Story.txt", ItemText(d, kCompareChooserFirst));  // the current document
                EXPECT_EQ(dir + L"Other.txt", ItemText(d, kCompareChooserSecond));
                // Chosen the other way round, as a user may.
                SetDlgItemTextW(d, kCompareChooserFirst, (dir + L"Other.txt").c_str());
                SetDlgItemTextW(d, kCompareChooserSecond, (dir + L"Story.txt").c_str());
            }),
            CModalDriver::Click(IDOK),
        });
        CWizardDriver driver({
            Page(kCompareFiles), CWizardDriver::Click(kSwap), Check([&](HWND p) {
                firstShown = DlgText(p, kFirstPath);
                firstTime = DlgText(p, kFirstTime);
                secondTime = DlgText(p, kSecondTime);
            }),
            Next(), Next(), Next(), Page(kCompareReport), CWizardDriver::Click(kWriteReport),
            CWizardDriver::SetText(kReportPath, report.c_str()), Next(), Page(kCompareFinish),
            CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"C&ompare Files...");
    }
    // Swapped back on the wizard's first page: Story.txt, the older, comes first.
    EXPECT_NE(std::wstring::npos, firstShown.find(L"Story.txt")) << firstShown;
    EXPECT_NE(std::wstring::npos, firstTime.find(L"(older)")) << firstTime;  // the files' own times
    EXPECT_NE(std::wstring::npos, secondTime.find(L"(newer)")) << secondTime;
    const std::wstring results = host.ResultsText();
    EXPECT_NE(std::wstring::npos, results.find(L"- a\r\n- b\r\n- c\r\n+ x\r\n")) << results;
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Compare: 1 difference between Story.txt and Other.txt"))
        << host.Status();
    const std::string written = ReadFileBytes(report);
    EXPECT_NE(std::string::npos, written.find("- c\r\n+ x\r\n")) << written;
}

TEST_F(WizardRoad, CompareWithTheSavedVersionComparesTheViewWithTheFile) {
    host.SetText(L"a\r\nB\r\nc\r\n");  // Story.txt changed in the view, not saved
    std::wstring savedTime, viewTime;
    {
        CWizardDriver driver({
            Page(kCompareFiles), Check([&](HWND p) {
                savedTime = DlgText(p, kFirstTime);
                viewTime = DlgText(p, kSecondTime);
            }),
            Next(), Next(), Page(kCompareFinish), CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"Compare with Sa&ved Version...");
    }
    EXPECT_NE(std::wstring::npos, savedTime.find(L"(older)")) << savedTime;
    EXPECT_NE(std::wstring::npos, viewTime.find(L"(newer)")) << viewTime;
    EXPECT_NE(std::wstring::npos, host.ResultsText().find(L"- b\r\n+ B\r\n")) << host.ResultsText();
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Compare: 1 difference")) << host.Status();

    // An untitled document has no saved version: the host says so and shows no wizard.
    SetHostDocuments(host, {{L"Untitled", L""}}, 0);
    CBoxCatcher boxes(IDOK);
    Choose(L"Compare with Sa&ved Version...");
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"never been saved"));
}

// No driver is set up, so each call has to refuse the null record before it shows a wizard.
// CompareWizard signals this with -1, the other two with E_FAIL.
TEST_F(WizardRoad, ExportsRefuseMissingRecords) {
    EXPECT_EQ(E_FAIL, exports.CombineWizard(host.Frame(), nullptr));
    EXPECT_EQ(E_FAIL, exports.SplitWizard(host.Frame(), nullptr));
    EXPECT_EQ(-1, exports.CompareWizard(host.Frame(), nullptr));
}

}  // namespace
