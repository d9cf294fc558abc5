// The wizards as a person meets them: chosen from the test host's menu, walked to the end
// through the real library, with the host really splitting its document and reading the
// compare choices back.
#include "harness/clean_state.h"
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
enum : UINT { kCompareFiles = 20660, kCompareFinish = 20663 };
enum : UINT { kCombineSource = 20707, kCombineDest = 20680 };
enum : int { kStatus = 662, kNameTemplate = 1058, kDestination = 1762 };

// The tests share the loaded library but not the host or the folder. Choosing a wizard from the
// menu blocks until it closes, so each test sets up its driver first and looks at files and status
// afterwards.
class WizardRoad : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(exports.Load()); }
    static void TearDownTestSuite() { exports.Unload(); }
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        // The backslash is added here because all later paths are dir followed directly by a name.
        dir = MakeTempDir(L"road") + L"\\";
        ASSERT_TRUE(WriteFileText(dir + L"Story.txt", "a\r\nb\r\nc\r\n"));
        ASSERT_TRUE(WriteFileText(dir + L"Other.txt", "x\r\n"));
        SetHostDocuments(host, {{L"Story.txt", dir + L"Story.txt"}, {L"Other.txt", dir + L"Other.txt"}}, 0);
        // The window's text differs from Story.txt on disk on purpose. The split must yield
        // "first" and "second", the text in the window, while the combine must yield "a", "b" and
        // "c", the bytes of the file.
        host.SetText(L"first\r\nsecond\r\nthird\r\n");
    }
    void TearDown() override { RemoveTree(dir); }
    // Returns when the wizard has ended. A label that is not found stops only this helper, and the
    // checks in the test then fail.
    void Choose(const wchar_t* label) {
        HostSession session{host, exports};
        int index = FindHostMenuCommand(label);
        ASSERT_GE(index, 0);
        RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(index));
    }
    static CWizardDriver::Step Page(UINT id) { return CWizardDriver::WaitForPage(id); }
    static CWizardDriver::Step Next() { return CWizardDriver::Press(PSBTN_NEXT); }

    static HostExports exports;
    CTestHost host;
    std::wstring dir;
};
HostExports WizardRoad::exports;

// Three lines become two pieces, the first two lines and then the third. The name template turns
// Story.txt into Story-1.txt and Story-2.txt, inside a new folder Story_split_1 beside the
// document.
TEST_F(WizardRoad, SplitTheCurrentDocumentFromTheMenu) {
    {
        CWizardDriver driver({
            Page(kSplitHow),
            CWizardDriver::SetText(1749, L"2"),
            Next(), Page(kSplitFiles), CWizardDriver::SetText(kNameTemplate, L"$(Filename)-$(SplitFileSerial).txt"),
            Next(), Page(kSplitHeader), Next(), Page(kSave), Next(), Page(kProgress),
            [](HWND sheet) {
                // Holds back the Finish press until the progress page reports the split, so the
                // pieces are written before the sheet closes and the test reads them.
                return DlgText(CWizardDriver::CurrentPage(sheet), kStatus).find(L"split") != std::wstring::npos;
            },
            CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"&Split File...");
    }
    EXPECT_EQ("first\r\nsecond\r\n", ReadFileBytes(dir + L"Story_split_1\\Story-1.txt"));
    EXPECT_EQ("third\r\n", ReadFileBytes(dir + L"Story_split_1\\Story-2.txt"));
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Split into 2 pieces"));
}

// The source page is left as it comes up, so the two open documents are joined in their order. The
// bare name both.txt lands in the documents' folder.
TEST_F(WizardRoad, CombineTheOpenDocumentsFromTheMenu) {
    {
        CWizardDriver driver({
            Page(kCombineSource), Next(), Page(kCombineDest), CWizardDriver::SetText(kDestination, L"both.txt"),
            Next(), Page(kSave), Next(), Page(kProgress),
            [](HWND sheet) {
                // Finish waits for this text, as in the split, so the combined file is complete
                // when it is read.
                return DlgText(CWizardDriver::CurrentPage(sheet), kStatus).find(L"combined") != std::wstring::npos;
            },
            CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"&Combine Files...");
    }
    // Story.txt already ends in a line break, so x starts its own line and nothing is added
    // between the files.
    EXPECT_EQ("a\r\nb\r\nc\r\nx\r\n", ReadFileBytes(dir + L"both.txt"));
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Combined 2 files into " + dir + L"both.txt"));
}

// Story.txt is the current document and would come first; the click turns the order round, and the
// status must name Other.txt before Story.txt.
TEST_F(WizardRoad, CompareTwoDocumentsAndReadTheChoicesBack) {
    {
        CWizardDriver driver({
            Page(kCompareFiles), CWizardDriver::Click(1612),  // file 2 first
            Next(), Next(), Next(), Next(), Page(kCompareFinish), CWizardDriver::Press(PSBTN_FINISH),
        });
        Choose(L"C&ompare Files...");
    }
    EXPECT_NE(std::wstring::npos, host.Status().find(L"Compare " + dir + L"Other.txt with " + dir + L"Story.txt"));
    // The short form from the second item: three pages.
    {
        // Two presses of Next reach the finish page here, against four in the long form. The walk
        // ends in Cancel, which the host reports as 0x0.
        CWizardDriver driver({Page(kCompareFiles), Next(), Next(), Page(kCompareFinish), CWizardDriver::Press(PSBTN_CANCEL)});
        Choose(L"Compare with Sa&ved Version...");
    }
    EXPECT_NE(std::wstring::npos, host.Status().find(L"returned 0x0"));
}

// No driver is set up, so each call has to refuse the null record before it shows a wizard.
// CompareWizard signals this with -1, the other two with E_FAIL.
TEST_F(WizardRoad, ExportsRefuseMissingRecords) {
    EXPECT_EQ(E_FAIL, exports.CombineWizard(host.Frame(), nullptr));
    EXPECT_EQ(E_FAIL, exports.SplitWizard(host.Frame(), nullptr));
    EXPECT_EQ(-1, exports.CompareWizard(host.Frame(), nullptr));
}

}  // namespace
