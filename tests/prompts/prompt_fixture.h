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
