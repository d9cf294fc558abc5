// Open and save prompts, save all as, workspaces: document and frame queries.
#include "host_answers.h"
#include "host_document.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <string.h>
#include <string>

namespace {

// The result has no trailing backslash, so C:\docs\a.txt gives C:\docs; a path without a backslash
// gives an empty string.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    return path.empty() ? L"Untitled.txt" : slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The frame's block of the workspace: its document's path, a NUL, then the view's text.
std::wstring WorkspaceBlock(CTestHost& host) {
    // Appending the NUL as a single character keeps it inside the string, where it separates path
    // from text.
    std::wstring block = HostDocumentOf(host).path;
    block += L'\0';
    return block + host.Text();
}

LRESULT QuerySaveAllAs(CTestHost& host, SaveAllAsInfo* r) {
    const HostDocument& d = HostDocumentOf(host);
    const std::wstring folder = FolderOf(d.path);
    // A folder exactly as long as the array is refused too, since wcscpy also writes the
    // terminating NUL.
    if (folder.size() >= sizeof(r->folder) / sizeof(wchar_t)) return SAVE_ALL_AS_NO_COMMON_FOLDER;
    wcscpy(r->folder, folder.c_str());
    r->encoding = d.encoding;
    r->signature = d.signature ? 1 : 0;
    return 0;
}

LRESULT ApplySaveAllAs(CTestHost& host, const SaveAllAsInfo* r) {
    const HostDocument d = HostDocumentOf(host);
    // An empty folder in the record means the document's own folder, which is empty as well for an
    // untitled document.
    const std::wstring folder = r->folder[0] ? std::wstring(r->folder) : FolderOf(d.path);
    if (folder.empty()) {
        host.SetStatus(L"Save All As: the untitled document has no folder to go to");
        return -1;
    }
    const std::wstring path = folder + L"\\" + NameOf(d.path);
    const bool ok = SaveHostDocument(host, path, r->encoding, r->signature != 0, r->lineEnd);
    host.SetStatus(((ok ? L"Save All As: saved " : L"Save All As: could not save ") + path).c_str());
    return ok ? 0 : -1;
}

}  // namespace

// True means the message was handled and *result is set; on false *result is left untouched.
bool AnswerFilePromptMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case HM_SAVE_ALL_AS_QUERY:
        *result = QuerySaveAllAs(host, reinterpret_cast<SaveAllAsInfo*>(lp));
        return true;
    case HM_SAVE_ALL_AS_APPLY:
        *result = ApplySaveAllAs(host, reinterpret_cast<const SaveAllAsInfo*>(lp));
        return true;
    case HM_GET_WORKSPACE_DATA:
    case HM_GET_WORKSPACE_DATA_EX: {
        const std::wstring block = WorkspaceBlock(host);
        const size_t bytes = block.size() * sizeof(wchar_t);
        // The caller asks twice: wp 0 returns the size in bytes, then wp repeats that size with lp
        // pointing to the buffer. An 8-character path, the NUL and 5 characters of text make 28
        // bytes. The block is rebuilt on each call, so the copy runs only if the size still
        // matches. The NUL keeps the size above 0.
        if (wp == 0) *result = static_cast<LRESULT>(bytes);
        else if (wp == bytes) memcpy(reinterpret_cast<void*>(lp), block.data(), bytes), *result = 1;
        else *result = 0;  // the document changed between the two calls
        return true;
    }
    case HM_QUERY:
        // Only the low word of wp selects the query; other queries are left unanswered here.
        if (LOWORD(wp) != HQ_WORKSPACE_HEADER) return false;
        *result = static_cast<LRESULT>(WORKSPACE_HEADER_SUPPLIED | 1);  // the version of the host's blocks
        return true;
    case HM_LONG_PATH_NOTICE:
        host.SetStatus(L"The start folder is too long for the file dialog; it opens in its own folder");
        *result = 0;
        return true;
    }
    return false;
}
