// Exports of the fuzzy search options. Each is a thin call into search/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

uint64_t DoFuzzyOptionsDlg(HWND) { return 0; }
