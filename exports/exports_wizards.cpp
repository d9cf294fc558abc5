// Exports of the combine, split and compare wizards. Each is a thin call into filedlg/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "filedlg/combine_wizard.h"
#include "filedlg/compare_wizard.h"
#include "filedlg/split_wizard.h"

HRESULT CombineWizard(HWND host, CombineInfo* info) { return RunCombineWizard(host, info); }
HRESULT SplitWizard(HWND host, SplitData* data) { return RunSplitWizard(host, data); }
INT_PTR CompareWizard(HWND parent, CompareInfo* info) { return RunCompareWizard(parent, info); }
