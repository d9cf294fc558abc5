// Property pages and sheets over the derived class. A page binds to its object through a
// creation record pushed when the sheet creates the page's window; the sheet window is taken
// over with the same maps once it is initialised. Wizard frames derive from the sheet and
// set their own header flags.
//
// A page map that chains to CPropertyPageImpl<T> gets the sheet's notifications as calls of
// T's handlers (T shadows the ones it needs):
//   OnSetActive() -> 0 to show the page, -1 to skip it
//   OnKillActive() -> TRUE keeps the page
//   OnWizardBack(), OnWizardNext() -> 0 goes on, -1 stays, a template id jumps to that page
//   OnWizardFinish() -> FALSE lets the wizard end, TRUE keeps it
//   OnQueryCancel() -> TRUE keeps the sheet open
//   OnApply() -> PSNRET_NOERROR or PSNRET_INVALID; OnReset(); OnHelp()
//   OnTranslateAccelerator(MSG*) -> PSNRET_NOERROR, or PSNRET_MESSAGEHANDLED to swallow it
#pragma once
#include "framework/create_record.h"
#include "framework/message_map.h"
#include "framework/module.h"
#include "framework/window_base.h"

#include <prsht.h>
#include <vector>

namespace fw {

template <class T>
class CPropertyPageImpl : public CMessageMapWindow {
public:
    explicit CPropertyPageImpl(UINT templateId = T::IDD, const wchar_t* title = nullptr) {
        psp_.dwSize = sizeof(psp_);
        psp_.dwFlags = PSP_USECALLBACK | (title ? PSP_USETITLE : 0);
        psp_.hInstance = Module().ResourceInstance();
        psp_.pszTemplate = MAKEINTRESOURCEW(templateId);
        psp_.pszTitle = title;
        psp_.pfnDlgProc = &StartDialogProc;
        psp_.lParam = reinterpret_cast<LPARAM>(this);
        psp_.pfnCallback = &PageCallback;
    }
    ~CPropertyPageImpl() override { RemoveCreateRecord(&record_); }

    // The page handle for a sheet; null when the page cannot be bound or made.
    HPROPSHEETPAGE Create() {
        if (!PrepareBinding()) return nullptr;
        return CreatePropertySheetPageW(&psp_);
    }
    PROPSHEETPAGEW& Page() { return psp_; }
    HWND Sheet() const { return ::GetParent(m_hWnd); }
    UINT TemplateId() const { return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psp_.pszTemplate)); }

    // The title a wizard shows above the page (cut to kHeaderTitleChars - 1 characters).
    static constexpr size_t kHeaderTitleChars = 200;
    void SetHeaderTitle(const wchar_t* text) {
        size_t n = 0;
        for (; text && text[n] && n + 1 < kHeaderTitleChars; ++n) headerTitle_[n] = text[n];
        headerTitle_[n] = 0;
        psp_.pszHeaderTitle = headerTitle_;
        psp_.dwFlags |= PSP_USEHEADERTITLE;
    }
    const wchar_t* HeaderTitle() const { return headerTitle_; }

    // The handlers' defaults.
    int OnSetActive() { return 0; }
    BOOL OnKillActive() { return FALSE; }
    int OnWizardBack() { return 0; }
    int OnWizardNext() { return 0; }
    INT_PTR OnWizardFinish() { return FALSE; }
    BOOL OnQueryCancel() { return FALSE; }
    int OnApply() { return PSNRET_NOERROR; }
    void OnReset() {}
    void OnHelp() {}
    int OnTranslateAccelerator(MSG*) { return PSNRET_NOERROR; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_NOTIFY, OnSheetNotify)
    FW_END_MSG_MAP()

    // Only the sheet's notifications (or the page's own) reach the handlers.
    LRESULT OnSheetNotify(UINT, WPARAM, LPARAM lp, BOOL& handled) {
        auto* n = reinterpret_cast<PSHNOTIFY*>(lp);
        if (n->hdr.hwndFrom != Sheet() && n->hdr.hwndFrom != m_hWnd) {
            handled = FALSE;
            return 0;
        }
        T* self = static_cast<T*>(this);
        switch (n->hdr.code) {
        case PSN_SETACTIVE: return self->OnSetActive();
        case PSN_KILLACTIVE: return self->OnKillActive();
        case PSN_WIZBACK: return self->OnWizardBack();
        case PSN_WIZNEXT: return self->OnWizardNext();
        case PSN_WIZFINISH: return self->OnWizardFinish();
        case PSN_QUERYCANCEL: return self->OnQueryCancel();
        case PSN_APPLY: return self->OnApply();
        case PSN_RESET: self->OnReset(); return 0;
        case PSN_HELP: self->OnHelp(); return 0;
        case PSN_TRANSLATEACCELERATOR: return self->OnTranslateAccelerator(reinterpret_cast<MSG*>(n->lParam));
        default: handled = FALSE; return 0;
        }
    }

private:
    static UINT CALLBACK PageCallback(HWND, UINT msg, LPPROPSHEETPAGEW psp) {
        auto* page = reinterpret_cast<CPropertyPageImpl*>(psp->lParam);
        if (msg == PSPCB_CREATE) {
            if (!page->PrepareBinding()) return FALSE;
            RemoveCreateRecord(&page->record_);
            AddCreateRecord(&page->record_, page->PreparedBinding());
        } else if (msg == PSPCB_RELEASE) {
            RemoveCreateRecord(&page->record_);
        }
        return TRUE;
    }

    PROPSHEETPAGEW psp_{};
    CreateRecord record_{};
    wchar_t headerTitle_[kHeaderTitleChars] = {};
};

template <class T>
class CPropertySheetImpl : public CMessageMapWindow {
public:
    explicit CPropertySheetImpl(const wchar_t* title = nullptr, DWORD flags = PSH_NOAPPLYNOW) {
        psh_.dwSize = sizeof(psh_);
        psh_.dwFlags = flags;
        psh_.hInstance = Module().ResourceInstance();
        psh_.pszCaption = title;
    }
    bool AddPage(HPROPSHEETPAGE page) {
        if (!page) return false;
        pages_.push_back(page);
        return true;
    }
    size_t PageCount() const { return pages_.size(); }
    // What PropertySheetW returns; -1 with ERROR_OUTOFMEMORY when the sheet cannot be bound.
    INT_PTR DoModal(HWND parent) {
        if (!PrepareBinding()) {
            DestroyPages();
            SetLastError(ERROR_OUTOFMEMORY);
            return -1;
        }
        psh_.hwndParent = parent;
        psh_.dwFlags |= PSH_USECALLBACK;
        psh_.pfnCallback = &SheetCallback;
        psh_.nPages = static_cast<UINT>(pages_.size());
        psh_.phpage = pages_.data();
        CCreateRecordScope record(PreparedBinding());
        INT_PTR result = PropertySheetW(&psh_);
        pages_.clear();  // the sheet destroyed them
        return result;
    }
    PROPSHEETHEADERW& Header() { return psh_; }
    // Frees the pages made for a sheet that will not run.
    void DestroyPages() {
        for (HPROPSHEETPAGE p : pages_) DestroyPropertySheetPage(p);
        pages_.clear();
    }

    FW_BEGIN_MSG_MAP()
    FW_END_MSG_MAP()

private:
    static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM) {
        if (msg == PSCB_INITIALIZED) {
            if (WindowBinding* b = TakeCreateRecord()) b->object->SubclassWindow(hwnd);
        }
        return 0;
    }

    PROPSHEETHEADERW psh_{};
    std::vector<HPROPSHEETPAGE> pages_;
};

}  // namespace fw
