#include "search/option_dialog_messages.h"
#include "common/boxes/help_pages.h"

bool HandleOptionDialogMessage(HWND dialog, CDialogResizer& resizer, uint32_t sizeFlags, const char* helpPage,
                               UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (ProcessResizerMessage(resizer, msg, lp, sizeFlags, result)) return true;
    if (msg == WM_HELP || (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CONTEXTHELP)) {
        ShowHelpPage(dialog, helpPage);
        result = msg == WM_HELP ? TRUE : 0;
        return true;
    }
    return false;
}
