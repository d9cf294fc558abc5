// The wizard frames over the derived sheet class T.
//
// CAeroWizardFrameImpl: an Aero-style wizard (PSH_WIZARD | PSH_AEROWIZARD | PSH_RESIZABLE)
// whose pages carry header titles; WM_HELP and the caption's help command reach the current
// page as PSN_HELP. Where the system draws a classic wizard, the frame does the Aero sheet's
// layout work itself (CWizardFrameLayout).
//
// CResizableAeroWizardFrameImpl adds a first size scaled to the monitor, a smallest size and a
// placement kept under a "...Pos" setting.
//
// T's map ends with FW_CHAIN_MSG_MAP of its frame template.
#pragma once
#include "common/controls/wizard_frame_layout.h"
#include "common/dialogs/dark_mode.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/dialogs/dpi.h"
#include "framework/property_sheet.h"

#include <string.h>
#include <string>
#include <vector>

#ifndef PSH_AEROWIZARD
#define PSH_AEROWIZARD 0x00004000
#endif
#ifndef PSH_RESIZABLE
#define PSH_RESIZABLE 0x04000000
#endif

constexpr DWORD kAeroWizardFlags = PSH_WIZARD | PSH_AEROWIZARD | PSH_RESIZABLE | PSH_USECALLBACK;

// Sends PSN_HELP to the sheet's current page.
void SendHelpToCurrentPage(HWND sheet);

template <class T>
class CAeroWizardFrameImpl : public fw::CPropertySheetImpl<T> {
    using Base = fw::CPropertySheetImpl<T>;

public:
    explicit CAeroWizardFrameImpl(const wchar_t* caption = nullptr)
        : Base(nullptr, kAeroWizardFlags), caption_(caption ? caption : L"") {
        this->Header().pszCaption = caption_.c_str();
    }
    ~CAeroWizardFrameImpl() {
        if (icon_) DestroyIcon(icon_);
    }

    // Adds a page with its header title; false when it cannot be made.
    template <class P>
    bool AddWizardPage(fw::CPropertyPageImpl<P>& page) {
        if (!this->AddPage(page.Create())) return false;
        titles_.push_back(page.HeaderTitle());
        return true;
    }
    // The sheet's icon; the frame owns it.
    void SetIcon(HICON icon) {
        if (icon_) DestroyIcon(icon_);
        icon_ = icon;
        this->Header().hIcon = icon;
        if (icon) this->Header().dwFlags |= PSH_USEHICON;
        else this->Header().dwFlags &= ~static_cast<DWORD>(PSH_USEHICON);
    }
    const CWizardFrameLayout& Layout() const { return layout_; }

    // Runs once, before the sheet is first shown.
    void PrepareFrame() {
        if (!layout_.Prepared() && this->m_hWnd) layout_.Prepare(this->m_hWnd, titles_, this->Header().pszCaption);
    }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_SHOWWINDOW, OnFrameShow)
        FW_MESSAGE_HANDLER(WM_SIZE, OnFrameSize)
        FW_MESSAGE_HANDLER(WM_PAINT, OnFramePaint)
        FW_MESSAGE_HANDLER(WM_NCHITTEST, OnFrameHitTest)
        FW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnFrameMinMax)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnFramePageChange)
        FW_MESSAGE_HANDLER(PSM_SETCURSEL, OnFramePageChange)
        FW_MESSAGE_HANDLER(PSM_SETCURSELID, OnFramePageChange)
        FW_MESSAGE_HANDLER(PSM_PRESSBUTTON, OnFramePageChange)
        FW_MESSAGE_RANGE_HANDLER(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, OnFrameColor)
        FW_MESSAGE_HANDLER(WM_HELP, OnFrameHelp)
        FW_MESSAGE_HANDLER(WM_SYSCOMMAND, OnFrameSysCommand)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnFrameDestroy)
    FW_END_MSG_MAP()

    LRESULT OnFrameShow(UINT, WPARAM, LPARAM, BOOL& handled) {
        PrepareFrame();
        handled = FALSE;
        return 0;
    }
    LRESULT OnFrameSize(UINT, WPARAM wp, LPARAM lp, BOOL& handled) {
        // A page's WM_SIZE (0, 0) only tells the sheet that the page was laid out.
        if (wp != 0 || lp != 0) layout_.OnSize();
        handled = FALSE;
        return 0;
    }
    LRESULT OnFramePaint(UINT, WPARAM, LPARAM, BOOL& handled) {
        if (!layout_.Own()) {
            handled = FALSE;
            return 0;
        }
        layout_.OnPaint();
        return 0;
    }
    LRESULT OnFrameHitTest(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
        LRESULT hit = layout_.HitTest(lp);
        if (!hit) {
            handled = FALSE;
            return 0;
        }
        SetWindowLongPtrW(this->m_hWnd, DWLP_MSGRESULT, hit);
        return hit;
    }
    LRESULT OnFrameMinMax(UINT, WPARAM, LPARAM lp, BOOL& handled) {
        if (!layout_.Own()) {
            handled = FALSE;
            return 0;
        }
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        info->ptMinTrackSize.x = layout_.PreparedSize().cx;
        info->ptMinTrackSize.y = layout_.PreparedSize().cy;
        return 0;
    }
    // A page change is done by the system's handling; the new page is then laid out.
    LRESULT OnFramePageChange(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
        if (!layout_.Own()) {
            handled = FALSE;
            return 0;
        }
        LRESULT result = this->DefaultProc(msg, wp, lp);
        layout_.AfterPageChange();
        return result;
    }
    LRESULT OnFrameColor(UINT msg, WPARAM wp, LPARAM, BOOL& handled) {
        HBRUSH brush = layout_.Own() && msg != WM_CTLCOLORMSGBOX ? DarkCtlColor(reinterpret_cast<HDC>(wp)) : nullptr;
        if (!brush) handled = FALSE;
        return reinterpret_cast<LRESULT>(brush);
    }
    LRESULT OnFrameHelp(UINT, WPARAM, LPARAM, BOOL&) {
        SendHelpToCurrentPage(this->m_hWnd);
        return TRUE;
    }
    LRESULT OnFrameSysCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
        if ((wp & 0xFFF0) != SC_CONTEXTHELP) {
            handled = FALSE;
            return 0;
        }
        SendHelpToCurrentPage(this->m_hWnd);
        return 0;
    }
    LRESULT OnFrameDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
        layout_.OnDestroy();
        handled = FALSE;
        return 0;
    }

private:
    std::wstring caption_;
    std::vector<const wchar_t*> titles_;
    CWizardFrameLayout layout_;
    HICON icon_ = nullptr;
};

template <class T>
class CResizableAeroWizardFrameImpl : public CAeroWizardFrameImpl<T> {
    using Base = CAeroWizardFrameImpl<T>;

public:
    // positionKey: the placement setting ("CombineWizPos"); null or empty keeps none.
    explicit CResizableAeroWizardFrameImpl(const wchar_t* caption = nullptr, const wchar_t* positionKey = nullptr)
        : Base(caption) {
        if (positionKey && wcslen(positionKey) < kPositionKeyChars) wcscpy(positionKey_, positionKey);
    }

    const CDialogResizer& Resizer() const { return resizer_; }
    const wchar_t* PositionKey() const { return positionKey_; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindowMessage)
        FW_MESSAGE_HANDLER(WM_SIZE, OnSizeFrame)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroyFrame)
        FW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        FW_CHAIN_MSG_MAP(Base)
    FW_END_MSG_MAP()

    LRESULT OnShowWindowMessage(UINT, WPARAM wp, LPARAM, BOOL& handled) {
        OnShowWindow(wp != 0);
        handled = FALSE;  // the system's handling of the show follows
        return 0;
    }
    // The first show fixes the smallest size (the first size, scaled to the monitor) and
    // restores the saved placement.
    void OnShowWindow(bool show) {
        if (!show || firstShowDone_) return;
        firstShowDone_ = 1;
        this->PrepareFrame();
        resizer_.InitSheet(this->m_hWnd);
        int p = static_cast<int>(GetDpiScalePercent(this->m_hWnd));
        if (p != 100) {
            SIZE s = resizer_.InitialSize();
            resizer_.SetInitialSize(MulDiv(s.cx, p, 100), MulDiv(s.cy, p, 100));
            s = resizer_.InitialSize();
            SetWindowPos(this->m_hWnd, nullptr, 0, 0, s.cx, s.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        }
        if (positionKey_[0]) resizer_.RestorePlacement(positionKey_, kPlaceCentreThenSaved);
    }
    // The placement keeps the size only once the user has changed it.
    LRESULT OnSizeFrame(UINT, WPARAM wp, LPARAM lp, BOOL& handled) {
        if (firstShowDone_ && (wp != 0 || lp != 0)) resizer_.OnSize(kAnchorMaskAll);
        handled = FALSE;
        return 0;
    }
    LRESULT OnDestroyFrame(UINT, WPARAM, LPARAM, BOOL& handled) {
        resizer_.OnDestroy();  // saves the placement under the key
        handled = FALSE;
        return 0;
    }
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lp, BOOL&) {
        if (firstShowDone_) resizer_.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp), kSizeBoth);
        return 0;
    }

private:
    static constexpr uint32_t kPlaceCentreThenSaved = 3;
    CDialogResizer resizer_;
    wchar_t positionKey_[kPositionKeyChars] = {};
    uint8_t firstShowDone_ = 0;
};
