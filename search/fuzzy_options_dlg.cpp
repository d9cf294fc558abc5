#include "search/fuzzy_options_dlg.h"

// Until the dialog stands the options are taken as confirmed, as the Find dialog did so far.
uint64_t RunFuzzyOptionsDlg(HWND) { return 1; }
