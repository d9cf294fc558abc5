// Search menu: the Find/Replace in Files dialog.
#include "host_menu.h"

std::vector<HostMenuItem> GrepMenuItems() {
    return {
        {L"CreateGrepDlg", L"Find in F&iles...", nullptr},
        {L"ActivateGrepDlg", L"Replace in Fi&les...", nullptr},
    };
}
