// Exports of the Find/Replace in Files dialog. Each is a thin call into search/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "search/find_in_files/api.h"

uint64_t CreateGrepDlg(HWND host, GrepRecord* record) { return GrepDlgCreate(host, record); }

BOOL ActivateGrepDlg(HWND dialog, const wchar_t* findText, const wchar_t* folder, uint8_t replace, uint8_t batch) {
    return GrepDlgActivate(dialog, findText, folder, replace, batch);
}
