// Exports of settings export and import. Each is a thin call into filedlg/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

void DoImportExport(HWND) {}
