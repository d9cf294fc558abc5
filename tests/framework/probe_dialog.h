// A dialog of the test template that runs a check once it stands and then ends, so that
// modal runs need no second thread.
#pragma once
#include "common/dialog_base.h"
#include "resources/resource_ids.h"

#include <functional>
#include <string>

constexpr UINT kRunProbe = WM_APP + 1;
constexpr INT_PTR kProbeDone = 77;

class CProbeDlg : public CMyDialogImpl<CProbeDlg> {
public:
    enum { IDD = IDD_FW_TEST };
    UINT templateId = IDD_FW_TEST;
    UINT TemplateId() const { return templateId; }

    // Runs inside the dialog after WM_INITDIALOG; the dialog then ends with kProbeDone
    // unless the check ended or destroyed it itself.
    std::function<void(CProbeDlg&)> check;
    std::function<void(CProbeDlg&)> onInit;
    int initCount = 0;
    int finalCount = 0;
    bool deleteOnFinal = false;
    HWND finalWindow = nullptr;

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(kRunProbe, OnRunProbe)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CProbeDlg>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
        ++initCount;
        if (onInit) onInit(*this);
        PostMessageW(m_hWnd, kRunProbe, 0, 0);
        handled = FALSE;
        return 0;
    }
    LRESULT OnRunProbe(UINT, WPARAM, LPARAM, BOOL&) {
        HWND self = m_hWnd;
        if (check) check(*this);
        if (::IsWindow(self) && m_hWnd == self) EndDialog(kProbeDone);
        return 0;
    }
    void OnFinalMessage(HWND hwnd) override {
        ++finalCount;
        finalWindow = hwnd;
        if (deleteOnFinal) delete this;
    }
};

// The point size and face of a window's font.
struct FontInfo {
    int points;
    std::wstring face;
};
inline FontInfo WindowFont(HWND hwnd) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return {0, L""};
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return {MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, dpi), lf.lfFaceName};
}

// Pumps the thread's messages until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 2000) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
    return true;
}
