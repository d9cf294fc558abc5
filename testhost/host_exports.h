// The library's exports as the editor reaches them: loaded from the host's own folder and
// looked up by name.
#pragma once
#include <qzxdlg.h>

struct HostExports {
    HMODULE module = nullptr;
#define TAVRIX_EXPORT(name) decltype(&::name) name = nullptr;
#include "host_export_list.h"
#undef TAVRIX_EXPORT

    // Loads qzxdlg.dll from the folder of the host executable; false when it or an export
    // is missing.
    bool Load();
    void Unload();
    int MissingCount() const;
};
