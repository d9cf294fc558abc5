// CDarkList: a list-view control of a dialog taken over with a message map, painted dark (text,
// background, header text) in the very dark mode unless its no-dark flag is set.
#pragma once
#include "framework/window_impl.h"

#include <commctrl.h>
#include <stdint.h>

class CDarkList : public fw::CMessageMapWindow {
public:
    // Set before subclassing: never paint this list dark.
    uint8_t noDark = 0;

    // Takes the list over, then gives it the dark set-up when the dialogs are very dark.
    virtual BOOL SubclassWindow(HWND list);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_THEMECHANGED, OnThemeChanged)
        FW_NOTIFY_CODE_HANDLER(NM_CUSTOMDRAW, OnHeaderCustomDraw)
    FW_END_MSG_MAP()

protected:
    bool PaintsDark() const;
    LRESULT OnThemeChanged(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled);
    LRESULT OnHeaderCustomDraw(int id, NMHDR* header, BOOL& handled);
};
