// File menu: the open and save prompts, retries, save all as, workspaces and the exit prompt.
#include "host_document.h"
#include "host_encoding.h"
#include "host_exports.h"
#include "host_menu.h"
#include "menu/file_retries.h"
#include "menu/menu_commands.h"
#include "test_host.h"

#include <shobjidl.h>
#include <string>
#include <vector>

namespace {

// Room for a path well beyond MAX_PATH, or for the classic dialog's folder followed by many names.
constexpr uint32_t kPathChars = 32768;

void Status(HostSession& s, const std::wstring& text) { s.host.SetStatus(text.c_str()); }

// The files chosen in the shell dialog, in its order.
std::vector<std::wstring> ItemPaths(IShellItemArray* items) {
    // A failed GetCount leaves count at 0 and the result empty. The array itself stays the
    // caller's to release.
    std::vector<std::wstring> paths;
    DWORD count = 0;
    items->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        if (FAILED(items->GetItemAt(i, &item))) continue;
        wchar_t* name = nullptr;
        // The shell allocates name with the COM task allocator, so it is freed here once push_back
        // has copied it. An item without a file system path is left out, yet still released below.
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) paths.push_back(name), CoTaskMemFree(name);
        item->Release();
    }
    return paths;
}

// The older dialog's answer: one path, or the folder and the names as one list.
std::vector<std::wstring> ListPaths(const wchar_t* list) {
    // Names are separated by nulls and the list ends with an extra one: C:\a, x.txt and y.txt give
    // C:\a\x.txt and C:\a\y.txt, while a lone C:\a\x.txt comes back as it is. The caller's buffer
    // must therefore hold a second null after a single path.
    const std::wstring first = list;
    const wchar_t* next = list + first.size() + 1;
    if (!*next) return {first};
    std::vector<std::wstring> paths;
    for (; *next; next += wcslen(next) + 1) paths.push_back(first + L"\\" + next);
    return paths;
}

void Open(HostSession& s, int32_t legacy) {
    // Zero filled, because ListPaths reads past the first terminator to learn whether names
    // follow.
    std::vector<wchar_t> file(kPathChars, L'\0');
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = 0, lineEnd = 0, bom = 0;
    const std::wstring folder = FolderOfPath(HostDocumentOf(s.host).path);
    IShellItemArray* items = nullptr;
    // With legacy set, no place for a shell item array is passed, so the answer has to come
    // through the file buffer.
    const uint32_t r = s.exports.DoPromptFileName(s.host.Frame(), file.data(), kPathChars, legacy ? nullptr : &items,
                                                  PROMPT_MODE_OPEN, &readOnly, config, folder.c_str(), &encoding,
                                                  &lineEnd, &bom, nullptr, 0, legacy);
    if (r != PROMPT_CHOSEN) {
        ShowExportResult(s, L"DoPromptFileName", r);
        return;
    }
    std::vector<std::wstring> paths;
    // Tests the array and not legacy, so a call that leaves items null falls back to the buffer.
    if (items) {
        paths = ItemPaths(items);
        // ItemPaths has copied the strings by now, so nothing still needs the array.
        items->Release();
    } else {
        paths = ListPaths(file.data());
    }
    // Each chosen file becomes a document; the last one chosen is shown.
    for (const std::wstring& path : paths) OpenChecked(s, path, encoding, readOnly ? L"Open (read-only)" : L"Open");
}

void SaveAs(HostSession& s, int32_t legacy) {
    HostDocument& d = HostDocumentOf(s.host);
    std::vector<wchar_t> file(kPathChars, L'\0');
    const std::wstring proposed = d.path.empty() ? L"Untitled.txt" : d.path;
    // At most kPathChars - 1 characters are copied, which leaves the last zero of the buffer as
    // terminator even for a cut path.
    wcsncpy(file.data(), proposed.c_str(), kPathChars - 1);
    wchar_t config[260] = {};
    // The prompt starts from the document's present format. The same variables go on to
    // SaveChecked, so whatever the prompt leaves unchanged is saved as before.
    uint32_t readOnly = 0, encoding = d.encoding, lineEnd = d.lineEnd, bom = d.signature ? 1 : 0;
    const uint32_t r = s.exports.DoPromptFileName(s.host.Frame(), file.data(), kPathChars, nullptr, PROMPT_MODE_SAVE,
                                                  &readOnly, config, nullptr, &encoding, &lineEnd, &bom, L"txt", 0, legacy);
    if (r != PROMPT_CHOSEN) {
        ShowExportResult(s, L"DoPromptFileName", r);
        return;
    }
    SaveChecked(s, file.data(), encoding, bom != 0, lineEnd);
}

// Menu items hold plain functions that take just the session, so these four fix the legacy
// argument for Open and SaveAs.
void OpenShell(HostSession& s) { Open(s, 0); }
void OpenClassic(HostSession& s) { Open(s, 1); }
void SaveShell(HostSession& s) { SaveAs(s, 0); }
void SaveClassic(HostSession& s) { SaveAs(s, 1); }

// Another encoding for the current document's file: the bytes read anew in the one chosen, and
// the retry question when they do not read in it.
void ReopenWithEncoding(HostSession& s) {
    // Held as a copy, so the string stays valid whatever the reopening does to the document.
    const std::wstring path = HostDocumentOf(s.host).path;
    if (path.empty()) {
        Status(s, L"The document has no file to read again; open one first");
        return;
    }
    ReopenInChosenEncoding(s, path);
}

// The document written in an encoding chosen in the save prompt, and the retry question when
// that encoding cannot hold its text.
void SaveWithEncoding(HostSession& s) { SaveInChosenEncoding(s, HostDocumentOf(s.host).path); }

// The editor's own guess at the encodings of the document's file, best first.
std::vector<DetectEncodingInfo> GuessEncodings(const std::string& bytes) {
    std::vector<DetectEncodingInfo> found;
    // MB_ERR_INVALID_CHARS makes the conversion return 0 at the first invalid sequence. An empty
    // file also returns 0 and so does not count as UTF-8.
    const bool utf8 = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) > 0;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) found.push_back({1033, 1200, 100, 100});
    if (utf8) found.push_back({1033, 65001, 100, bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 100 : 80});
    // Added in every case, so the list is never empty. Its last value depends on the UTF-8 test:
    // plain ASCII text gives 65001 with 80 and then the system code page with 20, while text that
    // is not valid UTF-8 gives the code page 60.
    found.push_back({1033, GetACP(), 100, utf8 ? 20 : 60});
    return found;
}

void DetectResult(HostSession& s) {
    HostDocument& d = HostDocumentOf(s.host);
    if (d.path.empty()) {
        Status(s, L"Open a file first: the detection result shows its encodings");
        return;
    }
    const std::string bytes = ReadHostFile(d.path);
    const std::vector<DetectEncodingInfo> found = GuessEncodings(bytes);
    const uint32_t r = s.exports.DoDetectResult(s.host.Frame(), found.data(), static_cast<uint32_t>(found.size()),
                                                reinterpret_cast<const uint8_t*>(bytes.data()),
                                                static_cast<uint32_t>(bytes.size()));
    // A result other than 0 is used as the encoding to open the same file in; 0 opens nothing and
    // is just reported.
    if (r == 0) ShowExportResult(s, L"DoDetectResult", r);
    else OpenChecked(s, d.path, r, L"Detection result");
}

void SaveAllAs(HostSession& s) {
    const uint32_t r = s.exports.DoSaveAllAs(s.host.Frame());
    if (r != 1) ShowExportResult(s, L"DoSaveAllAs", r);
}

void Workspace(HostSession& s, uint32_t mode) {
    // Holds the proposed name going in, and is read again after the call for the Save As message.
    // The other mode's message does not use it.
    wchar_t path[MAX_PATH] = L"Workspace.qvWorkspace";
    const uint32_t r = s.exports.SaveWorkspace(mode, path, MAX_PATH, 1);
    if (r != 1) ShowExportResult(s, L"SaveWorkspace", r);
    else Status(s, mode == WORKSPACE_MODE_SAVE_AS ? L"Workspace saved as " + std::wstring(path)
                                                   : std::wstring(L"Workspace saved as LastData.bin in the data folder"));
}

void SaveLastWorkspace(HostSession& s) { Workspace(s, WORKSPACE_MODE_LAST); }
void SaveWorkspaceAs(HostSession& s) { Workspace(s, WORKSPACE_MODE_SAVE_AS); }

}  // namespace

// Several entries may share an export name, since each has its own handler. The letters after the
// ampersands are all different within this list, so a new label needs an unused one to keep its
// access key unambiguous.
std::vector<HostMenuItem> FilePromptMenuItems() {
    return {
        {L"DoPromptFileName", L"&Open...", &OpenShell},
        {L"DoPromptFileName", L"Open in Classic Dialo&g...", &OpenClassic},
        {L"DoPromptFileName", L"Save &As...", &SaveShell},
        {L"DoPromptFileName", L"Save As in Class&ic Dialog...", &SaveClassic},
        {L"DoAdvancedOpenDlg", L"Ad&vanced Open...", &RunAdvancedOpen},
        {L"DoRetryOpen", L"Reopen with &Encoding...", &ReopenWithEncoding},
        {L"DoRetrySave", L"Save with En&coding...", &SaveWithEncoding},
        {L"DoDetectResult", L"Encoding &Detection Result...", &DetectResult},
        {L"DoSaveAllAs", L"Save A&ll As...", &SaveAllAs},
        {L"SaveWorkspace", L"Save &Workspace", &SaveLastWorkspace},
        {L"SaveWorkspace", L"Save Workspace A&s...", &SaveWorkspaceAs},
        {L"PromptAppExit", L"Exit &Prompt...", &RunExitPrompt},
    };
}
