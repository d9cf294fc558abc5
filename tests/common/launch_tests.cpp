/*
 * Runs the launch functions in full while nothing is really started: the function pointers for
 * process creation, shell execution and browser lookup are swapped for recorders, and message
 * boxes are captured. A test sets the result the recorders hand back, calls a launch function,
 * then compares the recorded command lines and the box texts. The recorders keep their state in
 * statics, because plain function pointers carry no context, so the fixture resets that state
 * before each test. The text-filling test at the end needs none of this.
 */
#include "common/boxes/launch.h"
#include "common/boxes/message_box.h"
#include "common/system/seams.h"
#include "resources/resource_ids.h"
#include "harness/clean_state.h"
#include "box_capture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what would have been started instead of starting it.
struct Launches {
    // Holds copies of the texts, so a test can inspect them after the launch function has released
    // its own buffers. A null pointer is recorded as "<null>" to tell it from an empty text.
    struct Call {
        std::wstring file, parameters;
        HWND owner;
    };
    static std::vector<Call> calls;
    static DWORD processResult;
    static INT_PTR shellResult;
    static const wchar_t* browser;

    // Returns a system error code, with 0 for success. The command line is not const because
    // CreateProcessW may write to it.
    static DWORD Process(const wchar_t* app, wchar_t* line) {
        calls.push_back({app ? app : L"<null>", line ? line : L"<null>", nullptr});
        return processResult;
    }
    // Follows the ShellExecute convention, where values above 32 mean success: the preset 42
    // passes and SE_ERR_NOASSOC, which is 31, fails.
    static INT_PTR Shell(HWND owner, const wchar_t* file, const wchar_t* params) {
        calls.push_back({file ? file : L"<null>", params ? params : L"<null>", owner});
        return shellResult;
    }
    static bool Browser(wchar_t* out, DWORD cch) {
        if (!browser) return false;
        wcsncpy(out, browser, cch);
        return true;
    }
};
std::vector<Launches::Call> Launches::calls;
DWORD Launches::processResult = 0;
INT_PTR Launches::shellResult = 42;
const wchar_t* Launches::browser = nullptr;

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        Launches::calls.clear();
        Launches::processResult = 0;
        Launches::shellResult = 42;
        Launches::browser = nullptr;
    }
    // As members, the replacements are in place before SetUp runs and last until the fixture is
    // destroyed.
    SeamOverride<DWORD (*)(const wchar_t*, wchar_t*)> process_{GetSeams().createProcess, &Launches::Process};
    SeamOverride<INT_PTR (*)(HWND, const wchar_t*, const wchar_t*)> shell_{GetSeams().shellExecute, &Launches::Shell};
    SeamOverride<bool (*)(wchar_t*, DWORD)> browser_{GetSeams().findHttpProgram, &Launches::Browser};
    CBoxCapture boxes_;
};

TEST_F(Launch, ProcessFailureShowsTheProgramAndTheSystemText) {
    StartProcessOrReport(L"C:\\tools\\t.exe", L"t.exe -x");
    ASSERT_EQ(Launches::calls.size(), 1u);
    EXPECT_EQ(Launches::calls[0].parameters, L"t.exe -x");
    EXPECT_TRUE(boxes_.boxes.empty());

    Launches::processResult = ERROR_FILE_NOT_FOUND;
    StartProcessOrReport(L"C:\\tools\\t.exe", L"t.exe -x");
    // Without a program path, the box names the command line instead.
    StartProcessOrReport(nullptr, L"run me");
    ASSERT_EQ(boxes_.boxes.size(), 2u);
    EXPECT_EQ(boxes_.boxes[0].main, FillTextArgument(LoadedString(IDS_RUN_FAILED).c_str(), L"C:\\tools\\t.exe"));
    EXPECT_NE(boxes_.boxes[0].main.find(L"C:\\tools\\t.exe"), std::wstring::npos);
    // The system text is allocated for the caller, who releases it with LocalFree.
    wchar_t* system = GetErrorText(ERROR_FILE_NOT_FOUND, nullptr);
    EXPECT_EQ(boxes_.boxes[0].expanded, system);
    LocalFree(system);
    EXPECT_EQ(boxes_.boxes[0].config.pszMainIcon, TD_ERROR_ICON);
    EXPECT_NE(boxes_.boxes[1].main.find(L"run me"), std::wstring::npos);
}

TEST_F(Launch, NewInstanceQuotesTheExecutable) {
    // Both the folder and the file name contain a space, so an argument passed without quotes
    // would be split.
    const std::wstring dir = MakeTempDir(L"qzx launch");
    const std::wstring file = dir + L"\\a b.txt";
    ASSERT_TRUE(WriteFileText(file, "x"));
    OpenFileInNewInstance(file.c_str());
    ASSERT_EQ(Launches::calls.size(), 1u);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    EXPECT_EQ(Launches::calls[0].file, exe);
    // The executable is passed twice: unquoted as the program to start and quoted as the first
    // item of the command line.
    EXPECT_EQ(Launches::calls[0].parameters, L"\"" + std::wstring(exe) + L"\" /cp 196073 \"" + file + L"\"");
    // A file that does not exist starts nothing, so the count stays at 1.
    OpenFileInNewInstance((file + L".missing").c_str());
    EXPECT_EQ(Launches::calls.size(), 1u);
    RemoveTree(dir);
    EXPECT_EQ(NewInstanceCommandLine(L"C:\\P F\\t.exe", L"C:\\d\\x.txt"), L"\"C:\\P F\\t.exe\" /cp 196073 \"C:\\d\\x.txt\"");
}

TEST_F(Launch, ShellOpenReportsFailure) {
    EXPECT_TRUE(ShellOpenOrReport(nullptr, L"https://a.example/", nullptr));
    EXPECT_TRUE(boxes_.boxes.empty());
    Launches::shellResult = SE_ERR_NOASSOC;
    EXPECT_FALSE(ShellOpenOrReport(nullptr, L"x.unknown", L"-p 1"));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].main, LoadedString(IDS_SHELL_OPEN_FAILED));
    // The box content joins the file and its parameters with a space.
    EXPECT_EQ(boxes_.boxes[0].content, L"x.unknown -p 1");
    EXPECT_EQ(boxes_.boxes[0].config.pszMainIcon, TD_WARNING_ICON);
}

TEST_F(Launch, BrowserGetsTheAddressAsOneArgument) {
    OpenUrlInBrowser(nullptr, L"file:///C:/Help/en/index.html");
    EXPECT_TRUE(Launches::calls.empty());  // no browser: nothing
    Launches::browser = L"C:\\Browser\\b.exe";
    OpenUrlInBrowser(nullptr, L"file:///C:/Help/en/index.html");
    ASSERT_EQ(Launches::calls.size(), 1u);
    EXPECT_EQ(Launches::calls[0].file, L"C:\\Browser\\b.exe");
    // The browser path is handed over separately, so the parameters hold just the quoted address.
    EXPECT_EQ(Launches::calls[0].parameters, L"\"file:///C:/Help/en/index.html\"");
}

TEST_F(Launch, LinksOpenAndMailAddressesBecomeMailto) {
    // Calls the task dialog callback directly, with the link text in lParam as the dialog would
    // send it. TDN_CREATED must be ignored, which is why three notifications give two launches. An
    // address without a scheme but with "@" gets the "mailto:" prefix.
    LinkMessageCallback(nullptr, TDN_HYPERLINK_CLICKED, 0, reinterpret_cast<LPARAM>(L"https://a.example/dl"), 0);
    LinkMessageCallback(nullptr, TDN_HYPERLINK_CLICKED, 0, reinterpret_cast<LPARAM>(L"help@quorvane.example"), 0);
    LinkMessageCallback(nullptr, TDN_CREATED, 0, 0, 0);
    ASSERT_EQ(Launches::calls.size(), 2u);
    EXPECT_EQ(Launches::calls[0].file, L"https://a.example/dl");
    EXPECT_EQ(Launches::calls[1].file, L"mailto:help@quorvane.example");
}

TEST(LaunchText, FillTextArgument) {
    EXPECT_EQ(FillTextArgument(L"Cannot run %s.", L"x"), L"Cannot run x.");
    // Both %s and %ls are placeholders, but only the first one found is filled, so the later %s
    // stays.
    EXPECT_EQ(FillTextArgument(L"Run %ls now %s", L"x"), L"Run x now %s");
    EXPECT_EQ(FillTextArgument(L"none", L"x"), L"none");
    // The argument is inserted as plain text and not scanned again, so its own percent signs
    // survive.
    EXPECT_EQ(FillTextArgument(L"%s", L"100% %s"), L"100% %s");
}

}  // namespace
