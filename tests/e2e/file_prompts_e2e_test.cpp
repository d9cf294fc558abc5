// The prompts, the retries, save all as and workspace saving as the editor reaches them: the
// real library through the test host's File menu, with the host doing what the editor would.
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "harness/system_texts.h"
#include "host_document.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using D = CModalDriver;

class FilePromptsE2E : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(exports.Load());
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"e2e-prompts");
        ASSERT_TRUE(WriteFileText(dir + L"\\note.txt", "h\xC3\xA9llo"));
    }
    void TearDown() override {
        host.Destroy();
        exports.Unload();
        RemoveTree(dir);
    }
    void Menu(const wchar_t* label, std::vector<D::Step> steps) {
        const int index = FindHostMenuCommand(label);
        ASSERT_GE(index, 0) << label;
        CModalDriver driver(std::move(steps));
        HostSession session{host, exports};
        ASSERT_TRUE(RunHostMenuCommand(session, kHostCmdFirst + index));
    }
    HostExports exports;
    CTestHost host;
    std::wstring dir;
};

TEST_F(FilePromptsE2E, OpenSaveAsAndSaveAllAsThroughTheMenu) {
    Menu(L"&Open...", {D::SetFileName(dir + L"\\note.txt"), D::PressOk()});
    EXPECT_EQ(host.Text(), L"h\u00E9llo");
    EXPECT_NE(host.Status().find(L"opened"), std::wstring::npos) << host.Status();

    Menu(L"Save &As...", {D::SelectCustomComboItem(L"UTF-16 little endian with signature"), D::SetFileName(dir + L"\\copy.txt"),
                          D::PressOk()});
    EXPECT_EQ(ReadFileBytes(dir + L"\\copy.txt"), std::string("\xFF\xFEh\0\xE9\0l\0l\0o\0", 12));

    const std::wstring out = dir + L"\\all";
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr));
    Menu(L"Save A&ll As...", {D::SetText(1763, out.c_str()), D::SelectComboText(1282, L"LF (Unix)"),
                              D::SelectComboText(1281, L"UTF-8 without signature"), D::Click(IDOK)});
    EXPECT_EQ(ReadFileBytes(out + L"\\copy.txt"), "h\xC3\xA9llo");
}

TEST_F(FilePromptsE2E, RetriesAndWorkspacesThroughTheMenu) {
    ASSERT_TRUE(OpenHostDocument(host, dir + L"\\note.txt", 0x10303));
    // The host's guesses are UTF-8, then the system page: the second reads the bytes one by one.
    Menu(L"Encoding &Detection Result...", {D::Do([](HWND d) {
                                                HWND list = GetDlgItem(d, 119);
                                                LVITEMW state{};
                                                state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
                                                SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
                                            }),
                                            D::Click(IDOK)});
    EXPECT_EQ(host.Text(), AnsiText("h\xC3\xA9llo"));
    ASSERT_TRUE(OpenHostDocument(host, dir + L"\\note.txt", 0x10303));
    Menu(L"Reopen with &Encoding...", {D::Click(1589), D::Click(IDOK)});
    EXPECT_EQ(host.Text(), L"h\u00C3\u00A9llo");  // the bytes as characters
    Menu(L"Save with En&coding...", {D::Click(1594), D::Click(IDOK)});
    EXPECT_EQ(ReadFileBytes(dir + L"\\note.txt").substr(0, 4), std::string("\xFF\xFEh\0", 4));

    Menu(L"Save &Workspace", {});
    EXPECT_NE(host.Status().find(L"LastData.bin"), std::wstring::npos) << host.Status();
    const std::wstring chosen = dir + L"\\mine.qvWorkspace";
    Menu(L"Save Workspace A&s...", {D::Do([&](HWND d) {
                                       HWND box = GetDlgItem(d, 1148);
                                       HWND edit = FindWindowExW(FindWindowExW(box, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
                                       SetWindowTextW(edit ? edit : box, chosen.c_str());
                                   }),
                                   D::PressOk()});
    const std::string bytes = ReadFileBytes(chosen);
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x0D\x0A\xFF\x00\x01\x00\x00\x00\x01\x00\x00\x00", 12));
}

TEST_F(FilePromptsE2E, BadInputToTheExportsGetsAClearAnswer) {
    uint32_t readOnly = 7, encoding = 7;
    EXPECT_EQ(exports.DoPromptFileName(host.Frame(), nullptr, 0, nullptr, PROMPT_MODE_OPEN, &readOnly, nullptr, nullptr,
                                       &encoding, nullptr, nullptr, nullptr, 0, 1), PROMPT_CANCELLED);
    EXPECT_EQ(encoding, 7u);
    EXPECT_EQ(exports.DoRetryOpen(host.Frame(), 1252, 21700, L"x", nullptr, 1), RETRY_CANCELLED);
    wchar_t path[8] = L"x";
    host.Destroy();  // no frame: nothing to join
    EXPECT_EQ(exports.SaveWorkspace(WORKSPACE_MODE_PATH, path, 8, 0), 0u);
    EXPECT_EQ(exports.DoSaveAllAs(nullptr), 2u);
}

}  // namespace
