/*
 * Tests the path helpers, mostly by comparing whole strings: the long-path prefix, turning
 * relative or variable-laden paths into absolute ones, portable paths relative to the program's
 * folder, and names made for display, reports and recovery data. The functions write into buffers
 * of the caller, some editing their input in place, so the tests copy literals into writable
 * arrays first. Temporary folders and the INI marker file supply the rest of the state; the
 * portable-path test starts in registry mode and switches over halfway.
 */
#include "common/files/data_folders.h"
#include "common/files/paths.h"
#include "common/settings/settings_store.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <memory>
#include <string>

namespace {

// A heap buffer of full long-path size, as the prefix functions edit or fill it in place and can
// lengthen the text.
struct LongPath {
    std::unique_ptr<wchar_t[]> buf{new wchar_t[kLongPathChars]};
    explicit LongPath(const std::wstring& s) { wcscpy(buf.get(), s.c_str()); }
    std::wstring str() const { return buf.get(); }
};

// Pads start to exactly total characters, with a backslash at each index that ends in 9, so no
// padded name part grows past nine characters.
std::wstring Filled(const wchar_t* start, size_t total) {
    std::wstring s = start;
    while (s.size() < total) s += (s.size() % 10 == 9) ? L'\\' : L'x';
    return s;
}

TEST(LongPathPrefix, AddAndStripAreARoundTrip) {
    const std::wstring unc = Filled(L"\\\\server\\share\\", 300);
    const std::wstring drive = Filled(L"C:\\data\\", 300);
    const std::wstring shortPath = Filled(L"C:\\data\\", 259);
    struct Case {
        std::wstring in, prefixed;
        HRESULT hr;
    };
    // The longest result is 32767 characters. A UNC path loses its two leading backslashes and
    // gains eight characters, so 32761 - 2 + 8 just fits and 32762 does not; a drive path gains
    // four, so 32763 is its limit. A refused path stays as it was. 259 characters still fit
    // MAX_PATH with the terminator and need no prefix.
    const Case cases[] = {
        {unc, L"\\\\?\\UNC\\" + unc.substr(2), S_OK},
        {drive, L"\\\\?\\" + drive, S_OK},
        {shortPath, shortPath, S_OK},
        {L"\\\\?\\" + drive, L"\\\\?\\" + drive, S_OK},
        {Filled(L"\\\\s\\", 32761), L"\\\\?\\UNC\\" + Filled(L"\\\\s\\", 32761).substr(2), S_OK},
        {Filled(L"\\\\s\\", 32762), Filled(L"\\\\s\\", 32762), E_FAIL},
        {Filled(L"C:\\", 32763), L"\\\\?\\" + Filled(L"C:\\", 32763), S_OK},
        {Filled(L"C:\\", 32764), Filled(L"C:\\", 32764), E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.size());
        LongPath p(c.in);
        EXPECT_EQ(AddLongPathPrefix(p.buf.get()), c.hr);
        EXPECT_EQ(p.str(), c.prefixed);
        // An input that already had the prefix can't make the round trip, as stripping gives the
        // plain form.
        if (c.in.rfind(L"\\\\?\\", 0) == 0) continue;
        LongPath back(L"");
        StripLongPathPrefix(back.buf.get(), p.buf.get());
        EXPECT_EQ(back.str(), c.in);
    }
    LongPath out(L"");
    EXPECT_EQ(StripLongPathPrefix(out.buf.get(), L"\\\\?\\UNC\\srv\\share\\a"), 0u);
    EXPECT_EQ(out.str(), L"\\\\srv\\share\\a");
    // The unprefixed text is written in full even though this code is returned for a 300-character
    // UNC path; the drive path of that length below gives 0.
    EXPECT_EQ(StripLongPathPrefix(out.buf.get(), (L"\\\\?\\UNC\\" + unc.substr(2)).c_str()), kResultPathTooLong);
    EXPECT_EQ(out.str(), unc);
    EXPECT_EQ(StripLongPathPrefix(out.buf.get(), (L"\\\\?\\" + drive).c_str()), 0u);
    EXPECT_EQ(StripLongPathPrefix(out.buf.get(), L"relative\\x"), 0u);
    EXPECT_EQ(out.str(), L"relative\\x");
}

TEST(ResolvePath, ExpandsJoinsAndMakesAbsolute) {
    SetEnvironmentVariableW(L"QZX_TEST_DIR", L"C:\\data");
    wchar_t out[kLongPathChars];
    EXPECT_TRUE(ResolvePath(out, kLongPathChars, L"%QZX_TEST_DIR%/sub/f.txt", nullptr));
    EXPECT_STREQ(out, L"C:\\data\\sub\\f.txt");
    EXPECT_TRUE(ResolvePath(out, kLongPathChars, L"a\\..\\b.txt", L"C:\\base"));
    EXPECT_STREQ(out, L"C:\\base\\b.txt");
    EXPECT_TRUE(ResolvePath(out, kLongPathChars, L"D:\\x\\.\\y", L"C:\\base"));
    EXPECT_STREQ(out, L"D:\\x\\y");

    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    EXPECT_TRUE(ResolvePath(out, kLongPathChars, L"rel.txt", nullptr));
    // The current folder ends in a backslash only when it is a drive root, so one is added in the
    // other case.
    EXPECT_EQ(std::wstring(out), std::wstring(cwd) + (cwd[wcslen(cwd) - 1] == L'\\' ? L"" : L"\\") + L"rel.txt");

    const std::wstring longPath = Filled(L"C:\\data\\", 400);
    EXPECT_TRUE(ResolvePath(out, kLongPathChars, longPath.c_str(), nullptr));
    EXPECT_EQ(std::wstring(out), L"\\\\?\\" + longPath);

    wchar_t small[8];
    EXPECT_TRUE(ResolvePath(small, 8, L"C:\\a\\b\\c\\d", nullptr));  // too long for out: copied as far as it fits
    EXPECT_EQ(wcslen(small), 7u);
}

TEST(ResolvePath, LongFormOfAnExistingPath) {
    const std::wstring dir = MakeTempDir(L"qzx-resolve");
    ASSERT_TRUE(WriteFileText(dir + L"\\A Long Name.txt", "x"));
    wchar_t shortName[MAX_PATH], out[MAX_PATH];
    DWORD n = GetShortPathNameW((dir + L"\\A Long Name.txt").c_str(), shortName, MAX_PATH);
    ASSERT_GT(n, 0u);
    ResolveLongPath(out, MAX_PATH, shortName, nullptr);
    EXPECT_EQ(std::wstring(out), dir + L"\\A Long Name.txt");
    ResolveLongPath(out, MAX_PATH, L"missing.txt", dir.c_str());
    EXPECT_EQ(std::wstring(out), dir + L"\\missing.txt");
    RemoveTree(dir);
}

TEST(PortablePath, RelativeInIniModeAndBackToTheSamePath) {
    const std::wstring full = AppDir() + L"sub\\file.txt";
    wchar_t path[MAX_PATH];
    wcscpy(path, full.c_str());
    MakePortablePath(path, MAX_PATH, false);
    EXPECT_EQ(std::wstring(path), full);  // registry mode: unchanged

    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    InitSettingsStorage();
    // path still holds the full form, because registry mode left it alone.
    MakePortablePath(path, MAX_PATH, false);
    EXPECT_STREQ(path, L".\\sub\\file.txt");
    MakeAbsoluteFromAppDir(path, MAX_PATH);
    EXPECT_EQ(std::wstring(path), full);

    wcscpy(path, L"https://example.com/x");
    MakeAbsoluteFromAppDir(path, MAX_PATH);
    EXPECT_STREQ(path, L"https://example.com/x");
}

TEST(PathText, DisplayFormsAndTitleHelpers) {
    wchar_t out[MAX_PATH];
    MakeDisplayRelativePath(out, L"C:\\a\\b\\c.txt", L"C:\\a", true);
    EXPECT_STREQ(out, L"b/c.txt");
    MakeDisplayRelativePath(out, L"C:\\a\\b\\c.txt", L"C:\\a", false);
    EXPECT_STREQ(out, L"C:/a/b/c.txt");
    MakeDisplayRelativePath(out, L"D:\\x.txt", L"C:\\a", true);
    EXPECT_STREQ(out, L"D:/x.txt");

    struct Replace {
        const wchar_t *text, *find, *with, *result;
        int count;
    };
    // Inserted text isn't searched again, or replacing "a" with "aa" would never end: three
    // matches turn aaa into six letters. An empty search text matches nothing.
    for (const Replace& r : {Replace{L"aaa", L"a", L"aa", L"aaaaaa", 3}, Replace{L"abcabc", L"bc", L"X", L"aXaX", 2},
                             Replace{L"abc", L"", L"X", L"abc", 0}, Replace{L"abab", L"ab", L"", L"", 2}}) {
        std::wstring s = r.text;
        EXPECT_EQ(ReplaceAll(s, r.find, r.with), r.count) << r.text;
        EXPECT_EQ(s, r.result);
    }

    struct Title {
        const wchar_t *in, *out;
    };
    // Only the last extension goes, and a dot in a folder name is not one.
    for (const Title& t : {Title{L"notes.txt *", L"notes"}, Title{L"notes.txt*", L"notes"}, Title{L"a.b.c", L"a.b"},
                           Title{L"C:\\my.dir\\file", L"C:\\my.dir\\file"}, Title{L"plain", L"plain"}}) {
        wchar_t buf[MAX_PATH];
        wcscpy(buf, t.in);
        StripTitleMarkAndExtension(buf);
        EXPECT_STREQ(buf, t.out) << t.in;
    }

    wchar_t caption[] = L"Open(&O)...";
    TrimAccessKeySuffix(caption);
    EXPECT_STREQ(caption, L"Open");
    wchar_t bad[MAX_PATH] = L"a?b*.txt";
    EXPECT_TRUE(CleanupFileName(bad));
    EXPECT_EQ(wcspbrk(bad, L"?*"), nullptr);
    wchar_t good[MAX_PATH] = L"plain.txt";
    EXPECT_FALSE(CleanupFileName(good));
}

TEST(PathText, CompareReportAndWorkspaceNames) {
    wchar_t out[MAX_PATH];
    // The report goes to the first file's folder, else to the second's, else to the user's
    // documents; an unsaved title has no folder to offer.
    DefaultCompareReportName(out, L"C:\\d\\a.txt", L"C:\\d\\b.txt");
    EXPECT_STREQ(out, L"C:\\d\\a-b.qvCompare");
    DefaultCompareReportName(out, L"Untitled1 *", L"C:\\d\\b.txt");
    EXPECT_STREQ(out, L"C:\\d\\Untitled1-b.qvCompare");
    wchar_t docs[MAX_PATH];
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, docs)));
    DefaultCompareReportName(out, L"Untitled1 *", L"Untitled2");
    EXPECT_EQ(std::wstring(out), std::wstring(docs) + L"\\Untitled1-Untitled2.qvCompare");

    struct Kind {
        int kind;
        const wchar_t* name;
    };
    // Kinds 8 and 9 have no file, which an empty name expresses.
    for (const Kind& k : {Kind{6, L"RecoveryData.qvWorkspace"}, Kind{7, L"RecoveryData.qvWorkspace"},
                          Kind{11, L"AWS-0.qvWorkspace"}, Kind{12, L"AWS-1.qvWorkspace"}, Kind{13, L"AWS-2.qvWorkspace"},
                          Kind{8, L""}, Kind{9, L""}, Kind{0, L"LastData.bin"}, Kind{10, L"LastData.bin"}}) {
        wchar_t name[80];
        WorkspaceDataFileName(name, k.kind);
        EXPECT_STREQ(name, k.name) << k.kind;
    }
}

}  // namespace
