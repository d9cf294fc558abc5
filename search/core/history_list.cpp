#include "search/core/history_list.h"
#include "common/dialogs/dpi.h"
#include "common/storage/string_history.h"
#include "framework/module.h"
#include "resources/resource_ids.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <vector>

namespace {

constexpr int kPopupHeight = 300;  // at 100 % scale

std::wstring ListItem(HWND list, int index) {
    LRESULT len = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (len == LB_ERR || len <= 0) return {};
    std::wstring s(static_cast<size_t>(len) + 1, L'\0');
    LRESULT n = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    s.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return s;
}

int ItemFromPoint(HWND list, LPARAM lp) {
    LRESULT r = SendMessageW(list, LB_ITEMFROMPOINT, 0, lp);
    if (HIWORD(r)) return -1;  // outside the client area
    return static_cast<int>(LOWORD(r));
}

// The field's text as a request stores it in the history, so that taking it back gives the
// same text (an escaped form would double its backslashes and spell out its tabs).
std::wstring HistoryForm(const std::wstring& text) { return LineBreaksToEscapes(text); }

}  // namespace

BOOL CFindList::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    result = 0;
    switch (msg) {
    case WM_SYSKEYDOWN:
        if (wp == VK_DELETE) {
            DeleteSelectedItem();
            return TRUE;
        }
        if (wp == VK_UP || wp == VK_DOWN) {
            TakeItem(-1);
            return TRUE;
        }
        return FALSE;
    case WM_KEYDOWN:
        if (wp == VK_RETURN) {
            TakeItem(-1);
            return TRUE;
        }
        if (wp == VK_ESCAPE) {
            DestroyWindow(hWnd);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEMOVE: {
        int i = ItemFromPoint(hWnd, lp);
        if (i >= 0 && SendMessageW(hWnd, LB_GETCURSEL, 0, 0) != i) SendMessageW(hWnd, LB_SETCURSEL, i, 0);
        return FALSE;
    }
    case WM_LBUTTONDOWN: {
        int i = ItemFromPoint(hWnd, lp);
        if (i < 0) return FALSE;
        TakeItem(i);  // the popup is gone afterwards: no default processing
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            TakeItem(-1);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            DestroyWindow(hWnd);
            return TRUE;
        }
        return FALSE;
    case WM_KILLFOCUS:
        DestroyWindow(hWnd);
        return TRUE;
    case WM_SETFOCUS:
        return TRUE;
    case WM_DESTROY:
        SendMessageW(dialog_, WM_FINDLIST_DESTROYED, 0, reinterpret_cast<LPARAM>(hWnd));
        return FALSE;
    default:
        return FALSE;
    }
}

void CFindList::TakeItem(int index) {
    HWND list = m_hWnd;
    if (index < 0) index = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    if (index >= 0) {
        // Read at the item's own length; a text longer than the field is cut at a whole escape.
        std::wstring text = ListItem(list, index);
        text.resize(CutAtWholeEscape(text, kMaxSearchText).size());
        // A history text is in its stored form whatever the mode: its "\n" are line breaks.
        SetMultilineFindText(::GetDlgItem(dialog_, editId_), text, true);
        if (editId_ == IDC_FIND_MULTILINE)
            SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_CLOSEUP),
                         reinterpret_cast<LPARAM>(::GetDlgItem(dialog_, IDC_FIND_COMBO)));
    }
    DestroyWindow(list);
}

void CFindList::DeleteSelectedItem() {
    HWND list = m_hWnd;
    int index = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    std::wstring text = ListItem(list, index);
    SendMessageW(list, LB_DELETESTRING, index, 0);
    // The list and the combo are ordered differently: the text is what both share.
    DeleteComboItemByText(::GetDlgItem(dialog_, comboId_), text);
    int list_id = comboId_ == IDC_REPLACE_COMBO ? kHistoryReplace : kHistoryFind;
    std::vector<std::wstring> history;
    LoadStringList(list_id, &history);
    std::vector<std::wstring> kept;
    for (std::wstring& item : history)
        if (item != text) kept.push_back(std::move(item));
    if (kept.size() != history.size()) SaveStringList(list_id, kept);
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (count > 0) SendMessageW(list, LB_SETCURSEL, index < count ? index : count - 1, 0);
    SendMessageW(dialog_, WM_FINDLIST_CHANGED, 0, 0);
}

HWND ShowFindHistoryPopup(HWND dialog, FindRecord* record, bool replace) {
    return record ? ShowFindHistoryPopup(dialog, &record->popupList, replace) : nullptr;
}

HWND ShowFindHistoryPopup(HWND dialog, HWND* popupSlot, bool replace) {
    if (!popupSlot) return nullptr;
    int editId = replace ? IDC_REPLACE_MULTILINE : IDC_FIND_MULTILINE;
    int comboId = replace ? IDC_REPLACE_COMBO : IDC_FIND_COMBO;
    int buttonId = replace ? IDC_REPLACE_HISTORY_BUTTON : IDC_FIND_HISTORY_BUTTON;
    HWND edit = GetDlgItem(dialog, editId);
    if (!edit) return nullptr;

    HWND list = *popupSlot;
    CFindList* popup = list ? static_cast<CFindList*>(fw::CMessageMapWindow::FromHandle(list)) : nullptr;
    if (!popup) {
        list = CreateWindowExW(0, L"LISTBOX", nullptr, WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 0, 0,
                               dialog, nullptr, fw::Module().Instance(), nullptr);
        if (!list) return nullptr;
        popup = new CFindList(dialog, editId, comboId);
        if (!popup->SubclassWindow(list)) {
            delete popup;
            DestroyWindow(list);
            return nullptr;
        }
        *popupSlot = list;
        SendMessageW(list, WM_SETFONT, SendMessageW(edit, WM_GETFONT, 0, 0), FALSE);
    }
    popup->Serve(editId, comboId);
    SetFocus(edit);

    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> history;
    LoadStringList(replace ? kHistoryReplace : kHistoryFind, &history);
    std::wstring current = HistoryForm(RemoveCarriageReturns(GetWindowString(edit)));
    int selected = -1;
    for (size_t i = 0; i < history.size(); ++i) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(history[i].c_str()));
        if (history[i] == current) selected = static_cast<int>(i);  // the last equal item
    }
    if (selected < 0) {
        SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
        selected = 0;
    }
    SendMessageW(list, LB_SETCURSEL, selected, 0);

    RECT e{}, b{};
    GetWindowRect(edit, &e);
    HWND button = GetDlgItem(dialog, buttonId);
    if (!button || !GetWindowRect(button, &b)) b = e;
    int height = MulDiv(kPopupHeight, static_cast<int>(GetDpiScalePercent(dialog)), 100);
    SetWindowPos(list, HWND_TOP, e.left, b.bottom, b.right - e.left, height, SWP_SHOWWINDOW);
    SetFocus(list);
    return list;
}
