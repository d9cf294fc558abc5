#include "wizards/source_files.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>

namespace {
std::vector<std::wstring> Walk(const std::wstring& path) {
    std::vector<std::wstring> files;
    WalkSourcePath(path, [&](const std::wstring& f) { files.push_back(f); });
    return files;
}
}  // namespace

TEST(SourceFiles, FoldersDepthFirstPatternsAndNoLinks) {
    std::wstring d = MakeTempDir(L"src") + L"\\";
    CreateDirectoryW((d + L"b").c_str(), nullptr);
    CreateDirectoryW((d + L"c.txt").c_str(), nullptr);
    ASSERT_TRUE(WriteFileText(d + L"1.txt", "1"));
    ASSERT_TRUE(WriteFileText(d + L"b\\2.log", "2"));
    ASSERT_TRUE(WriteFileText(d + L"c.txt\\3.bin", "3"));
    ASSERT_TRUE(WriteFileText(d + L"d.log", "4"));
    SetFileAttributesW((d + L"d.log").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // A link back to the folder itself would make the walk endless if it were followed.
    bool linked = CreateSymbolicLinkW((d + L"loop").c_str(), d.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) != FALSE;

    std::vector<std::wstring> all = Walk(d.substr(0, d.size() - 1));
    std::vector<std::wstring> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // Each file once, hidden and system ones too; the link was not entered.
    EXPECT_EQ((std::vector<std::wstring>{d + L"1.txt", d + L"b\\2.log", d + L"c.txt\\3.bin", d + L"d.log"}), sorted);
    EXPECT_TRUE(linked) << "no directory link could be made here";

    std::vector<std::wstring> txt = Walk(d + L"*.txt");
    std::sort(txt.begin(), txt.end());
    EXPECT_EQ((std::vector<std::wstring>{d + L"1.txt", d + L"c.txt\\3.bin"}), txt);  // the matching folder whole
    EXPECT_EQ((std::vector<std::wstring>{d + L"1.txt"}), Walk(d + L"1.txt"));
    EXPECT_TRUE(Walk(d + L"missing\\*").empty());
    if (linked) RemoveDirectoryW((d + L"loop").c_str());
    RemoveTree(d);

    CSourceFiles list;
    EXPECT_TRUE(list.Append(L"C:\\a"));
    EXPECT_FALSE(list.Append(L"C:\\a"));
    EXPECT_TRUE(list.Append(L"C:\\A"));  // case counts
    EXPECT_TRUE(list.Insert(0, L"C:\\first"));
    EXPECT_TRUE(list.Insert(99, L"C:\\last"));
    list.Swap(0, 1);
    EXPECT_EQ(L"C:\\a", list.At(0));
    list.Erase(0);
    EXPECT_FALSE(list.Contains(L"C:\\a"));
    EXPECT_TRUE(list.Append(L"C:\\a"));
    EXPECT_EQ(4u, list.Size());
}
