// Tools menu: the command dialogs and the external tools.
#include "host_menu.h"

std::vector<HostMenuItem> CommandMenuItems() {
    return {
        {L"DoNumbering", L"Insert &Numbering...", nullptr},
        {L"DoAutoFill", L"&Auto Fill...", nullptr},
        {L"DoInsertControl", L"Insert &Control Character...", nullptr},
        {L"DoTools", L"External &Tools...", nullptr},
        {L"DoToolProp", L"Tool &Properties...", nullptr},
        {L"ResetTools", L"&Reset Tools", nullptr},
    };
}
