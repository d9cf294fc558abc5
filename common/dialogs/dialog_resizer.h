// CDialogResizer: the resizable layout of a dialog, page or wizard frame. Each control follows
// reference lines of the client area (right or bottom side, centre, thirds) at the distances
// measured in the initial layout; the resizer also draws the size grip, limits the track size
// and restores and saves the window's placement under a "...Pos" setting.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <vector>

enum : uint32_t {
    ANCHOR_MOVE_X = 0x1,
    ANCHOR_MOVE_Y = 0x2,
    ANCHOR_SIZE_X = 0x4,
    ANCHOR_SIZE_Y = 0x8,
    ANCHOR_MOVE_X_HALF = 0x10,
    ANCHOR_SIZE_X_HALF = 0x20,
    ANCHOR_RIGHT_HALF = 0x40,
    ANCHOR_MOVE_Y_HALF = 0x80,
    ANCHOR_SIZE_Y_HALF = 0x100,
    ANCHOR_LOWER_HALF = 0x200,
    ANCHOR_MOVE_Y_THIRD = 0x400,
    ANCHOR_SIZE_Y_THIRD = 0x800,
    ANCHOR_MOVE_Y_TWO_THIRDS = 0x1000,
    ANCHOR_MIDDLE_THIRD_Y = 0x2000,
    ANCHOR_LAST_THIRD_Y = 0x4000,
    ANCHOR_MOVE_X_THIRD = 0x8000,
    ANCHOR_SIZE_X_THIRD = 0x10000,
    ANCHOR_MOVE_X_TWO_THIRDS = 0x20000,
    ANCHOR_MIDDLE_THIRD_X = 0x40000,
    ANCHOR_LAST_THIRD_X = 0x80000,
    ANCHOR_KEEP_Y = 0x100000,
    ANCHOR_SIZE_Y_TWO_THIRDS = 0x200000,

    ANCHOR_MOVE_GROUP = 0x129493,
    ANCHOR_SIZE_GROUP = 0x2D6B6C,
};

// Masks of OnSize and of AddMoveSize's two anchors.
enum : uint32_t { kAnchorMaskMove = 1, kAnchorMaskSize = 2, kAnchorMaskAll = 0xFFFF };
// Flags of OnNcHitTest and OnGetMinMaxInfo.
enum : uint32_t { kSizeWidthOnly = 1, kSizeBoth = 3 };
// Modes of RestorePlacement: 1 always opens at the initial height.
enum : uint32_t { kPlaceKeepHeight = 1 };

struct ResizeAnchor {
    uint32_t controlId;
    uint32_t flags;
    int32_t offset1;
    int32_t offset2;
    uint32_t mask;
};
static_assert(sizeof(ResizeAnchor) == 20, "ResizeAnchor is 20 bytes");

constexpr int kGripChildId = 100;
constexpr size_t kPositionKeyChars = 40;

struct PlacementSize {
    int32_t width;
    int32_t height;
};

class CDialogResizer {
public:
    CDialogResizer() = default;
    ~CDialogResizer();
    CDialogResizer(const CDialogResizer&) = delete;
    CDialogResizer& operator=(const CDialogResizer&) = delete;

    void Init(HWND dialog);
    void SetWindow(HWND hwnd);
    void InitSheet(HWND sheet);
    void RecordInitialSize(HWND hwnd);
    // Flags that cannot share one anchor (two rules for one edge, a rule that uses both
    // offsets) become separate anchors of the same control.
    void AddAnchor(uint32_t controlId, uint32_t flags, uint32_t mask = kAnchorMaskAll);
    void AddMoveSize(uint32_t controlId, uint32_t moveFlags, uint32_t sizeFlags);
    void ComputeOffsets();
    void RestorePlacement(const wchar_t* positionKey, uint32_t mode);
    void OnSize(uint32_t mask);
    LRESULT OnNcHitTest(LPARAM screenPoint, uint32_t flags);
    void OnPaint(BOOL& handled);
    void OnGetMinMaxInfo(MINMAXINFO* info, uint32_t flags);
    void OnDestroy();

    const std::vector<ResizeAnchor>& Anchors() const { return anchors_; }
    HWND Window() const { return window_; }
    SIZE InitialSize() const { return SIZE{initialWidth_, initialHeight_}; }
    void SetInitialSize(int width, int height) { initialWidth_ = width, initialHeight_ = height; }
    const wchar_t* PositionKey() const { return positionKey_; }
    uint32_t ScalePercent() const { return scalePercent_; }

private:
    bool GetAnchorOffsets(uint32_t controlId, uint32_t flags, const RECT& client, int32_t* o1, int32_t* o2) const;
    void AddOne(uint32_t controlId, uint32_t flag, uint32_t mask);
    void Apply(const ResizeAnchor& a, int W, int H, int s, int p) const;
    // Current scale s: the live percent under a per-monitor-aware thread, else the stored one.
    int LiveScale() const;
    int Sc(int value, int s) const { return MulDiv(value, s, static_cast<int>(scalePercent_)); }
    void InvalidateOldGrip(const RECT& client);
    void FreeIcon();

    std::vector<ResizeAnchor> anchors_;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;  // the dialog's big icon, owned: the window does not free it
    HBITMAP gripBitmap_ = nullptr;
    int gripWidth_ = 0, gripHeight_ = 0;
    RECT lastGrip_{};
    SIZE lastClient_{};
    int initialWidth_ = 0, initialHeight_ = 0;
    PlacementSize restored_{};
    wchar_t positionKey_[kPositionKeyChars] = {};
    uint32_t scalePercent_ = 100;
    uint8_t resizedSinceRestore_ = 0;
};

// The resizer's part of a modal dialog's map: WM_SIZE (every anchor), WM_GETMINMAXINFO,
// WM_NCHITTEST and WM_PAINT with the given sizing flags, and WM_DESTROY (placement saved,
// the message left unhandled). TRUE when the message was answered with result.
BOOL ProcessResizerMessage(CDialogResizer& resizer, UINT msg, LPARAM lp, uint32_t sizeFlags, LRESULT& result);

uint32_t GetIconDesign();
uint32_t GetDialogIconId();
void RestoreDialogPlacement(HWND hwnd, const wchar_t* key, PlacementSize base, uint32_t mode, PlacementSize* restored);
void SaveDialogPlacement(HWND hwnd, const wchar_t* key, uint32_t scalePercent, PlacementSize restored, bool resized);

// A window size in pixels and the same size as stored (at 96 dpi and 100 %), for a system of
// systemDpi and a window at scalePercent of it. Storing rounds down and restoring rounds up,
// so a stored size comes back unchanged after a restore and a save, and a pixel size that a
// restore gave comes back as it was. Above 96 dpi a stored unit is wider than a pixel: a size
// between two restorable ones comes back as the smaller, never larger than it was left.
int32_t PlacementFromPixels(int pixels, uint32_t systemDpi, uint32_t scalePercent);
int PixelsFromPlacement(int32_t stored, uint32_t systemDpi, uint32_t scalePercent);
