#include "wizards/combine_wizard.h"
#include "wizards/combine_pages.h"
#include "wizards/sheet.h"

HRESULT RunCombineWizard(HWND host, CombineInfo* info) {
    if (!info) {
        if (host) SetForegroundWindow(host);
        return E_FAIL;
    }
    LoadCombineSettings(info);
    CResizableWizard sheet(IDS_CMB_CAPTION, L"CombineWizPos");
    CombineShared shared;
    CCombineWizSrc source(info, host);
    CCombineWizDest destination(info, host, &shared);
    CCombineSavePage save(info);
    CCombineProgressPage progress(info, host, &shared);
    return RunResizableWizard(host, sheet,
                              {sheet.AddWizardPage(source), sheet.AddWizardPage(destination), sheet.AddWizardPage(save),
                               sheet.AddWizardPage(progress)});
}
