// The hand-written drag-and-drop objects: reference counts, the sources' answers, the data
// objects' formats, and the list and frame targets.
#include "common/controls/ole_drag_drop.h"
#include "framework/window_impl.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <string.h>

namespace {

// Drives the drop sources, data objects and drop targets by calling their COM methods directly, so
// no real mouse drag is needed. A test creates an object with new, passes it the key state, format
// or effect that OLE would pass, compares the answer and gives its reference back with Release.
// Drops that get through show up as counts in g_record, which is shared by the tests and therefore
// cleared before a target is exercised. The last test checks raw file-list blocks, good and
// malformed, before the shell is allowed to count their names.
FORMATETC Format(CLIPFORMAT f, DWORD tymed = TYMED_HGLOBAL) { return FORMATETC{f, nullptr, DVASPECT_CONTENT, -1, tymed}; }

// Counts row drops and file drops that reach a list window.
struct ListRecord {
    // Global because the drop callbacks are plain functions without a context of their own; a test
    // must zero it before it counts.
    int drops = 0, marks = 0, removed = 0, files = 0;
} g_record;

// Stands in for the list control: subclassed onto a window, it receives WM_CHECKLIST_DROPFILES and
// records how many files came with it.
class CFileList : public fw::CControlWindow {
public:
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_CHECKLIST_DROPFILES, OnDropFiles)
    FW_END_MSG_MAP()
    LRESULT OnDropFiles(UINT, WPARAM, LPARAM lp, BOOL&) {
        // Index 0xFFFFFFFF asks DragQueryFileW for the number of names instead of for one name, so
        // no buffer is passed.
        g_record.files = static_cast<int>(DragQueryFileW(reinterpret_cast<HDROP>(lp), 0xFFFFFFFF, nullptr, 0));
        return 0;
    }
};

// The entries are matched by position: show the drop mark, remove it, carry out the drop. The
// lambdas capture nothing, so their only output is g_record.
const ListDropHandler kHandler = {
    [](HWND, POINTL) { ++g_record.marks; },
    [](HWND) { ++g_record.removed; },
    [](HWND, POINTL, RowSwapCallback, void*) { ++g_record.drops; },
};

}  // namespace

TEST(OleDragDrop, SourcesAnswerEscapeButtonAndLastEffect) {
    auto* list = new CListDropSource(nullptr);
    // Escape wins even while the left button is still held; without Escape, a held button
    // continues the drag and a released one drops.
    EXPECT_EQ(DRAGDROP_S_CANCEL, list->QueryContinueDrag(TRUE, MK_LBUTTON));
    EXPECT_EQ(S_OK, list->QueryContinueDrag(FALSE, MK_LBUTTON));
    EXPECT_EQ(DRAGDROP_S_DROP, list->QueryContinueDrag(FALSE, 0));
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, list->GiveFeedback(DROPEFFECT_MOVE));
    IUnknown* unknown = nullptr;
    EXPECT_EQ(S_OK, list->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    // Starts as a non-null dummy so that the null check below proves that a failed QueryInterface
    // clears the output pointer.
    IDataObject* wrong = reinterpret_cast<IDataObject*>(1);
    EXPECT_EQ(E_NOINTERFACE, list->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&wrong)));
    EXPECT_EQ(nullptr, wrong);
    // Release returns the references left: QueryInterface added a second one, so this leaves 1 and
    // the next Release leaves 0.
    EXPECT_EQ(1u, unknown->Release());
    EXPECT_EQ(0u, list->Release());

    auto* text = new CTextDropSource;
    // The text source remembers the effect last passed to GiveFeedback. With DROPEFFECT_NONE a
    // button release cancels, and after DROPEFFECT_COPY the same release drops.
    text->GiveFeedback(DROPEFFECT_NONE);
    EXPECT_EQ(DRAGDROP_S_CANCEL, text->QueryContinueDrag(FALSE, 0));  // released where refused
    text->GiveFeedback(DROPEFFECT_COPY);
    EXPECT_EQ(DRAGDROP_S_DROP, text->QueryContinueDrag(FALSE, 0));
    EXPECT_EQ(DRAGDROP_S_CANCEL, text->QueryContinueDrag(TRUE, MK_LBUTTON));
    text->Release();
}

TEST(OleDragDrop, TextDataObjectOffersWideAndAnsiText) {
    auto* data = new CTextDataObject(L"drag me");
    // The stream request names an offered clipboard format but a medium other than global memory,
    // so it must be refused on the medium alone.
    FORMATETC wide = Format(CF_UNICODETEXT), ansi = Format(CF_TEXT), stream = Format(CF_TEXT, TYMED_ISTREAM);
    EXPECT_EQ(S_OK, data->QueryGetData(&wide));
    EXPECT_EQ(S_OK, data->QueryGetData(&ansi));
    EXPECT_EQ(DV_E_FORMATETC, data->QueryGetData(&stream));
    STGMEDIUM m{};
    ASSERT_EQ(S_OK, data->GetData(&ansi, &m));
    EXPECT_STREQ("drag me", static_cast<const char*>(GlobalLock(m.hGlobal)));
    GlobalUnlock(m.hGlobal);
    // The caller owns the medium that GetData fills, so it is released before m is used for the
    // next format.
    ReleaseStgMedium(&m);
    ASSERT_EQ(S_OK, data->GetData(&wide, &m));
    EXPECT_STREQ(L"drag me", static_cast<const wchar_t*>(GlobalLock(m.hGlobal)));
    GlobalUnlock(m.hGlobal);
    ReleaseStgMedium(&m);
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(S_OK, data->EnumFormatEtc(DATADIR_GET, &formats));
    // One slot more than the two formats expected, so that an extra format would show up in n.
    FORMATETC got[3];
    ULONG n = 0;
    formats->Next(3, got, &n);
    formats->Release();
    // Stops the test here on a wrong count, since got[0] and got[1] are filled only if both
    // formats were delivered.
    ASSERT_EQ(2u, n);
    EXPECT_EQ(CF_UNICODETEXT, got[0].cfFormat);
    EXPECT_EQ(CF_TEXT, got[1].cfFormat);
    EXPECT_EQ(E_NOTIMPL, data->EnumFormatEtc(DATADIR_SET, &formats));
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->DAdvise(&wide, 0, nullptr, nullptr));
    EXPECT_EQ(DV_E_FORMATETC, data->GetDataHere(&wide, &m));
    data->Release();
}

TEST(OleDragDrop, ListTargetTakesRowsOnlyFromItsOwnList) {
    // Hidden windows of a stock class are enough, because the target only has to tell one list
    // handle from another.
    HWND listA = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND listB = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    auto* fromA = new CListDataObject(listA);
    auto* target = new CDropTargetList(listB, nullptr, nullptr, kHandler);
    g_record = {};
    // The effect goes in as what the source allows and comes back as what the target accepts, so
    // it is set again before a new call sequence.
    DWORD effect = DROPEFFECT_MOVE;
    target->DragEnter(fromA, MK_LBUTTON, POINTL{1, 1}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    effect = DROPEFFECT_MOVE;
    // Drops in spite of the refused DragEnter: the target must still not call the row-drop
    // callback for rows of another list.
    target->Drop(fromA, 0, POINTL{1, 1}, &effect);
    EXPECT_EQ(0, g_record.drops);
    target->Release();

    // The same data object now meets a target on its own list, so the move is accepted, marked
    // once and dropped once.
    target = new CDropTargetList(listA, nullptr, nullptr, kHandler);
    effect = DROPEFFECT_MOVE;
    target->DragEnter(fromA, MK_LBUTTON, POINTL{1, 1}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);
    EXPECT_EQ(1, g_record.marks);
    target->Drop(fromA, 0, POINTL{1, 1}, &effect);
    EXPECT_EQ(1, g_record.drops);
    target->DragLeave();
    // At least one, not exactly one, so the check holds whether or not Drop also removes the mark
    // before DragLeave does.
    EXPECT_GE(g_record.removed, 1);
    target->Release();
    fromA->Release();
    DestroyWindow(listA);
    DestroyWindow(listB);
}

TEST(OleDragDrop, FrameTargetHandsFileDropsToTheList) {
    HWND list = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CFileList sub;
    // Routes the window's messages through sub, so that what the frame target sends to the list
    // ends in OnDropFiles.
    ASSERT_TRUE(sub.SubclassWindow(list));
    // Two wide file names in a DROPFILES block.
    std::vector<uint8_t> block(sizeof(DROPFILES));
    DROPFILES header{};
    // The offset from the start of the block to the first name, here directly behind the 20-byte
    // header.
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    memcpy(block.data(), &header, sizeof(header));
    for (const wchar_t* f : {L"C:\\a.txt", L"C:\\b.txt"})
        block.insert(block.end(), reinterpret_cast<const uint8_t*>(f), reinterpret_cast<const uint8_t*>(f + wcslen(f) + 1));
    // One more wide terminator ends the list. Each name takes 9 characters or 18 bytes with its
    // own terminator, so the block is 20 + 36 + 2 = 58 bytes.
    block.insert(block.end(), {0, 0});
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE, block.size());
    memcpy(GlobalLock(drop), block.data(), block.size());
    GlobalUnlock(drop);
    EXPECT_TRUE(IsSoundDropFiles(drop));

    // Borrows the reference counting of the text object and replaces its format answers, so that
    // only CF_HDROP is offered. It does not own the block: the test frees that after the object's
    // last Release.
    struct CDropData : CTextDataObject {
        HGLOBAL block;
        explicit CDropData(HGLOBAL b) : CTextDataObject(L""), block(b) {}
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override { return f->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC; }
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
            if (f->cfFormat != CF_HDROP) return DV_E_FORMATETC;
            SIZE_T size = GlobalSize(block);
            // Hands out a copy, because the receiver frees the medium when its release pointer is
            // null; the original has to survive for the test to free.
            HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
            memcpy(GlobalLock(copy), GlobalLock(block), size);
            GlobalUnlock(copy);
            GlobalUnlock(block);
            *m = STGMEDIUM{TYMED_HGLOBAL, {}, nullptr};
            m->hGlobal = copy;
            return S_OK;
        }
    };
    auto* data = new CDropData(drop);
    auto* target = new CDropTargetFrame(list);
    g_record = {};
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data, 0, POINTL{0, 0}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    EXPECT_EQ(S_OK, target->Drop(data, 0, POINTL{0, 0}, &effect));
    // Read directly after Drop with no message loop between, so the list must have handled the
    // message before Drop returned.
    EXPECT_EQ(2, g_record.files);

    // Text is refused.
    auto* text = new CTextDataObject(L"x");
    effect = DROPEFFECT_COPY;
    target->DragEnter(text, 0, POINTL{0, 0}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    text->Release();
    target->Release();
    data->Release();
    GlobalFree(drop);
    // Destroyed while sub is still in scope, so the subclassing object outlives its window.
    DestroyWindow(list);
}

TEST(OleDragDrop, AFileListMustEndWithTwoTerminatorsInsideItsBlock) {
    // The system's file-list query reads one character past every terminator: a list whose
    // only name is empty but which has no second terminator is read past the block's end.
    auto block = [](BOOL wide, DWORD pFiles, std::initializer_list<uint8_t> list) {
        DROPFILES header{};
        header.pFiles = pFiles;
        header.fWide = wide;
        // Copies the header byte for byte, since &header + 1 points just past it; the list bytes
        // then follow at offset 20.
        std::vector<uint8_t> b(reinterpret_cast<const uint8_t*>(&header), reinterpret_cast<const uint8_t*>(&header + 1));
        for (uint8_t byte : list) b.push_back(byte);
        return b;
    };
    // A sound list starts behind the header, inside the block, and ends with two terminators of
    // its character width. For example, 'a',0,0,0,0 as wide text has the name and its terminator
    // but only half of the closing one, so it is refused.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool sound;
        int files;  // what the system's query then counts (-1: an empty list, left to the system)
    } cases[] = {
        {"wide, one terminator only (22 bytes)", block(TRUE, 20, {0, 0}), false, 0},
        {"ANSI, one terminator only", block(FALSE, 20, {0}), false, 0},
        {"wide, empty list", block(TRUE, 20, {0, 0, 0, 0}), true, -1},
        {"ANSI, empty list", block(FALSE, 20, {0, 0}), true, -1},
        {"wide, one name", block(TRUE, 20, {'a', 0, 0, 0, 0, 0}), true, 1},
        {"wide, one name without the list's end", block(TRUE, 20, {'a', 0, 0, 0}), false, 0},
        {"wide, a last byte short", block(TRUE, 20, {'a', 0, 0, 0, 0}), false, 0},
        {"ANSI, two names", block(FALSE, 20, {'a', 0, 'b', 0, 0}), true, 2},
        {"ANSI, two names without the list's end", block(FALSE, 20, {'a', 0, 'b', 0}), false, 0},
        {"list inside the header", block(TRUE, 4, {0, 0, 0, 0}), false, 0},
        {"list past the block", block(TRUE, 400, {0, 0, 0, 0}), false, 0},
        {"shorter than the header", std::vector<uint8_t>(12, 0), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, c.bytes.size());
        memcpy(GlobalLock(g), c.bytes.data(), c.bytes.size());
        GlobalUnlock(g);
        EXPECT_EQ(IsSoundDropFiles(g), c.sound);
        // Only blocks judged sound reach the system's query, because it would read beyond the end
        // of the others.
        if (c.sound && c.files >= 0) {
            EXPECT_EQ(DragQueryFileW(static_cast<HDROP>(g), 0xFFFFFFFF, nullptr, 0), UINT(c.files));
        }
        GlobalFree(g);
    }
}
