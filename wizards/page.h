// The base of the combine and split wizard pages: a resizable page with its header title and
// its help page, shown on F1 (WM_HELP) and on the sheet's help (PSN_HELP). T names its help
// page with a static kHelpPage.
#pragma once
#include "common/boxes/help_pages.h"
#include "common/controls/wizard_pages.h"
#include "common/system/resource_modules.h"
#include "wizards/util.h"

template <class T>
class CWizardPage : public CResizablePropertyPageImpl<T> {
    using Base = CResizablePropertyPageImpl<T>;

public:
    static constexpr size_t kTitleChars = 200;
    explicit CWizardPage(UINT titleId) { this->SetHeaderTitle(LoadLocalizedString(titleId, static_cast<int>(kTitleChars)).c_str()); }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_HELP, OnHelpKey)
        FW_CHAIN_MSG_MAP(Base)
    FW_END_MSG_MAP()

    void OnHelp() { ShowHelpPage(this->m_hWnd, T::kHelpPage); }
    LRESULT OnHelpKey(UINT, WPARAM, LPARAM, BOOL&) {
        static_cast<T*>(this)->OnHelp();
        return TRUE;
    }
};
