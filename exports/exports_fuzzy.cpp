// Exports of the fuzzy search options. Each is a thin call into search/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "search/fuzzy/options_dlg.h"

uint64_t DoFuzzyOptionsDlg(HWND parent) { return RunFuzzyOptionsDlg(parent); }
