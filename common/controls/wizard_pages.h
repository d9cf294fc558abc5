// The page templates of the resizable wizards, over the derived page class T.
//
// CQzPropertyPageImpl: dark colours and background, the busy flag (a busy page cannot be left
// and swallows Ctrl+Page Up and Ctrl+Page Down), Ctrl+F to the sheet's control 32494, and the
// two page queries with overridable answers.
//
// CResizablePropertyPageImpl adds a CDialogResizer: T's WM_INITDIALOG handler adds the anchors
// (AddAnchors) and leaves the message unhandled; the template measures them, lays the page out
// on every WM_SIZE and tells the sheet.
//
// T's map ends with FW_CHAIN_MSG_MAP of its template; T's notification handlers are those of
// fw::CPropertyPageImpl.
#pragma once
#include "common/dialogs/dark_mode.h"
#include "common/dialogs/dialog_resizer.h"
#include "framework/property_sheet.h"

#include <stddef.h>
#include <stdint.h>

// Received by every page of the resizable wizards; no window of the library sends them.
constexpr UINT WM_PAGE_QUERY_A = WM_APP + 0x100;
constexpr UINT WM_PAGE_QUERY_B = WM_APP + 0x102;
// The sheet's control that Ctrl+F focuses.
constexpr int kSheetFindTarget = 32494;

struct PageAnchor {
    uint32_t controlId;
    uint32_t flags;
};

// The handlers shared by every page class.
BOOL ProcessWizardPageMessage(HWND page, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, bool noDark);
int TranslateWizardPageKey(HWND page, const MSG* msg, bool busy);
// Joins the items by "::"; null (and an empty buffer) when there is none.
wchar_t* JoinPageTextItems(wchar_t* buffer, size_t capacity,
                           BOOL (*item)(void* page, wchar_t* out, size_t remaining, int index), void* page);

template <class T>
class CQzPropertyPageImpl : public fw::CPropertyPageImpl<T> {
    using Base = fw::CPropertyPageImpl<T>;

public:
    explicit CQzPropertyPageImpl(UINT templateId = T::IDD) : Base(templateId) {}

    uint8_t busy = 0;    // running an operation: the page refuses to be left
    uint8_t noDark = 0;  // the page keeps the system colours

    // The overridable answers.
    virtual BOOL PreHandlePageQuery(HWND, UINT, WPARAM) { return FALSE; }
    virtual BOOL OnPageQueryA() { return TRUE; }
    virtual BOOL OnPageQueryB() { return TRUE; }
    // Writes text item index into out; FALSE when there is no such item.
    virtual BOOL GetPageTextItem(wchar_t* out, size_t remaining, int index, void*, void*) { return FALSE; }
    virtual wchar_t* GetPageTextItems(wchar_t* buffer, size_t capacity) {
        return JoinPageTextItems(buffer, capacity, &ItemThunk, this);
    }

    BOOL OnKillActive() { return busy ? TRUE : FALSE; }
    BOOL OnQueryCancel() { return busy ? TRUE : FALSE; }
    int OnTranslateAccelerator(MSG* msg) { return TranslateWizardPageKey(this->m_hWnd, msg, busy != 0); }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_PAGE_QUERY_A, OnPageQuery)
        FW_MESSAGE_HANDLER(WM_PAGE_QUERY_B, OnPageQuery)
        FW_CHAIN_MSG_MAP(Base)
        if (ProcessWizardPageMessage(hWnd, uMsg, wParam, lParam, lResult, noDark != 0)) return TRUE;
    FW_END_MSG_MAP()

    LRESULT OnPageQuery(UINT msg, WPARAM wp, LPARAM, BOOL&) {
        if (PreHandlePageQuery(this->m_hWnd, msg, wp)) return 1;
        return (msg == WM_PAGE_QUERY_A ? OnPageQueryA() : OnPageQueryB()) ? 1 : 0;
    }

private:
    static BOOL ItemThunk(void* page, wchar_t* out, size_t remaining, int index) {
        return static_cast<CQzPropertyPageImpl*>(page)->GetPageTextItem(out, remaining, index, nullptr, nullptr);
    }
};

template <class T>
class CResizablePropertyPageImpl : public CQzPropertyPageImpl<T> {
    using Base = CQzPropertyPageImpl<T>;

public:
    explicit CResizablePropertyPageImpl(UINT templateId = T::IDD) : Base(templateId) {}

    template <size_t N>
    void AddAnchors(const PageAnchor (&anchors)[N]) {
        for (const PageAnchor& a : anchors) resizer_.AddAnchor(a.controlId, a.flags);
    }
    const CDialogResizer& Resizer() const { return resizer_; }
    bool Initialised() const { return initialised_ != 0; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnResizerInit)
        FW_MESSAGE_HANDLER(WM_SIZE, OnResizerSize)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnResizerDestroy)
        FW_CHAIN_MSG_MAP(Base)
    FW_END_MSG_MAP()

    LRESULT OnResizerInit(UINT, WPARAM, LPARAM, BOOL& handled) {
        resizer_.SetWindow(this->m_hWnd);
        initialised_ = 1;
        handled = FALSE;
        return TRUE;
    }
    LRESULT OnResizerSize(UINT, WPARAM, LPARAM, BOOL&) {
        resizer_.OnSize(kAnchorMaskAll);
        if (HWND sheet = this->Sheet()) SendMessageW(sheet, WM_SIZE, 0, 0);
        return 0;
    }
    LRESULT OnResizerDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
        resizer_.OnDestroy();
        handled = FALSE;
        return 0;
    }

private:
    CDialogResizer resizer_;
    uint8_t initialised_ = 0;
};
