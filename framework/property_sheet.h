// Property pages and sheets over the derived class. A page binds to its object through a
// creation record pushed when the sheet creates the page's window; the sheet window is taken
// over with the same maps once it is initialised. Wizard frames derive from the sheet and
// set their own header flags.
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
    // What PropertySheetW returns; -1 with ERROR_OUTOFMEMORY when the sheet cannot be bound.
    INT_PTR DoModal(HWND parent) {
        if (!PrepareBinding()) return -1;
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
