/*
 * Tests the path checks that give up after a time limit. The fixture makes a folder with one file
 * for each test; the slow test swaps the attribute query for one that blocks on an event, so an
 * unreachable network path can be imitated without a network.
 */
#include "common/files/path_exists.h"
#include "common/system/seams.h"
#include "common/settings/settings_schema.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

// An attribute query that hangs like an unreachable network path until released.
struct SlowQuery {
    // Created as a manual-reset event, so a single SetEvent lets go every blocked query at once.
    static HANDLE release;
    static volatile LONG running;
    static volatile LONG processModeSeen, threadModeSeen;
    static DWORD Query(const wchar_t* path) {
        InterlockedIncrement(&running);
        processModeSeen = static_cast<LONG>(GetErrorMode());
        threadModeSeen = static_cast<LONG>(GetThreadErrorMode());
        // Ten seconds is the upper bound, so a worker ends even if the event is never set.
        WaitForSingleObject(release, 10000);
        DWORD a = GetFileAttributesW(path);
        InterlockedDecrement(&running);
        return a;
    }
};
HANDLE SlowQuery::release = nullptr;
volatile LONG SlowQuery::running = 0;
volatile LONG SlowQuery::processModeSeen = 0;
volatile LONG SlowQuery::threadModeSeen = 0;

class PathExists : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir(L"qzx-exists");
        file_ = dir_ + L"\\f.txt";
        ASSERT_TRUE(WriteFileText(file_, "x"));
    }
    void TearDown() override { RemoveTree(dir_); }
    std::wstring dir_, file_;
};

TEST_F(PathExists, FilesFoldersAndMissingPaths) {
    EXPECT_TRUE(FileExistsTimeout(file_.c_str()));
    EXPECT_FALSE(DirectoryExistsTimeout(file_.c_str()));
    EXPECT_TRUE(DirectoryExistsTimeout(dir_.c_str()));
    EXPECT_FALSE(FileExistsTimeout(dir_.c_str()));
    EXPECT_FALSE(FileExistsTimeout((dir_ + L"\\missing").c_str()));
    EXPECT_FALSE(DirectoryExistsTimeout((dir_ + L"\\missing").c_str()));
    EXPECT_EQ(GetFileAttributesTimeout(file_.c_str(), 4000), GetFileAttributesW(file_.c_str()));
}

TEST_F(PathExists, TimeoutSettingIsItsLowByteInSeconds) {
    EXPECT_EQ(PathTestTimeoutMs(), 4000u);
    // 300 is 0x12C; its low byte 0x2C is 44, hence 44000 ms.
    SetSchemaValue(kRowFileTimeout, 300);
    EXPECT_EQ(PathTestTimeoutMs(), 44000u);
    SetSchemaValue(kRowFileTimeout, 0);
    EXPECT_EQ(PathTestTimeoutMs(), 0u);
}

TEST_F(PathExists, SlowQueryTimesOutAsAbsentAndLeavesNoHandles) {
    SlowQuery::release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Clears the process mode first; otherwise the flag checked below could already be set for the
    // whole process and prove nothing.
    UINT processMode = SetErrorMode(0);
    {
        SeamOverride<DWORD (*)(const wchar_t*)> slow(GetSeams().slowFileAttributes, &SlowQuery::Query);
        SetSchemaValue(kRowFileTimeout, 0);
        EXPECT_FALSE(DirectoryExistsTimeout(dir_.c_str()));  // a 0 s wait never sees the answer

        DWORD before = 0, after = 0;
        ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &before));
        for (int i = 0; i < 20; ++i) EXPECT_EQ(GetFileAttributesTimeout(file_.c_str(), 10), INVALID_FILE_ATTRIBUTES);
        ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &after));
        // Twenty timed-out calls that each lost a handle would raise the count by 20; the margin
        // leaves room for a few unrelated handles.
        EXPECT_LT(after, before + 5);
        EXPECT_GE(SlowQuery::running, 1);
        // The worker's own thread runs without the open-file box; the process keeps its mode.
        EXPECT_NE(SlowQuery::threadModeSeen & SEM_NOOPENFILEERRORBOX, 0);
        EXPECT_EQ(SlowQuery::processModeSeen & SEM_NOOPENFILEERRORBOX, 0);
        SetEvent(SlowQuery::release);
        // Abandoned workers end on their own.
        for (int i = 0; i < 200 && SlowQuery::running; ++i) Sleep(10);
        EXPECT_EQ(SlowQuery::running, 0);
    }
    SetErrorMode(processMode);
    // The event is closed only after the running count has been awaited, since the blocked workers
    // still wait on it.
    CloseHandle(SlowQuery::release);
}

}  // namespace
