// A visible test host to own the prompts, a folder of files to choose from, and the export's
// parameters with their outputs preset to values no prompt writes.
#pragma once
#include "box_catcher.h"
#include "prompts/file_prompt.h"
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <string>

constexpr uint32_t kUntouched = 0xBAADF00D;

// The file name field of either dialog: an edit, or the edit of the older dialog's combo box.
inline CModalDriver::Step TypeName(const std::wstring& name) {
    return [name](HWND d) {
        HWND edit = GetDlgItem(d, 1152);
        HWND box = GetDlgItem(d, 1148);
        if (!edit && box) edit = FindWindowExW(FindWindowExW(box, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
        if (!edit && box) edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
        if (!edit) return false;
        SetWindowTextW(edit, name.c_str());
        return true;
    };
}

// Entry item (0-based) of the file-type list of either dialog, as the user picks it.
inline CModalDriver::Step SelectFileType(int item) {
    return [item](HWND d) {
        HWND types = GetDlgItem(d, 1136);
        if (!types || SendMessageW(types, CB_SETCURSEL, item, 0) != item) return false;
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(1136, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
        return true;
    };
}

// A message box the dialog shows on its own (its text is item 0xFFFF): noted, then closed.
inline CModalDriver::Step CloseBox(bool* seen) {
    return [seen](HWND d) {
        if (!GetDlgItem(d, 0xFFFF) || GetDlgItem(d, 1136)) return false;
        *seen = true;
        PostMessageW(d, WM_COMMAND, IDOK, 0);
        return true;
    };
}

class PromptTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"prompt");
        ASSERT_FALSE(dir.empty());
        ASSERT_TRUE(WriteFileText(dir + L"\\a.txt", "alpha"));
        ASSERT_TRUE(WriteFileText(dir + L"\\b.log", "beta"));
        file[0] = 0;
        config[0] = 0;
    }
    void TearDown() override {
        host.Destroy();
        RemoveTree(dir);
    }
    FilePromptArgs Args(uint32_t mode, int32_t legacy = 0) {
        return FilePromptArgs{host.Frame(), file, 32768, nullptr, mode, &readOnly, config, dir.c_str(),
                              &encoding, &lineEnd, &bom, nullptr, 0, legacy};
    }
    uint32_t Prompt(const FilePromptArgs& args, std::vector<CModalDriver::Step> steps) {
        CModalDriver driver(std::move(steps));
        return PromptFileName(args);
    }

    CTestHost host;
    std::wstring dir;
    wchar_t file[32768];
    wchar_t config[260];
    uint32_t readOnly = kUntouched, encoding = kUntouched, lineEnd = kUntouched, bom = kUntouched;
};
