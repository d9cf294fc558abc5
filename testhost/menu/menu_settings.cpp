// Wizards menu: settings export and import.
#include "host_menu.h"

std::vector<HostMenuItem> SettingsMenuItems() {
    return {
        {L"DoImportExport", L"&Import and Export Settings...", nullptr},
    };
}
