// Exports of settings export and import. Each is a thin call into settings_transfer/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

#include "common/system/host_windows.h"
#include "settings_transfer/wizard.h"

void DoImportExport(HWND hostWindow) {
    if (!IsHostFrame(hostWindow)) return;
    RunImportExportWizard(hostWindow);
}
