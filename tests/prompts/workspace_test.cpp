#include "common/files/data_folders.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "prompts/save_workspace.h"
#include "prompts/workspace_file.h"
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "test_host.h"
#include "harness/windows_version.h"

#include <qzxdlg.h>
#include <dwmapi.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using D = CModalDriver;
using namespace std::string_literals;

struct FrameData {
    std::string block;       // empty: no size
    bool fills = true;
    std::wstring baseSeen;
    UINT messageSeen = 0;
};

class WorkspaceTest : public testing::Test {
protected:
    void AddFrame(std::string block, bool fills = true, LRESULT header = 0) {
        auto host = std::make_unique<CTestHost>();
        ASSERT_TRUE(host->Create(true));
        auto data = std::make_unique<FrameData>();
        data->block = std::move(block);
        data->fills = fills;
        FrameData* d = data.get();
        host->script = [d, header](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (msg == HM_QUERY && (wp & 0xFFFF) == HQ_WORKSPACE_HEADER) {
                *result = header;
                return true;
            }
            if (msg != HM_GET_WORKSPACE_DATA && msg != HM_GET_WORKSPACE_DATA_EX) return false;
            d->messageSeen = msg;
            if (wp == 0) {
                d->baseSeen = reinterpret_cast<const wchar_t*>(lp);
                *result = static_cast<LRESULT>(d->block.size());
            } else {
                if (d->fills) memcpy(reinterpret_cast<void*>(lp), d->block.data(), wp);
                *result = d->fills ? 1 : 0;
            }
            return true;
        };
        frames.push_back(std::move(host));
        data_.push_back(std::move(data));
    }
    std::wstring WorkspacePath(const wchar_t* name) {
        LongBuffer b = NewLongBuffer();
        GetDataFolderLong(b.get(), L"Workspace", false);
        return std::wstring(b.get()) + L"\\" + name;
    }
    std::vector<std::unique_ptr<CTestHost>> frames;
    std::vector<std::unique_ptr<FrameData>> data_;
};

std::string Header(uint32_t value, uint32_t count) {
    std::string s = "\x0D\x0A\xFF\x00"s;
    for (uint32_t v : {value, count})
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
}
std::string Sized(const std::string& block) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>(block.size() >> (8 * i));
    return s + block;
}

TEST_F(WorkspaceTest, RecoveryJoinsTheBlocksOfEveryFrameAndRemembersToAsk) {
    AddFrame(std::string(100, 'a'));
    AddFrame(std::string(100, 'b'), true, static_cast<LRESULT>(WORKSPACE_HEADER_SUPPLIED | 7));
    EXPECT_EQ(RunSaveWorkspace(6, nullptr, 0, 0), 1u);
    const std::string bytes = ReadFileBytes(WorkspacePath(L"RecoveryData.qvWorkspace"));
    ASSERT_EQ(bytes.size(), 220u);
    // Frames are asked in the system's window order, the one made last first; it gave the header.
    EXPECT_EQ(bytes, Header(7, 2) + Sized(std::string(100, 'b')) + Sized(std::string(100, 'a')));
    EXPECT_EQ(GetCommonDword(L"PromptRecovery", 0), 6u);
    for (const auto& d : data_) {
        EXPECT_EQ(d->baseSeen, L"RecoveryData");
        EXPECT_EQ(d->messageSeen, static_cast<UINT>(HM_GET_WORKSPACE_DATA_EX));
    }
}

TEST_F(WorkspaceTest, NoDataDeletesThePreviousFileAndItsFolderAndABlockNotFilledIsLeftOut) {
    const std::wstring old = WorkspacePath(L"LastData.bin");
    LongBuffer b = NewLongBuffer();
    EnsureDataFolderLong(b.get(), L"Workspace", false);
    ASSERT_TRUE(CreateDirectoryW(WorkspacePath(L"LastData").c_str(), nullptr));
    ASSERT_TRUE(WriteFileText(WorkspacePath(L"LastData\\doc1.txt"), "x"));
    ASSERT_TRUE(WriteFileText(old, "old"));
    AddFrame("");
    AddFrame("abc", false);  // reports a size, then gives nothing
    EXPECT_EQ(RunSaveWorkspace(0, nullptr, 0, 0), 0u);
    EXPECT_EQ(GetFileAttributesW(old.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(WorkspacePath(L"LastData").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(data_[0]->messageSeen, static_cast<UINT>(HM_GET_WORKSPACE_DATA));
    EXPECT_EQ(data_[0]->baseSeen, L"LastData");

    AddFrame("kept");
    SetCommonDword(L"PromptRecovery", 6);
    EXPECT_EQ(RunSaveWorkspace(0, nullptr, 0, 0), 1u);
    EXPECT_EQ(ReadFileBytes(old), Header(WORKSPACE_NO_HEADER_VALUE, 1) + Sized("kept"));
    EXPECT_FALSE(SettingValueExists(CSettingsKey(OpenCommonKey(kKeyRead)), L"PromptRecovery"));
}

TEST_F(WorkspaceTest, AFailedWriteKeepsTheOldFileAndTheRecoveryPrompt) {
    AddFrame("new");
    const std::wstring old = WorkspacePath(L"AWS-1.qvWorkspace");
    LongBuffer b = NewLongBuffer();
    EnsureDataFolderLong(b.get(), L"Workspace", false);
    ASSERT_TRUE(WriteFileText(old, "old"));
    // Held open by another program that lets nobody delete or replace it.
    HANDLE held = CreateFileW(old.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RunSaveWorkspace(12, nullptr, 0, 0), 0u);
    CloseHandle(held);
    EXPECT_EQ(ReadFileBytes(old), "old");
    EXPECT_EQ(GetCommonDword(L"PromptRecovery", 0), 0u);
    EXPECT_EQ(data_[0]->baseSeen, L"AWS-1");
}

TEST_F(WorkspaceTest, AFrameOnAnotherDesktopGivesNothingWhenOnlyTheCurrentOneCounts) {
    CWindows10 win10;  // virtual desktops are Windows 10's
    AddFrame("here");
    AddFrame("away");
    HWND away = frames[1]->Frame();
    static HWND cloaked;
    cloaked = away;
    SeamOverride<HRESULT (*)(HWND, DWORD*)> seam(GetSeams().windowCloaked, [](HWND h, DWORD* c) {
        *c = h == cloaked ? DWM_CLOAKED_SHELL : 0;
        return S_OK;
    });
    EXPECT_EQ(RunSaveWorkspace(11, nullptr, 0, 1), 1u);
    EXPECT_EQ(ReadFileBytes(WorkspacePath(L"AWS-0.qvWorkspace")), Header(WORKSPACE_NO_HEADER_VALUE, 1) + Sized("here"));
    EXPECT_EQ(GetCommonDword(L"PromptRecovery", 0), 11u);
    EXPECT_EQ(RunSaveWorkspace(11, nullptr, 0, 0), 1u);
    EXPECT_EQ(ReadFileBytes(WorkspacePath(L"AWS-0.qvWorkspace")).size(), 12u + 8u + 8u);
}

TEST_F(WorkspaceTest, APathOfTheHostOrOfTheUser) {
    AddFrame("doc");
    const std::wstring dir = MakeTempDir(L"ws");
    std::wstring given = dir + L"\\mine.qvWorkspace";
    std::vector<wchar_t> path(given.begin(), given.end());
    path.resize(MAX_PATH);
    EXPECT_EQ(RunSaveWorkspace(WORKSPACE_MODE_PATH, path.data(), MAX_PATH, 0), 1u);
    EXPECT_EQ(ReadFileBytes(given), Header(WORKSPACE_NO_HEADER_VALUE, 1) + Sized("doc"));
    std::wstring longPath = dir + L"\\" + std::wstring(300, L'x');
    EXPECT_EQ(RunSaveWorkspace(WORKSPACE_MODE_PATH, longPath.data(), 0, 0), 0u);  // refused, not cut

    // Mode 9 always asks, proposing the path; the choice comes back in it.
    std::wstring proposed;
    {
        CModalDriver driver({D::Do([&](HWND d) { proposed = ItemText(d, 1148); }), D::Shot(L"workspace_save.bmp"),
                             D::PressOk(), D::Click(IDYES)});  // replace the file the host wrote
        EXPECT_EQ(RunSaveWorkspace(WORKSPACE_MODE_SAVE_AS, path.data(), MAX_PATH, 0), 1u);
    }
    EXPECT_EQ(std::wstring(path.data()), given);
    EXPECT_EQ(proposed, L"mine.qvWorkspace");
    // Mode 8 without a path asks; a choice too long for the caller's buffer is refused.
    path[0] = 0;
    {
        CModalDriver driver({D::Do([&](HWND d) {
                                 HWND box = GetDlgItem(d, 1148);
                                 HWND edit = FindWindowExW(FindWindowExW(box, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
                                 SetWindowTextW(edit ? edit : box, (dir + L"\\other.qvWorkspace").c_str());
                             }),
                             D::PressOk()});
        EXPECT_EQ(RunSaveWorkspace(WORKSPACE_MODE_PATH, path.data(), 10, 0), 0u);
    }
    EXPECT_EQ(GetFileAttributesW((dir + L"\\other.qvWorkspace").c_str()), INVALID_FILE_ATTRIBUTES);
    RemoveTree(dir);
}

TEST(WorkspaceFile, ReaderAndWriterArePairsAndDamagedFilesAreRefused) {
    WorkspaceBlocks blocks(2);
    const char* texts[] = {"first", ""};
    for (int i = 0; i < 2; ++i) {
        blocks[i].size = static_cast<uint32_t>(strlen(texts[i]));
        blocks[i].data.reset(new uint8_t[blocks[i].size + 1]);
        memcpy(blocks[i].data.get(), texts[i], blocks[i].size);
    }
    std::string image;
    ASSERT_TRUE(BuildWorkspaceImage(blocks, 0x01020304, &image));
    const std::string fixture = "\x0D\x0A\xFF\x00\x04\x03\x02\x01\x02\x00\x00\x00\x05\x00\x00\x00" "first" "\x00\x00\x00\x00"s;
    EXPECT_EQ(image, fixture);
    WorkspaceContents c;
    ASSERT_TRUE(ParseWorkspaceImage(reinterpret_cast<const uint8_t*>(fixture.data()), fixture.size(), &c));
    EXPECT_EQ(c.headerValue, 0x01020304u);
    EXPECT_EQ(c.blocks, (std::vector<std::string>{"first", ""}));
    const std::string damaged[] = {
        fixture.substr(0, 11),                          // cut in the header
        "\x0D\x0A\xFF\x01"s + fixture.substr(4),        // wrong magic
        fixture.substr(0, fixture.size() - 1),          // the last size cut
        fixture + "x",                                  // bytes left over
        fixture.substr(0, 8) + "\xFF\xFF\xFF\xFF"s + fixture.substr(12),  // count past the end
        fixture.substr(0, 12) + "\x06\x00\x00\x00"s + fixture.substr(16, 5),  // size past the end
    };
    for (const std::string& d : damaged)
        EXPECT_FALSE(ParseWorkspaceImage(reinterpret_cast<const uint8_t*>(d.data()), d.size(), &c)) << d.size();
}

// Each named mode: the message the frames are asked with, the file written, and what
// "PromptRecovery" says afterwards.
TEST_F(WorkspaceTest, EachModeAsksWithItsMessageWritesItsFileAndSetsTheRecoveryPrompt) {
    AddFrame("doc");
    struct Case {
        int32_t mode;
        UINT message;
        const wchar_t* file;
        uint32_t recovery;
    };
    const UINT plain = HM_GET_WORKSPACE_DATA, ex = HM_GET_WORKSPACE_DATA_EX;
    for (const Case& c : {Case{3, plain, L"LastData.bin", 0}, Case{4, ex, L"LastData.bin", 0}, Case{5, ex, L"LastData.bin", 0},
                          Case{7, ex, L"RecoveryData.qvWorkspace", 7}, Case{10, ex, L"LastData.bin", 10},
                          Case{13, ex, L"AWS-2.qvWorkspace", 13}, Case{14, plain, L"LastData.bin", 0},
                          Case{-1, plain, L"LastData.bin", 0}}) {
        SetCommonDword(L"PromptRecovery", 99);
        DeleteFileW(WorkspacePath(c.file).c_str());
        ASSERT_EQ(RunSaveWorkspace(static_cast<uint32_t>(c.mode), nullptr, 0, 0), 1u) << c.mode;
        EXPECT_EQ(data_[0]->messageSeen, c.message) << c.mode;
        EXPECT_EQ(ReadFileBytes(WorkspacePath(c.file)), Header(WORKSPACE_NO_HEADER_VALUE, 1) + Sized("doc")) << c.mode;
        EXPECT_EQ(GetCommonDword(L"PromptRecovery", 0), c.recovery) << c.mode;  // 0 is stored by deleting
    }
}

}  // namespace
