// The base of the command dialogs (numbering, auto fill, control characters, advanced open,
// the exit prompt and the tools dialogs): the help page on F1 and on the caption's help
// button, and for the resizable ones the resizer with its anchors and saved placement.
//
// A derived dialog names its help page (static constexpr char kHelpPage[]), calls
// InitLayout in WM_INITDIALOG when it resizes, and chains its map to CCommandDlg<T>.
#pragma once
#include "common/boxes/help_pages.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"

#include <stddef.h>
#include <stdint.h>

// Placement mode of dialogs that keep both their width and their height.
constexpr uint32_t kPlaceWidthAndHeight = 3;

struct LayoutAnchor {
    uint32_t id;
    uint32_t flags;
};

template <class T>
class CCommandDlg : public CMyDialogImpl<T> {
public:
    FW_BEGIN_MSG_MAP()
        if (ProcessHelpMessage(hWnd, uMsg, wParam, T::kHelpPage, lResult)) return TRUE;
        FW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        FW_MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        FW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        FW_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<T>)
    FW_END_MSG_MAP()

protected:
    // sizeFlags: kSizeBoth, or kSizeWidthOnly for dialogs that widen only.
    template <size_t N>
    void InitLayout(const LayoutAnchor (&anchors)[N], const wchar_t* positionKey, uint32_t placementMode,
                    uint32_t sizeFlags) {
        resizer_.Init(this->m_hWnd);
        for (const LayoutAnchor& a : anchors) resizer_.AddAnchor(a.id, a.flags);
        resizer_.RestorePlacement(positionKey, placementMode);
        sizeFlags_ = sizeFlags;
    }
    bool Resizable() const { return sizeFlags_ != 0; }

    CDialogResizer resizer_;

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;
        if (Resizable()) resizer_.OnSize(kAnchorMaskAll);
        return 0;
    }
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM lp, BOOL& handled) {
        handled = Resizable();
        return handled ? resizer_.OnNcHitTest(lp, sizeFlags_) : 0;
    }
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lp, BOOL& handled) {
        handled = Resizable();
        if (handled) resizer_.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp), sizeFlags_);
        return 0;
    }
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;
        if (Resizable()) resizer_.OnPaint(handled);
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;
        if (Resizable()) resizer_.OnDestroy();
        return 0;
    }

    uint32_t sizeFlags_ = 0;
};
