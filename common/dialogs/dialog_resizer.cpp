/*
 * Keeps the controls of a window at measured distances from reference lines of its client area and
 * carries the window's position and size over from one run to the next. Anchors are measured once,
 * at the scale held in scalePercent_; each later OnSize recomputes the positions from those
 * distances, so rounding does not build up from one resize to another. Init or SetWindow has to
 * supply the window first, since OnSize and OnPaint do nothing without one. RestorePlacement
 * remembers the setting's key, and OnDestroy saves under it while the window still exists. The
 * free functions at the end convert between pixels and stored units, rounding in opposite
 * directions.
 */
#include "common/dialogs/dialog_resizer.h"
#include "resources/resource_ids.h"
#include "common/dialogs/dpi.h"
#include "common/system/module_startup.h"
#include "common/system/seams.h"
#include "common/settings/settings_store.h"
#include "common/dialogs/window_layout.h"

#include <uxtheme.h>
#include <vssym32.h>
#include <algorithm>
#include <stdint.h>
#include <string.h>
#include <wchar.h>

namespace {

constexpr UINT kSizeGripBitmap = 32766;  // OBM_SIZE
constexpr int kBaseDpi = 96;
constexpr DWORD kGripChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SS_BITMAP;
// These rules fix both edges of a control on one axis. They belong to ANCHOR_SIZE_GROUP and not to
// ANCHOR_MOVE_GROUP, so Apply tests this mask as well to move the control before sizing it.
constexpr uint32_t kTwoOffsetFlags = ANCHOR_RIGHT_HALF | ANCHOR_LOWER_HALF | ANCHOR_MIDDLE_THIRD_Y |
                                     ANCHOR_LAST_THIRD_Y | ANCHOR_MIDDLE_THIRD_X | ANCHOR_LAST_THIRD_X;

// The stored form: left and top are pixels relative to the client origin of the parent or owner,
// while width and height are in units of 96 dpi at 100 %. The last two are sizes, not a right and
// bottom edge.
struct PlacementValue {
    int32_t left, top, width, height;
};
static_assert(sizeof(PlacementValue) == 16, "placement value is 16 bytes");

// v * num / den rounded down or up, kept within the 32-bit range.
int ScaleRounded(int64_t v, int64_t num, int64_t den, bool up) {
    // With num and den within 31 bits, the product with a 32-bit v cannot overflow 64 bits. A zero
    // den, as from a scale of 0, gives 0 instead of a division fault.
    if (den <= 0 || num < 0 || num > INT32_MAX || den > INT32_MAX) return 0;
    int64_t p = v * num;
    int64_t q = p / den, r = p % den;
    // Division truncates toward zero, which is already right for a positive value rounded down or
    // a negative one rounded up; the other two cases need one more step. 401 * 100 / 150 leaves
    // 267 with a positive remainder: down stays 267, up gives 268.
    if (r != 0 && ((r > 0) == up)) q += up ? 1 : -1;
    return static_cast<int>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// GetParent reports an owner only for WS_POPUP windows, so GW_OWNER covers an owned window without
// that style. Null means the window has neither, and then its placement is neither restored nor
// saved.
HWND ReferenceWindow(HWND hwnd) {
    HWND ref = GetParent(hwnd);
    return ref ? ref : GetWindow(hwnd, GW_OWNER);
}

}  // namespace

HANDLE RealOpenThemeData(HWND hwnd, const wchar_t* classes) { return OpenThemeData(hwnd, classes); }

// After OnDestroy both handles are null and nothing is freed twice; this covers a resizer whose
// window never passed WM_DESTROY to it.
CDialogResizer::~CDialogResizer() {
    if (gripBitmap_) DeleteObject(gripBitmap_);
    FreeIcon();
}

// The window must let go of the icon before it is destroyed. It is asked first which big icon it
// has, so that one set by other code stays, and IsWindow covers a window that is already gone.
void CDialogResizer::FreeIcon() {
    if (!icon_) return;
    if (window_ && IsWindow(window_) &&
        reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_BIG, 0)) == icon_)
        SendMessageW(window_, WM_SETICON, ICON_BIG, 0);
    DestroyIcon(icon_);
    icon_ = nullptr;
}

// FreeIcon comes before window_ changes because it has to clear the icon from the old window. With
// window_ set here, anchors added afterwards are measured at once. No placement is restored; that
// takes a separate RestorePlacement call.
void CDialogResizer::Init(HWND dialog) {
    FreeIcon();
    window_ = dialog;
    if (g_hInstRes) {
        icon_ = static_cast<HICON>(
            LoadImageW(g_hInstRes, MAKEINTRESOURCEW(GetDialogIconId()), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        if (icon_) SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    }
    RecordInitialSize(dialog);
    if (gripBitmap_) DeleteObject(gripBitmap_);
    gripBitmap_ = static_cast<HBITMAP>(
        LoadImageW(nullptr, MAKEINTRESOURCEW(kSizeGripBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP bm{};
    if (gripBitmap_ && GetObjectW(gripBitmap_, sizeof(bm), &bm)) {
        gripWidth_ = bm.bmWidth;
        gripHeight_ = bm.bmHeight;
        // The grip size is brought to the dialog's dpi once, here: a width of 20 becomes 30 at 144
        // dpi. Sc later applies only the change of scale since scalePercent_ was read.
        int dpi = static_cast<int>(GetWindowDpi(dialog));
        if (dpi != kBaseDpi) {
            gripWidth_ = MulDiv(gripWidth_, dpi, kBaseDpi);
            gripHeight_ = MulDiv(gripHeight_, dpi, kBaseDpi);
            ScaleBitmapStrip(&gripBitmap_, gripWidth_, gripHeight_, 1);
        }
    }
}

// For anchors added before the window was known: they were stored with zero offsets, and
// ComputeOffsets measures them now. Call it while the controls still stand in their initial
// layout.
void CDialogResizer::SetWindow(HWND hwnd) {
    window_ = hwnd;
    ComputeOffsets();
}

// Loads no icon and no grip bitmap and measures no anchors; only the smallest track size is taken
// from the sheet as it stands.
void CDialogResizer::InitSheet(HWND sheet) {
    window_ = sheet;
    RecordInitialSize(sheet);
}

// Takes the outer window size, not the client size, because WM_GETMINMAXINFO and the placement
// functions work with whole windows.
void CDialogResizer::RecordInitialSize(HWND hwnd) {
    RECT r;
    if (GetWindowRect(hwnd, &r)) {
        initialWidth_ = r.right - r.left;
        initialHeight_ = r.bottom - r.top;
    } else {
        initialWidth_ = initialHeight_ = 0;
    }
}

// Measures one rule, so flag must be a single bit. One-edge rules store reference minus edge, in
// o1 for x and o2 for y. Rules for two edges store the near edge as edge minus reference: on x
// that is o2 and the right edge is o1, on y the top is o1 and the bottom o2. Apply must mirror
// each case exactly. False means the control's rectangle could not be read.
bool CDialogResizer::GetAnchorOffsets(uint32_t id, uint32_t flag, const RECT& client, int32_t* o1, int32_t* o2) const {
    RECT c;
    if (!GetDlgItemClientRect(window_, static_cast<int>(id), &c)) return false;
    const int W = client.right, H = client.bottom, L = c.left, T = c.top, R = c.right, B = c.bottom;
    *o1 = *o2 = 0;
    switch (flag) {
    case ANCHOR_MOVE_X: *o1 = W - L; break;
    case ANCHOR_MOVE_Y: *o2 = H - T; break;
    case ANCHOR_SIZE_X: *o1 = W - R; break;
    case ANCHOR_SIZE_Y: *o2 = H - B; break;
    case ANCHOR_MOVE_X_HALF: *o1 = W / 2 - L; break;
    case ANCHOR_SIZE_X_HALF: *o1 = W / 2 - R; break;
    // With W = 400 and a control from 210 to 390, o1 is 10 and o2 is 10. At W = 600 and an
    // unchanged scale, Apply places it from 310 to 590.
    case ANCHOR_RIGHT_HALF: *o1 = W - R, *o2 = L - W / 2; break;
    case ANCHOR_MOVE_Y_HALF: *o2 = H / 2 - T; break;
    case ANCHOR_SIZE_Y_HALF: *o2 = H / 2 - B; break;
    case ANCHOR_LOWER_HALF: *o1 = T - H / 2, *o2 = H - B; break;
    case ANCHOR_MOVE_Y_THIRD: *o2 = H / 3 - T; break;
    case ANCHOR_SIZE_Y_THIRD: *o2 = H / 3 - B; break;
    case ANCHOR_MOVE_Y_TWO_THIRDS: *o2 = 2 * H / 3 - T; break;
    case ANCHOR_MIDDLE_THIRD_Y: *o1 = T - H / 3, *o2 = 2 * H / 3 - B; break;
    case ANCHOR_LAST_THIRD_Y: *o1 = T - 2 * H / 3, *o2 = H - B; break;
    case ANCHOR_MOVE_X_THIRD: *o1 = W / 3 - L; break;
    case ANCHOR_SIZE_X_THIRD: *o1 = W / 3 - R; break;
    case ANCHOR_MOVE_X_TWO_THIRDS: *o1 = 2 * W / 3 - L; break;
    case ANCHOR_MIDDLE_THIRD_X: *o1 = 2 * W / 3 - R, *o2 = L - W / 3; break;
    case ANCHOR_LAST_THIRD_X: *o1 = W - R, *o2 = L - 2 * W / 3; break;
    case ANCHOR_KEEP_Y: *o2 = T; break;
    case ANCHOR_SIZE_Y_TWO_THIRDS: *o2 = 2 * H / 3 - B; break;
    default: break;
    }
    return true;
}

// Without a window the anchor is kept unmeasured for ComputeOffsets. With one, a control that
// cannot be measured is dropped silently.
void CDialogResizer::AddOne(uint32_t id, uint32_t flag, uint32_t mask) {
    ResizeAnchor a{id, flag, 0, 0, mask};
    if (window_) {
        RECT client;
        if (!GetClientRect(window_, &client) || !GetAnchorOffsets(id, flag, client, &a.offset1, &a.offset2)) return;
    }
    anchors_.push_back(a);
}

// ANCHOR_SIZE_X | ANCHOR_MOVE_Y (0x6) becomes an anchor with 0x2 followed by one with 0x4, both
// under the caller's mask. Flags of 0 add nothing.
void CDialogResizer::AddAnchor(uint32_t id, uint32_t flags, uint32_t mask) {
    // Moves before sizes, as one anchor applies them; one rule per anchor keeps every
    // combination of flags measurable.
    for (uint32_t group : {static_cast<uint32_t>(ANCHOR_MOVE_GROUP), static_cast<uint32_t>(ANCHOR_SIZE_GROUP)})
        for (uint32_t bit = 1; bit && bit <= ANCHOR_SIZE_Y_TWO_THIRDS; bit <<= 1)
            if (flags & group & bit) AddOne(id, bit, mask);
}

// The separate masks let OnSize run only the moves or only the sizes; kAnchorMaskAll matches both.
void CDialogResizer::AddMoveSize(uint32_t id, uint32_t moveFlags, uint32_t sizeFlags) {
    AddAnchor(id, moveFlags, kAnchorMaskMove);
    AddAnchor(id, sizeFlags, kAnchorMaskSize);
}

void CDialogResizer::ComputeOffsets() {
    // The scale is read together with the measuring, since Apply treats it as the scale at which
    // the offsets were taken.
    scalePercent_ = GetDpiScalePercent(window_);
    RECT client;
    if (!window_ || !GetClientRect(window_, &client)) return;
    for (auto it = anchors_.begin(); it != anchors_.end();) {
        // Two zero offsets mark an anchor as not yet measured; any other anchor keeps the
        // distances it has.
        if (it->offset1 == 0 && it->offset2 == 0 &&
            !GetAnchorOffsets(it->controlId, it->flags, client, &it->offset1, &it->offset2)) {
            it = anchors_.erase(it);  // the control does not exist
            continue;
        }
        ++it;
    }
}

// The ratio of this to scalePercent_ is the change of scale since measuring. Without per-monitor
// awareness the two are equal and scaled values stay as they are.
int CDialogResizer::LiveScale() const {
    return IsThreadPerMonitorV2() ? static_cast<int>(GetDpiScalePercent(window_)) : static_cast<int>(scalePercent_);
}

void CDialogResizer::Apply(const ResizeAnchor& a, int W, int H, int s, int p) const {
    auto sc = [&](int v) { return MulDiv(v, s, p); };
    // Distances follow the scale, reference lines follow the client area: an offset of 10 measured
    // at 100 % counts as 15 at 150 %.
    const int o1 = sc(a.offset1), o2 = sc(a.offset2);
    const int id = static_cast<int>(a.controlId);
    int x = 0, y = 0, right = 0, bottom = 0;
    switch (a.flags) {
    case ANCHOR_MOVE_X: x = W - o1; break;
    case ANCHOR_MOVE_X_HALF: x = W / 2 - o1; break;
    case ANCHOR_MOVE_X_THIRD: x = W / 3 - o1; break;
    case ANCHOR_MOVE_X_TWO_THIRDS: x = 2 * W / 3 - o1; break;
    case ANCHOR_MOVE_Y: y = H - o2; break;
    case ANCHOR_MOVE_Y_HALF: y = H / 2 - o2; break;
    case ANCHOR_MOVE_Y_THIRD: y = H / 3 - o2; break;
    case ANCHOR_MOVE_Y_TWO_THIRDS: y = 2 * H / 3 - o2; break;
    case ANCHOR_KEEP_Y: y = o2; break;
    case ANCHOR_SIZE_X: right = W - o1; break;
    case ANCHOR_SIZE_X_HALF: right = W / 2 - o1; break;
    case ANCHOR_SIZE_X_THIRD: right = W / 3 - o1; break;
    case ANCHOR_SIZE_Y: bottom = H - o2; break;
    case ANCHOR_SIZE_Y_HALF: bottom = H / 2 - o2; break;
    case ANCHOR_SIZE_Y_THIRD: bottom = H / 3 - o2; break;
    case ANCHOR_SIZE_Y_TWO_THIRDS: bottom = 2 * H / 3 - o2; break;
    case ANCHOR_RIGHT_HALF: x = W / 2 + o2, right = W - o1; break;
    case ANCHOR_MIDDLE_THIRD_X: x = W / 3 + o2, right = 2 * W / 3 - o1; break;
    case ANCHOR_LAST_THIRD_X: x = 2 * W / 3 + o2, right = W - o1; break;
    case ANCHOR_LOWER_HALF: y = H / 2 + o1, bottom = H - o2; break;
    case ANCHOR_MIDDLE_THIRD_Y: y = H / 3 + o1, bottom = 2 * H / 3 - o2; break;
    case ANCHOR_LAST_THIRD_Y: y = 2 * H / 3 + o1, bottom = H - o2; break;
    default: return;
    }
    // The move goes first because the right and bottom edges are set on the control where it then
    // stands. A coordinate the rule does not govern is passed as 0.
    if (a.flags & (ANCHOR_MOVE_GROUP | kTwoOffsetFlags)) MoveDlgItem(window_, id, x, y);
    if (a.flags & ANCHOR_SIZE_GROUP) SetDlgItemRightBottom(window_, id, right, bottom);
}

// Runs the anchors in the order they were added, so when two rules set the same edge of a control
// the later one wins.
void CDialogResizer::OnSize(uint32_t mask) {
    if (!window_) return;
    int s = LiveScale(), p = static_cast<int>(scalePercent_);
    RECT client;
    GetClientRect(window_, &client);
    // Set on every call, including those caused by RestorePlacement's own sizing, which is why
    // that method clears it last.
    resizedSinceRestore_ = 1;
    if (HWND grip = GetDlgItem(window_, kGripChildId))
        SetWindowPos(grip, nullptr, client.right - Sc(gripWidth_, s), client.bottom - Sc(gripHeight_, s), 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    for (const ResizeAnchor& a : anchors_)
        if (a.mask & mask) Apply(a, client.right, client.bottom, s, p);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE);
}

LRESULT CDialogResizer::OnNcHitTest(LPARAM screenPoint, uint32_t flags) {
    int s = LiveScale();
    // The halves are read as signed because screen coordinates are negative on a monitor left of
    // or above the primary one.
    POINT pt{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    ScreenToClient(window_, &pt);
    RECT client;
    GetClientRect(window_, &client);
    LRESULT hit;
    // The grip lies inside the client area, where default processing would answer HTCLIENT, so the
    // corner is tested first.
    if (pt.x >= client.right - Sc(gripWidth_, s) && pt.y >= client.bottom - Sc(gripHeight_, s))
        hit = HTBOTTOMRIGHT;
    else
        hit = DefWindowProcW(window_, WM_NCHITTEST, 0, screenPoint);
    // Bit 2 is the permission to change the height; kSizeWidthOnly lacks it. Corners then act as
    // the plain left or right side, and the top and bottom edges as a border that does not size.
    if (!(flags & 2)) {
        switch (hit) {
        case HTTOP: case HTBOTTOM: hit = HTBORDER; break;
        case HTTOPLEFT: case HTBOTTOMLEFT: hit = HTLEFT; break;
        case HTTOPRIGHT: case HTBOTTOMRIGHT: hit = HTRIGHT; break;
        default: break;
        }
    }
    // A dialog procedure hands its result to Windows through DWLP_MSGRESULT; the return value
    // serves callers that pass the result on themselves.
    SetWindowLongPtrW(window_, DWLP_MSGRESULT, hit);
    return hit;
}

void CDialogResizer::OnGetMinMaxInfo(MINMAXINFO* info, uint32_t flags) {
    int s = LiveScale();
    info->ptMinTrackSize.x = Sc(initialWidth_, s);
    info->ptMinTrackSize.y = Sc(initialHeight_, s);
    // Equal smallest and largest heights pin the height while the width stays free.
    if (!(flags & 2)) info->ptMaxTrackSize.y = info->ptMinTrackSize.y;
}

// Does nothing until a themed grip has been placed, or when the client size is the one last
// painted. The erase happens at once and before BeginPaint, so the old grip does not remain inside
// the enlarged window.
void CDialogResizer::InvalidateOldGrip(const RECT& client) {
    if (lastGrip_.right != 0 && (client.right != lastClient_.cx || client.bottom != lastClient_.cy))
        RedrawWindow(window_, &lastGrip_, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_ERASENOW);
}

void CDialogResizer::OnPaint(BOOL& handled) {
    handled = FALSE;  // default processing always follows
    if (!window_) return;
    int s = LiveScale();
    RECT client;
    GetClientRect(window_, &client);
    HWND grip = GetDlgItem(window_, kGripChildId);
    bool drawn = false;
    if (HTHEME theme = static_cast<HTHEME>(GetSeams().openThemeData(window_, L"Status"))) {
        // A themed grip is painted straight onto the window, so a bitmap child left from painting
        // without a theme has to go.
        if (grip) DestroyWindow(grip);
        InvalidateOldGrip(client);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        lastGrip_ = RECT{client.right - Sc(gripWidth_, s), client.bottom - Sc(gripHeight_, s), client.right,
                         client.bottom};
        drawn = dc && SUCCEEDED(DrawThemeBackground(theme, dc, SP_GRIPPER, 0, &lastGrip_, nullptr));
        EndPaint(window_, &ps);
        CloseThemeData(theme);
        // The child was destroyed above; with the handle cleared, a failed theme drawing falls
        // through to creating a new one.
        grip = nullptr;
    }
    if (!drawn && !grip && gripBitmap_) {
        InvalidateOldGrip(client);
        int w = Sc(gripWidth_, s), h = Sc(gripHeight_, s);
        HWND child = CreateWindowExW(0, L"STATIC", nullptr, kGripChildStyle, client.right - w, client.bottom - h, w, h,
                                     window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGripChildId)),
                                     nullptr, nullptr);
        // The control only shows the bitmap; the resizer keeps the handle and deletes it in
        // OnDestroy or the destructor.
        if (child) SendMessageW(child, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(gripBitmap_));
    }
    lastClient_ = SIZE{client.right, client.bottom};
}

void CDialogResizer::RestorePlacement(const wchar_t* key, uint32_t mode) {
    // Centring comes first so that a window without a saved placement still opens centred. It can
    // change the monitor, so the scale is read afterwards.
    CenterWindowOnParent(window_);
    scalePercent_ = GetDpiScalePercent(window_);
    // Cleared before the key is checked, so that an early return also keeps OnDestroy from saving.
    // A key may have at most 39 characters.
    positionKey_[0] = 0;
    // A key too long to keep means no placement at all, never a cut one.
    if (!key || wcslen(key) >= kPositionKeyChars) return;
    wcscpy(positionKey_, key);
    int p = static_cast<int>(scalePercent_);
    // The template size takes the same way as a saved one, so a dialog left at its minimum
    // comes back at its minimum.
    PlacementSize base{ScaleRounded(initialWidth_, 100, p, false), ScaleRounded(initialHeight_, 100, p, false)};
    RestoreDialogPlacement(window_, positionKey_, base, mode, &restored_);
    resizedSinceRestore_ = 0;
}

// Runs during WM_DESTROY, when the window rectangle and the parent can still be read. Clearing the
// key, handles and anchors makes a second call harmless.
void CDialogResizer::OnDestroy() {
    if (positionKey_[0]) {
        SaveDialogPlacement(window_, positionKey_, static_cast<uint32_t>(LiveScale()), restored_,
                            resizedSinceRestore_ != 0);
        positionKey_[0] = 0;
    }
    if (gripBitmap_) DeleteObject(gripBitmap_);
    gripBitmap_ = nullptr;
    FreeIcon();
    anchors_.clear();
}

// Packaged storage gives 0 without reading the setting, and GetDialogIconId then picks the classic
// icon.
uint32_t GetIconDesign() { return GetSettingsStorage().packaged ? 0 : GetCommonDword(L"IconDesign", 1); }

uint32_t GetDialogIconId() { return GetIconDesign() > 0 ? IDI_DIALOG_ICON : IDI_DIALOG_ICON_CLASSIC; }

// The order matters: the position is set first, because the monitor it lands on decides the scale
// for the size. The window is fitted to the work area again afterwards, since the new size may
// reach beyond it.
void RestoreDialogPlacement(HWND hwnd, const wchar_t* key, PlacementSize base, uint32_t mode, PlacementSize* restored) {
    if (restored) *restored = PlacementSize{0, 0};
    HWND ref = ReferenceWindow(hwnd);
    if (!ref) return;
    PlacementValue v{};
    SettingsKey common = OpenCommonKey(kKeyRead);
    bool found = ReadSettingRect(common, key, &v);
    CloseSettingsKey(common);
    if (!found) return;
    // Kept in stored units before any limit is applied, so a dialog that is not resized saves
    // exactly the size it read.
    if (restored) *restored = PlacementSize{v.width, v.height};
    POINT pos{v.left, v.top};
    ClientToScreen(ref, &pos);
    SetWindowPos(hwnd, nullptr, pos.x, pos.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    FitWindowToMonitor(hwnd, kFitWorkArea);
    int pct = static_cast<int>(GetDpiScalePercent(hwnd));
    uint32_t systemDpi = GetSystemDpi();
    int width = PixelsFromPlacement(v.width, systemDpi, static_cast<uint32_t>(pct));
    int height = PixelsFromPlacement(v.height, systemDpi, static_cast<uint32_t>(pct));
    // Rounding up undoes the rounding down in RestorePlacement: an initial width of 401 at 150 %
    // became 267, and 267 * 150 / 100 = 400.5 gives 401 again.
    int minWidth = ScaleRounded(base.width, pct, 100, true), minHeight = ScaleRounded(base.height, pct, 100, true);
    width = std::max(width, minWidth);
    // kPlaceKeepHeight ignores the saved height; otherwise it is only raised to the initial one. A
    // saved size of 0 therefore opens at the initial size.
    if (mode == kPlaceKeepHeight || height < minHeight) height = minHeight;
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    FitWindowToMonitor(hwnd, kFitWorkArea);
}

// The position is always written afresh, but the size is taken from the window only if it was
// resized. Otherwise restored goes back unchanged, 0 by 0 when no placement had been found.
void SaveDialogPlacement(HWND hwnd, const wchar_t* key, uint32_t scalePercent, PlacementSize restored, bool resized) {
    HWND ref = ReferenceWindow(hwnd);
    RECT r;
    if (!ref || !GetWindowRect(hwnd, &r)) return;
    POINT pos{r.left, r.top};
    ScreenToClient(ref, &pos);
    PlacementValue v{pos.x, pos.y, restored.width, restored.height};
    if (resized) {
        uint32_t s = scalePercent ? scalePercent : 100;
        uint32_t systemDpi = GetSystemDpi();
        v.width = PlacementFromPixels(r.right - r.left, systemDpi, s);
        v.height = PlacementFromPixels(r.bottom - r.top, systemDpi, s);
    }
    SettingsKey common = OpenCommonKey(kKeyWrite);
    WriteSettingRect(common, key, &v);
    CloseSettingsKey(common);
}

// At 96 dpi and 150 %, 600 pixels are stored as 600 * 9600 / 14400 = 400, and PixelsFromPlacement
// turns 400 back into 600. At 144 dpi and 100 %, 601 pixels also give 400.
int32_t PlacementFromPixels(int pixels, uint32_t systemDpi, uint32_t scalePercent) {
    return ScaleRounded(pixels, int64_t{kBaseDpi} * 100, int64_t{systemDpi} * scalePercent, false);
}

int PixelsFromPlacement(int32_t stored, uint32_t systemDpi, uint32_t scalePercent) {
    return ScaleRounded(stored, int64_t{systemDpi} * scalePercent, int64_t{kBaseDpi} * 100, true);
}

BOOL ProcessResizerMessage(CDialogResizer& resizer, UINT msg, LPARAM lp, uint32_t sizeFlags, LRESULT& result) {
    switch (msg) {
    case WM_SIZE:
        resizer.OnSize(kAnchorMaskAll);
        result = 0;
        return TRUE;
    case WM_GETMINMAXINFO:
        resizer.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp), sizeFlags);
        result = 0;
        return TRUE;
    case WM_NCHITTEST:
        result = resizer.OnNcHitTest(lp, sizeFlags);
        return TRUE;
    case WM_PAINT: {
        BOOL handled = FALSE;
        resizer.OnPaint(handled);
        result = 0;
        // OnPaint leaves handled at FALSE, so the message goes on to the rest of the map and to
        // default processing.
        return handled;
    }
    case WM_DESTROY:
        resizer.OnDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}
