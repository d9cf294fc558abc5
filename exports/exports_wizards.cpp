// Exports of the combine, split and compare wizards. Each is a thin call into filedlg/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "filedlg/compare_wizard.h"

HRESULT CombineWizard(HWND, CombineInfo*) { return E_FAIL; }
HRESULT SplitWizard(HWND, SplitData*) { return E_FAIL; }
INT_PTR CompareWizard(HWND parent, CompareInfo* info) { return RunCompareWizard(parent, info); }
