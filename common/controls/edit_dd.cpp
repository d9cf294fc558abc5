/*
 * Handles text dragged into, out of and within an edit control, along with word deletion and
 * pasting from the clipboard history. During a drag, OnDragOverText picks the effect and decides
 * whether the drop replaces the text, and OnDropText then acts on that decision. A drag that
 * starts here also shares ownDrag and the saved selection with both, so that a move deletes its
 * source exactly once. The history index grows with repeated pastes and returns to 0 on other
 * input. The two derived classes add keys for search fields and combo boxes.
 */
#include "common/controls/edit_dd.h"
#include "common/files/paths.h"
#include "common/files/file_tests.h"
#include "common/system/host_windows.h"

#include <qzxdlg.h>
#include <shlwapi.h>
#include <algorithm>
#include <new>
#include <string.h>
#include <vector>

namespace {

// WM_CHAR reports Ctrl with a letter as the letter's place in the alphabet: A is 1, V is 22.
constexpr WPARAM kCharCtrlA = 1;
constexpr WPARAM kCharCtrlV = 22;
constexpr WPARAM kCharCtrlBackspace = 127;
constexpr DWORD kDropEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;

// The high bit of GetKeyState marks a key that is down, which makes the SHORT negative.
bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

// The host frame this edit lives under (through parents and owners). The word-bounds record
// carries a pointer, so it never goes to a frame of another process.
HWND OwnHostFrame(HWND edit) {
    // For a top-level dialog GetParent returns the owner, so the climb passes from the dialog to
    // the frame that owns it.
    for (HWND w = GetParent(edit); w; w = GetParent(w)) {
        wchar_t cls[30];
        if (GetClassNameW(w, cls, 30) && wcscmp(cls, TAVRIX_FRAME_CLASS) == 0)
            return IsOwnProcessWindow(w) ? w : nullptr;
    }
    return nullptr;
}

void GetSelection(HWND edit, int* start, int* end) {
    DWORD s = 0, e = 0;
    // The positions are fetched through pointers because the packed return value has just 16 bits
    // for each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    *start = static_cast<int>(s);
    *end = static_cast<int>(e);
}

void ReplaceSelection(HWND edit, const wchar_t* text) { SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }

std::wstring WholeText(HWND edit) {
    int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(edit, text.data(), length + 1);
    // The reported length can be larger than the text really is, so the string is cut to the
    // characters copied.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

}  // namespace

CEditDD::~CEditDD() { RevokeDropTarget(); }

void CEditDD::Attach(HWND edit, UINT textLimit, const wchar_t* text, HWND history) {
    if (!edit) return;
    SubclassWindow(edit, history);
    // The limit applies to what the user enters; the initial text set next is not cut to it.
    SendMessageW(edit, EM_LIMITTEXT, textLimit, 0);
    if (text) SetWindowTextW(edit, text);
}

bool CEditDD::SubclassWindow(HWND edit, HWND history) {
    if (!CMessageMapWindow::SubclassWindow(edit)) return false;
    // A read-only edit gets no drop target. One that becomes read-only later keeps its target, and
    // the drag and drop handlers refuse by their own test.
    if (!IsReadOnly()) RegisterDropTarget();
    historyWindow = history;
    return true;
}

void CEditDD::RegisterDropTarget() { RegisterOwnDropTarget(m_hWnd, dropTarget_); }

void CEditDD::RevokeDropTarget() { RevokeOwnDropTarget(m_hWnd, dropTarget_); }

bool CEditDD::IsReadOnly() const { return (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ES_READONLY) != 0; }

bool CEditDD::CursorOverSelection() const {
    int start, end;
    GetSelection(m_hWnd, &start, &end);
    if (start >= end) return false;
    int pos = EditCharFromCursor(m_hWnd);
    // The end is exclusive: with characters 3 to 6 selected, positions 3, 4 and 5 are inside.
    return pos >= start && pos < end;
}

LRESULT CEditDD::OnSetCursor(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (GetFocus() == m_hWnd && CursorOverSelection()) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CEditDD::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (GetFocus() != m_hWnd || !CursorOverSelection()) {
        handled = FALSE;
        return 0;
    }
    // DoTextDragDrop returns when the drag is over. Until then the drag messages arriving at this
    // edit find ownDrag set and the original selection in savedStart and savedEnd.
    ownDrag = true;
    GetSelection(m_hWnd, &savedStart, &savedEnd);
    DWORD effect = kDropEffects;
    HRESULT hr = DoTextDragDrop(m_hWnd, &effect);
    ownDrag = false;
    // After a move the source text is deleted here, unless OnDropText has already done so for a
    // drop in this same edit and set savedStart to -1.
    if (hr == DRAGDROP_S_DROP && (effect & kDropEffects) == DROPEFFECT_MOVE && savedStart >= 0) {
        SendMessageW(m_hWnd, EM_SETSEL, savedStart, savedEnd);
        ReplaceSelection(m_hWnd, L"");
    }
    savedStart = savedEnd = -1;
    // If the drag failed, the press goes to the edit as an ordinary click.
    if (hr == E_FAIL) handled = FALSE;
    return 0;
}

LRESULT CEditDD::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    RevokeDropTarget();
    handled = FALSE;
    return 0;
}

LRESULT CEditDD::OnDragOverText(DWORD keys, DWORD* effect) {
    if (IsReadOnly()) {
        *effect = DROPEFFECT_NONE;
        return 0;
    }
    DWORD allowed = *effect;
    bool ctrl = keys & MK_CONTROL, shift = keys & MK_SHIFT, alt = keys & MK_ALT;
    if ((allowed & DROPEFFECT_LINK) && linkReplaces) {
        *effect = DROPEFFECT_LINK;
        replaceOnDrop = true;
    } else if (allowed & kDropEffects) {
        *effect = ctrl ? DROPEFFECT_COPY : (shift || ownDrag) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        // Dragging within the edit always inserts. From elsewhere, Alt replaces the whole text,
        // Ctrl or Shift inserts, and without these keys defaultReplace decides.
        replaceOnDrop = ownDrag ? false : alt ? true : (ctrl || shift) ? false : defaultReplace;
    } else {
        *effect = DROPEFFECT_NONE;
    }
    if (ownDrag && savedStart >= 0) {
        int pos = EditCharFromCursor(m_hWnd);
        // Text can't be dropped into itself. Its end position is allowed, as that lies outside the
        // dragged range.
        if (pos >= savedStart && pos < savedEnd) {
            *effect = DROPEFFECT_NONE;
            return 0;
        }
    }
    SetFocus(m_hWnd);
    if (replaceOnDrop) {
        // The selection previews the drop: all the text when it will be replaced, otherwise a
        // caret at the insertion point.
        SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
    } else {
        int pos = EditCharFromCursor(m_hWnd);
        SendMessageW(m_hWnd, EM_SETSEL, pos, pos);
    }
    SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
    return *effect != DROPEFFECT_NONE;
}

// slashForm takes precedence over fileNameOnly, and that over folderOfFile. A form that yields
// nothing, such as fileNameOnly for text that is not a file, falls back to the dropped text
// unchanged.
std::wstring CEditDD::DropForm(const wchar_t* text) const {
    std::wstring s;
    if (slashForm) {
        wchar_t relative[MAX_PATH] = {};
        if (relativePaths && !baseFolder.empty() && RelativePathFrom(relative, baseFolder.c_str(), text, false)) {
            s = relative;
            // A leading ".\" is dropped, so ".\src\a.txt" ends up as "src/a.txt".
            if (s.rfind(L".\\", 0) == 0) s.erase(0, 2);
        } else {
            s = text;
        }
        if (s.size() >= MAX_PATH) s.resize(MAX_PATH - 1);
        for (wchar_t& c : s)
            if (c == L'\\') c = L'/';
    } else if (fileNameOnly) {
        if (GetPathKind(text) == 1) {
            const wchar_t* slash = wcsrchr(text, L'\\');
            s = slash ? slash + 1 : text;
        }
    } else {
        s = text;
        if (folderOfFile && GetPathKind(text) == 1) {
            const wchar_t* slash = wcsrchr(text, L'\\');
            if (slash) s.assign(text, static_cast<size_t>(slash - text));
        }
    }
    return s.empty() ? std::wstring(text) : s;
}

LRESULT CEditDD::OnDropText(DWORD effect, const wchar_t* text) {
    if (IsReadOnly() || !text) return 0;
    SetFocus(m_hWnd);
    if (ownDrag) replaceOnDrop = false;
    std::wstring s = DropForm(text);
    if (replaceOnDrop) {
        SetWindowTextW(m_hWnd, s.c_str());
    } else {
        int pos = EditCharFromCursor(m_hWnd);
        bool moveOwn = ownDrag && (effect & DROPEFFECT_MOVE) && savedStart >= 0 && savedStart < savedEnd;
        // With "abcdef", moving 4 to 6 to position 1 deletes first. Moving 1 to 3 to position 6
        // inserts first, which leaves the source positions valid for the deletion below.
        if (moveOwn && savedStart >= pos) {
            // The selection lies after the drop point: deleting it first keeps pos valid.
            SendMessageW(m_hWnd, EM_SETSEL, savedStart, savedEnd);
            ReplaceSelection(m_hWnd, L"");
            savedStart = savedEnd = -1;
            moveOwn = false;
        }
        SendMessageW(m_hWnd, EM_SETSEL, pos, pos);
        SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
        ReplaceSelection(m_hWnd, s.c_str());
        if (moveOwn) {
            SendMessageW(m_hWnd, EM_SETSEL, savedStart, savedEnd);
            ReplaceSelection(m_hWnd, L"");
            // The -1 tells OnLButtonDown, which is still waiting for the drag to end, that the
            // source is already gone.
            savedStart = savedEnd = -1;
        }
    }
    historyIndex = 0;
    return effect;
}

void CEditDD::DeleteWord(int mode) {
    int start, end;
    GetSelection(m_hWnd, &start, &end);
    // An existing selection is deleted as it is, whatever the mode, without asking the host.
    if (start != end) {
        ReplaceSelection(m_hWnd, L"");
        return;
    }
    std::wstring text = WholeText(m_hWnd);
    if (text.empty()) return;
    HWND frame = OwnHostFrame(m_hWnd);
    if (!frame) return;
    // The request points into the local text, which lives long enough because SendMessageW returns
    // only after the host has answered.
    WordBoundsRequest request{text.c_str(), start, start, start, mode, 1, 0};
    SendMessageW(frame, HM_GET_WORD_BOUNDS, 0, reinterpret_cast<LPARAM>(&request));
    // The host's answer is clamped to the text.
    const int length = static_cast<int>(text.size());
    int wordStart = std::min(std::max(request.start, 0), length), wordEnd = std::min(std::max(request.end, 0), length);
    // With "one two", the caret at 5 and word bounds 4 to 7, WB_MODE_TO_END deletes 5 to 7,
    // WB_MODE_TO_START 4 to 5, and WB_MODE_WORD all of 4 to 7.
    int from = mode == WB_MODE_TO_END ? start : wordStart;
    int to = mode == WB_MODE_TO_START ? start : wordEnd;
    SendMessageW(m_hWnd, EM_SETSEL, from, to);
    SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
    ReplaceSelection(m_hWnd, L"");
}

LRESULT CEditDD::OnKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    // V is exempt as part of Ctrl+Shift+V. Pressing Ctrl or Shift anew does reset the index, so a
    // run of pastes lasts while both stay held.
    if (key != 'V') historyIndex = 0;
    bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
    if (key == VK_DELETE && ctrl) {
        DeleteWord(shift ? WB_MODE_WORD : WB_MODE_TO_END);
        return 0;
    }
    if (key == VK_BACK && ctrl && !shift) {
        DeleteWord(WB_MODE_TO_START);
        return 0;
    }
    if (key == VK_DOWN && downMovesOn) {
        // Posted, so the focus moves after this key message is finished.
        PostMessageW(GetParent(m_hWnd), WM_NEXTDLGCTL, 0, 0);
        return 0;
    }
    handled = FALSE;
    return 0;
}

void CEditDD::InsertClipboardHistory() {
    HWND target = historyWindow ? historyWindow : FindHostAncestor(m_hWnd);
    ClipboardHistoryRequest request{sizeof(ClipboardHistoryRequest), 0, nullptr, 0, historyIndex, 0, 0};
    auto ask = [&]() {
        return static_cast<uint32_t>(SendMessageW(target, HM_GET_CLIPBOARD_HISTORY, 0, reinterpret_cast<LPARAM>(&request)));
    };
    // The host is asked twice: without a buffer for the size needed, then with one for the text.
    uint32_t needed = ask();
    // CLIPBOARD_HISTORY_PAST_END and the value below it are special answers, not sizes. With two
    // entries, a third press asks for index 2, wraps to 0 and leaves historyIndex at 1. If index 0
    // fails too, nothing is inserted.
    if (needed >= CLIPBOARD_HISTORY_PAST_END - 1) {
        if (historyIndex == 0) return;
        historyIndex = 0;  // past the last entry: start over with the first
        request.index = 0;
        request.buffer = nullptr;
        needed = ask();
        if (needed >= CLIPBOARD_HISTORY_PAST_END - 1) return;
    }
    if (needed < 2) return;
    std::vector<wchar_t> buffer(needed, L'\0');
    request.buffer = buffer.data();
    request.capacity = static_cast<int32_t>(needed);
    uint32_t got = ask();
    if (got > 1 && got < CLIPBOARD_HISTORY_PAST_END - 1) {
        buffer[needed - 1] = 0;  // whatever the host wrote, the text ends inside the buffer
        int start, end;
        GetSelection(m_hWnd, &start, &end);
        ReplaceSelection(m_hWnd, buffer.data());
        int inserted = static_cast<int>(wcslen(buffer.data()));
        // The inserted text stays selected, so the next press replaces it with the following entry
        // instead of adding to it.
        SendMessageW(m_hWnd, EM_SETSEL, start, start + inserted);
    }
    ++historyIndex;
}

LRESULT CEditDD::OnChar(UINT, WPARAM ch, LPARAM, BOOL& handled) {
    if (ch == kCharCtrlV) {
        // Ctrl+V and Ctrl+Shift+V both arrive as character 22; the Shift key tells them apart.
        // Without a window to ask, the edit pastes as usual.
        if (KeyDown(VK_SHIFT) && (historyWindow || FindHostAncestor(m_hWnd))) {
            InsertClipboardHistory();
            return 0;
        }
        handled = FALSE;
        return 0;
    }
    historyIndex = 0;
    // OnKeyDown has already deleted the word; passed on, this character would be inserted as text.
    if (ch == kCharCtrlBackspace) return 0;
    if (ch == kCharCtrlA) {
        SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
        SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
        return 0;
    }
    handled = FALSE;
    return 0;
}

// ---- CFindEdit ----

LRESULT CFindEdit::OnGetDlgCode(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    // Enter reaches the edit instead of pressing the dialog's default button.
    auto* msg = reinterpret_cast<const MSG*>(lp);
    // The edit's own code is kept and the request for the key is added to it. lp is null when the
    // dialog asks in general, not about one message.
    LRESULT code = DefaultProc(WM_GETDLGCODE, 0, lp);
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && commandId) return code | DLGC_WANTMESSAGE;
    handled = FALSE;
    return 0;
}

LRESULT CFindEdit::OnSysKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    if ((key == VK_UP || key == VK_DOWN) && historyButtonId) {
        HWND parent = GetParent(m_hWnd);
        // Sent with the button's handle, so the parent sees the same message as for a real click.
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(historyButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(parent, static_cast<int>(historyButtonId))));
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CFindEdit::OnFindKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    if (key == VK_RETURN && !KeyDown(VK_CONTROL) && commandId) {
        // Posted, so the command runs after the key has been handled, even if it closes the
        // dialog.
        PostMessageW(GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED), 0);
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CFindEdit::OnFindChar(UINT, WPARAM ch, LPARAM, BOOL& handled) {
    if (ch == L'\r' && commandId) return 0;  // the key already ran the command
    handled = FALSE;
    return 0;
}

// ---- CComboEditDelete ----

LRESULT CComboEditDelete::OnSysKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    handled = FALSE;
    if (key != VK_DELETE) return 0;
    HWND combo = GetParent(m_hWnd);
    LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // No list item is selected, for instance because the text was typed, so there is nothing to
    // delete.
    if (index == CB_ERR) return 0;
    SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // The item that moves up into the place is selected, or the new last one: deleting index 2 of
    // 3 selects 1, deleting index 0 selects the new 0.
    if (count > 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index < count ? index : count - 1), 0);
    return 0;
}

LRESULT CComboEditDelete::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
    // Read before the edit itself processes the loss of focus.
    GetSelection(m_hWnd, &selStart, &selEnd);
    handled = FALSE;
    return 0;
}
