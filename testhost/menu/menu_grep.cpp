// Search menu: the Find/Replace in Files dialog, opened and driven the way the editor does it.
#include "answers_grep.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <memory>
#include <string>

namespace {

// The editor's record: allocated once, alive as long as the host, like the editor's.
GrepRecord* SessionGrepRecord(HostSession& s) {
    static std::unique_ptr<GrepRecord, void (*)(GrepRecord*)> record(nullptr, &DeleteHostGrepRecord);
    if (!record) record.reset(NewHostGrepRecord(false, false));
    HostGrepState& state = HostGrep(s.host);
    state.record = record.get();
    // The host's current document: an untitled text in the folder the host runs in.
    if (state.documentPath.empty()) {
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        state.documentPath = std::wstring(folder) + L"\\Untitled.txt";
    }
    return record.get();
}

bool GrepDialogOpen(GrepRecord* r) { return r && r->dialog && IsWindow(r->dialog); }

// The editor's selection as the find text, as it hands it over when the dialog opens.
std::wstring Selection(HostSession& s) {
    DWORD start = 0, end = 0;
    SendMessageW(s.host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::wstring text = s.host.Text();
    return end > start && end <= text.size() && end - start < 50000 ? text.substr(start, end - start) : std::wstring();
}

void OpenGrep(HostSession& s, bool replace) {
    GrepRecord* r = SessionGrepRecord(s);
    if (!r) return;
    const std::wstring find = Selection(s);
    if (GrepDialogOpen(r)) {
        ShowExportResult(s, L"ActivateGrepDlg",
                         s.exports.ActivateGrepDlg(r->dialog, find.c_str(), nullptr, replace ? 1 : 0, r->batch));
        return;
    }
    wcsncpy(r->findText, find.c_str(), 50000);
    // After a run the folder list holds the run's path pattern: the field starts from its history.
    r->folders[0] = 0;
    r->replace = replace ? 1 : 0;
    ShowExportResult(s, L"CreateGrepDlg", s.exports.CreateGrepDlg(s.host.Frame(), r));
}

void FindInFiles(HostSession& s) { OpenGrep(s, false); }
void ReplaceInFiles(HostSession& s) { OpenGrep(s, true); }

}  // namespace

std::vector<HostMenuItem> GrepMenuItems() {
    return {
        {L"CreateGrepDlg", L"Find in F&iles...", &FindInFiles},
        {L"ActivateGrepDlg", L"Replace in Fi&les...", &ReplaceInFiles},
    };
}
