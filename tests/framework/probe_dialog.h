// A dialog of the test template that runs a check once it stands and then ends, so that
// modal runs need no second thread.
#pragma once
#include "common/dialogs/dialog_base.h"
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_resizer.h"
#include "harness/pump.h"
#include "resources/resource_ids.h"

#include <functional>
#include <string>
#include <vector>

// Puts up a real modal dialog, lets a test's check work on it from inside its own message loop and
// then closes it. The test fills in the public fields before the dialog is created. WM_INITDIALOG
// attaches the edit controls, sets up the resizer if wanted, calls onInit and posts kRunProbe,
// whose handler shows the window, runs check and ends the dialog. Size, hit-test, paint and
// destroy messages go to the resizer only when resizable is set. WindowFont is a separate helper
// for looking at the font a window uses.
struct AnchorRow {
    uint32_t id;
    uint32_t flags;
};
// The layout of the test dialog.
inline const std::vector<AnchorRow> kTestDialogAnchors = {
    {IDC_FW_TEXT, ANCHOR_SIZE_X},
    {IDC_FW_FIND, ANCHOR_SIZE_X},
    {IDC_FW_HISTORY, ANCHOR_MOVE_X},
    {IDC_FW_COMBO, ANCHOR_SIZE_X},
    {IDC_FW_LIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y},
    {IDC_FW_GO, ANCHOR_MOVE_Y},
    {IDOK, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
};
constexpr wchar_t kTestDialogPos[] = L"FwTestDlgPos";

// Lies in the range that Windows leaves to applications, so it cannot collide with a system
// message.
constexpr UINT kRunProbe = WM_APP + 1;
// Differs from IDOK and IDCANCEL, so a caller can tell a completed check from a dialog closed by a
// button.
constexpr INT_PTR kProbeDone = 77;

class CProbeDlg : public CMyDialogImpl<CProbeDlg> {
public:
    enum { IDD = IDD_FW_TEST };
    // Starts as IDD but can be changed per object; TemplateId() reports the current value.
    UINT templateId = IDD_FW_TEST;
    UINT TemplateId() const { return templateId; }

    // Runs inside the dialog after WM_INITDIALOG; the dialog then ends with kProbeDone
    // unless the check ended or destroyed it itself.
    std::function<void(CProbeDlg&)> check;
    // Runs at the end of WM_INITDIALOG, after the controls and the resizer are ready but before
    // the check has been posted.
    std::function<void(CProbeDlg&)> onInit;
    // Resizable layout: anchors, placement key (null: none) and size flags.
    bool resizable = false;
    // A copy for this dialog, so a test can replace the layout without touching the shared table.
    std::vector<AnchorRow> anchors = kTestDialogAnchors;
    // Only the pointer is kept, so the string must live as long as the dialog.
    const wchar_t* positionKey = kTestDialogPos;
    uint32_t placementMode = 0;
    uint32_t sizeFlags = kSizeBoth;
    CDialogResizer resizer;
    CEditDD text;
    CFindEdit find;
    CComboEditDelete comboEdit;
    int initCount = 0;
    int finalCount = 0;
    // For dialogs created with new only; one on the stack must leave this false.
    bool deleteOnFinal = false;
    HWND finalWindow = nullptr;

    // A handler that leaves handled FALSE lets the message go on to the chained base map, which is
    // why WM_INITDIALOG and WM_DESTROY reach both.
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(kRunProbe, OnRunProbe)
        FW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        FW_MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        FW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        FW_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CProbeDlg>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
        ++initCount;
        text.Attach(GetDlgItem(IDC_FW_TEXT), 260, L"", nullptr);
        find.historyButtonId = IDC_FW_HISTORY;
        find.commandId = IDOK;
        find.Attach(GetDlgItem(IDC_FW_FIND), 260, nullptr, nullptr);
        // The edit is a child of the combo box, not of the dialog, so it takes two lookups to find
        // it.
        comboEdit.Attach(::GetDlgItem(GetDlgItem(IDC_FW_COMBO), 1001), 260, nullptr, nullptr);
        for (const wchar_t* item : {L"first", L"second", L"third"})
            SendDlgItemMessageW(m_hWnd, IDC_FW_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        for (const wchar_t* item : {L"Alpha", L"Beta", L"Gamma"})
            SendDlgItemMessageW(m_hWnd, IDC_FW_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Anchors are registered before the placement is restored, because restoring can resize
        // the dialog and controls without anchors would not follow.
        if (resizable) {
            resizer.Init(m_hWnd);
            for (const AnchorRow& a : anchors) resizer.AddAnchor(a.id, a.flags);
            resizer.RestorePlacement(positionKey, placementMode);
        }
        if (onInit) onInit(*this);
        // Posted, not sent, so the check starts only after WM_INITDIALOG has returned and the
        // modal loop is running.
        PostMessageW(m_hWnd, kRunProbe, 0, 0);
        handled = FALSE;
        return 0;
    }
    LRESULT OnRunProbe(UINT, WPARAM, LPARAM, BOOL&) {
        // Saved before the check runs, because the check may destroy the window and m_hWnd may
        // then no longer hold it.
        HWND self = m_hWnd;
        // Modal dialogs show themselves once their queue is idle; checks want them shown.
        if (!IsWindowVisible(self)) ShowWindow(self, SW_SHOW);
        UpdateWindow(self);
        if (check) check(*this);
        if (::IsWindow(self) && m_hWnd == self) EndDialog(kProbeDone);
        return 0;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled) {
        // Without the resizer the message counts as unhandled and gets its normal processing; the
        // hit-test and minimum-size handlers do the same.
        handled = resizable;
        if (resizable) resizer.OnSize(kAnchorMaskAll);
        return 0;
    }
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM lp, BOOL& handled) {
        handled = resizable;
        return resizable ? resizer.OnNcHitTest(lp, sizeFlags) : 0;
    }
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lp, BOOL& handled) {
        handled = resizable;
        if (resizable) resizer.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp), sizeFlags);
        return 0;
    }
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;
        if (resizable) resizer.OnPaint(handled);
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
        // During WM_DESTROY the window and its children still exist, so the resizer can still read
        // them.
        if (resizable) resizer.OnDestroy();
        handled = FALSE;
        return 0;
    }
    void OnFinalMessage(HWND hwnd) override {
        ++finalCount;
        finalWindow = hwnd;
        // Must stay the last statement, since no member may be touched once the object is gone.
        if (deleteOnFinal) delete this;
    }
};

// The point size and face of a window's font.
struct FontInfo {
    int points;
    std::wstring face;
};
// Converts the font height from pixels to points: a height of -11 at 96 dpi gives 11 * 72 / 96 =
// 8.25, rounded to 8. The sign only tells character height from cell height, so it is dropped. A
// window that reports no font gives 0 points and an empty face.
inline FontInfo WindowFont(HWND hwnd) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return {0, L""};
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return {MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, dpi), lf.lfFaceName};
}
