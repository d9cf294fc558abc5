/*
 * Fills the host's block from the settings, builds five pages around it and runs them in order
 * from how to progress.
 */
#include "wizards/split_wizard.h"
#include "wizards/sheet.h"
#include "wizards/split_pages.h"

HRESULT RunSplitWizard(HWND host, SplitData* data) {
    if (!data) {
        if (host) SetForegroundWindow(host);
        return E_FAIL;
    }
    // Comes before the pages are built, so they start from the loaded choices.
    LoadSplitSettings(data);
    CResizableWizard sheet(IDS_SPL_CAPTION, L"SplitWizPos");
    CSplitHowPage how(data, host);
    CSplitFilesPage files(data, host);
    CSplitHeaderPage header(data);
    CSplitSavePage save(data);
    CSplitProgressPage progress(data, host);
    // Sheet and pages are locals and die when this call returns.
    return RunResizableWizard(host, sheet,
                              {sheet.AddWizardPage(how), sheet.AddWizardPage(files), sheet.AddWizardPage(header),
                               sheet.AddWizardPage(save), sheet.AddWizardPage(progress)});
}
