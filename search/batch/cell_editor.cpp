// CEditLabel, the batch list's in-place cell editor, and the row marks that follow rows while
// the list changes them.
#include "search/batch/list.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"

#include <algorithm>

namespace {

constexpr DWORD kEditorStyle = WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
constexpr DWORD kEditorExStyle = WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY;

// The row is lower than a line of text with the client edge around it: the editor is made as
// high as its font's line needs, centred on the row, and kept below the list's header.
void FitLineHeight(HWND edit, HWND list, const RECT& cell, HFONT font) {
    CWindowDc dc(edit);
    TEXTMETRICW metrics{};
    if (!dc.Get()) return;
    HGDIOBJ old = font ? SelectObject(dc.Get(), font) : nullptr;
    const bool measured = GetTextMetricsW(dc.Get(), &metrics) != FALSE;
    if (old) SelectObject(dc.Get(), old);
    RECT window{}, client{};
    GetWindowRect(edit, &window);
    GetClientRect(edit, &client);
    if (!measured) return;
    const int chrome = (window.bottom - window.top) - (client.bottom - client.top);
    const int need = metrics.tmHeight + chrome;
    const int have = cell.bottom - cell.top;
    if (need <= have) return;
    int top = cell.top - (need - have) / 2;
    RECT header{};
    if (HWND h = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); h && IsWindowVisible(h)) {
        GetWindowRect(h, &header);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&header), 2);
        top = std::max(top, static_cast<int>(header.bottom));
    }
    SetWindowPos(edit, nullptr, cell.left, top, cell.right - cell.left, need, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// ---- CEditLabel ----

CEditLabel::~CEditLabel() { Close(); }

bool CEditLabel::Create(HWND list, const RECT& rect, HFONT font, size_t limit, const wchar_t* text) {
    Close();
    HWND edit = CreateWindowExW(kEditorExStyle, L"EDIT", nullptr, kEditorStyle, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, list,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BATCH_CELL_EDITOR)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!edit) return false;
    if (!SubclassWindow(edit)) {
        DestroyWindow(edit);
        return false;
    }
    closing_ = false;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FitLineHeight(edit, list, rect, font);
    SendMessageW(edit, EM_LIMITTEXT, limit, 0);
    SetWindowTextW(edit, text ? text : L"");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    return true;
}

void CEditLabel::Close() {
    if (!m_hWnd) return;
    closing_ = true;
    // Given back to its own procedure first: the focus it loses while it goes reports nothing.
    HWND edit = UnsubclassWindow();
    if (!edit) edit = m_hWnd;
    if (edit && ::IsWindow(edit)) DestroyWindow(edit);
    closing_ = false;
}

std::wstring CEditLabel::Text() const {
    if (!IsOpen()) return {};
    const int n = GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(std::max(n, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CEditLabel::End(int direction, bool commit) {
    if (closing_ || !IsOpen()) return;
    HWND list = GetParent(m_hWnd);
    closing_ = true;
    const LRESULT close = SendMessageW(list, WM_EDITLABEL_END, static_cast<WPARAM>(direction), commit ? 1 : 0);
    closing_ = false;
    if (close) Close();
}

BOOL CEditLabel::ProcessWindowMessage(HWND, UINT msg, WPARAM wp, LPARAM, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    switch (msg) {
    case WM_GETDLGCODE:
        result = DLGC_WANTALLKEYS;
        return TRUE;
    case WM_KEYDOWN:
        switch (wp) {
        case VK_ESCAPE:
            End(0, false);
            break;
        case VK_RETURN:
            End(0, true);
            break;
        case VK_TAB:
            End(GetKeyState(VK_SHIFT) < 0 ? -1 : 1, true);
            break;
        default:
            return FALSE;
        }
        result = 0;
        return TRUE;
    case WM_CHAR:
        // The keys above have done their work; the edit would only beep.
        if (wp == L'\t' || wp == L'\r' || wp == 0x1B) {
            result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_KILLFOCUS:
        End(0, true);
        if (IsOpen()) return FALSE;
        result = 0;  // gone: its own procedure must not see the message
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- CBatchRowMarks ----

void CBatchRowMarks::Forget(std::vector<int>* positions) {
    watched_.erase(std::remove(watched_.begin(), watched_.end(), positions), watched_.end());
}

void CBatchRowMarks::Inserted(int at, int count) {
    for (std::vector<int>* marks : watched_)
        for (int& p : *marks)
            if (p >= at) p += count;
}

void CBatchRowMarks::Erased(int at) {
    for (std::vector<int>* marks : watched_)
        for (int& p : *marks) {
            if (p == at) p = -1;
            else if (p > at) --p;
        }
}

void CBatchRowMarks::Swapped(int a, int b) {
    for (std::vector<int>* marks : watched_)
        for (int& p : *marks) {
            if (p == a) p = b;
            else if (p == b) p = a;
        }
}

void CBatchRowMarks::Cleared() {
    for (std::vector<int>* marks : watched_) std::fill(marks->begin(), marks->end(), -1);
}
