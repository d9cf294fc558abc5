/*
 * Gives the wizard sheet its localized caption and, when a resource module is loaded, the dialog
 * icon.
 */
#include "wizards/sheet.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "wizards/util.h"

namespace {
constexpr size_t kCaptionChars = 80;
}

CResizableWizard::CResizableWizard(UINT captionId, const wchar_t* positionKey)
    : CResizableAeroWizardFrameImpl(LoadLocalizedString(captionId, static_cast<int>(kCaptionChars)).c_str(), positionKey) {
    // Zero sizes with LR_DEFAULTSIZE ask for the system's standard icon size.
    if (g_hInstRes)
        SetIcon(static_cast<HICON>(
            LoadImageW(g_hInstRes, MAKEINTRESOURCEW(GetDialogIconId()), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
}
