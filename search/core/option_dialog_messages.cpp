/*
 * Offers each message to the resizer first, and to the help handler only when the resizer has not
 * answered it.
 */
#include "search/core/option_dialog_messages.h"
#include "common/boxes/help_pages.h"

bool HandleOptionDialogMessage(HWND dialog, CDialogResizer& resizer, uint32_t sizeFlags, const char* helpPage,
                               UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    return ProcessResizerMessage(resizer, msg, lp, sizeFlags, result) ||
           ProcessHelpMessage(dialog, msg, wp, helpPage, result);
}
