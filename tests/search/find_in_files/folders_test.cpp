// The folder list, the folder and file-type rules and the path pattern.
#include "search/find_in_files/folders.h"
#include "grep_tail.h"

#include <gtest/gtest.h>

TEST(GrepFolders, PiecesLoseQuotesTrailingBackslashesAndEmptyParts) {
    std::vector<std::wstring> pieces = SplitFolderList(L"|\"C:\\a\\\"||D:\\b|");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(CleanFolderPiece(pieces[0]), L"C:\\a");
    EXPECT_EQ(CleanFolderPiece(pieces[1]), L"D:\\b");
    // A root keeps its backslash.
    EXPECT_EQ(CleanFolderPiece(L"C:\\"), L"C:\\");
    EXPECT_EQ(CleanFolderPiece(L"\\\\?\\C:\\"), L"\\\\?\\C:\\");
    EXPECT_EQ(CleanFolderPiece(L"\\\\server\\share\\"), L"\\\\server\\share");
    EXPECT_TRUE(IsTextInFolderList(L"c:\\A|d:\\b", L"C:\\a"));
    EXPECT_FALSE(IsTextInFolderList(L"c:\\A|d:\\b", L"C:\\ab"));
}

TEST(GrepFolders, RulesFromTheDocument) {
    EXPECT_EQ(FolderRuleText(L"C:\\a\\b\\c", 1), L"C:\\a\\b\\c");
    EXPECT_EQ(FolderRuleText(L"C:\\a\\b\\c", 2), L"C:\\a\\b");
    EXPECT_EQ(FolderRuleText(L"C:\\a\\b\\c", 3), L"C:\\a");
    EXPECT_EQ(FolderRuleText(L"C:\\a", 3), L"C:\\");  // each step stops at the root
    EXPECT_EQ(FolderRuleText(L"C:\\a\\b\\c", 4), L"C:\\");
    EXPECT_EQ(FolderRuleText(L"", 1), L"");
    EXPECT_EQ(FolderRuleText(L"C:\\a", 5), L"");
    EXPECT_EQ(DocumentExtensionPattern(L"C:\\doc\\notes.txt"), L"*.txt");
    EXPECT_EQ(DocumentExtensionPattern(L"C:\\doc\\Makefile"), L"*");
    EXPECT_EQ(DocumentExtensionPattern(L""), L"");
    EXPECT_EQ(DocumentFileName(L"C:\\doc\\notes.txt"), L"notes.txt");
}

TEST(GrepFolders, PathPatternAndContainment) {
    EXPECT_EQ(BuildPathPattern(L"C:\\a|D:\\b", L"*.txt", false), L"C:\\a|D:\\b\\*.txt");
    EXPECT_EQ(BuildPathPattern(L"C:\\", L"*.txt", false), L"C:\\*.txt");
    EXPECT_EQ(BuildPathPattern(L"C:\\a", L"\\.cpp$", true), L"C:\\a\\(?#<)\\.cpp$");
    PathPattern back = SplitPathPattern(L"C:\\|D:\\b\\*.txt;*.md");
    ASSERT_EQ(back.folders.size(), 2u);
    EXPECT_EQ(back.folders[0], L"C:\\");
    EXPECT_EQ(back.folders[1], L"D:\\b");
    EXPECT_EQ(back.types, L"*.txt;*.md");
    EXPECT_TRUE(FolderContains(L"C:\\a", L"C:\\A\\bak"));
    EXPECT_FALSE(FolderContains(L"C:\\ab", L"C:\\a\\bak"));
    EXPECT_FALSE(FolderContains(L"C:\\a\\bak", L"C:\\a\\bak"));
}
