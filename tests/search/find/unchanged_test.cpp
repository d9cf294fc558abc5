// Requests that change nothing write nothing again, and what another program changed in the
// meantime is written over as before.
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"
#include "common/storage/whole_file.h"
#include "search/find/dialog_fixture.h"
#include "harness/clean_state.h"
#include "search/core/history.h"

namespace {

TEST_F(FindDialogTest, AnUnchangedHistoryIsWrittenOnceUnlessAnotherProgramChangedIt) {
    Open(false, false, L"abc");
    Click(IDC_FIND_NEXT);
    Pump();
    const std::wstring path = CDataFile(static_cast<int>(kDataStringList0) + kHistoryFind, true).Path();
    const std::string written = ReadFileBytes(path);
    ASSERT_NE(written.find("abc"), std::string::npos);
    const uint64_t index = FileIndex(path);
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_EQ(FileIndex(path), index) << "the unchanged history was written again";

    // Another program writes the file in place: same size, other bytes, its own time.
    std::string other = written;
    other[other.find("abc")] = 'x';
    ASSERT_TRUE(WriteFileBytes(path, other.data(), other.size()));
    ASSERT_TRUE(SetLastWriteTime(path, GetFileStamp(path.c_str()).lastWrite + 10000000));
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_EQ(ReadFileBytes(path), written);

    ASSERT_EQ(seen.size(), 3u);
    for (const SeenRequest& r : seen) EXPECT_EQ(r.find, L"abc");
    EXPECT_EQ(SendMessageW(Item(IDC_FIND_COMBO), CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"abc");
}

}  // namespace
