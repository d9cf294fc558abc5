/*
 * Sends key messages to the find and replace fields and checks what CSearchFieldEdits makes of
 * them: commands to the dialog, a deleted combo item or a request for the clipboard history.
 * CFieldsWindow stands in as the dialog and records what it receives. Attach has to come before
 * the keys, since it connects the fields to the handler.
 */
#include "search/core/field_edits.h"
#include "search/fields_window.h"
#include "test_host.h"

#include <qzxdlg.h>

#include <gtest/gtest.h>

namespace {

// Compares the whole WPARAM, so a notification from the same control with a nonzero code in the
// high word does not count.
bool Received(const CFieldsWindow& w, WPARAM wp) {
    for (const auto& r : w.received)
        if (r.msg == WM_COMMAND && r.wp == wp) return true;
    return false;
}

// Dispatches what is waiting in the thread's queue, so that a posted command is recorded before
// the test looks for it.
void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

TEST(SearchFieldEdits, HistoryButtonsEnterAndAltDelete) {
    CFieldsWindow w(true);
    CSearchFieldEdits edits;
    edits.Attach(w.hwnd(), nullptr);
    HWND find = w.Item(IDC_FIND_MULTILINE);
    // Bit 29 of a key message's LPARAM says that Alt is held.
    const LPARAM altDown = 1 << 29;
    SendMessageW(find, WM_SYSKEYDOWN, VK_DOWN, altDown);
    EXPECT_TRUE(Received(w, IDC_FIND_HISTORY_BUTTON));
    SendMessageW(w.Item(IDC_REPLACE_MULTILINE), WM_SYSKEYDOWN, VK_UP, altDown);
    EXPECT_TRUE(Received(w, IDC_REPLACE_HISTORY_BUTTON));
    SendMessageW(find, WM_KEYDOWN, VK_RETURN, 0);
    // Sent by hand, because a key message passed by SendMessage skips the message loop that would
    // make the character from it.
    SendMessageW(find, WM_CHAR, L'\r', 0);
    Pump();
    EXPECT_TRUE(Received(w, IDC_FIND_NEXT));

    HWND combo = w.Item(IDC_FIND_COMBO);
    for (const wchar_t* s : {L"a", L"b", L"c"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SendMessageW(FindWindowExW(combo, nullptr, L"Edit", nullptr), WM_SYSKEYDOWN, VK_DELETE, altDown);
    EXPECT_EQ(w.ComboItems(IDC_FIND_COMBO), (std::vector<std::wstring>{L"a", L"b"}));
    // Deleting "c" at index 2 moves the selection to the item before it.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}

// The dialogs are owned by the host, not its children: the clipboard history is asked of the
// window they pass.
TEST(SearchFieldEdits, ClipboardHistoryGoesToTheGivenHostWindow) {
    CTestHost host;
    ASSERT_TRUE(host.Create(false));
    for (HWND history : {static_cast<HWND>(nullptr), host.Frame()}) {
        host.ClearMessages();
        CFieldsWindow w(true);
        CSearchFieldEdits edits;
        edits.Attach(w.hwnd(), history);
        HWND comboEdit = FindWindowExW(w.Item(IDC_FIND_COMBO), nullptr, L"Edit", nullptr);
        SetFocus(comboEdit);
        // Sent messages do not change the key state, so Ctrl and Shift are set for the thread
        // (0x80 means down) and put back afterwards.
        BYTE saved[256], state[256];
        GetKeyboardState(saved);
        memcpy(state, saved, sizeof(state));
        state[VK_CONTROL] = state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
        SendMessageW(comboEdit, WM_CHAR, 0x16, 0);  // Ctrl+V, with Shift held
        SetKeyboardState(saved);
        EXPECT_EQ(host.MessagesOf(HM_GET_CLIPBOARD_HISTORY).size(), history ? 1u : 0u);
    }
}

}  // namespace
