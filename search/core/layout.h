// Layout of the search dialogs: their anchor tables by mode, the arithmetic of their saved
// placement, their tracking limits and the swap of their one-line and several-line fields.
#pragma once
#include "common/dialogs/dialog_resizer.h"
#include <windows.h>
#include <initializer_list>
#include <stdint.h>

// Modes as bits, for the anchor table.
enum : uint32_t {
    kFindModeFind = 1,
    kFindModeReplace = 2,
    kFindModeBatchFind = 4,
    kFindModeBatchReplace = 8,
    kFindModesAll = 15,
    kFindModesSingle = kFindModeFind | kFindModeReplace,
    kFindModesBatch = kFindModeBatchFind | kFindModeBatchReplace,
    kFindModesFindLike = kFindModeFind | kFindModeBatchFind,
    kFindModesReplaceLike = kFindModeReplace | kFindModeBatchReplace,
};
uint32_t FindModeBit(bool replace, bool batch);

// Stand-ins of the table resolved per mode: the horizontal move and size are whole in the
// single modes and half in the batch modes.
enum : uint32_t {
    kAnchorM = 0x80000000u,
    kAnchorS = 0x40000000u,
};
// Controls that follow the same edges in the same modes.
struct SearchAnchorGroup {
    uint32_t modes;
    uint32_t first;   // the anchor, or the one of mask 1 when second is set
    uint32_t second;  // the anchor of mask 2, or 0
    std::initializer_list<uint16_t> controls;
};
uint32_t ResolveFindAnchor(uint32_t flags, bool batch);
// Short names for the anchor tables.
namespace search_anchors {
constexpr uint32_t K = ANCHOR_KEEP_Y, Y = ANCHOR_MOVE_Y, MYH = ANCHOR_MOVE_Y_HALF, M = kAnchorM, S = kAnchorS;
constexpr uint32_t All = kFindModesAll, Find = kFindModeFind, Replace = kFindModeReplace,
                   BatchFind = kFindModeBatchFind, BatchReplace = kFindModeBatchReplace, Batch = kFindModesBatch,
                   FindLike = kFindModesFindLike, ReplaceLike = kFindModesReplaceLike;
}  // namespace search_anchors
// The rows both dialogs share and then the dialog's own rows of the mode, for the controls the
// dialog has, resolved; then the offsets measured.
void AddSearchAnchors(CDialogResizer& resizer, HWND dialog, const SearchAnchorGroup* groups, size_t count,
                      bool replace, bool batch);

// Saved placement: the 16-byte value of "FindDlgPos", "GrepDlgPos" and their batch forms.
struct FindPlacement {
    int32_t x, y, width, height;
};
static_assert(sizeof(FindPlacement) == 16, "placement value is 16 bytes");

// Sizes between the window (pixels at the given system DPI and font scale) and the stored
// 96-dpi, 100 % values. The single modes store the extra height of one text field over the
// opening height baseHeight (pixels, editor font included), so the editor font's extra
// height is counted once and a window closed unchanged opens at the same height.
int32_t StoredPlacementWidth(int windowWidth, uint32_t systemDpi, uint32_t scalePercent);
int32_t StoredPlacementHeight(int windowHeight, int baseHeight, bool singleMode, bool replace, uint32_t systemDpi,
                              uint32_t scalePercent);
int RestoredWindowWidth(int32_t stored, uint32_t systemDpi, uint32_t scalePercent);
int RestoredWindowHeight(int32_t stored, int baseHeight, bool singleMode, bool replace, uint32_t systemDpi,
                         uint32_t scalePercent);

// The stored placement of a search dialog: the batch modes' own value, else the single
// modes' value (a width of 0 counts as none). Writing keeps one position for both values.
bool ReadSearchPlacement(const wchar_t* singleKey, const wchar_t* batchKey, bool batch, FindPlacement* out);
void WriteSearchPlacement(const wchar_t* singleKey, const wchar_t* batchKey, bool batch, const FindPlacement& p);

// The tracking limits of a search dialog from its opening size (pixels at fromPercent, now
// shown at toPercent) and the extra height of its fields; the height is fixed unless it is
// resizable. Returns the opening height at the current scale.
int ApplySearchTrackLimits(MINMAXINFO* info, SIZE initial, int fromPercent, int toPercent, bool resizableHeight,
                           int extraHeight);

// Moves a search dialog to a stored placement (host client coordinates) and gives it the
// stored size, keeping it on its monitor; firstFit is the fit before the size is known.
void ApplySearchPlacement(HWND dialog, HWND host, const FindPlacement& p, int baseHeight, bool batch, bool replace,
                          uint32_t systemDpi, uint32_t scalePercent, unsigned firstFit);

// The one-line fields (combos) and the several-line fields (edits) of a search dialog. When
// the pair about to be hidden holds the focus, focusAfter is its counterpart.
struct SearchTextFields {
    HWND findCombo, findEdit, replaceCombo, replaceEdit, focusAfter;
};
SearchTextFields GetSearchTextFields(HWND dialog, bool multiline);
// Shows the pair of the mode (with the history buttons of the edits) and hands the focus on.
void ShowSearchTextFields(HWND dialog, const SearchTextFields& f, bool multiline, bool replace);
