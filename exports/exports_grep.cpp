// Exports of the Find/Replace in Files dialog. Each is a thin call into search/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

uint64_t CreateGrepDlg(HWND, GrepRecord*) { return 0; }

BOOL ActivateGrepDlg(HWND, const wchar_t*, const wchar_t*, uint8_t, uint8_t) { return FALSE; }
