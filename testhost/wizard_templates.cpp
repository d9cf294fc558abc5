// Placeholders the test host knows, as the menu of the library lists them.
#include "answers_grep.h"
#include "test_host.h"
#include "wizard_host.h"

#include <shlwapi.h>
#include <lmcons.h>

namespace {

// The folder comes without its last slash, and is empty for a bare file name.
std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
std::wstring NameOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
// Works on the name alone, so a dot in a folder name does not count. The last dot decides:
// "a.tar.gz" has the stem "a.tar" and the extension "gz".
std::wstring StemOf(const std::wstring& path) {
    std::wstring name = NameOf(path);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}
std::wstring ExtOf(const std::wstring& path) {
    std::wstring name = NameOf(path);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}
// Pads to two digits: 7 gives "07", 12 gives "12".
std::wstring Two(int v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); }

}  // namespace

std::wstring ExpandHostTemplate(CTestHost& host, const std::wstring& pattern, const std::wstring& source,
                                uint32_t count, uint32_t fileSerial, uint32_t runSerial) {
    WizardHostState& s = WizardState(host);
    std::wstring file = source.empty() ? CurrentDocumentPath(host) : source;
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t user[UNLEN + 1] = L"", computer[MAX_COMPUTERNAME_LENGTH + 1] = L"", app[MAX_PATH] = L"";
    DWORD n = UNLEN + 1;
    GetUserNameW(user, &n);
    // GetUserNameW wrote the length it used into n, so the size must be set again.
    n = MAX_COMPUTERNAME_LENGTH + 1;
    GetComputerNameW(computer, &n);
    GetModuleFileNameW(nullptr, app, MAX_PATH);
    PathRemoveFileSpecW(app);
    // The values are worked out once per call from one clock reading, so date and time agree. Time
    // uses hyphens because a colon is not allowed in a file name. FirstName alone takes source
    // without the fallback to the current document, and so is empty when source is.
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"Dir", FolderOf(file)},
        {L"Path", file},
        {L"Filename", StemOf(file)},
        {L"Ext", ExtOf(file)},
        {L"Name", NameOf(file)},
        {L"AppDir", app},
        {L"DocCount", std::to_wstring(s.documents.size())},
        {L"DocIndex", std::to_wstring(s.current + 1)},
        {L"Config", HostGrep(host).configName},
        {L"Date", std::to_wstring(now.wYear) + L"-" + Two(now.wMonth) + L"-" + Two(now.wDay)},
        {L"Time", Two(now.wHour) + L"-" + Two(now.wMinute) + L"-" + Two(now.wSecond)},
        {L"User", user},
        {L"Computer", computer},
        {L"SplitFileSerial", std::to_wstring(fileSerial)},
        {L"SplitRunSerial", std::to_wstring(runSerial)},
        {L"CombineCount", std::to_wstring(count)},
        {L"FirstName", StemOf(source)},
    };
    std::wstring out;
    // Text put in for a placeholder is not searched again. An unknown name stays as written,
    // because only its "$" is copied before the search goes on: for b.txt, "$(Name)_$(Foo)" gives
    // "b.txt_$(Foo)" and "$($(Ext)" gives "$(txt".
    for (size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 2, L"$(") == 0) {
            size_t close = pattern.find(L')', i + 2);
            if (close != std::wstring::npos) {
                std::wstring name = pattern.substr(i + 2, close - i - 2);
                bool known = false;
                for (const auto& v : values)
                    if (name == v.first) {
                        out += v.second;
                        known = true;
                    }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

std::wstring UnescapeHeader(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Pairs are consumed from the left, so two backslashes and an n give a backslash and an n,
        // not a line feed. Other pairs, such as \t, and a single backslash at the end stay as they
        // are.
        if (text[i] == L'\\' && i + 1 < text.size()) {
            wchar_t c = text[i + 1];
            if (c == L'r' || c == L'n' || c == L'\\') {
                out += c == L'r' ? L'\r' : c == L'n' ? L'\n' : L'\\';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
