/*
 * Decides whether help comes from the web or from a local folder, and opens the page there.
 * ShowHelpPage widens the page name for ShowHelp, which takes the source from AskHelpSource.
 * ShowOnlineHelp appends the page to a base address, while ShowLocalHelp makes a file URL inside
 * the folder of the user interface language. If that folder is missing, it shows a download link,
 * except in a packaged installation. Both web addresses are read from the info.ini of the language
 * folder, with built-in ones as defaults.
 */
#include "common/boxes/help_pages.h"
#include "common/files/file_tests.h"
#include "common/boxes/launch.h"
#include "common/boxes/message_box.h"
#include "common/system/resource_modules.h"
#include "common/system/seams.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"

#include <pathcch.h>
#include <shlobj.h>
#include <wchar.h>

namespace {

const wchar_t kBuiltInHelpUrl[] = L"https://help.quorvane.example/tavrix/v3/";
const wchar_t kBuiltInDownloadUrl[] = L"https://www.quorvane.example/tavrix/help/download.html";
const wchar_t kDefaultPage[] = L"index.html";
const wchar_t kPromptHelp[] = L"PromptHelp";
const wchar_t kHelpInternet[] = L"HelpInternet";
constexpr size_t kHelpUrlChars = MAX_PATH;
constexpr size_t kDownloadUrlChars = 512;

struct LanguageFolder {
    LANGID language;
    const wchar_t* folder;
};
const LanguageFolder kHelpLanguages[] = {
    {1028, L"zh-tw"},
    {1041, L"ja"},
    {1042, L"ko"},
    {2052, L"zh-cn"},
};

// The whole language number must match, so 1028 and 2052 get different folders. A number outside
// the table, such as 1033, gets "en".
const wchar_t* HelpLanguageFolder(LANGID language) {
    for (const LanguageFolder& l : kHelpLanguages)
        if (l.language == language) return l.folder;
    return L"en";
}

// Returns false when the joined path does not fit in cch characters.
bool Append(wchar_t* path, size_t cch, const wchar_t* more) {
    return SUCCEEDED(PathCchAppendEx(path, cch, more, PATHCCH_ALLOW_LONG_PATHS));
}

// Reads the value as signed, so a stored 0xFFFFFFFF counts as -1 and gives false.
bool Above0(uint32_t v) { return static_cast<int32_t>(v) > 0; }

// The language folder whose "info.ini" names the help addresses.
bool HelpInfoFile(wchar_t* out /*[260]*/) {
    uint32_t systemLang;
    wchar_t name[MAX_PATH];
    {
        CSettingsKey key(OpenCommonKey(kKeyRead));
        systemLang = GetSchemaValueFromKey(key, kRowSystemLang);
        ReadSettingString(key, L"LangFolder", name, MAX_PATH, L"1033");
    }
    return MakeLanguageFolderPath(out, systemLang != 0, name) && Append(out, MAX_PATH, L"info.ini");
}

// Returns -1 only when the path of info.ini cannot be built. A missing file or entry gives def,
// and an entry that is present but empty gives 0.
int ReadHelpAddress(const wchar_t* key, const wchar_t* def, wchar_t* out, size_t cch) {
    wchar_t info[MAX_PATH];
    if (!HelpInfoFile(info)) return -1;
    return static_cast<int>(GetPrivateProfileStringW(L"Language", key, def, out, static_cast<DWORD>(cch), info));
}

// The slash and the colon pass too, because MakeFileUrl encodes a whole path with its drive letter
// and not single names.
bool IsUnreserved(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' ||
           c == L'.' || c == L'_' || c == L'~' || c == L'/' || c == L':';
}

}  // namespace

std::wstring MakeFileUrl(const wchar_t* path) {
    std::wstring url = L"file:///";
    std::wstring p = path ? path : L"";
    for (wchar_t& c : p)
        if (c == L'\\') c = L'/';
    for (size_t i = 0; i < p.size(); ++i) {
        if (IsUnreserved(p[i])) {
            url += p[i];
            continue;
        }
        // A surrogate pair is one code point.
        int units = (i + 1 < p.size() && IS_HIGH_SURROGATE(p[i]) && IS_LOW_SURROGATE(p[i + 1])) ? 2 : 1;
        char utf8[8];
        int n = WideCharToMultiByte(CP_UTF8, 0, &p[i], units, utf8, sizeof utf8, nullptr, nullptr);
        for (int k = 0; k < n; ++k) {
            wchar_t hex[4];
            // The cast to uint8_t comes first, because a byte such as C3 is negative in a signed
            // char and would print as FFFFFFC3.
            swprintf(hex, 4, L"%%%02X", static_cast<unsigned>(static_cast<uint8_t>(utf8[k])));
            url += hex;
        }
        // Skips the second half of a surrogate pair; the loop itself moves on by one.
        i += static_cast<size_t>(units - 1);
    }
    return url;
}

void ShowHelpPage(HWND owner, const char* page) {
    if (!page) return;
    wchar_t wide[MAX_PATH];
    int n = MultiByteToWideChar(CP_ACP, 0, page, -1, wide, MAX_PATH);
    // A name that cannot be converted or does not fit becomes empty, and ShowHelp then opens the
    // default page.
    if (n <= 0) wide[0] = 0;
    wide[MAX_PATH - 1] = 0;
    ShowHelp(owner, wide);
}

void ShowHelp(HWND owner, const wchar_t* page) {
    if (!page || !page[0]) page = kDefaultPage;
    if (AskHelpSource(owner) == kHelpOnline)
        ShowOnlineHelp(page);
    else
        ShowLocalHelp(owner, page);
}

int AskHelpSource(HWND owner) {
    const bool online = Above0(GetCommonDword(kHelpInternet, 1));
    const int stored = online ? kHelpOnline : kHelpLocal;
    // The question is off unless the setting turns it on. Without it, the stored source is used,
    // which is online when nothing is stored.
    if (GetCommonDword(kPromptHelp, 0) == 0) return stored;
    BOOL dontAsk = FALSE;
    // The box's own "don't ask again" text: the check box stays free of the radios, so local
    // help can be chosen for good as well.
    int radio = AskRadioChoice(owner, IDS_HELP_SOURCE_ASK, BoxId(IDS_HELP_SOURCE_ONLINE), BoxId(IDS_HELP_SOURCE_LOCAL),
                               stored, &dontAsk, nullptr);
    // Any other answer, such as a closed box, keeps the stored source and saves nothing, not even
    // the "don't ask again" tick.
    if (radio != 1 && radio != 2) return stored;
    if (dontAsk) SetCommonDword(kPromptHelp, 0);
    SetCommonDword(kHelpInternet, radio == 1 ? 1 : 0);
    return radio == 1 ? kHelpOnline : kHelpLocal;
}

// out needs room for 260 characters. The copy covers the case where info.ini has no usable path,
// so there is an address either way and the result is 1.
int GetHelpUrl(wchar_t* out) {
    if (ReadHelpAddress(L"HelpUrl", kBuiltInHelpUrl, out, kHelpUrlChars) < 0) {
        wcsncpy(out, kBuiltInHelpUrl, kHelpUrlChars - 1);
        out[kHelpUrlChars - 1] = 0;
    }
    return 1;
}

// out needs room for 512 characters. Returns the length of the address, or 0 with an empty text
// when there is none to offer.
int GetHelpDownloadUrl(wchar_t* out) {
    int n = ReadHelpAddress(L"HelpDownloadUrl", kBuiltInDownloadUrl, out, kDownloadUrlChars);
    if (n < 0) {
        out[0] = 0;
        return 0;
    }
    return n;
}

void ShowOnlineHelp(const wchar_t* page) {
    wchar_t url[kHelpUrlChars];
    GetHelpUrl(url);
    size_t len = wcslen(url);
    // The limit is the space left after the base address, less the null. A page name that is too
    // long is cut.
    wcsncat(url, page ? page : L"", kHelpUrlChars - 1 - len);
    ShellOpenOrReport(GetDesktopWindow(), url, nullptr);
}

void ShowLocalHelp(HWND owner, const wchar_t* page) {
    wchar_t folder[MAX_PATH];
    GetLocalHelpFolder(folder);
    // The order matters: an empty folder is ruled out first, then the language is appended, and
    // only the finished path is tested on disk.
    if (folder[0] && Append(folder, MAX_PATH, HelpLanguageFolder(GetSeams().uiLanguage())) && DirectoryExists(folder)) {
        std::wstring path = folder;
        path += L'\\';
        path += page ? page : L"";
        OpenUrlInBrowser(owner, MakeFileUrl(path.c_str()).c_str());
        return;
    }
    if (GetSettingsStorage().packaged) return;
    wchar_t address[kDownloadUrlChars];
    if (GetHelpDownloadUrl(address) <= 0) return;
    std::wstring link = L"<a href=\"";
    link += address;
    link += L"\">";
    link += address;
    link += L"</a>";
    // The box is owned by the owner's last active popup, so it appears above a dialog that is
    // already open there.
    ShowLinkMessage(owner ? GetLastActivePopup(owner) : nullptr, link.c_str());
}

void GetLocalHelpFolder(wchar_t* out) {
    if (GetSettingsStorage().packaged)
        GetAppFilePath(L"Help", out, MAX_PATH);
    else
        GetHelpFolder(out);
}

// Leaves out empty when the system folder cannot be found. Otherwise it creates the two upper
// levels if needed, but only names the last one, so callers must test whether it exists.
void GetHelpFolder(wchar_t* out) {
    out[0] = 0;
    if (GetSettingsStorage().iniMode) {
        GetAppFilePath(L"Help", out, MAX_PATH);
        return;
    }
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, out))) {
        out[0] = 0;
        return;
    }
    for (const wchar_t* level : {L"Quorvane", L"Tavrix"}) {
        if (!Append(out, MAX_PATH, level)) return;
        CreateDirectoryW(out, nullptr);
    }
    Append(out, MAX_PATH, L"Help");
}

LANGID RealUiLanguage() { return GetUserDefaultUILanguage(); }

// Returns true when the message was a request for help, with the value for the dialog to return in
// result. For other messages result stays untouched.
bool ProcessHelpMessage(HWND dialog, UINT msg, WPARAM wp, const char* page, LRESULT& result) {
    if (msg == WM_HELP) result = TRUE;
    else if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CONTEXTHELP) result = 0;
    else return false;
    ShowHelpPage(dialog, page);
    return true;
}
