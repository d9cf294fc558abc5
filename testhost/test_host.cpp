/*
 * Builds the host's windows and routes the private messages sent to them. Frame and view both
 * carry the CTestHost pointer as a window property, through which their window procedures reach
 * the same object. A private message to either goes to HandlePrivate, which logs it and offers it
 * to one answering function after another until one takes it. Everything else is ordinary window
 * handling: layout, focus and text access to the child controls.
 */
#include "test_host.h"
#include "answers_find.h"
#include "answers_grep.h"
#include "host_answers.h"
#include "host_document.h"
#include "tool_runs.h"
#include "wizard_host.h"
#include <qzxdlg.h>
#include <commctrl.h>

namespace {

const wchar_t kHostProp[] = L"TavrixTestHost";

}  // namespace

CTestHost::CTestHost() = default;

CTestHost::~CTestHost() {
    // The windows go first, since their properties still point to this object.
    Destroy();
    // The areas keep their state by host address; a host made later at this address must not
    // inherit it (a split run's serial, the open documents).
    ForgetHostFind(*this);
    ForgetHostGrep(*this);
    ForgetHostDocument(*this);
    ForgetWizardState(*this);
    ForgetHostTools(*this);
}

// Null for a window without the property, such as the edit controls or a window still at the very
// start of its creation.
CTestHost* CTestHost::FromWindow(HWND hwnd) { return static_cast<CTestHost*>(GetPropW(hwnd, kHostProp)); }

bool CTestHost::IsPrivateMessage(UINT msg) {
    // Both bands include their ends; with WM_APP at 0x8000 the second runs from 0x8018 to 0x808F.
    return (msg >= 0x816 && msg <= 0x864) || (msg >= WM_APP + 0x18 && msg <= WM_APP + 0x8F);
}

bool CTestHost::Create(bool visible, const wchar_t* title) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    // Window classes belong to the process, so a second host reuses those the first one
    // registered.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.hInstance = inst;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpfnWndProc = &CTestHost::FrameProc;
        wc.lpszClassName = TAVRIX_FRAME_CLASS;
        RegisterClassExW(&wc);
        wc.lpfnWndProc = &CTestHost::ViewProc;
        wc.lpszClassName = TAVRIX_VIEW_CLASS;
        RegisterClassExW(&wc);
        registered = true;
    }
    // The last argument reaches FrameProc in WM_NCCREATE, where it becomes the window's property;
    // the view below gets it the same way.
    frame_ = CreateWindowExW(0, TAVRIX_FRAME_CLASS, title, WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 40, 40,
                             900, 640, nullptr, nullptr, inst, this);
    if (!frame_) return false;
    // Loads the status bar's window class, without which the next creation would fail.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, frame_,
                              nullptr, inst, nullptr);
    view_ = CreateWindowExW(0, TAVRIX_VIEW_CLASS, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame_, nullptr, inst,
                            this);
    // The view was created with no size, and the frame's own WM_SIZE came before it existed.
    // Laying out now gives it its real size, which the edit control then takes over; ViewProc
    // could not size the edit, as edit_ is still null.
    LayoutFrame();
    RECT rc;
    GetClientRect(view_, &rc);
    // Long lines scroll sideways, as in an editor, rather than wrap: the edit's lines are then
    // the document's, and a line of 100,000 characters is not laid out anew at every change.
    edit_ = CreateWindowExW(0, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                ES_AUTOHSCROLL | ES_NOHIDESEL,
                            0, 0, rc.right, rc.bottom, view_, nullptr, inst, nullptr);
    // Created without WS_VISIBLE: that style bit is what SetResults and LayoutFrame read as the
    // pane's state.
    results_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                   ES_READONLY | ES_NOHIDESEL,
                               0, 0, 0, 0, frame_, nullptr, inst, nullptr);
    ownFont_ = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH,
                           L"Courier New");
    // font is public and may be pointed at another font; Destroy deletes only ownFont_. WM_SETFONT
    // does not hand ownership to the controls, so the font must outlive them.
    font = ownFont_;
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(results_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return true;
}

void CTestHost::Destroy() {
    // The user may have closed the frame already, which DefWindowProcW answers by destroying it.
    // The child windows go with the frame, and a second call finds only nulls and does nothing.
    if (frame_ && IsWindow(frame_)) DestroyWindow(frame_);
    frame_ = view_ = edit_ = results_ = status_ = nullptr;
    if (ownFont_) DeleteObject(ownFont_);
    ownFont_ = nullptr;
    font = nullptr;
}

void CTestHost::SetText(const wchar_t* text) { SetWindowTextW(edit_, text); }

std::wstring CTestHost::Text() const {
    int n = GetWindowTextLengthW(edit_);
    // One character more than the length, for the terminator GetWindowTextW writes; the resize
    // below cuts it off again.
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(edit_, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

void CTestHost::SetResults(const wchar_t* text) {
    if (!results_) return;
    SetWindowTextW(results_, text);
    // The first call shows the pane, even for an empty text. SW_SHOWNA leaves the activation where
    // it is, and the new layout is needed because a hidden pane gets no room.
    if (!(GetWindowLongPtrW(results_, GWL_STYLE) & WS_VISIBLE)) {
        ShowWindow(results_, SW_SHOWNA);
        LayoutFrame();
    }
}

std::wstring CTestHost::ResultsText() const {
    if (!results_) return {};
    const int n = GetWindowTextLengthW(results_);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(results_, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

void CTestHost::SetStatus(const wchar_t* text) {
    if (status_) SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text));
}

std::wstring CTestHost::Status() const {
    if (!status_) return {};
    // The low word is the length; the high word holds the drawing style of the text.
    size_t n = LOWORD(SendMessageW(status_, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring s(n + 1, L'\0');
    SendMessageW(status_, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(s.data()));
    s.resize(n);
    return s;
}

// The view fills the frame above its status bar, and the results pane, when shown, a third of
// it below the view.
void CTestHost::LayoutFrame() {
    RECT rc;
    GetClientRect(frame_, &rc);
    int statusHeight = 0;
    if (status_) {
        // A status bar places itself along its parent's bottom edge on WM_SIZE whatever the
        // parameters say, so its height is measured afterwards.
        SendMessageW(status_, WM_SIZE, 0, 0);
        RECT sr;
        GetWindowRect(status_, &sr);
        statusHeight = sr.bottom - sr.top;
    }
    const int height = rc.bottom > statusHeight ? rc.bottom - statusHeight : 0;
    // With 600 pixels of client height and a status bar of 22, height is 578: the results pane
    // gets 192 and the view the 386 above it.
    const int results = results_ && (GetWindowLongPtrW(results_, GWL_STYLE) & WS_VISIBLE) ? height / 3 : 0;
    if (view_) MoveWindow(view_, 0, 0, rc.right, height - results, TRUE);
    if (results) MoveWindow(results_, 0, height - results, rc.right, results, TRUE);
}

std::vector<HostMessage> CTestHost::MessagesOf(UINT msg) const {
    std::vector<HostMessage> out;
    for (const HostMessage& m : log_)
        if (m.msg == msg) out.push_back(m);
    return out;
}

void CTestHost::Record(HWND target, UINT msg, WPARAM wp, LPARAM lp) {
    HostMessage m{target, msg, wp, lp, {}};
    auto it = recordSizes_.find(msg);
    // Copied because the sender's record may be gone or changed by the time the log is read. The
    // size set for the message must not exceed what lParam points to, as that many bytes are read.
    if (it != recordSizes_.end() && lp) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(lp);
        m.record.assign(p, p + it->second);
    }
    log_.push_back(std::move(m));
}

LRESULT CTestHost::HandlePrivate(HWND target, UINT msg, WPARAM wp, LPARAM lp) {
    // Logged before anything can answer, so messages taken by the script are in the log too, with
    // their records as they were sent.
    Record(target, msg, wp, lp);
    LRESULT result = 0;
    // The script can override any answer below; when it returns false, the built-in answers still
    // get their turn.
    if (script && script(target, msg, wp, lp, &result)) return result;
    if (AnswerFrameworkMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerNumberRangeMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerSearchMessage(*this, target, msg, wp, lp, &result)) return result;
    // Batch runs share the find and Find in Files messages: they are answered first.
    if (AnswerBatchMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerFindMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerGrepMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerWizardMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerSettingsIoMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerFilePromptMessage(*this, target, msg, wp, lp, &result)) return result;
    if (AnswerCommandMessage(*this, target, msg, wp, lp, &result)) return result;
    switch (msg) {
    case HM_IDENTIFY:
        return identifyAnswer;
    case HM_QUERY:
        switch (LOWORD(wp)) {
        case HQ_DPI: return dpi ? dpi : GetDpiForWindow(frame_);
        case HQ_FONT: return reinterpret_cast<LRESULT>(font);
        }
        return 0;
    case HM_SETTINGS_CHANGED:
        return settingsChangedAnswer;
    }
    // A private message that nobody takes is answered with 0 and does not reach DefWindowProcW.
    return 0;
}

LRESULT CALLBACK CTestHost::FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The property is set before the lookup below, so WM_NCCREATE already finds its host. Messages
    // that come earlier, such as WM_GETMINMAXINFO, see null, hence the checks on host.
    if (m == WM_NCCREATE) SetPropW(h, kHostProp, reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    CTestHost* host = FromWindow(h);
    if (host && IsPrivateMessage(m)) return host->HandlePrivate(h, m, w, l);
    switch (m) {
    case WM_SIZE:
        if (host) host->LayoutFrame();
        return 0;
    case WM_NCDESTROY:
        // A window's properties must be removed before it is gone, and this is the last message it
        // receives.
        RemovePropW(h, kHostProp);
        break;
    }
    return DefWindowProcW(h, m, w, l);
}

LRESULT CALLBACK CTestHost::ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE) SetPropW(h, kHostProp, reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    CTestHost* host = FromWindow(h);
    if (host && IsPrivateMessage(m)) return host->HandlePrivate(h, m, w, l);
    switch (m) {
    case WM_SIZE:
        // WM_SIZE carries the new client width and height in lParam, so the edit control keeps
        // filling the view.
        if (host && host->edit_) MoveWindow(host->edit_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
        return 0;
    case WM_SETFOCUS:
        // The view shows no text of its own; passing the focus on lets typing reach the edit
        // control.
        if (host && host->edit_) SetFocus(host->edit_);
        return 0;
    case WM_NCDESTROY:
        RemovePropW(h, kHostProp);
        break;
    }
    return DefWindowProcW(h, m, w, l);
}
