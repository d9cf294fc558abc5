// The progress page of the combine and split wizards. Each time it becomes active it starts a
// 10 ms timer and then sends T's run message to the host, which works synchronously and sends
// HM_RUN_PROGRESS back: (0, 0) asks whether the user has confirmed stopping, anything else is
// T's progress report. Cancel asks first and only marks the run to stop; the sheet closes
// without a question once the run has ended.
//
// T provides: LRESULT SendRun(); void OnRunEnded(bool succeeded); void OnProgress(WPARAM, LPARAM);
// void OnLinkClicked(); and its kHelpPage.
#pragma once
#include "common/boxes/help_pages.h"
#include "common/boxes/message_box.h"
#include "common/controls/wizard_pages.h"
#include "common/system/resource_modules.h"
#include "wizards/page.h"
#include "wizards/util.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <commctrl.h>

template <class T>
class CRunProgressPage : public CWizardPage<T> {
    using Base = CWizardPage<T>;

public:
    enum { IDD = IDD_WIZ_PROGRESS };
    explicit CRunProgressPage(UINT titleId) : Base(titleId) {}

    uint8_t cancelRequested = 0;
    uint8_t finished = 0;
    uint8_t succeeded = 0;    // the last run ended well
    uint8_t linkOffered = 0;  // T set the link to the run's result

    static constexpr PageAnchor kAnchors[] = {
        {IDC_WIZ_STATUS, ANCHOR_SIZE_X},       {IDC_WIZ_CURRENT_FILE, ANCHOR_SIZE_X},
        {IDC_WIZ_PROGRESS_BAR, ANCHOR_SIZE_X}, {IDC_WIZ_LINK, ANCHOR_SIZE_X},
        {IDC_WIZ_PERCENT, ANCHOR_MOVE_X},
    };
    static constexpr UINT_PTR kRunTimer = 1;
    static constexpr UINT kRunDelayMs = 10;

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnProgressInit)
        FW_MESSAGE_HANDLER(WM_TIMER, OnTimer)
        FW_MESSAGE_HANDLER(HM_RUN_PROGRESS, OnRunProgress)
        FW_NOTIFY_CODE_HANDLER(NM_CLICK, OnLink)
        FW_NOTIFY_CODE_HANDLER(NM_RETURN, OnLink)
        FW_CHAIN_MSG_MAP(Base)
    FW_END_MSG_MAP()

    LRESULT OnProgressInit(UINT, WPARAM, LPARAM, BOOL& handled) {
        SendDlgItemMessageW(this->m_hWnd, IDC_WIZ_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
        this->AddAnchors(kAnchors);
        handled = FALSE;
        return TRUE;
    }
    int OnSetActive() {
        cancelRequested = 0;
        succeeded = linkOffered = 0;
        PostWizardButtons(this->m_hWnd, PSWIZB_DISABLEDFINISH);
        SetTimer(this->m_hWnd, kRunTimer, kRunDelayMs, nullptr);
        return 0;
    }
    LRESULT OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled) {
        if (id != kRunTimer) return handled = FALSE;
        KillTimer(this->m_hWnd, kRunTimer);
        HWND page = this->m_hWnd;
        this->busy = 1;
        LRESULT answer = static_cast<T*>(this)->SendRun();
        if (!IsWindow(page)) return 0;
        this->busy = 0;
        succeeded = static_cast<int32_t>(answer) >= 0 ? 1 : 0;  // as the host's 32-bit answer
        if (!succeeded) {
            SetDlgItemTextW(page, IDC_WIZ_STATUS, LoadLocalizedString(IDS_WIZ_RUN_FAILED, kStatusChars).c_str());
            SendDlgItemMessageW(page, IDC_WIZ_PROGRESS_BAR, PBM_SETSTATE, PBST_ERROR, 0);
        }
        static_cast<T*>(this)->OnRunEnded(succeeded != 0);
        PostMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, IDC_WIZ_LINK)), TRUE);
        finished = 1;
        return 0;
    }
    // Shared by both wizards once a run succeeded: the bar full, then Finish.
    void ShowCompleted() {
        SendDlgItemMessageW(this->m_hWnd, IDC_WIZ_PROGRESS_BAR, PBM_SETPOS, 100, 0);
        SetDlgItemTextW(this->m_hWnd, IDC_WIZ_PERCENT, L"100 %");
        PostWizardButtons(this->m_hWnd, PSWIZB_FINISH);
    }
    void PressFinish() { PostMessageW(this->Sheet(), PSM_PRESSBUTTON, PSBTN_FINISH, 0); }

    LRESULT OnRunProgress(UINT, WPARAM wp, LPARAM lp, BOOL&) {
        if (wp == 0 && lp == 0) return cancelRequested ? 1 : 0;
        static_cast<T*>(this)->OnProgress(wp, lp);
        return 0;
    }
    // Enter on the page, once the link offers the run's result, does what a click on it does:
    // the link control need not report the key itself (Wine's sends no NM_RETURN), and the
    // wizard would stay open with the host disabled. A focused button keeps its Enter.
    int OnTranslateAccelerator(MSG* msg) {
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && linkOffered && !this->busy &&
            !FocusIsButton()) {
            static_cast<T*>(this)->OnLinkClicked();
            return PSNRET_MESSAGEHANDLED;
        }
        return Base::OnTranslateAccelerator(msg);
    }
    static bool FocusIsButton() {
        HWND focus = GetFocus();
        return focus && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) &
                         (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    }
    LRESULT OnLink(int id, NMHDR*, BOOL& handled) {
        if (id != IDC_WIZ_LINK) return handled = FALSE;
        static_cast<T*>(this)->OnLinkClicked();
        return 0;
    }
    BOOL OnQueryCancel() {
        if (finished) return FALSE;
        if (ShowMessageById(this->m_hWnd, IDS_WIZ_ASK_CANCEL, MB_YESNO | MB_ICONWARNING) == IDYES) {
            cancelRequested = 1;
            SetDlgItemTextW(this->m_hWnd, IDC_WIZ_STATUS, LoadLocalizedString(IDS_WIZ_CANCELLING, kStatusChars).c_str());
        }
        return TRUE;  // the host ends its run first
    }
};
