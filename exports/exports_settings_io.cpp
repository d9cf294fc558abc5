// Exports of settings export and import. Each is a thin call into filedlg/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

#include "common/system/host_windows.h"
#include "filedlg/import_export_wizard.h"

void DoImportExport(HWND hostWindow) {
    if (!IsHostFrame(hostWindow)) return;
    RunImportExportWizard(hostWindow);
}
