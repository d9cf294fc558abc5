// File menu: the open and save prompts, retries, save all as, workspaces and the exit prompt.
#include "host_document.h"
#include "host_exports.h"
#include "host_menu.h"
#include "menu/menu_commands.h"
#include "test_host.h"

#include <shobjidl.h>
#include <string>
#include <vector>

namespace {

// At two bytes a character this is 64 KB, so Open and SaveAs hold such buffers in a vector and not
// on the stack.
constexpr uint32_t kPathChars = 32768;
// The encoding RetryOpen uses to reopen the document as binary.
constexpr uint32_t kBinary = 0x10003;
// The messages of the retry questions: strings of the localized module the editor names.
constexpr uint32_t kRetryOpenMessage = 21700, kRetrySaveMessage = 21701;

void Status(HostSession& s, const std::wstring& text) { s.host.SetStatus(text.c_str()); }

// 65001 becomes 0xFDE9.
std::wstring Hex(uint32_t v) {
    wchar_t t[16];
    swprintf(t, 16, L"0x%X", v);
    return t;
}

// "C:\a\b.txt" gives "C:\a"; an untitled document's empty path gives an empty folder.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// The shared last step of opening, reopening and detection. The status shows the encoding the
// document holds afterwards, which may differ from the one asked for when that one means
// detection.
void Opened(HostSession& s, const std::wstring& path, uint32_t encoding, const wchar_t* how) {
    if (!OpenHostDocument(s.host, path, encoding)) {
        Status(s, L"Could not read " + path);
        return;
    }
    Status(s, std::wstring(how) + L": opened " + path + L" (encoding " + Hex(HostDocumentOf(s.host).encoding) + L")");
}

// The first chosen file of the shell dialog's items.
std::wstring FirstItemPath(IShellItemArray* items, DWORD* count) {
    std::wstring path;
    IShellItem* item = nullptr;
    *count = 0;
    items->GetCount(count);
    if (SUCCEEDED(items->GetItemAt(0, &item))) {
        wchar_t* name = nullptr;
        // An item that is not in the file system has no such path and leaves the result empty. The
        // name comes from the COM allocator, so it is copied first and then freed here.
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) path = name, CoTaskMemFree(name);
        item->Release();
    }
    return path;
}

// The flag picks the dialog and with it where the answer arrives: 0 passes a place for shell
// items, anything else passes none and the answer is read from the file buffer.
void Open(HostSession& s, int32_t legacy) {
    std::vector<wchar_t> file(kPathChars, L'\0');
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = 0, lineEnd = 0, bom = 0;
    // The dialog is given the folder of the current document, which is empty while that is
    // untitled.
    const std::wstring folder = FolderOf(HostDocumentOf(s.host).path);
    IShellItemArray* items = nullptr;
    const uint32_t r = s.exports.DoPromptFileName(s.host.Frame(), file.data(), kPathChars, legacy ? nullptr : &items,
                                                  PROMPT_MODE_OPEN, &readOnly, config, folder.c_str(), &encoding,
                                                  &lineEnd, &bom, nullptr, 0, legacy);
    if (r != PROMPT_CHOSEN) {
        ShowExportResult(s, L"DoPromptFileName", r);
        return;
    }
    std::wstring path;
    DWORD count = 1;
    // The array belongs to this function once the export has set it, so it is released after the
    // path is taken.
    if (items) {
        path = FirstItemPath(items, &count);
        items->Release();
    } else {
        // The older dialog: the folder and the names as one list when several were chosen.
        path = file.data();
        // Several names come as "C:\dir", zero, "a.txt", zero, "b.txt", which yields
        // "C:\dir\a.txt". A single choice is one full path followed by a further zero, which the
        // zero-filled buffer provides, and is used as it stands.
        const wchar_t* next = file.data() + path.size() + 1;
        if (*next) path += L"\\" + std::wstring(next), count = 2;
    }
    Opened(s, path, encoding, readOnly ? L"Open (read-only)" : L"Open");
}

// The document's encoding, line ending and signature go in as the dialog's starting values, and
// whatever it hands back is what gets written.
void SaveAs(HostSession& s, int32_t legacy) {
    HostDocument& d = HostDocumentOf(s.host);
    std::vector<wchar_t> file(kPathChars, L'\0');
    const std::wstring proposed = d.path.empty() ? L"Untitled.txt" : d.path;
    // One character less than the buffer holds, so that the last one remains the terminator.
    wcsncpy(file.data(), proposed.c_str(), kPathChars - 1);
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = d.encoding, lineEnd = d.lineEnd, bom = d.signature ? 1 : 0;
    // No place for shell items is passed in either style, as saving yields a single path in the
    // file buffer.
    const uint32_t r = s.exports.DoPromptFileName(s.host.Frame(), file.data(), kPathChars, nullptr, PROMPT_MODE_SAVE,
                                                  &readOnly, config, nullptr, &encoding, &lineEnd, &bom, L"txt", 0, legacy);
    if (r != PROMPT_CHOSEN) {
        ShowExportResult(s, L"DoPromptFileName", r);
        return;
    }
    const bool ok = SaveHostDocument(s.host, file.data(), encoding, bom != 0, lineEnd);
    Status(s, (ok ? L"Saved " : L"Could not save ") + std::wstring(file.data()) + L" (encoding " + Hex(encoding) +
                  (bom ? L" with signature" : L"") + L", line ending " + std::to_wstring(lineEnd) + L")");
}

// A menu item's run function takes only the session, so each dialog style needs a function of its
// own.
void OpenShell(HostSession& s) { Open(s, 0); }
void OpenClassic(HostSession& s) { Open(s, 1); }
void SaveShell(HostSession& s) { SaveAs(s, 0); }
void SaveClassic(HostSession& s) { SaveAs(s, 1); }

// The editor asks the user once it has trouble reading the document in its encoding.
void RetryOpen(HostSession& s) {
    // Static and passed by address, so what the prompt stores in it holds for later calls in the
    // same run.
    static uint32_t noMore = 0;
    HostDocument& d = HostDocumentOf(s.host);
    const uint32_t r = s.exports.DoRetryOpen(s.host.Frame(), d.encoding, kRetryOpenMessage, d.path.c_str(), &noMore, 1);
    // Tested after the prompt, so that it can be tried on an untitled document as well; there is
    // then nothing to reopen and only the result is shown.
    if (d.path.empty() || r > 4) {
        ShowExportResult(s, L"DoRetryOpen", r);
        return;
    }
    switch (r) {
    case 1: OpenShell(s); break;
    case 2: Opened(s, d.path, kBinary, L"Reopen as binary"); break;
    // Answers 0, 3 and 4 all read the file again in the encoding it already had; 4 also looks for
    // the first unreadable character.
    default: {
        Opened(s, d.path, d.encoding, L"Reopen");
        const std::wstring text = s.host.Text();
        // U+FFFD is the replacement character decoders put where bytes make no character. One that
        // was really in the file is found just the same.
        const size_t bad = text.find(L'\xFFFD');
        if (r == 4 && bad != std::wstring::npos)
            SendMessageW(s.host.Edit(), EM_SETSEL, bad, bad + 1), Status(s, L"Reopen: the first character that could not be read is selected");
    }
    }
}

// The editor asks the user once the document cannot be written in its encoding.
void RetrySave(HostSession& s) {
    HostDocument& d = HostDocumentOf(s.host);
    const uint32_t r = s.exports.DoRetrySave(s.host.Frame(), d.encoding, kRetrySaveMessage, d.signature ? 1 : 0,
                                             d.path.c_str());
    // An untitled document can only go on with answer 2, because Save As asks for a path itself.
    if (r > 4 || (d.path.empty() && r != 2)) {
        ShowExportResult(s, L"DoRetrySave", r);
        return;
    }
    // Indexed by the answer: 0 takes UTF-8 and 1 takes UTF-16. The test below keeps larger answers
    // away from it.
    const uint32_t encodings[] = {65001, 0x10001};
    if (r < 2) {
        // These two write a signature whatever the document had before; answer 3 keeps the
        // document's own setting.
        const bool ok = SaveHostDocument(s.host, d.path, encodings[r], true, d.lineEnd);
        Status(s, (ok ? L"Saved " : L"Could not save ") + d.path + L" in " + (r ? L"UTF-16" : L"UTF-8"));
    } else if (r == 2) {
        SaveShell(s);
    } else if (r == 3) {
        const bool ok = SaveHostDocument(s.host, d.path, d.encoding, d.signature, d.lineEnd);
        Status(s, (ok ? L"Saved " : L"Could not save ") + d.path);
    } else {
        const std::wstring text = s.host.Text();
        size_t i = 0;
        while (i < text.size() && text[i] < 0x80) ++i;
        SendMessageW(s.host.Edit(), EM_SETSEL, i, i < text.size() ? i + 1 : i);
        Status(s, L"Save: the first character outside ASCII is selected");
    }
}

// The editor's own guess at the encodings of the document's file, best first.
std::vector<DetectEncodingInfo> GuessEncodings(const std::string& bytes) {
    std::vector<DetectEncodingInfo> found;
    // An empty file converts to 0 characters and so does not count as UTF-8.
    const bool utf8 = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) > 0;
    // compare copes with files shorter than the mark: they simply differ. As 0xFF never occurs in
    // UTF-8, this entry and the next are never both added.
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) found.push_back({1033, 1200, 100, 100});
    if (utf8) found.push_back({1033, 65001, 100, bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 100 : 80});
    // Added in every case, so the list is never empty. The last number falls from entry to entry:
    // plain ASCII gives UTF-8 with 80 and then the system code page with 20, a UTF-16 mark 100 and
    // then 60.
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
    // The answer is itself the encoding to reopen in, with 0 for no choice, so it goes straight on
    // to Opened.
    const uint32_t r = s.exports.DoDetectResult(s.host.Frame(), found.data(), static_cast<uint32_t>(found.size()),
                                                reinterpret_cast<const uint8_t*>(bytes.data()),
                                                static_cast<uint32_t>(bytes.size()));
    if (r == 0) ShowExportResult(s, L"DoDetectResult", r);
    else Opened(s, d.path, r, L"Detection result");
}

void SaveAllAs(HostSession& s) {
    const uint32_t r = s.exports.DoSaveAllAs(s.host.Frame());
    // On success the status line is left as it is.
    if (r != 1) ShowExportResult(s, L"DoSaveAllAs", r);
}

void Workspace(HostSession& s, uint32_t mode) {
    // Goes in as the proposed name and is read back for the status line in the save-as mode; the
    // other mode's message does not use it.
    wchar_t path[MAX_PATH] = L"Workspace.qvWorkspace";
    const uint32_t r = s.exports.SaveWorkspace(mode, path, MAX_PATH, 1);
    if (r != 1) ShowExportResult(s, L"SaveWorkspace", r);
    else Status(s, mode == WORKSPACE_MODE_SAVE_AS ? L"Workspace saved as " + std::wstring(path)
                                                   : std::wstring(L"Workspace saved as LastData.bin in the data folder"));
}

void SaveLastWorkspace(HostSession& s) { Workspace(s, WORKSPACE_MODE_LAST); }
void SaveWorkspaceAs(HostSession& s) { Workspace(s, WORKSPACE_MODE_SAVE_AS); }

}  // namespace

// Several items share one export and differ in their label alone, which is what
// FindHostMenuCommand compares. The access keys are distinct, also from the x of the Exit item
// added below them.
std::vector<HostMenuItem> FilePromptMenuItems() {
    return {
        {L"DoPromptFileName", L"&Open...", &OpenShell},
        {L"DoPromptFileName", L"Open in Classic Dialo&g...", &OpenClassic},
        {L"DoPromptFileName", L"Save &As...", &SaveShell},
        {L"DoPromptFileName", L"Save As in Class&ic Dialog...", &SaveClassic},
        {L"DoAdvancedOpenDlg", L"Ad&vanced Open...", &RunAdvancedOpen},
        {L"DoRetryOpen", L"Reopen with &Encoding...", &RetryOpen},
        {L"DoRetrySave", L"Save with En&coding...", &RetrySave},
        {L"DoDetectResult", L"Encoding &Detection Result...", &DetectResult},
        {L"DoSaveAllAs", L"Save A&ll As...", &SaveAllAs},
        {L"SaveWorkspace", L"Save &Workspace", &SaveLastWorkspace},
        {L"SaveWorkspace", L"Save Workspace A&s...", &SaveWorkspaceAs},
        {L"PromptAppExit", L"Exit &Prompt...", &RunExitPrompt},
    };
}
