// Load and unload on real folders: the language-folder search beside a copy of a probe
// program, and the real library loaded by a copy of the test host, with both failure boxes.
#include "common/files/file_tests.h"
#include "common/settings/settings_store.h"
#include "common/system/system_version.h"
#include "harness/clean_state.h"
#include "harness/run_process.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The length -1 makes both calls count the terminating null, so n is one more than the text needs
// and the last resize drops it. For "ab" n is 3 and the result has 2 bytes.
std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
    return s;
}

// What one run of a probe program wrote: boxes keeps every "box" line in the order reported, while
// values holds one entry per other key, the last line winning.
struct Report {
    std::map<std::string, std::string> values;
    std::vector<std::string> boxes;
};

// Splits at the first '=' only, so a value may itself contain one: "a=b=c" gives key "a" and value
// "b=c". Lines without '=' are skipped, and a last line without a newline still counts.
Report ParseReport(const std::string& text) {
    Report r;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string k = line.substr(0, eq), v = line.substr(eq + 1);
            if (k == "box") r.boxes.push_back(v);
            else r.values[k] = v;
        }
        pos = end + 1;
    }
    return r;
}

// A folder laid out like an installed editor around a copy of one program.
class InstallFolder {
public:
    explicit InstallFolder(const wchar_t* program) : dir_(MakeTempDir(L"tvx-install")), program_(program) {
        CopyFileTo(AppFile(program), dir_ + L"\\" + program);
    }
    // The object owns its temporary folder, so anything a test puts below Dir() goes away with it
    // and needs no cleanup of its own.
    ~InstallFolder() { RemoveTree(dir_); }
    const std::wstring& Dir() const { return dir_; }
    // The target is relative to the install folder, and its parent folders are made first, so
    // "mui\1041\qzxloc.dll" works in an empty folder. A failed copy is recorded and leaves only
    // this method; the calling test runs on.
    void Add(const wchar_t* sourceInOut, const std::wstring& target) {
        std::wstring to = dir_ + L"\\" + target;
        std::wstring folder = to.substr(0, to.rfind(L'\\'));
        SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileTo(AppFile(sourceInOut), to)) << Utf8(target);
    }
    void Folder(const std::wstring& relative) {
        SHCreateDirectoryExW(nullptr, (dir_ + L"\\" + relative).c_str(), nullptr);
    }
    // Every language folder receives the same 1033 module under another folder name, so tests can
    // tell which one was picked only by the path in "found".
    void Loc(const wchar_t* lang) { Add(L"mui\\1033\\qzxloc.dll", std::wstring(L"mui\\") + lang + L"\\qzxloc.dll"); }
    Report Run(const wchar_t* flag = nullptr) {
        std::wstring report = dir_ + L"\\report.txt";
        // An old report must go first, or a program that writes nothing would be judged by the
        // previous run's results.
        DeleteFileW(report.c_str());
        std::wstring args = (flag ? std::wstring(flag) + L" " : std::wstring()) + L"\"" + report + L"\"";
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_EQ(RunProcess(dir_ + L"\\" + program_, args), 0);
        return ParseReport(ReadFileBytes(report));
    }

private:
    std::wstring dir_;
    std::wstring program_;
};

// A negative systemLang or a null langFolder leaves that setting untouched, which differs from
// storing 0 or an empty name. Call it before Run, since the program reads the settings when it
// starts.
void SetLanguageSettings(int systemLang, const wchar_t* langFolder) {
    if (systemLang >= 0) SetCommonDword(L"SystemLang", static_cast<uint32_t>(systemLang));
    if (langFolder) SetCommonString(L"LangFolder", langFolder);
}

// Language folders are named by the decimal language id, so US English gives "1033".
std::string UiLanguage() { return std::to_string(GetUserDefaultUILanguage()); }

TEST(LanguageFolders, TheUiLanguageWinsWhateverLangFolderHolds) {
    InstallFolder f(L"startup_probe.exe");
    f.Add(L"qzxres.dll", L"qzxres.dll");
    const std::string uiName = UiLanguage();
    // The name holds digits only, so widening it byte by byte is enough.
    std::wstring ui(uiName.begin(), uiName.end());
    f.Loc(ui.c_str());
    f.Loc(L"1041");
    // SystemLang stays unset here, and LangFolder names a folder that really holds a module, so
    // the UI language has to win over a usable rival.
    SetLanguageSettings(-1, L"1041");
    Report r = f.Run();
    EXPECT_EQ(r.values["found"], Utf8(f.Dir() + L"\\mui\\" + ui + L"\\qzxloc.dll"));
    EXPECT_EQ(r.values["loc"], "1");
    EXPECT_EQ(r.values["res"], "1");
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.values["dark"], "0");  // released at unload
}

TEST(LanguageFolders, SystemLangZeroTakesLangFolderThenFallsBack) {
    struct Case {
        const wchar_t* langFolder;
        std::vector<const wchar_t*> withModule;
        std::vector<const wchar_t*> emptyFolders;
        const wchar_t* want;
    };
    const Case cases[] = {
        {L"1041", {L"1033", L"1041"}, {}, L"1041"},
        {L"1041", {L"2052"}, {}, L"2052"},          // named folder missing: the first one found
        {L"1041", {L"1033"}, {L"1041"}, L"1033"},   // named folder without the module: 1033
        {L"..", {L"1033"}, {}, L"1033"},            // a dot name is never a language folder
    };
    for (const Case& c : cases) {
        // Each case gets a new folder; modules left from an earlier case would otherwise be found
        // by the fallback.
        InstallFolder f(L"startup_probe.exe");
        f.Add(L"qzxres.dll", L"qzxres.dll");
        for (const wchar_t* l : c.withModule) f.Loc(l);
        for (const wchar_t* l : c.emptyFolders) f.Folder(std::wstring(L"mui\\") + l);
        SetLanguageSettings(0, c.langFolder);
        Report r = f.Run();
        EXPECT_EQ(r.values["found"], Utf8(f.Dir() + L"\\mui\\" + c.want + L"\\qzxloc.dll")) << Utf8(c.want);
        EXPECT_TRUE(r.boxes.empty());
    }
}

TEST(LanguageFolders, NoUsableFolderGivesOneBoxAndStartUpGoesOn) {
    struct Case { const wchar_t* hidden; };
    // The first case has a module, but in a folder whose name starts with a dot, which must not
    // count; the second has no language folder at all.
    for (const Case& c : {Case{L".1033"}, Case{nullptr}}) {
        InstallFolder f(L"startup_probe.exe");
        f.Add(L"qzxres.dll", L"qzxres.dll");
        if (c.hidden) f.Loc(c.hidden);
        Report r = f.Run();
        // A missing key also reads as empty through operator[], so the "0" expected for "loc" is
        // what shows that the report was written.
        EXPECT_EQ(r.values["found"], "");
        EXPECT_EQ(r.values["loc"], "0");
        EXPECT_EQ(r.values["res"], "1");
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0], "Tavrix|No localized file found - qzxloc.dll");
    }
}

TEST(LanguageFolders, SettingsFromIniFilesChooseTheFolder) {
    InstallFolder f(L"startup_probe.exe");
    f.Add(L"qzxres.dll", L"qzxres.dll");
    f.Loc(L"1033");
    // With modules in both folders, 1041 is not picked for being the only candidate; the choice
    // has to come from the settings in the ini file.
    f.Loc(L"1041");
    WriteFileText(f.Dir() + L"\\qvUseIni.ini", "");
    WriteFileText(f.Dir() + L"\\qvCommon.ini", "[Common]\r\nSystemLang=0\r\nLangFolder=1041\r\n");
    Report r = f.Run();
    EXPECT_EQ(r.values["ini"], "1");
    EXPECT_EQ(r.values["found"], Utf8(f.Dir() + L"\\mui\\1041\\qzxloc.dll"));
}

// Three runs share one folder and build on each other: no language or resource module, then a
// language module with a broken resource file, then both in order. The library has to load in the
// first two as well, despite the boxes.
TEST(LibraryLoad, MissingOrBrokenModulesEachShowTheirBox) {
    InstallFolder f(L"testhost.exe");
    f.Add(L"qzxdlg.dll", L"qzxdlg.dll");
    Report r = f.Run(L"--probe-startup");
    EXPECT_EQ(r.values["loaded"], "1");
    EXPECT_EQ(r.values["exports"], "27");
    // ASSERT stops the test here, since indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes[0], "Tavrix|No localized file found - qzxloc.dll");
    EXPECT_EQ(r.boxes[1], "Tavrix|Cannot load " + Utf8(f.Dir()) + "\\qzxres.dll (0x2).");

    f.Loc(L"1033");
    WriteFileText(f.Dir() + L"\\qzxres.dll", "this is not a module");
    r = f.Run(L"--probe-startup");
    EXPECT_EQ(r.values["loaded"], "1");
    ASSERT_EQ(r.boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The error code after "0x" is left open, apart from the next check that it isn't 2.
    EXPECT_EQ(r.boxes[0].rfind("Tavrix|Cannot load " + Utf8(f.Dir()) + "\\qzxres.dll (0x", 0), 0u) << r.boxes[0];
    EXPECT_EQ(r.boxes[0].find("(0x2)."), std::string::npos) << "a broken file is not a missing one";

    // The real module has to replace the text file written above under the same name.
    f.Add(L"qzxres.dll", L"qzxres.dll");
    r = f.Run(L"--probe-startup");
    EXPECT_EQ(r.values["unloaded"], "1");
    EXPECT_TRUE(r.boxes.empty());
}

TEST(LibraryLoad, HostFolderWithABlankInItsName) {
    InstallFolder f(L"startup_probe.exe");
    // The blank is in a subfolder of the install folder, so the destructor still removes it. Run
    // can't be used, as it starts the copy directly in Dir().
    std::wstring spaced = f.Dir() + L"\\Program Files x";
    CreateDirectoryW(spaced.c_str(), nullptr);
    CopyFileTo(AppFile(L"startup_probe.exe"), spaced + L"\\startup_probe.exe");
    std::wstring report = spaced + L"\\r.txt";
    EXPECT_EQ(RunProcess(spaced + L"\\startup_probe.exe", L"\"" + report + L"\""), 0);
    Report r = ParseReport(ReadFileBytes(report));
    ASSERT_EQ(r.boxes.size(), 2u);
    // The full path has to appear in the message, not one cut at the first blank.
    EXPECT_EQ(r.boxes[1], "Tavrix|Cannot load " + Utf8(spaced) + "\\qzxres.dll (0x2).");
}

// ---- Plain file tests and the host folder -----------------------------------------------------

TEST(FileTests, FilesFoldersAndMissingPaths) {
    std::wstring dir = MakeTempDir(L"tvx-files");
    std::wstring file = dir + L"\\a.txt";
    WriteFileText(file, "x");
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FileExists(dir.c_str()));
    EXPECT_TRUE(DirectoryExists(dir.c_str()));
    EXPECT_FALSE(DirectoryExists(file.c_str()));
    // The three results are 1 for a file, 2 for a folder and 0 for a path that doesn't exist.
    EXPECT_EQ(GetPathKind(file.c_str()), 1);
    EXPECT_EQ(GetPathKind(dir.c_str()), 2);
    EXPECT_EQ(GetPathKind((dir + L"\\missing").c_str()), 0);
    EXPECT_FALSE(FileExists(nullptr));
    RemoveTree(dir);
}

TEST(FileTests, AppFilePathAndPathFolder) {
    wchar_t path[MAX_PATH];
    GetAppFilePath(L"qzxres.dll", path, MAX_PATH);
    EXPECT_EQ(std::wstring(path), AppDir() + L"qzxres.dll");
    // The file name alone has 10 characters, so 5 is too small wherever the tests run. The buffer
    // still holds the path from the call above, so the check also proves that it gets cleared.
    GetAppFilePath(L"qzxres.dll", path, 5);  // does not fit: empty, never overflowing
    EXPECT_STREQ(path, L"");
    struct Case { const wchar_t* in; const wchar_t* want; };
    const Case cases[] = {
        {L"C:\\a\\b.txt", L"C:\\a"},
        {L"C:\\a\\", L"C:\\a"},
        {L"C:\\", L"C:\\"},
    };
    for (const Case& c : cases) {
        wchar_t buf[MAX_PATH];
        // GetPathFolder shortens the text in place and so needs a writable copy. "C:\a\b.txt" is
        // cut at its last backslash, but a drive root keeps its own, because "C:" alone means the
        // current folder on that drive.
        wcscpy(buf, c.in);
        GetPathFolder(buf, MAX_PATH);
        EXPECT_STREQ(buf, c.want) << Utf8(c.in);
    }
}

TEST(SystemVersion, VersionTestsFollowTheSystemAndSystemLibrariesComeFromTheSystemFolder) {
    // What the system reports, past any compatibility shim.
    RTL_OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof(v);
    using RtlGetVersionFn = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
    auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion"));
    ASSERT_NE(rtlGetVersion, nullptr);
    ASSERT_EQ(rtlGetVersion(&v), 0);
    const bool ten = v.dwMajorVersion >= 10;
    EXPECT_EQ(ten, IsWindows10OrLater());
    EXPECT_EQ(ten && v.dwBuildNumber >= 14393, IsWindows10BuildOrGreater(14393));
    EXPECT_FALSE(IsWindows10BuildOrGreater(99999));
    HMODULE h = LoadSystemLibrary(L"uxtheme.dll");
    EXPECT_NE(h, nullptr);
    if (h) FreeLibrary(h);
    // Beside the executable, not in the system folder: not loaded, and no box.
    EXPECT_EQ(LoadSystemLibrary(L"qzxres.dll"), nullptr);
}

}  // namespace
