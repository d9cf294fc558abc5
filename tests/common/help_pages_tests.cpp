/*
 * Checks where a help request ends up: at an online address, at a local page handed to the
 * browser, or in a box with a download link when no local folder fits. The fixture swaps the shell
 * launch, the browser lookup and the UI language for replacements that record or return fixed
 * values, so its tests read launches from static lists. Message boxes go to a capture object whose
 * preset button, radio and check box act as the user. The settings HelpInternet and PromptHelp
 * steer the path, and tests that change the storage mode call InitSettingsStorage before they set
 * them.
 */
#include "common/boxes/help_pages.h"
#include "common/boxes/message_box.h"
#include "common/system/seams.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "harness/clean_state.h"
#include "box_capture.h"
#include "box_catcher.h"
#include "harness/windows_version.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The members are static because the seams take plain function pointers, which carry no object.
// The lists therefore outlive a test, and SetUp has to empty them.
struct Opened {
    static std::vector<std::pair<std::wstring, std::wstring>> calls;
    static std::vector<HWND> owners;
    static LANGID language;
    // Adds to both lists on each call, so one index describes the same launch in calls and owners.
    // Null arguments are stored as empty strings, and 42 reads as success because ShellExecute
    // reports errors with values up to 32.
    static INT_PTR Shell(HWND owner, const wchar_t* file, const wchar_t* params) {
        calls.emplace_back(file ? file : L"", params ? params : L"");
        owners.push_back(owner);
        return 42;
    }
    // The path has 16 characters, so cch must be at least 17 for wcsncpy to leave a terminator; it
    // fills the rest of the buffer with zeros.
    static bool Browser(wchar_t* out, DWORD cch) {
        wcsncpy(out, L"C:\\Browser\\b.exe", cch);
        return true;
    }
    static LANGID Language() { return language; }
};
std::vector<std::pair<std::wstring, std::wstring>> Opened::calls;
std::vector<HWND> Opened::owners;
LANGID Opened::language = 1033;

// The overrides are members, so they are in force before SetUp runs and stay until after TearDown.
class Help : public ::testing::Test {
protected:
    void SetUp() override {
        Opened::calls.clear();
        Opened::owners.clear();
        Opened::language = 1033;
    }
    // A leftover info.ini would change the help addresses that later tests read.
    void TearDown() override {
        RemoveTree(AppFile(L"Help"));
        DeleteFileW(AppFile(L"mui\\1033\\info.ini").c_str());
    }
    void UseIniMode() {
        // A failed ASSERT returns from this helper alone; the calling test would go on.
        ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
        InitSettingsStorage();
    }
    // Asks anew on each call, so a test sees the address change as soon as it has written
    // info.ini.
    std::wstring HelpUrl() {
        wchar_t url[MAX_PATH];
        GetHelpUrl(url);
        return url;
    }
    SeamOverride<INT_PTR (*)(HWND, const wchar_t*, const wchar_t*)> shell_{GetSeams().shellExecute, &Opened::Shell};
    SeamOverride<bool (*)(wchar_t*, DWORD)> browser_{GetSeams().findHttpProgram, &Opened::Browser};
    SeamOverride<LANGID (*)()> language_{GetSeams().uiLanguage, &Opened::Language};
    CBoxCapture boxes_;
};

// With neither setting stored, the answer is online and no box appears.
TEST_F(Help, StoredChoiceWithoutAsking) {
    EXPECT_EQ(AskHelpSource(nullptr), kHelpOnline);
    SetCommonDword(L"HelpInternet", 0);
    EXPECT_EQ(AskHelpSource(nullptr), kHelpLocal);
    EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(Help, AskingStoresTheChoice) {
    SetCommonDword(L"PromptHelp", 1);
    boxes_.button = IDCANCEL;
    EXPECT_EQ(AskHelpSource(nullptr), kHelpOnline);  // cancelled: the stored choice, help still opens
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    const CapturedBox& b = boxes_.boxes[0];
    EXPECT_EQ(b.main, LoadedString(IDS_HELP_SOURCE_ASK));
    EXPECT_EQ(b.radioTexts, (std::vector<std::wstring>{LoadedString(IDS_HELP_SOURCE_ONLINE), LoadedString(IDS_HELP_SOURCE_LOCAL)}));
    EXPECT_EQ(b.config.nDefaultRadioButton, kRadioFirst);
    // Cancelling keeps PromptHelp at 1, so the question comes again next time.
    EXPECT_EQ(GetCommonDword(L"PromptHelp", 0), 1u);

    boxes_.button = IDOK;
    boxes_.radio = kRadioSecond;
    boxes_.verification = TRUE;
    EXPECT_EQ(AskHelpSource(nullptr), kHelpLocal);
    // The fallback 7 tells a stored 0 from a value that was never written.
    EXPECT_EQ(GetCommonDword(L"PromptHelp", 7), 0u);
    EXPECT_EQ(GetCommonDword(L"HelpInternet", 7), 0u);
}

TEST_F(Help, OnlineHelpOpensTheAddressWithThePage) {
    ShowHelpPage(nullptr, "dlg/find/index.html");
    ShowHelp(nullptr, nullptr);
    ShowHelpPage(nullptr, nullptr);
    // Three calls give two launches: of the two calls without a page, one opens index.html and the
    // other opens nothing.
    ASSERT_EQ(Opened::calls.size(), 2u);
    EXPECT_EQ(Opened::calls[0].first, HelpUrl() + L"dlg/find/index.html");
    EXPECT_EQ(Opened::calls[1].first, HelpUrl() + L"index.html");
    // A null owner is replaced by the desktop window before the launch.
    EXPECT_EQ(Opened::owners[0], GetDesktopWindow());
    EXPECT_EQ(HelpUrl().rfind(L"https://", 0), 0u);

    ASSERT_TRUE(WriteFileText(AppFile(L"mui\\1033\\info.ini"), "[Language]\r\nHelpUrl=https://local.example/h/\r\n"
                                                               "HelpDownloadUrl=https://local.example/dl\r\n"));
    EXPECT_EQ(HelpUrl(), L"https://local.example/h/");
    wchar_t dl[512];
    // The result is the length without the terminator: 8 for the scheme, 13 for the host and 3 for
    // the path make 24.
    EXPECT_EQ(GetHelpDownloadUrl(dl), 24);
    EXPECT_STREQ(dl, L"https://local.example/dl");
}

TEST_F(Help, LocalHelpInTheUiLanguageThroughTheBrowser) {
    UseIniMode();
    SetCommonDword(L"HelpInternet", 0);
    CreateDirectoryW(AppFile(L"Help").c_str(), nullptr);
    CreateDirectoryW(AppFile(L"Help\\ja").c_str(), nullptr);
    CreateDirectoryW(AppFile(L"Help\\en").c_str(), nullptr);
    wchar_t folder[MAX_PATH];
    GetLocalHelpFolder(folder);
    // This is the root folder; the language subfolder is added when a page is opened.
    EXPECT_EQ(std::wstring(folder), AppFile(L"Help"));

    Opened::language = 1041;
    ShowHelpPage(nullptr, "dlg/find/index.html");
    // The page file itself does not exist, so the launch depends on the "ja" folder and not on the
    // page.
    ASSERT_EQ(Opened::calls.size(), 1u);
    EXPECT_EQ(Opened::calls[0].first, L"C:\\Browser\\b.exe");
    EXPECT_EQ(Opened::calls[0].second, L"\"" + MakeFileUrl(AppFile(L"Help\\ja\\dlg\\find\\index.html").c_str()) + L"\"");

    // No "ja": the English pages are not used for a Japanese interface; the download box shows.
    RemoveTree(AppFile(L"Help\\ja"));
    ShowHelpPage(nullptr, "dlg/find/index.html");
    // The count stays at 1 because the box replaces the launch.
    EXPECT_EQ(Opened::calls.size(), 1u);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    wchar_t dl[512];
    GetHelpDownloadUrl(dl);
    EXPECT_EQ(boxes_.boxes[0].content, L"<a href=\"" + std::wstring(dl) + L"\">" + dl + L"</a>");
    EXPECT_NE(boxes_.boxes[0].config.dwFlags & TDF_ENABLE_HYPERLINKS, 0u);
    EXPECT_EQ(boxes_.boxes[0].main, LoadedString(IDS_LINK_MESSAGE));

    Opened::language = 1031;  // any language without its own folder reads "en"
    ShowHelp(nullptr, L"index.html");
    EXPECT_EQ(Opened::calls.size(), 2u);
}

TEST_F(Help, DownloadLinkIsNotCutAndPackagedHostsShowNothing) {
    // The address has 422 characters, more than MAX_PATH, and the link markup contains it twice.
    std::string longUrl = "https://local.example/" + std::string(400, 'p');
    ASSERT_TRUE(WriteFileText(AppFile(L"mui\\1033\\info.ini"), "[Language]\r\nHelpDownloadUrl=" + longUrl + "\r\n"));
    UseIniMode();
    SetCommonDword(L"HelpInternet", 0);
    ShowHelp(nullptr, L"index.html");
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    std::wstring wide(longUrl.begin(), longUrl.end());
    EXPECT_EQ(boxes_.boxes[0].content, L"<a href=\"" + wide + L"\">" + wide + L"</a>");

    DeleteFileW(AppFile(L"qvUseIni.ini").c_str());
    ASSERT_TRUE(WriteFileText(AppFile(L"AppxManifest.xml"), "<Package/>"));
    CWindows10 win10;  // packaged hosts exist from Windows 10 on
    // This code is what Windows returns to a packaged process that passes no buffer for its family
    // name.
    SeamOverride<LONG (*)()> packaged(GetSeams().queryPackageFamilyName, [] { return LONG(ERROR_INSUFFICIENT_BUFFER); });
    // Storage is chosen again after the marker file is gone, and HelpInternet is written
    // afterwards so that it lands in the storage now in use.
    InitSettingsStorage();
    SetCommonDword(L"HelpInternet", 0);
    ShowHelp(nullptr, L"index.html");
    // The count is still the one box from before: the second request shows no box and starts
    // nothing.
    EXPECT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_TRUE(Opened::calls.empty());
}

// The real box: local help with "don't ask again" must be a choice the user can make.
TEST(HelpSource, LocalHelpCanBeChosenForGood) {
    SetCommonDword(L"PromptHelp", 1);
    CBoxCatcher catcher(IDOK);
    catcher.SetRadio(kRadioSecond);
    catcher.SetVerification(1);
    EXPECT_EQ(AskHelpSource(nullptr), kHelpLocal);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_TRUE(catcher.Boxes()[0].verificationChecked);
    EXPECT_EQ(GetCommonDword(L"PromptHelp", 7), 0u);
    EXPECT_EQ(GetCommonDword(L"HelpInternet", 7), 0u);
}

// An unescaped # would begin a fragment and a bare % an escape. Other characters are written as
// their UTF-8 bytes, and a surrogate pair counts as one character of four bytes, not as two of
// three.
TEST(HelpUrl, FileUrlsAreEncoded) {
    EXPECT_EQ(MakeFileUrl(L"C:\\My Help\\a#b%c.html"), L"file:///C:/My%20Help/a%23b%25c.html");
    EXPECT_EQ(MakeFileUrl(L"C:\\h\\\x00E9.html"), L"file:///C:/h/%C3%A9.html");
    EXPECT_EQ(MakeFileUrl(L"C:\\h\\\xD83D\xDE00"), L"file:///C:/h/%F0%9F%98%80");
}

}  // namespace
