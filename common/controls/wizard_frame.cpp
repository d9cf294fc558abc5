/*
 * Asks the sheet for its current page and sends that page PSN_HELP; without a page nothing is
 * sent.
 */
#include "common/controls/wizard_frame.h"

void SendHelpToCurrentPage(HWND sheet) {
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (!page) return;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = sheet;
    n.hdr.code = static_cast<UINT>(PSN_HELP);
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}
