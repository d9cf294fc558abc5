#include "common/controls/wizard_frame_layout.h"
#include "common/dialogs/dark_mode.h"
#include "common/dialogs/dpi.h"
#include "common/system/seams.h"

#include <prsht.h>
#include <algorithm>

namespace {

// The sheet's own children (the ids the system's wizard template gives them).
constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;
constexpr int kFinishButton = 0x3025;
constexpr int kButtonLine = 0x3026;
constexpr int kTabControl = 0x3020;
constexpr int kHelpButton = IDHELP;

constexpr int kBaseDpi = 96;
constexpr int kTitleGap = 6;                    // below the title, at 96 dpi
constexpr COLORREF kTitleColor = RGB(0, 0x33, 0x99);  // the system's main-instruction blue
constexpr int kTitleScaleNum = 4, kTitleScaleDen = 3;  // the title font is a third larger

struct ButtonAnchor {
    int id;
    uint32_t flags;
};
constexpr ButtonAnchor kButtonAnchors[] = {
    {kBackButton, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},   {kNextButton, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {kFinishButton, ANCHOR_MOVE_X | ANCHOR_MOVE_Y}, {IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {kHelpButton, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},   {kButtonLine, ANCHOR_MOVE_Y | ANCHOR_SIZE_X},
    {kTabControl, ANCHOR_SIZE_X | ANCHOR_SIZE_Y},
};

// Sheets laid out by the library on this thread (the key hook looks them up).
std::vector<CWizardFrameLayout*>& OwnSheets() {
    static std::vector<CWizardFrameLayout*> sheets;
    return sheets;
}
// One key hook serves every such sheet; it stays while one of them lives.
HHOOK g_keyHook = nullptr;

// The dialog class tells pages from the sheet's buttons and tab control. A longer class name cut
// to 15 characters still cannot equal "#32770".
bool IsPageWindow(HWND sheet, HWND child) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    return GetParent(child) == sheet && lstrcmpW(cls, L"#32770") == 0;
}

}  // namespace

bool RealWizardSheetIsNative(HWND sheet) {
    // The system honours the resizable style only where it lays the wizard out itself.
    return (GetWindowLongPtrW(sheet, GWL_STYLE) & WS_THICKFRAME) != 0;
}

CWizardFrameLayout::~CWizardFrameLayout() { OnDestroy(); }

void CWizardFrameLayout::Prepare(HWND sheet, const std::vector<const wchar_t*>& titles, const wchar_t* caption) {
    // A second call must not get through: it would shift the children and grow the sheet by
    // another band.
    if (sheet_ || !sheet) return;
    sheet_ = sheet;
    titles_ = titles;
    caption_ = caption;
    RECT window{};
    GetWindowRect(sheet, &window);
    // Recorded before the native check, so PreparedSize also holds for a sheet that the system
    // lays out.
    preparedSize_ = SIZE{window.right - window.left, window.bottom - window.top};
    own_ = !GetSeams().wizardSheetIsNative(sheet);
    if (!own_) return;

    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    RECT client{}, pageRect{};
    GetClientRect(sheet, &client);
    // Without a page the whole client area stands in for it, which makes the side and bottom
    // margins zero.
    if (page && GetWindowRect(page, &pageRect)) MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&pageRect), 2);
    else pageRect = client;

    // The title font: the sheet's font, a third larger.
    int dpi = static_cast<int>(GetWindowDpi(sheet));
    LOGFONTW lf{};
    HFONT sheetFont = reinterpret_cast<HFONT>(SendMessageW(sheet, WM_GETFONT, 0, 0));
    if (!sheetFont || !GetObjectW(sheetFont, sizeof(lf), &lf)) {
        NONCLIENTMETRICSW ncm{sizeof(ncm)};
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        lf = ncm.lfMessageFont;
    }
    // Scaling keeps the sign, and a negative lfHeight means character height: -12 becomes -16. The
    // absolute value serves as the title height until the real font metrics replace it.
    lf.lfHeight = MulDiv(lf.lfHeight, kTitleScaleNum, kTitleScaleDen);
    titleFont_ = CreateFontIndirectW(&lf);
    titleHeight_ = std::abs(lf.lfHeight);
    if (HDC dc = GetDC(sheet)) {
        HGDIOBJ old = SelectObject(dc, titleFont_);
        TEXTMETRICW tm{};
        if (GetTextMetricsW(dc, &tm)) titleHeight_ = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(sheet, dc);
    }
    titleTop_ = pageRect.top;
    // With a title 21 pixels high at 144 dpi the gap is 6 * 144 / 96 = 9, so the band is 30.
    bandHeight_ = titleHeight_ + MulDiv(kTitleGap, dpi, kBaseDpi);

    // Everything moves down below the title band.
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(c, nullptr, r.left, r.top + bandHeight_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The top margin includes the band, but the bottom gap is measured in the old client area,
    // which grows by the same band below. With a client height of 400, a page from 20 to 340 and a
    // band of 30, the margins are 50 and 60; in the new height of 430 the page runs from 50 to 370
    // and is still 320 high.
    pageMargins_ = RECT{pageRect.left, pageRect.top + bandHeight_, client.right - pageRect.right,
                        client.bottom - pageRect.bottom};

    // A sizing border, with the client area grown by the band.
    SetWindowLongPtrW(sheet, GWL_STYLE, GetWindowLongPtrW(sheet, GWL_STYLE) | WS_THICKFRAME);
    // A changed frame style takes effect only after SWP_FRAMECHANGED makes the system recompute
    // the frame.
    SetWindowPos(sheet, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT wanted{0, 0, client.right, client.bottom + bandHeight_};
    // Converts the wanted client size to a window size. The style is read back after WS_THICKFRAME
    // was added, so the wider border is counted.
    AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrW(sheet, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(sheet, GWL_EXSTYLE)));
    preparedSize_ = SIZE{wanted.right - wanted.left, wanted.bottom - wanted.top};
    SetWindowPos(sheet, nullptr, 0, 0, preparedSize_.cx, preparedSize_.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The resizer is attached only after the children have moved and the sheet has grown, so that
    // it starts from the finished layout.
    buttons_.SetWindow(sheet);
    for (const ButtonAnchor& a : kButtonAnchors) buttons_.AddAnchor(static_cast<uint32_t>(a.id), a.flags);
    LayoutPages();
    KeepCaption();

    OwnSheets().push_back(this);
    if (!g_keyHook) g_keyHook = SetWindowsHookExW(WH_GETMESSAGE, &KeyHook, nullptr, GetCurrentThreadId());
}

RECT CWizardFrameLayout::PageRect() const {
    RECT client{};
    GetClientRect(sheet_, &client);
    RECT r{pageMargins_.left, pageMargins_.top, client.right - pageMargins_.right, client.bottom - pageMargins_.bottom};
    // A sheet smaller than its margins gives an empty rectangle instead of an inverted one: width
    // 15 with margins of 10 on both sides gives right = 5, raised to 10.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

RECT CWizardFrameLayout::TitleRect() const {
    RECT page = PageRect();
    // The title sits where the page began before the shift and follows the page's width.
    return RECT{page.left, titleTop_, page.right, titleTop_ + titleHeight_};
}

RECT CWizardFrameLayout::GripRect() const {
    RECT client{};
    GetClientRect(sheet_, &client);
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    return RECT{client.right - cx, client.bottom - cy, client.right, client.bottom};
}

void CWizardFrameLayout::LayoutPages() {
    // Hidden pages are placed as well, so a page already has the right size when it is shown.
    RECT r = PageRect();
    for (HWND c = GetWindow(sheet_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsPageWindow(sheet_, c))
            SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWizardFrameLayout::OnSize() {
    if (!own_ || !sheet_) return;
    buttons_.OnSize(kAnchorMaskAll);
    LayoutPages();
    // The title's width and the grip's place depend on the client size, so the old drawing has to
    // be erased too.
    InvalidateRect(sheet_, nullptr, TRUE);
}

// The classic wizard shows each page's caption in the title bar; the Aero wizard keeps its own.
void CWizardFrameLayout::KeepCaption() {
    if (!caption_) return;
    wchar_t shown[256] = {};
    GetWindowTextW(sheet_, shown, 256);
    if (lstrcmpW(shown, caption_) != 0) SetWindowTextW(sheet_, caption_);
}

void CWizardFrameLayout::AfterPageChange() {
    // The system has handled the page change before this call, and a press of Finish or Cancel may
    // have destroyed the sheet by then.
    if (!own_ || !sheet_ || !IsWindow(sheet_)) return;
    LayoutPages();
    KeepCaption();
    RECT title = TitleRect();
    InvalidateRect(sheet_, &title, TRUE);
}

const wchar_t* CWizardFrameLayout::CurrentTitle() const {
    if (!sheet_) return nullptr;
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    LRESULT index = page ? SendMessageW(sheet_, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0) : -1;
    if (index < 0 || static_cast<size_t>(index) >= titles_.size()) return nullptr;
    return titles_[static_cast<size_t>(index)];
}

const wchar_t* CWizardFrameLayout::DrawnTitle(HWND sheet) {
    for (const CWizardFrameLayout* l : OwnSheets())
        if (l->sheet_ == sheet) return l->CurrentTitle();
    return nullptr;
}

void CWizardFrameLayout::OnPaint() {
    if (!own_ || !sheet_) return;
    PAINTSTRUCT ps;
    // BeginPaint must run even when there is no title to draw, since it validates the update
    // region; otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(sheet_, &ps);
    if (!dc) return;
    if (const wchar_t* title = CurrentTitle()) {
        RECT r = TitleRect();
        HGDIOBJ old = SelectObject(dc, titleFont_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, IsDarkDialogs() ? kDarkHeaderText : kTitleColor);
        DrawTextW(dc, title, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    if (!IsZoomed(sheet_)) {
        RECT grip = GripRect();
        DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
    EndPaint(sheet_, &ps);
}

LRESULT CWizardFrameLayout::HitTest(LPARAM screenPoint) const {
    if (!own_ || !sheet_ || IsZoomed(sheet_)) return 0;
    // The casts to short keep the sign of screen coordinates left of or above the primary monitor:
    // 0xFFF6 is -10, not 65526.
    POINT pt{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    ScreenToClient(sheet_, &pt);
    RECT grip = GripRect();
    return PtInRect(&grip, pt) ? HTBOTTOMRIGHT : 0;
}

void CWizardFrameLayout::OnDestroy() {
    auto& sheets = OwnSheets();
    // Removes nothing when the sheet was never listed or is already gone, which is what allows
    // repeated calls.
    sheets.erase(std::remove(sheets.begin(), sheets.end(), this), sheets.end());
    if (sheets.empty() && g_keyHook) {
        UnhookWindowsHookEx(g_keyHook);
        g_keyHook = nullptr;
    }
    if (titleFont_) DeleteObject(titleFont_);
    titleFont_ = nullptr;
    // Later size, paint and hit-test calls become no-ops, so the deleted font is not selected
    // again. sheet_ stays set, so Prepare cannot start over.
    own_ = false;
}

bool CWizardFrameLayout::TranslateForPage(HWND sheet, MSG* msg) {
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (!page) return false;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = sheet;
    n.hdr.code = static_cast<UINT>(PSN_TRANSLATEACCELERATOR);
    n.lParam = reinterpret_cast<LPARAM>(msg);
    // The answer comes back through DWLP_MSGRESULT. It is reset first because a page that ignores
    // the notification would leave an earlier answer there.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    // The page may have been destroyed while handling the key, so its window is checked before its
    // answer is read.
    return IsWindow(page) && GetWindowLongPtrW(page, DWLP_MSGRESULT) == PSNRET_MESSAGEHANDLED;
}

LRESULT CALLBACK CWizardFrameLayout::KeyHook(int code, WPARAM wp, LPARAM lp) {
    auto* msg = reinterpret_cast<MSG*>(lp);
    // Only messages being removed from the queue count; one merely peeked at would be offered to
    // the page again later.
    if (code == HC_ACTION && wp == PM_REMOVE && msg && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        msg->hwnd) {
        HWND root = GetAncestor(msg->hwnd, GA_ROOT);
        for (CWizardFrameLayout* l : OwnSheets()) {
            if (l->sheet_ != root) continue;
            // This hook cannot remove the message from the queue's result, so a swallowed key is
            // turned into WM_NULL, which the message loop then passes on without effect.
            if (TranslateForPage(root, msg)) msg->message = WM_NULL;
            // The loop must end here: the page's handler may have closed the sheet, and OnDestroy
            // would then have changed the list being walked.
            break;
        }
    }
    return CallNextHookEx(g_keyHook, code, wp, lp);
}
