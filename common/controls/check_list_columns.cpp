// CCheckList: columns that keep their proportions as the list is sized, DPI changes, and the
// extra state images of the third check state.
#include "common/controls/check_list.h"
#include "common/dialogs/dpi.h"
#include "common/dialogs/window_layout.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"

#include <algorithm>

namespace {

constexpr int kMaxProportionalColumns = 10;
constexpr int kMaxColumns = 64;
constexpr UINT kExtraStateBitmaps[] = {IDB_CHECK_TRANSIENT, IDB_CHECK_THIRD};

int ColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void SetColumnWidth(HWND list, int column, int width) {
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

// One bitmap of the image module at the state images' size. They are opaque, as the list
// view's own check boxes are (13 pixels at 96 dpi under Wine, with their frame's corners).
bool AddStateBitmap(HIMAGELIST images, UINT id, int cx, int cy) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(g_hInstRes, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    BITMAP bm{};
    GetObjectW(bitmap, sizeof(bm), &bm);
    bool ok = (bm.bmWidth == cx && bm.bmHeight == cy) || ScaleBitmapStrip(&bitmap, cx, cy, 1);
    ok = ok && ImageList_Add(images, bitmap, nullptr) >= 0;
    DeleteObject(bitmap);
    return ok;
}

}  // namespace

void CCheckList::InsertColumns(UINT title1, int width1, UINT title2, int width2, UINT title3, int width3) {
    InsertListColumns(m_hWnd, title1, width1, title2, width2, title3, width3);
    columnCount = !title2 ? 1 : title3 ? 3 : 2;
    dpiAtLayout_ = GetWindowDpi(m_hWnd);
}

void CCheckList::InsertColumnsPercent(const ListColumnPercent* columns, int count) {
    InsertListColumnsPercent(m_hWnd, columns, count);
    columnCount = 1;
    for (int i = 1; i < count && i < 4; ++i)
        if (columns[i].title) ++columnCount;
    dpiAtLayout_ = GetWindowDpi(m_hWnd);
}

LRESULT CCheckList::OnSize(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    if (columnCount == 0) return 0;
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    int usable = (window.right - window.left) - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
    int widths[kMaxProportionalColumns];
    int n = 0, sum = 0;
    while (n < kMaxProportionalColumns && (widths[n] = ColumnWidth(m_hWnd, n)) != 0) sum += widths[n++];
    // Ten or more columns are left as the user made them.
    if (n == 0 || n == kMaxProportionalColumns || sum == 0 || sum == usable || usable <= 0) return 0;
    // Each column rounded on its own could add up to a pixel more than the list (a scroll bar,
    // and proportions that drift): the last one takes what is left.
    int given = 0;
    for (int i = 0; i < n; ++i) {
        const int width = i + 1 < n ? MulDiv(widths[i], usable, sum) : std::max(usable - given, 0);
        SetColumnWidth(m_hWnd, i, width);
        given += width;
    }
    return 0;
}

LRESULT CCheckList::OnDpiChangedAfterParent(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    // The list view's own step first: it may rebuild its check-box images at the new size.
    LRESULT result = DefaultProc(msg, wp, lp);
    if (extraImages_) AddExtraStateImages();
    if (dpiAtLayout_) {
        uint32_t dpi = GetWindowDpi(m_hWnd);
        if (dpi > dpiAtLayout_) {
            int widths[kMaxColumns];
            int n = 0, sum = 0;
            while (n < kMaxColumns && (widths[n] = ColumnWidth(m_hWnd, n)) != 0) sum += widths[n++];
            // The columns together grow as the list does; the last one takes what is left.
            const int total = MulDiv(sum, static_cast<int>(dpi), static_cast<int>(dpiAtLayout_));
            int given = 0;
            for (int i = 0; i < n; ++i) {
                const int width = i + 1 < n ? MulDiv(widths[i], static_cast<int>(dpi), static_cast<int>(dpiAtLayout_))
                                            : std::max(total - given, 0);
                SetColumnWidth(m_hWnd, i, width);
                given += width;
            }
        }
        dpiAtLayout_ = dpi;
    }
    return result;
}

void CCheckList::AddExtraStateImages() {
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(m_hWnd, LVM_GETIMAGELIST, LVSIL_STATE, 0));
    if (!images) return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    if (!extraImages_) stateImageCount_ = static_cast<uint32_t>(ImageList_GetImageCount(images));
    else ImageList_SetImageCount(images, stateImageCount_);
    extraImages_ = 0;
    bool added = true;
    for (UINT id : kExtraStateBitmaps) added = added && AddStateBitmap(images, id, cx, cy);
    if (added) extraImages_ = 1;
    else ImageList_SetImageCount(images, stateImageCount_);
}
