/*
 * Runs the split wizard modally over five pages that share one SplitData, and reduces the outcome
 * to S_OK or E_FAIL.
 */
#include "filedlg/split_wizard.h"
#include "common/controls/wizard_frame.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/system/module_startup.h"
#include "filedlg/split_pages.h"
#include "filedlg/wizard_util.h"

namespace {

constexpr size_t kCaptionChars = 80;
constexpr wchar_t kPositionKey[] = L"SplitWizPos";

// Adds no message handling of its own; every message is chained to the frame base, which also gets
// the position key.
class CSplitWizard : public CResizableAeroWizardFrameImpl<CSplitWizard> {
public:
    explicit CSplitWizard(const wchar_t* caption) : CResizableAeroWizardFrameImpl(caption, kPositionKey) {}
    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CResizableAeroWizardFrameImpl<CSplitWizard>)
    FW_END_MSG_MAP()
};

}  // namespace

HRESULT RunSplitWizard(HWND host, SplitData* data) {
    INT_PTR result = -1;
    if (data) {
        // Runs before the pages are built, as they all receive this same data pointer.
        LoadSplitSettings(data);
        std::wstring caption = LoadLocString(IDS_SPL_CAPTION, kCaptionChars);
        CSplitWizard sheet(caption.c_str());
        if (g_hInstRes)
            sheet.SetIcon(static_cast<HICON>(
                LoadImageW(g_hInstRes, MAKEINTRESOURCEW(GetDialogIconId()), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
        // The pages are locals of this block, so they outlive the modal run below.
        CSplitHowPage how(data, host);
        CSplitFilesPage files(data, host);
        CSplitHeaderPage header(data);
        CSplitSavePage save(data);
        CSplitProgressPage progress(data, host);
        // The first page that cannot be added stops the chain, and the sheet is then never shown.
        if (sheet.AddWizardPage(how) && sheet.AddWizardPage(files) && sheet.AddWizardPage(header) &&
            sheet.AddWizardPage(save) && sheet.AddWizardPage(progress)) {
            result = sheet.DoModal(host);
        } else {
            sheet.DestroyPages();
            SetLastError(ERROR_OUTOFMEMORY);
        }
    }
    if (host) SetForegroundWindow(host);
    // A null data pointer leaves -1, which like 0 gives E_FAIL.
    return result >= 1 ? S_OK : E_FAIL;
}
