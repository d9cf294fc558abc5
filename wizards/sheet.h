// The wizards' sheets: the resizable sheet of the combine and split wizards (the dialog icon,
// a saved placement), and how every wizard sheet is run with its pages.
#pragma once
#include "common/controls/wizard_frame.h"

#include <qzxdlg.h>
#include <initializer_list>

class CResizableWizard : public CResizableAeroWizardFrameImpl<CResizableWizard> {
public:
    CResizableWizard(UINT captionId, const wchar_t* positionKey);
    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CResizableAeroWizardFrameImpl<CResizableWizard>)
    FW_END_MSG_MAP()
};

// Runs a wizard sheet whose pages were added (each element: one AddWizardPage), with parent
// as owner: what the sheet returned, or -1 when a page could not be made (last error
// ERROR_OUTOFMEMORY). The parent comes to the foreground afterwards in every case.
template <class Sheet>
INT_PTR RunWizardSheet(HWND parent, Sheet& sheet, std::initializer_list<bool> pagesAdded) {
    INT_PTR result = -1;
    bool all = true;
    for (bool added : pagesAdded) all = all && added;
    if (all) {
        result = sheet.DoModal(parent);
    } else {
        sheet.DestroyPages();
        SetLastError(ERROR_OUTOFMEMORY);
    }
    if (parent) SetForegroundWindow(parent);
    return result;
}

// S_OK when the user finished the wizard, E_FAIL when it was cancelled or could not be shown.
inline HRESULT RunResizableWizard(HWND host, CResizableWizard& sheet, std::initializer_list<bool> pagesAdded) {
    return RunWizardSheet(host, sheet, pagesAdded) >= 1 ? S_OK : E_FAIL;
}
