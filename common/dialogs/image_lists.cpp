/*
 * Builds image lists from a bitmap strip, either as it stands for 96 to 120 DPI or scaled for
 * other values. When the strip cannot be loaded or scaled, the result is an empty list if one can
 * be created; the caller owns the list.
 */
#include "common/dialogs/image_lists.h"
#include "common/dialogs/dpi.h"
#include "common/system/module_startup.h"
#include "common/dialogs/window_layout.h"

namespace {
constexpr int kImageSize = 16;
}

int GetBitmapImageCount(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm)) return 0;
    // Whole images only: a width of 40 gives 2.
    return bm.bmWidth / kImageSize;
}

HIMAGELIST CreateDpiImageList(HMODULE module, UINT dpi) {
    if (dpi >= 96 && dpi <= 120) {
        HIMAGELIST list = ImageList_LoadImageW(module, MAKEINTRESOURCEW(kImageStripBitmap), kImageSize, 0,
                                               kImageMaskColor, IMAGE_BITMAP, LR_CREATEDIBSECTION);
        return list ? list : ImageList_Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, 0, 1);
    }
    // At 144 DPI the images become 16 * 144 / 96 = 24 pixels wide and high.
    int size = MulDiv(kImageSize, static_cast<int>(dpi), 96);
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 1);
    auto bitmap = module ? static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(kImageStripBitmap), IMAGE_BITMAP,
                                                           0, 0, LR_CREATEDIBSECTION))
                         : nullptr;
    if (!bitmap || !list) {
        if (bitmap) DeleteObject(bitmap);
        return list;
    }
    int count = GetBitmapImageCount(bitmap);
    // Rounding can give 16 outside the range above, for example at 95 DPI, and then no scaling is
    // needed. ScaleBitmapStrip replaces the handle on success and keeps it on failure, so the
    // deletion below fits both cases.
    if (size == kImageSize || ScaleBitmapStrip(&bitmap, size, size, count)) ImageList_AddMasked(list, bitmap, kImageMaskColor);
    DeleteObject(bitmap);
    return list;
}

HIMAGELIST CreateWindowDpiImageList(HWND window) {
    return CreateDpiImageList(g_hInstRes, GetWindowDpi(window ? window : GetActiveWindow()));
}
