/*
 * Ties the search dialogs' controls to the window edges, carries the window's place and size
 * between pixels and settings, and swaps one-line for several-line fields. AddSearchAnchors turns
 * the mode into one bit, picks the table rows that contain it and hands their controls to the
 * resizer. The Stored functions convert a window's size to the units that WriteSearchPlacement
 * keeps; in the other direction ApplySearchPlacement takes a placement such as ReadSearchPlacement
 * gives and converts it with the Restored functions. GetSearchTextFields has to run before
 * ShowSearchTextFields, because the focus must be read while the old fields are still visible.
 */
#include "search/core/layout.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/dialogs/window_layout.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"

namespace {

using namespace search_anchors;

// The rows both dialogs have: the find and replace fields, the options they share, the mode
// buttons and the batch list.
const SearchAnchorGroup kSearchAnchors[] = {
    {All, M, 0, {IDC_ADVANCED, IDC_FIND_OPTIONS_BUTTON, IDCANCEL}},
    {All, S, 0, {IDC_FIND_COMBO, IDC_FIND_MULTILINE}},
    {All, K, Y, {IDC_MATCH_CASE, IDC_MODE_NORMAL, IDC_MODE_REGEX, IDC_MODE_ESCAPE, IDC_MODE_NUMBER_RANGE,
                IDC_WHOLE_WORD, IDC_MODE_GROUP, IDC_FUZZY, IDC_FUZZY_OPTIONS}},
    {All, M | Y, 0, {IDC_ADD_TO_BATCH}},
    {BatchFind, ANCHOR_MOVE_X_HALF | Y, 0, {IDC_MODE_FIND}},
    {BatchReplace, ANCHOR_MOVE_X_HALF | Y, 0, {IDC_MODE_REPLACE}},
    {Batch, ANCHOR_MOVE_X | Y, 0, {IDC_BATCH_LIST_MENU}},
    {Batch, M | Y, 0, {IDC_BATCH_IMPORT, IDC_BATCH_EXPORT, IDC_BATCH_SAVE_ROW}},
    {Batch, ANCHOR_RIGHT_HALF | ANCHOR_SIZE_Y, 0, {IDC_BATCH_LIST}},
    {Batch, ANCHOR_RIGHT_HALF | Y, 0, {IDC_BATCH_CHECK_ALL}},
    {Find, M, 0, {IDC_MODE_REPLACE}},
    {BatchFind, M, 0, {IDC_MODE_BATCH_REPLACE}},
    {FindLike, ANCHOR_SIZE_Y, 0, {IDC_FIND_MULTILINE}},
    {FindLike, M | Y, 0, {IDC_FIND_HISTORY_BUTTON}},
    {ReplaceLike, ANCHOR_SIZE_Y_HALF, 0, {IDC_FIND_MULTILINE}},
    {ReplaceLike, M | MYH, 0, {IDC_FIND_HISTORY_BUTTON}},
    {ReplaceLike, M | K, M | MYH, {IDC_REPLACE_OPTIONS_BUTTON}},
    {ReplaceLike, S | K, S | MYH, {IDC_REPLACE_COMBO}},
    {ReplaceLike, S | ANCHOR_LOWER_HALF, 0, {IDC_REPLACE_MULTILINE}},
    {ReplaceLike, M, 0, {IDC_REPLACE_ALL}},
    {Replace, M, 0, {IDC_MODE_FIND}},
    {BatchReplace, M, 0, {IDC_MODE_BATCH_FIND}},
};

constexpr int kBaseDpi = 96;
constexpr int kFullScale = 100;

int Divisor(bool replace) { return replace ? 2 : 1; }

// A false result can still leave *out changed, since a value of width 0 is read into it before it
// is turned down.
bool ReadPlacement(SettingsKey key, const wchar_t* name, FindPlacement* out) {
    return ReadSettingRect(key, name, out) && out->width != 0;
}

}  // namespace

uint32_t FindModeBit(bool replace, bool batch) {
    if (batch) return replace ? kFindModeBatchReplace : kFindModeBatchFind;
    return replace ? kFindModeReplace : kFindModeFind;
}

uint32_t ResolveFindAnchor(uint32_t flags, bool batch) {
    uint32_t out = flags & ~(kAnchorM | kAnchorS);
    if (flags & kAnchorM) out |= batch ? ANCHOR_MOVE_X_HALF : ANCHOR_MOVE_X;
    if (flags & kAnchorS) out |= batch ? ANCHOR_SIZE_X_HALF : ANCHOR_SIZE_X;
    return out;
}

void AddSearchAnchors(CDialogResizer& resizer, HWND dialog, const SearchAnchorGroup* groups, size_t count,
                      bool replace, bool batch) {
    const uint32_t mode = FindModeBit(replace, batch);
    auto add = [&](const SearchAnchorGroup& group) {
        // Replace without batch gives mode 2: a ReplaceLike row (2 | 8 = 10) applies, a FindLike
        // row (1 | 4 = 5) is passed over.
        if (!(group.modes & mode)) return;
        for (uint16_t id : group.controls) {
            // The shared rows may name a control that this dialog lacks.
            if (!GetDlgItem(dialog, id)) continue;
            if (group.second)
                resizer.AddMoveSize(id, ResolveFindAnchor(group.first, batch), ResolveFindAnchor(group.second, batch));
            else
                resizer.AddAnchor(id, ResolveFindAnchor(group.first, batch));
        }
    };
    for (const SearchAnchorGroup& group : kSearchAnchors) add(group);
    for (size_t i = 0; i < count; ++i) add(groups[i]);
    // Has to follow both loops: a control added later would miss this measuring.
    resizer.ComputeOffsets();
}

// Through the dialogs' shared conversion, which rounds down to stored units and back up, so a
// stored size restores and saves again unchanged at every DPI.
int32_t StoredPlacementWidth(int windowWidth, uint32_t systemDpi, uint32_t scalePercent) {
    // ReadPlacement takes a width of 0 as no placement, so an unknown DPI or scale does not come
    // back as a size.
    if (!systemDpi || !scalePercent) return 0;
    return PlacementFromPixels(windowWidth, systemDpi, scalePercent);
}

// With a base of 300, a replace window 420 high has 120 extra pixels, 60 for each of its two
// fields, and only those 60 are converted. RestoredWindowHeight reverses this as 300 + 2 * 60 =
// 420. The batch modes convert the whole height.
int32_t StoredPlacementHeight(int windowHeight, int baseHeight, bool singleMode, bool replace, uint32_t systemDpi,
                              uint32_t scalePercent) {
    if (!systemDpi || !scalePercent) return 0;
    int h = windowHeight;
    if (singleMode) {
        h = (h - baseHeight) / Divisor(replace);
        // A window lower than its base height counts as having no extra height, not a negative
        // one.
        if (h < 0) h = 0;
    }
    return PlacementFromPixels(h, systemDpi, scalePercent);
}

int RestoredWindowWidth(int32_t stored, uint32_t systemDpi, uint32_t scalePercent) {
    return PixelsFromPlacement(stored, systemDpi, scalePercent);
}

int RestoredWindowHeight(int32_t stored, int baseHeight, bool singleMode, bool replace, uint32_t systemDpi,
                         uint32_t scalePercent) {
    const int h = PixelsFromPlacement(stored, systemDpi, scalePercent);
    return singleMode ? baseHeight + Divisor(replace) * h : h;
}

bool ReadSearchPlacement(const wchar_t* singleKey, const wchar_t* batchKey, bool batch, FindPlacement* out) {
    CSettingsKey key(OpenCommonKey(kKeyRead));
    bool have = ReadPlacement(key, singleKey, out);
    // The batch placement stands on its own: it is used even when the single one is missing.
    FindPlacement batchPlace{};
    // Read into a local, so that a missing or zero-width batch value leaves the single placement
    // in *out.
    if (batch && ReadPlacement(key, batchKey, &batchPlace)) {
        *out = batchPlace;
        have = true;
    }
    return have;
}

void WriteSearchPlacement(const wchar_t* singleKey, const wchar_t* batchKey, bool batch, const FindPlacement& p) {
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    if (!key) return;
    const wchar_t* own = batch ? batchKey : singleKey;
    const wchar_t* other = batch ? singleKey : batchKey;
    WriteSettingRect(key, own, &p);
    FindPlacement o{};
    // The other value takes over the position but keeps its own size; if it was not stored yet, it
    // is not created here.
    if (ReadPlacement(key, other, &o)) {
        o.x = p.x;
        o.y = p.y;
        WriteSettingRect(key, other, &o);
    }
}

void ApplySearchPlacement(HWND dialog, HWND host, const FindPlacement& p, int baseHeight, bool batch, bool replace,
                          uint32_t systemDpi, uint32_t scalePercent, unsigned firstFit) {
    POINT pt{p.x, p.y};
    ClientToScreen(host, &pt);
    // Moved before any fitting, so that the fit starts from the stored position and not from where
    // the dialog opened.
    SetWindowPos(dialog, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitWindowToMonitor(dialog, firstFit);
    const int w = RestoredWindowWidth(p.width, systemDpi, scalePercent);
    const int h = RestoredWindowHeight(p.height, baseHeight, !batch, replace, systemDpi, scalePercent);
    // Sizing without moving keeps what the first fit corrected. The new size may reach past the
    // edge again, hence the second fit, which takes over no flag but kFitWorkArea.
    SetWindowPos(dialog, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitWindowToMonitor(dialog, firstFit & kFitWorkArea);
}

SearchTextFields GetSearchTextFields(HWND dialog, bool multiline) {
    SearchTextFields f{GetDlgItem(dialog, IDC_FIND_COMBO), GetDlgItem(dialog, IDC_FIND_MULTILINE),
                       GetDlgItem(dialog, IDC_REPLACE_COMBO), GetDlgItem(dialog, IDC_REPLACE_MULTILINE), nullptr};
    HWND focus = GetFocus();
    // The focus of an editable combo sits in its inner edit control, so children count too. A
    // field the dialog lacks is null and does not match.
    auto inside = [focus](HWND w) { return w && focus && (focus == w || IsChild(w, focus)); };
    // Here multiline is the mode being switched to: when it is true, the combos are tested and the
    // edits become the target.
    if (inside(multiline ? f.findCombo : f.findEdit)) f.focusAfter = multiline ? f.findEdit : f.findCombo;
    if (inside(multiline ? f.replaceCombo : f.replaceEdit)) f.focusAfter = multiline ? f.replaceEdit : f.replaceCombo;
    return f;
}

void ShowSearchTextFields(HWND dialog, const SearchTextFields& f, bool multiline, bool replace) {
    const int showCombo = multiline ? SW_HIDE : SW_SHOW, showEdit = multiline ? SW_SHOW : SW_HIDE;
    ShowWindow(f.findCombo, showCombo);
    ShowWindow(f.findEdit, showEdit);
    ShowWindow(GetDlgItem(dialog, IDC_FIND_HISTORY_BUTTON), showEdit);
    if (replace) {
        ShowWindow(f.replaceCombo, showCombo);
        ShowWindow(f.replaceEdit, showEdit);
        ShowWindow(GetDlgItem(dialog, IDC_REPLACE_HISTORY_BUTTON), showEdit);
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // TRUE makes wParam a window handle instead of a direction. Posting puts the focus change off
    // until the current message is done; with a null focusAfter the focus is left alone.
    if (f.focusAfter) PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(f.focusAfter), TRUE);
}

// An opening height of 400 at 100 percent, shown at 150, gives 600; with an extraHeight of 40 the
// minimum becomes 640, and so does the maximum when the height is fixed. The result is still 600,
// without the extra height.
int ApplySearchTrackLimits(MINMAXINFO* info, SIZE initial, int fromPercent, int toPercent, bool resizableHeight,
                           int extraHeight) {
    // A fromPercent of 0 means there is no scale to convert from, and the size is used as it is.
    auto scale = [&](int v) { return fromPercent ? MulDiv(v, toPercent, fromPercent) : v; };
    const int height = scale(initial.cy);
    info->ptMinTrackSize.x = scale(initial.cx);
    info->ptMinTrackSize.y = height;
    if (!resizableHeight) info->ptMaxTrackSize.y = height;
    if (extraHeight > 0) {
        info->ptMinTrackSize.y += extraHeight;
        if (!resizableHeight) info->ptMaxTrackSize.y += extraHeight;
    }
    return height;
}
