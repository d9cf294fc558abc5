// The test host's Find in Files runs: regular expressions and number ranges searched in the
// files, the matches listed in the results pane while the document stays, progress in the
// status bar while a run lasts, Esc to stop it, and clear words for what it could not search.
#include "answers_grep.h"
#include "harness/clean_state.h"
#include "harness/pump.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class HostGrepRuns : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        record = NewHostGrepRecord(false, false);
        HostGrep(host).record = record;
        dir = MakeTempDir(L"runs");
        host.SetText(L"The document.");
    }
    void TearDown() override {
        ForgetHostGrep(host);
        DeleteHostGrepRecord(record);
        host.Destroy();
        RemoveTree(dir);
    }
    // A run as the dialog writes it: switches, then the folder and file types.
    void Run(const std::wstring& switches, const std::wstring& folder, const wchar_t* types = L"*.txt") {
        const std::wstring tail = L" " + switches + L" /cp 66307 \"" + folder + L"\\" + types + L"\" /max 0";
        wcsncpy(record->commandTail, tail.c_str(), 155160);
        RunHostGrep(host);
    }
    CTestHost host;
    GrepRecord* record = nullptr;
    std::wstring dir;
};

TEST_F(HostGrepRuns, RegularExpressionsAndNumberRangesAreSearchedInTheFiles) {
    WriteFileText(dir + L"\\a.txt", "the lazy dog\nsize (12)\nLAZY\n");
    WriteFileText(dir + L"\\b.txt", "a lacy veil\nsize (30)\n");
    const struct {
        const wchar_t* switches;
        const wchar_t* status;
        const wchar_t* listed;
    } cases[] = {
        {L"/fi \"la.y\" /x", L"Find in Files: 3 matches in 2 of 2 files", L"b.txt(1): a lacy veil"},
        {L"/fc \"la.y\" /x", L"Find in Files: 2 matches in 2 of 2 files", L"a.txt(1): the lazy dog"},
        {L"/fi \"la(zy\" /x", L"Find in Files: not searched, the regular expression is not valid", L""},
        {L"/fi \"\\([10,20]\\)\" /xnr", L"Find in Files: 1 matches in 1 of 2 files", L"a.txt(2): size (12)"},
        {L"/fi \"fox\"", L"Find in Files: 0 matches in 0 of 2 files", L""},
    };
    for (const auto& c : cases) {
        Run(c.switches, dir);
        ASSERT_TRUE(WaitForHostGrep(host)) << c.switches;
        EXPECT_EQ(host.Status(), c.status) << c.switches;
        EXPECT_NE(host.ResultsText().find(c.listed), std::wstring::npos) << host.ResultsText().substr(0, 400);
        EXPECT_EQ(host.Text(), L"The document.");  // the matches go beside it
    }
    // A folder that is gone by the time the run starts is named.
    Run(L"/fi \"lazy\"", dir + L"\\gone");
    ASSERT_TRUE(WaitForHostGrep(host));
    EXPECT_EQ(host.Status(), L"Find in Files: 0 matches in 0 of 0 files; folder not found: " + dir + L"\\gone");
    EXPECT_NE(host.ResultsText().find(L"Folder not found: " + dir + L"\\gone"), std::wstring::npos);
}

TEST_F(HostGrepRuns, ALineThatTakesTooLongIsGivenUpAndNamed) {
    WriteFileText(dir + L"\\a.txt", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n");
    HostGrep(host).lineLimitMs = 200;
    Run(L"/fi \"(a*)*b\" /x", dir);
    ASSERT_TRUE(WaitForHostGrep(host));
    EXPECT_EQ(host.Status(), L"Find in Files: 0 matches in 0 of 1 files; gave up at " + dir +
                                 L"\\a.txt(1): the regular expression took longer than 1 s on that line");
}

TEST_F(HostGrepRuns, AFileOf100MegabytesShowsProgressAndEscStopsTheRun) {
    const std::string line = "a line of text with a fox in it, and then some more words to fill it up\n";
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    {
        HANDLE f = CreateFileW((dir + L"\\big.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        for (int i = 0; i < 100; ++i) {
            DWORD written = 0;
            WriteFile(f, block.data(), static_cast<DWORD>(block.size()), &written, nullptr);
        }
        CloseHandle(f);
    }
    Run(L"/fc \"fox\"", dir);
    // The window's thread is free: the status bar tells how far the run got.
    ASSERT_TRUE(PumpUntil([&] { return host.Status().find(L"so far (Esc stops)") != std::wstring::npos; }, 10000))
        << host.Status();
    PostMessageW(host.Edit(), WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitForHostGrep(host));
    EXPECT_EQ(host.Status().rfind(L"Find in Files stopped: ", 0), 0u) << host.Status();
    EXPECT_NE(host.ResultsText().find(L"big.txt(1): a line of text"), std::wstring::npos);
    EXPECT_EQ(host.Text(), L"The document.");
}

TEST_F(HostGrepRuns, AFolderOf10000FilesIsSearchedWhole) {
    // In 100 sub-folders: Wine looks through a folder's names at every new file, and 10,000 in
    // one folder take it long to make.
    for (int d = 0; d < 100; ++d) {
        const std::wstring sub = dir + L"\\d" + std::to_wstring(d);
        CreateDirectoryW(sub.c_str(), nullptr);
        for (int i = 0; i < 100; ++i) {
            HANDLE f = CreateFileW((sub + L"\\f" + std::to_wstring(i) + L".txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            WriteFile(f, "one fox\n", 8, &written, nullptr);
            CloseHandle(f);
        }
    }
    Run(L"/fi \"fox\" /fr", dir);
    ASSERT_TRUE(WaitForHostGrep(host, 60000));
    EXPECT_EQ(host.Status(), L"Find in Files: 10000 matches in 10000 of 10000 files");
    EXPECT_NE(host.ResultsText().find(L"... and 8000 more."), std::wstring::npos);
}

}  // namespace
