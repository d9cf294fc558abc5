// CCheckList: reordering rows by dragging them with OLE drag and drop. During a drag the list's
// own drop target (rows of this list only) stands in for its file drop target.
#include "common/controls/check_list.h"

#include <new>

namespace {

constexpr UINT kAutoScrollMs = 100;

// A row of -1 clears the mark, which is how RemoveMark and the end of a drag take it away.
void SetInsertMark(HWND list, int row, bool after) {
    LVINSERTMARK mark{};
    mark.cbSize = sizeof(mark);
    mark.dwFlags = after ? LVIM_AFTER : 0;
    mark.iItem = row;
    SendMessageW(list, LVM_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
}

int HitRow(HWND list, POINT client) {
    LVHITTESTINFO hit{};
    hit.pt = client;
    return static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// LVM_GETITEMRECT reads the wanted part of the row from rect->left, so that must be set before
// each call; the message then overwrites the whole rectangle.
bool RowRect(HWND list, int row, RECT* rect) {
    rect->left = LVIR_BOUNDS;
    return SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(rect)) != 0;
}

template <class I>
class CComRelease {
public:
    // Takes over the caller's reference without an AddRef. Copying is deleted because two holders
    // would release the same reference twice; null is allowed.
    explicit CComRelease(I* object) : object_(object) {}
    ~CComRelease() {
        if (object_) object_->Release();
    }
    CComRelease(const CComRelease&) = delete;
    CComRelease& operator=(const CComRelease&) = delete;
    I* Get() const { return object_; }

private:
    I* object_;
};

}  // namespace

// The list's side of its drop target: the mark follows the cursor; a drop moves the rows.
struct CheckListDrag {
    static void ShowMark(HWND list, POINTL pt) { HitTestListInsertPos(list, POINT{pt.x, pt.y}, true); }
    static void RemoveMark(HWND list) { SetInsertMark(list, -1, false); }
    static void Drop(HWND list, POINTL pt, RowSwapCallback callback, void* context) {
        DropRows(list, POINT{pt.x, pt.y}, context, callback);
    }
    static void DropRows(HWND list, POINT pt, void* context, RowSwapCallback callback) {
        ListInsertPos pos = HitTestListInsertPos(list, pt, false);
        if (pos.row >= 0) {
            auto* checkList = dynamic_cast<CCheckList*>(fw::CMessageMapWindow::FromHandle(list));
            // target is the row that the moved rows will follow, so a drop before row 0 gives -1.
            // With rows 4 and 5 selected, a drop before row 2 gives target 1, and
            // MoveSelectedListItems shifts them by -2, to rows 2 and 3.
            int target = pos.after ? pos.row : pos.row - 1;
            if (checkList) {
                // Its own moves must pass the list's check-state guard.
                CCheckList::CSettingCheck setting(*checkList);
                CCheckList::CRedrawPause pause(*checkList);
                MoveSelectedListItems(list, target, context, callback);
            } else {
                MoveSelectedListItems(list, target, context, callback);
            }
        }
        RemoveMark(list);
    }
    static constexpr ListDropHandler kHandler = {&ShowMark, &RemoveMark, &Drop};
};

ListInsertPos HitTestListInsertPos(HWND list, POINT screenPoint, bool showMark) {
    POINT pt = screenPoint;
    ScreenToClient(list, &pt);
    ListInsertPos pos;
    int row = HitRow(list, pt);
    // Right of the last column the rows still count.
    if (row < 0) row = HitRow(list, POINT{1, pt.y});
    RECT rect{};
    if (row >= 0 && RowRect(list, row, &rect)) {
        // Probes half a row height lower to tell the row's upper half from its lower half. If row
        // 3 spans y 60 to 80, y 65 probes 75, still row 3, so the position is before it; y 75
        // probes 85, row 4, so the position is after. Finding no row below also means after.
        int below = HitRow(list, POINT{pt.x, pt.y + (rect.bottom - rect.top) / 2});
        if (below < 0) below = HitRow(list, POINT{1, pt.y + (rect.bottom - rect.top) / 2});
        pos.row = row;
        pos.after = below < 0 || below > row;
    } else {
        int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        if (count > 0 && RowRect(list, count - 1, &rect) && pt.y >= rect.bottom) {
            pos.row = count - 1;
            pos.after = true;
        }
    }
    int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    if (row < 0 || row <= top) {
        RECT client{};
        GetClientRect(list, &client);
        pos.scroll = pt.y > (client.bottom - client.top) / 2 ? SB_LINEDOWN : SB_LINEUP;
    }
    if (showMark) SetInsertMark(list, pos.row, pos.after);
    return pos;
}

void DropListItems(HWND list, POINT screenPoint, void* context, RowSwapCallback callback) {
    CheckListDrag::DropRows(list, screenPoint, context, callback);
}

const ListDropHandler& CheckListDropHandler() { return CheckListDrag::kHandler; }

LRESULT CCheckList::OnReflectedNotify(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header || header->code != LVN_BEGINDRAG || header->idFrom != controlId) {
        handled = FALSE;
        return 0;
    }
    OnBeginDrag();
    return 0;
}

void CCheckList::OnBeginDrag() {
    if (!CanReorder() || !rowSwapContext) return;
    HWND self = m_hWnd;
    CComRelease<CDropTargetList> target(new (std::nothrow) CDropTargetList(self, rowSwapContext, rowSwap, CheckListDropHandler()));
    if (!target.Get()) return;
    bool hadFrame = frameDropTarget_ != nullptr;
    // OLE accepts one drop target per window, so the frame's target must be revoked before the
    // list's own can be registered.
    if (hadFrame) RevokeDragDrop(self);
    bool registered = SUCCEEDED(RegisterDragDrop(self, target.Get()));
    {
        CComRelease<CListDropSource> source(new (std::nothrow) CListDropSource(self));
        CComRelease<CListDataObject> data(new (std::nothrow) CListDataObject(self));
        if (registered && source.Get() && data.Get()) {
            // DoDragDrop runs its own message loop until the drag ends, so the timer has to be
            // started before the call if the list is to scroll while the mouse rests.
            SetTimer(self, kAutoScrollTimer, kAutoScrollMs, nullptr);
            DWORD effect = DROPEFFECT_NONE;
            // The resulting effect is not looked at: on a drop, the drop handler has already moved
            // the rows by the time this returns.
            DoDragDrop(data.Get(), source.Get(), DROPEFFECT_MOVE, &effect);
            if (::IsWindow(self)) {
                KillTimer(self, kAutoScrollTimer);
                SetInsertMark(self, -1, false);
            }
        }
    }
    if (registered) RevokeDragDrop(self);
    // The list may have gone during the drag; its own destruction then released the frame target.
    if (hadFrame && frameDropTarget_ && m_hWnd == self && FAILED(RegisterDragDrop(self, frameDropTarget_))) {
        // When registering fails, the kept reference is given up and the field cleared, so the
        // next drag finds no frame target to revoke or restore.
        frameDropTarget_->Release();
        frameDropTarget_ = nullptr;
    }
}

void CCheckList::OnAutoScrollTimer() {
    POINT cursor{};
    GetCursorPos(&cursor);
    ListInsertPos pos = HitTestListInsertPos(m_hWnd, cursor, true);
    // SB_LINEUP is 0, so zero is a real scroll request and a negative value means none.
    if (pos.scroll >= 0) SendMessageW(m_hWnd, WM_VSCROLL, static_cast<WPARAM>(pos.scroll), 0);
}
