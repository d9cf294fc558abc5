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
#include <functional>
#include <string>

namespace {

using D = CModalDriver;

// Library, host and a temporary folder are all set up anew for each test. The folder starts with
// note.txt, whose é takes two bytes in UTF-8, so that a wrong encoding shows in the text.
class FilePromptsE2E : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(exports.Load());
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"e2e-prompts");
        ASSERT_TRUE(WriteFileText(dir + L"\\note.txt", "h\xC3\xA9llo"));
    }
    void TearDown() override {
        // The host goes first, while the library is still loaded, and the folder last, once
        // nothing should be using its files.
        host.Destroy();
        exports.Unload();
        RemoveTree(dir);
    }
    // The driver has to be in place before the command starts, because a modal dialog does not
    // return until it is answered. An empty step list is for commands expected to show no dialog.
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
    // The explicit length is needed because the bytes contain zeros: 2 for the signature and 2 for
    // each of 5 characters make 12.
    EXPECT_EQ(ReadFileBytes(dir + L"\\copy.txt"), std::string("\xFF\xFEh\0\xE9\0l\0l\0o\0", 12));

    const std::wstring out = dir + L"\\all";
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr));
    Menu(L"Save A&ll As...", {D::SetText(1763, out.c_str()), D::SelectComboText(1282, L"LF (Unix)"),
                              D::SelectComboText(1281, L"UTF-8 without signature"), D::Click(IDOK)});
    // The file is named copy.txt because Save As gave the document that name. The text has no line
    // break, so the bytes show only the change of encoding, back to UTF-8 without signature.
    EXPECT_EQ(ReadFileBytes(out + L"\\copy.txt"), "h\xC3\xA9llo");
}

// The encoding controls of the older dialog are on the child dialog of its hook.
D::Step InHook(std::function<void(HWND hook)> f) {
    return [f](HWND d) {
        HWND hook = FindWindowExW(d, nullptr, L"#32770", nullptr);
        if (!hook || !GetDlgItem(hook, 1281)) return false;
        f(hook);
        return true;
    };
}

// The item of the encoding combo that stands for a code page, chosen as a user picks it.
D::Step ChooseEncoding(uint32_t codePage) {
    return InHook([codePage](HWND hook) {
        HWND combo = GetDlgItem(hook, 1281);
        for (int i = 0, n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); i < n; ++i)
            if ((static_cast<uint32_t>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) & 0x1FFFF) == codePage) {
                SendMessageW(combo, CB_SETCURSEL, i, 0);
                SendMessageW(hook, WM_COMMAND, MAKEWPARAM(1281, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
                return;
            }
        ADD_FAILURE() << "no item for code page " << codePage;
    });
}

TEST_F(FilePromptsE2E, BytesThatDoNotReadAskAndAreReopenedInTheEncodingChosen) {
    const std::wstring latin = dir + L"\\latin.txt";
    ASSERT_TRUE(WriteFileBytes(latin, "Caf\xE9 cr\xE8me\r\n", 12));
    std::wstring proposed;
    // Opened as UTF-8 it does not read: "Reopen it in another encoding..." offers the open
    // prompt on the same file, and the encoding chosen there reads it.
    Menu(L"Open in Classic Dialo&g...", {ChooseEncoding(65001), D::SetFileName(latin), D::PressOk(),
                                         D::Click(1588), D::Click(IDOK),
                                         D::Do([&](HWND d) { proposed = ItemText(d, 1148).empty() ? ItemText(d, 1152) : ItemText(d, 1148); }),
                                         ChooseEncoding(1252), D::PressOk()});
    EXPECT_NE(proposed.find(L"latin.txt"), std::wstring::npos) << proposed;
    EXPECT_EQ(host.Text(), L"Caf\u00E9 cr\u00E8me\r\n");
    EXPECT_EQ(HostDocumentOf(host).encoding, 1252u);
    EXPECT_EQ(host.Status(), L"Reopen: opened " + latin + L" (code page 1252)");

    // "Open it and mark": the characters are counted, with the jump the first is selected.
    Menu(L"Reopen with &Encoding...", {ChooseEncoding(65001), D::PressOk(), D::Click(1590), D::Check(1712, true), D::Click(IDOK)});
    DWORD start = 0, end = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(host.Text(), L"Caf\uFFFD cr\uFFFDme\r\n");
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 4u);
    EXPECT_NE(host.Status().find(L"2 characters could not be read"), std::wstring::npos) << host.Status();
}

TEST_F(FilePromptsE2E, ATextTheEncodingCannotHoldAsksAndIsSavedInOneThatHoldsIt) {
    const wchar_t* const kWestern = L"Western European (Windows) (1252, windows-1252)";
    const std::wstring path = dir + L"\\omega.txt";
    ASSERT_TRUE(WriteFileBytes(path, "x \xE9 y", 5));  // code page 1252: not UTF-8
    // Opened in 1252 by name: detection would give the system's ANSI page, which may hold an omega.
    ASSERT_TRUE(OpenHostDocument(host, path, 1252));
    ASSERT_EQ(HostDocumentOf(host).encoding, 1252u);
    host.SetText(L"x \u00E9 \u03A9 y");  // a capital omega typed, which code page 1252 lacks
    auto offered = [&](std::wstring* text) {
        return D::Do([text](HWND d) { *text = ComboSelectedText(FindComboWithItem(d, L"UTF-8 without signature")); });
    };
    // The prompt proposes what holds the text; saved in 1252 anyway, the question comes, and
    // "Go back and show it" writes nothing and selects the omega.
    std::wstring first, again;
    Menu(L"Save with En&coding...", {offered(&first), D::SelectCustomComboItem(kWestern), D::PressOk(),
                                     D::Click(IDYES) /* replace it */, D::Click(1597), D::Click(IDOK)});
    EXPECT_EQ(first, L"UTF-8 without signature");
    EXPECT_EQ(ReadFileBytes(path), "x \xE9 y");
    DWORD start = 0, end = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 5u);
    // "Choose another encoding...": the prompt again, with an encoding that holds the text.
    Menu(L"Save with En&coding...", {D::SelectCustomComboItem(kWestern), D::PressOk(), D::Click(IDYES), D::Click(1595),
                                     D::Click(IDOK), offered(&again),
                                     D::SelectCustomComboItem(L"UTF-16 little endian with signature"), D::PressOk(), D::Click(IDYES)});
    EXPECT_EQ(again, L"UTF-8 without signature");
    EXPECT_EQ(ReadFileBytes(path), std::string("\xFF\xFEx\0 \0\xE9\0 \0\xA9\x03 \0y\0", 16));
    EXPECT_EQ(HostDocumentOf(host).encoding, 0x10001u);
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
    // The value 7 is a marker: finding it unchanged after the cancelled prompt shows that the
    // export left the encoding alone.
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
