// Exports of the combine, split and compare wizards. Each is a thin call into wizards/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "wizards/combine_wizard.h"
#include "wizards/compare_wizard.h"
#include "wizards/split_wizard.h"

HRESULT CombineWizard(HWND host, CombineInfo* info) { return RunCombineWizard(host, info); }
HRESULT SplitWizard(HWND host, SplitData* data) { return RunSplitWizard(host, data); }
INT_PTR CompareWizard(HWND parent, CompareInfo* info) { return RunCompareWizard(parent, info); }
