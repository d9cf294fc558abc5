// Search menu: the search option dialogs the editor opens on their own.
#include "answers_find.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

namespace {

void AdvancedFind(HostSession& s) {
    // The editor passes its current find options and keeps what the dialog leaves in them.
    FindRecord* r = HostFindRecord(s.host);
    uint64_t flags = r ? r->flags : 0;
    ShowExportResult(s, L"DoFindAdvancedDlg", s.exports.DoFindAdvancedDlg(s.host.Frame(), &flags));
    if (r) r->flags = flags;
}

void FuzzyOptions(HostSession& s) {
    ShowExportResult(s, L"DoFuzzyOptionsDlg", s.exports.DoFuzzyOptionsDlg(s.host.Frame()));
}

}  // namespace

std::vector<HostMenuItem> SearchOptionMenuItems() {
    return {
        {L"DoFindAdvancedDlg", L"&Advanced Find Options...", &AdvancedFind},
        {L"DoFuzzyOptionsDlg", L"F&uzzy Search Options...", &FuzzyOptions},
    };
}
