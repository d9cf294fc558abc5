// Reordering rows of the check-box list by dragging them, scrolling near the edges, and files
// dropped on the list.
#include "check_list_fixture.h"

#include <shlobj.h>

namespace {

// Rows are moved here in three ways: a direct DropListItems call, a drop target built in the test,
// and an LVN_BEGINDRAG notification sent to the dialog, which runs a real OLE drag. Tests open the
// dialog through the fixture, work out a point with RowRect in client coordinates, and turn it
// into screen coordinates with ScreenPoint, since drop targets and the cursor use those. Results
// are read from the owner's rows and compared in places with the text the list shows. Scrolling is
// driven by timer messages sent by hand, and dropped files by a CF_HDROP block that CBlockData
// serves.
RECT RowRect(HWND list, int row) {
    RECT r{};
    // LVM_GETITEMRECT reads from left which rectangle is wanted, then overwrites the whole struct.
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

POINT ScreenPoint(HWND list, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(list, &pt);
    return pt;
}

// Wine answers GetCursorPos from a short-lived cache; wait until it tells the new place.
void MoveCursor(POINT pt) {
    SetCursorPos(pt.x, pt.y);
    // A condition that is never true keeps messages pumping for the full 110 ms, so that the
    // cached position has aged before the loop below starts to compare.
    PumpUntil([] { return false; }, 110);
    PumpUntil([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == pt.x && now.y == pt.y;
    }, 1000);
}

// A data object from another program holding one block of one format.
class CBlockData : public CDataObjectBase {
public:
    CBlockData(CLIPFORMAT format, std::vector<uint8_t> bytes) : format_(format), bytes_(std::move(bytes)) {}
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
        // Only the clipboard format is compared; the medium and aspect asked for play no part.
        if (f->cfFormat != format_) return DV_E_FORMATETC;
        // Every call gives out a new block. With a null pUnkForRelease in the medium the receiver
        // frees it, so bytes_ itself can't be handed over.
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
        memcpy(GlobalLock(copy), bytes_.data(), bytes_.size());
        GlobalUnlock(copy);
        *m = STGMEDIUM{TYMED_HGLOBAL, {}, nullptr};
        m->hGlobal = copy;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override { return f->cfFormat == format_ ? S_OK : DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }

private:
    CLIPFORMAT format_;
    std::vector<uint8_t> bytes_;
};

// Builds a CF_HDROP block: the header, each path with its terminator, then one more null character
// that ends the list. For count 2 that is 20 bytes of header, twice 36 bytes (17 characters and a
// null), and 2 bytes at the end, 94 in all.
std::vector<uint8_t> DropFiles(int count) {
    std::vector<uint8_t> block(sizeof(DROPFILES));
    DROPFILES header{};
    // The offset from the start of the block to the first path; a wrong one would make readers
    // take header bytes for text.
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    memcpy(block.data(), &header, sizeof(header));
    for (int i = 0; i < count; ++i) {
        std::wstring path = L"C:\\data\\file" + std::to_wstring(i) + L".txt";
        const auto* p = reinterpret_cast<const uint8_t*>(path.c_str());
        block.insert(block.end(), p, p + 2 * (path.size() + 1));
    }
    block.insert(block.end(), {0, 0});
    return block;
}

}  // namespace

TEST_P(CheckListTest, DropOnTheUpperHalfOfARowPlacesBeforeItOnTheLowerAfterIt) {
    Open(NumberedRows(6));
    Select({0});
    RECT r = RowRect(List(), 3);
    // Row 0 goes before Row 3. Its own place at the top closes up, so it ends at index 2, not 3,
    // and the selection goes with it.
    DropListItems(List(), ScreenPoint(List(), r.left + 20, r.top + 2), dlg.get(), &CCheckListTestDlg::SwapRows);
    EXPECT_EQ((std::vector<std::wstring>{L"Row 1", L"Row 2", L"Row 0", L"Row 3", L"Row 4", L"Row 5"}), Names());
    EXPECT_EQ((std::vector<int>{2}), Selected());
    r = RowRect(List(), 3);
    // Row 0 is now at index 2 and Row 3 at index 3; the lower half puts Row 0 after Row 3, which
    // makes it index 3.
    DropListItems(List(), ScreenPoint(List(), r.left + 20, r.bottom - 2), dlg.get(), &CCheckListTestDlg::SwapRows);
    EXPECT_EQ((std::vector<std::wstring>{L"Row 1", L"Row 2", L"Row 3", L"Row 0", L"Row 4", L"Row 5"}), Names());
    // Below the last row: after it; inside the selected block: nothing moves.
    RECT last = RowRect(List(), 5);
    DropListItems(List(), ScreenPoint(List(), last.left + 20, last.bottom + 10), dlg.get(), &CCheckListTestDlg::SwapRows);
    EXPECT_EQ(L"Row 0", dlg->rows[5].name);
    // Row 0 is by now the last row and the only selected one, so this drops it onto itself.
    DropListItems(List(), ScreenPoint(List(), last.left + 20, last.top + 2), dlg.get(), &CCheckListTestDlg::SwapRows);
    EXPECT_EQ(L"Row 0", dlg->rows[5].name);
    EXPECT_EQ(Names(), ShownNames());
}

TEST_P(CheckListTest, RowsDraggedWithinTheListMoveThroughItsDropTarget) {
    Open(NumberedRows(6), {0, 1, 0, 0, 0, 0});
    Select({1});
    RECT r = RowRect(List(), 4);
    POINT lower = ScreenPoint(List(), r.left + 30, r.bottom - 3);
    auto* data = new CListDataObject(List());
    auto* target = new CDropTargetList(List(), dlg.get(), &CCheckListTestDlg::SwapRows, CheckListDropHandler());
    DWORD effect = DROPEFFECT_MOVE;
    // The calls follow OLE's order, DragEnter before Drop. effect carries the allowed effects in
    // and the chosen one out.
    target->DragEnter(data, MK_LBUTTON, POINTL{lower.x, lower.y}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);
    EXPECT_EQ(S_OK, target->Drop(data, 0, POINTL{lower.x, lower.y}, &effect));
    target->Release();
    data->Release();
    EXPECT_EQ((std::vector<std::wstring>{L"Row 0", L"Row 2", L"Row 3", L"Row 4", L"Row 1", L"Row 5"}), Names());
    // The check that started at index 1 has to arrive at index 4 together with Row 1.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1, 0}), Checks());
    EXPECT_EQ(Names(), ShownNames());
}

TEST_P(CheckListTest, ARealDragEndsWithTheRowsWholeAndFileDropsBack) {
    Open(NumberedRows(6), {0, 1, 0, 0, 0, 0});
    Select({1});
    RECT r = RowRect(List(), 4);
    POINT over = ScreenPoint(List(), r.left + 30, r.bottom - 3);
    MoveCursor(over);
    // OLE looks for the drop target through the window under the cursor, so another window
    // covering this point would make the drag meaningless.
    ASSERT_EQ(List(), WindowFromPoint(over));
    // The button is up: OLE ends the drag at once, dropping where it last saw the cursor (or,
    // before it saw the list, nowhere).
    NMLISTVIEW begin{};
    begin.hdr = NMHDR{List(), IDC_CHECKLIST, static_cast<UINT>(LVN_BEGINDRAG)};
    begin.iItem = 1;
    SendMessageW(dlg->m_hWnd, WM_NOTIFY, IDC_CHECKLIST, reinterpret_cast<LPARAM>(&begin));
    std::vector<std::wstring> names = Names();
    EXPECT_EQ(names, ShownNames());
    // Whether the drop landed depends on what OLE saw, so the order isn't fixed. Sorting checks
    // only that no row was lost or doubled.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"Row 0", L"Row 1", L"Row 2", L"Row 3", L"Row 4", L"Row 5"}), names);
    // KillTimer returns FALSE when there is no such timer, which shows that the drag has already
    // stopped its own.
    EXPECT_FALSE(KillTimer(List(), CCheckList::kAutoScrollTimer));
    // The file drop target is registered again.
    auto* probe = new CDropTargetFrame(List());
    // OLE refuses a second target for a window that has one, so this error proves that one is in
    // place and leaves it untouched.
    EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, RegisterDragDrop(List(), probe));
    probe->Release();

    // Without the owner's row swap, no drag starts.
    dlg->list.rowSwap = nullptr;
    std::vector<TestRow> before = dlg->rows;
    SendMessageW(dlg->m_hWnd, WM_NOTIFY, IDC_CHECKLIST, reinterpret_cast<LPARAM>(&begin));
    EXPECT_EQ(before, dlg->rows);
}

TEST_P(CheckListTest, DraggingNearTheEdgesScrollsALine) {
    Open(NumberedRows(200));
    auto top = [&] { return static_cast<int>(SendMessageW(List(), LVM_GETTOPINDEX, 0, 0)); };
    RECT client;
    GetClientRect(List(), &client);
    MoveCursor(ScreenPoint(List(), 30, client.bottom + 20));
    // Sending WM_TIMER directly gives exactly one tick per call, so each step can be checked
    // without waiting for a real timer.
    SendMessageW(List(), WM_TIMER, CCheckList::kAutoScrollTimer, 0);
    EXPECT_EQ(1, top());
    SendMessageW(List(), WM_TIMER, CCheckList::kAutoScrollTimer, 0);
    EXPECT_EQ(2, top());
    // Over a row in the middle: no scrolling (Wine keeps no insertion mark to read back).
    RECT r = RowRect(List(), top() + 3);
    MoveCursor(ScreenPoint(List(), 30, r.top + 2));
    SendMessageW(List(), WM_TIMER, CCheckList::kAutoScrollTimer, 0);
    EXPECT_EQ(2, top());
    // Over the first visible row: up again.
    r = RowRect(List(), top());
    // Row 2 is at the top here, and one tick brings the top index back to 1.
    MoveCursor(ScreenPoint(List(), 30, r.top + 2));
    SendMessageW(List(), WM_TIMER, CCheckList::kAutoScrollTimer, 0);
    EXPECT_EQ(1, top());
}

TEST_P(CheckListTest, AThousandDroppedFilesReachTheOwner) {
    Open({});
    auto* data = new CBlockData(CF_HDROP, DropFiles(1000));
    auto* target = new CDropTargetFrame(List());
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data, 0, POINTL{0, 0}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    EXPECT_EQ(S_OK, target->Drop(data, 0, POINTL{0, 0}, &effect));
    target->Release();
    data->Release();
    ASSERT_EQ(1000u, dlg->droppedFiles.size());
    // The last path arriving as the last entry shows that the list was read to its end and in
    // order.
    EXPECT_EQ(L"C:\\data\\file999.txt", dlg->droppedFiles.back());
    EXPECT_EQ(1000, dlg->Count());
    // The owner splits the path: C:\data\file0.txt gives the name file0.txt and the value C:\data.
    EXPECT_EQ(L"file0.txt", dlg->rows[0].name);
    EXPECT_EQ(L"C:\\data", dlg->rows[0].value);
}

