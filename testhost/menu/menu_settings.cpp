// Wizards menu: settings export and import.
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

namespace {

void ImportExport(HostSession& s) {
    // With the bar emptied first, an earlier command's text can't be taken for the outcome of this
    // run.
    s.host.SetStatus(L"");
    s.exports.DoImportExport(s.host.Frame());
}

}  // namespace

std::vector<HostMenuItem> SettingsMenuItems() {
    return {
        {L"DoImportExport", L"&Import and Export Settings...", &ImportExport},
    };
}
