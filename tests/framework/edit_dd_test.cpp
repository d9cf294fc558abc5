// The drag-and-drop edits on the test dialog: word deletion through the host's word
// boundaries, the clipboard history, drops of text, ANSI text and files, own moves, and the
// keys of the derived edits.
#include "answers_framework.h"
#include "probe_dialog.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <qzxdlg.h>
#include <initializer_list>
#include <string.h>

namespace {

// Runs the drag-and-drop edits on a live modal dialog, normally owned by a test host frame that
// records the messages it gets. EditTest::Run opens the dialog, focuses the edit and calls the
// test body while the dialog is up. The bodies press keys or drive a drop target directly, then
// compare the edit's text. A drop lands at the mouse cursor, so CursorAt comes before DragAndDrop
// wherever the position matters. The clipboard history is shared by the whole process, so SetUp
// empties it for each test.
std::wstring TextOf(HWND h) {
    wchar_t buf[512] = {};
    GetWindowTextW(h, buf, 512);
    return buf;
}

void SetTextAndCaret(HWND edit, const wchar_t* text, int start, int end) {
    SetWindowTextW(edit, text);
    // Has to follow the text change, because setting the text resets the selection.
    SendMessageW(edit, EM_SETSEL, start, end);
}

// Puts the mouse cursor over character pos of the edit.
void CursorAt(HWND edit, int pos) {
    LRESULT p = SendMessageW(edit, EM_POSFROMCHAR, pos, 0);
    // The position comes packed as two 16-bit halves, and the casts to short keep negative
    // coordinates of scrolled text. The small offsets move the point inside the character.
    POINT pt{static_cast<short>(LOWORD(p)) + 1, static_cast<short>(HIWORD(p)) + 3};
    if (p == -1) {  // past the last character
        RECT r;
        GetClientRect(edit, &r);
        // Near the right edge at half height, which stands for the place after the last character.
        pt = POINT{r.right - 2, r.bottom / 2};
    }
    ClientToScreen(edit, &pt);
    SetCursorPos(pt.x, pt.y);
    // Wine answers GetCursorPos from a short-lived cache; let it catch up.
    PumpUntil([] { return false; }, 110);

}

// A data object from another program: the given blocks under the given formats.
class CFakeData : public CDataObjectBase {
public:
    // Copies the bytes into a block of its own, so the caller's buffer may go away afterwards. The
    // block stays with this object until the destructor.
    void Add(CLIPFORMAT f, const void* data, size_t size) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
        blocks_.push_back({f, block});
    }
    ~CFakeData() override {
        for (auto& b : blocks_) GlobalFree(b.second);
    }
    // Only the clipboard format is compared; the medium and aspect asked for are ignored.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
        for (auto& b : blocks_)
            if (b.first == f->cfFormat) {
                SIZE_T size = GlobalSize(b.second);
                HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
                memcpy(GlobalLock(copy), GlobalLock(b.second), size);
                GlobalUnlock(copy);
                GlobalUnlock(b.second);
                *m = STGMEDIUM{TYMED_HGLOBAL, {}, nullptr};
                // The receiver gets a fresh copy and, with no release object in the medium, has to
                // free it itself. The stored block is never handed out, so the same object can be
                // asked again.
                m->hGlobal = copy;
                return S_OK;
            }
        return DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
        for (auto& b : blocks_)
            if (b.first == f->cfFormat) return S_OK;
        return DV_E_FORMATETC;
    }
    // With no enumeration a target can find the formats only by asking for each one.
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }

private:
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> blocks_;
};

// Builds a CF_HDROP block: the header, each name with its terminator, then one more wide zero that
// ends the list. For "C:\a.txt" that is 20 + 2 * 9 + 2 = 40 bytes.
std::vector<uint8_t> DropFilesBlock(std::initializer_list<const wchar_t*> files) {
    std::vector<uint8_t> block(sizeof(DROPFILES));
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    memcpy(block.data(), &header, sizeof(header));
    for (const wchar_t* f : files) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(f);
        block.insert(block.end(), p, p + 2 * (wcslen(f) + 1));
    }
    block.push_back(0);
    block.push_back(0);
    return block;
}

// Drags the data onto the edit's drop target as OLE would: enter, over, drop.
DWORD DragAndDrop(HWND edit, IDataObject* data, DWORD keys, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
    CDropTargetText target(edit);
    POINT cursor;
    // The drop point is wherever the real cursor stands, as CursorAt left it.
    GetCursorPos(&cursor);
    POINTL pt{cursor.x, cursor.y};
    DWORD effect = allowed;
    target.DragEnter(data, keys, pt, &effect);
    // The effect is both input and output, so the allowed set is put back before each call;
    // otherwise the previous answer would narrow the next one.
    effect = allowed;
    target.DragOver(keys, pt, &effect);
    // A target that offers no effect gets a leave and no drop, and the caller sees
    // DROPEFFECT_NONE.
    if (effect == DROPEFFECT_NONE) {
        target.DragLeave();
        return effect;
    }
    effect = allowed;
    target.Drop(data, keys, pt, &effect);
    return effect;
}

class EditTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        // The tests copy these structures out of the recorded messages, so the host is told how
        // many bytes belong to each request.
        host.SetRecordSize(HM_GET_WORD_BOUNDS, sizeof(WordBoundsRequest));
        host.SetRecordSize(HM_GET_CLIPBOARD_HISTORY, sizeof(ClipboardHistoryRequest));
        TestClipboardHistory().clear();
        TestClipboardHistoryState() = 0;
    }
    // The owner defaults to -1, meaning the host's frame, because null is a real choice here: a
    // dialog with no host above it.
    void Run(const std::function<void(CProbeDlg&)>& check, HWND owner = reinterpret_cast<HWND>(-1)) {
        CProbeDlg dlg;
        dlg.check = [&](CProbeDlg& d) {
            SetFocus(d.text);
            check(d);
        };
        // Also fails the test if the dialog could not open or was closed in some other way, in
        // which case the body may never have run.
        EXPECT_EQ(kProbeDone, dlg.DoModal(owner == reinterpret_cast<HWND>(-1) ? host.Frame() : owner));
    }
    CTestHost host;
};

}  // namespace

TEST_F(EditTest, CtrlDeleteAndBackspaceUseTheHostsWordBoundaries) {
    Run([&](CProbeDlg& d) {
        // In the second row the caret at 10 stands after "big ", so Ctrl+Backspace removes
        // characters 6 to 9. In the third, Ctrl+Delete at 6 removes "big" and leaves both spaces.
        // With Shift the whole word goes even though the caret is inside it.
        struct Case {
            const wchar_t* text;
            int selStart, selEnd;
            WPARAM key;
            std::initializer_list<int> held;
            const wchar_t* expected;
            int mode;  // -1: no request
        } cases[] = {
            {L"hello big world", 15, 15, VK_BACK, {VK_CONTROL}, L"hello big ", WB_MODE_TO_START},
            {L"hello big world", 10, 10, VK_BACK, {VK_CONTROL}, L"hello world", WB_MODE_TO_START},
            {L"hello big world", 6, 6, VK_DELETE, {VK_CONTROL}, L"hello  world", WB_MODE_TO_END},
            {L"hello big world", 7, 7, VK_DELETE, {VK_CONTROL, VK_SHIFT}, L"hello  world", WB_MODE_WORD},
            {L"hello big world", 0, 5, VK_BACK, {VK_CONTROL}, L" big world", -1},  // the selection only
            {L"", 0, 0, VK_DELETE, {VK_CONTROL}, L"", -1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
            SetTextAndCaret(d.text, c.text, c.selStart, c.selEnd);
            // The host keeps recording over all cases, so the list is emptied to leave only this
            // key's request.
            host.ClearMessages();
            PressKey(d.text, WM_KEYDOWN, c.key, c.held);
            EXPECT_EQ(c.expected, TextOf(d.text));
            auto sent = host.MessagesOf(HM_GET_WORD_BOUNDS);
            // With a selection, or with no text, the host is not asked at all.
            if (c.mode < 0) {
                EXPECT_TRUE(sent.empty());
                continue;
            }
            ASSERT_EQ(1u, sent.size());
            EXPECT_EQ(host.Frame(), sent[0].target);
            WordBoundsRequest r;
            // The size is checked before the copy, so a short record stops the test instead of
            // being read past its end.
            ASSERT_EQ(sizeof(r), sent[0].record.size());
            memcpy(&r, sent[0].record.data(), sizeof(r));
            // The request carries the caret from before the deletion.
            EXPECT_EQ(c.selStart, r.caret);
            EXPECT_EQ(c.mode, r.mode);
            EXPECT_EQ(1u, r.one);
            EXPECT_EQ(0u, r.zero);
        }
    });
}

// With no owner there is no frame to ask, and the text stays whole: no local word rule or
// single-character deletion steps in.
TEST_F(EditTest, WordDeletionWithoutAHostFrameDoesNothing) {
    Run(
        [&](CProbeDlg& d) {
            SetTextAndCaret(d.text, L"hello world", 11, 11);
            PressKey(d.text, WM_KEYDOWN, VK_BACK, {VK_CONTROL});
            EXPECT_EQ(L"hello world", TextOf(d.text));
        },
        nullptr);
    EXPECT_TRUE(host.MessagesOf(HM_GET_WORD_BOUNDS).empty());
}

TEST_F(EditTest, CtrlShiftVCyclesThroughTheClipboardHistory) {
    TestClipboardHistory() = {L"one", L"two", L"three"};
    Run([&](CProbeDlg& d) {
        SetTextAndCaret(d.text, L"[]", 1, 1);
        // Each press replaces what the last one inserted between the brackets, and the fourth
        // wraps round to the first entry.
        const wchar_t* expected[] = {L"[one]", L"[two]", L"[three]", L"[one]"};
        for (const wchar_t* e : expected) {
            // Ctrl+V arrives as character 22, V being the 22nd letter; Shift, held as well, asks
            // for the history.
            PressKey(d.text, WM_CHAR, 22, {VK_CONTROL, VK_SHIFT});
            EXPECT_EQ(e, TextOf(d.text));
        }
        // Another key ends the run: the next press starts with the newest entry again.
        PressKey(d.text, WM_KEYDOWN, VK_RIGHT, {});
        SendMessageW(d.text, EM_SETSEL, 0, 0);
        PressKey(d.text, WM_CHAR, 22, {VK_CONTROL, VK_SHIFT});
        // The new run inserts at the caret, now at 0, and leaves the earlier insertion alone.
        EXPECT_EQ(L"one[one]", TextOf(d.text));
    });
    // Each press measures, then fetches with the state the host returned.
    auto sent = host.MessagesOf(HM_GET_CLIPBOARD_HISTORY);
    // Both records are read by index below, so fewer than two has to stop the test.
    ASSERT_GE(sent.size(), 2u);
    ClipboardHistoryRequest measure, fetch;
    memcpy(&measure, sent[0].record.data(), sizeof(measure));
    memcpy(&fetch, sent[1].record.data(), sizeof(fetch));
    EXPECT_EQ(32u, measure.size);
    EXPECT_EQ(nullptr, measure.buffer);
    EXPECT_EQ(0, measure.index);
    // Room for "one" and its terminator.
    EXPECT_EQ(4, fetch.capacity);
    // Comes from the answer to the measuring request, so the fetch gets the entry that was
    // measured.
    EXPECT_NE(0u, fetch.hostState);
}

// With nothing in the history the key does not fall back to an ordinary paste or insert a stray
// character.
TEST_F(EditTest, EmptyHistoryLeavesTheTextAlone) {
    Run([&](CProbeDlg& d) {
        SetTextAndCaret(d.text, L"abc", 3, 3);
        PressKey(d.text, WM_CHAR, 22, {VK_CONTROL, VK_SHIFT});
        EXPECT_EQ(L"abc", TextOf(d.text));
    });
}

TEST_F(EditTest, DropsReplaceByDefaultAndInsertWithCtrl) {
    Run([&](CProbeDlg& d) {
        // Starts with one reference, which the test holds over all the drops and gives up at the
        // end.
        auto* text = new CTextDataObject(L"dropped");
        SetTextAndCaret(d.text, L"old text", 0, 0);
        CursorAt(d.text, 3);
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), DragAndDrop(d.text, text, 0));
        // The whole text is replaced, so the cursor at character 3 has no influence.
        EXPECT_EQ(L"dropped", TextOf(d.text));

        SetTextAndCaret(d.text, L"old text", 0, 0);
        CursorAt(d.text, 3);
        DragAndDrop(d.text, text, MK_CONTROL);
        // Inserted at character 3, between "old" and " text".
        EXPECT_EQ(L"olddropped text", TextOf(d.text));

        // Shift moves and inserts; Alt replaces.
        SetTextAndCaret(d.text, L"old text", 0, 0);
        CursorAt(d.text, 3);
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(d.text, text, MK_SHIFT));
        EXPECT_EQ(L"olddropped text", TextOf(d.text));
        DragAndDrop(d.text, text, MK_ALT);
        EXPECT_EQ(L"dropped", TextOf(d.text));
        text->Release();
    });
}

TEST_F(EditTest, AnsiTextFilesAndDamagedOrUnknownDataDrops) {
    Run([&](CProbeDlg& d) {
        struct Case {
            const char* what;
            CLIPFORMAT format;
            std::vector<uint8_t> data;
            const wchar_t* expected;
        };
        std::string ansi = "plain ansi";
        // The reader has to stop at the size of the block, as no zero marks the end.
        std::vector<uint8_t> unterminated(ansi.begin(), ansi.end());  // no terminator at all
        std::vector<uint8_t> damaged = DropFilesBlock({L"C:\\a.txt"});
        DROPFILES bad{};
        bad.pFiles = 4000;  // past the block
        bad.fWide = TRUE;
        // Overwrites only the header: the name is still in the block, but the offset points past
        // its end.
        memcpy(damaged.data(), &bad, sizeof(bad));
        const Case cases[] = {
            {"ANSI text", CF_TEXT, std::vector<uint8_t>(ansi.c_str(), ansi.c_str() + ansi.size() + 1), L"plain ansi"},
            {"ANSI text without terminator", CF_TEXT, unterminated, L"plain ansi"},
            {"one file", CF_HDROP, DropFilesBlock({L"C:\\folder\\file.txt"}), L"C:\\folder\\file.txt"},
            {"two files", CF_HDROP, DropFilesBlock({L"C:\\a.txt", L"C:\\b.txt"}), L"keep"},
            {"damaged file list", CF_HDROP, damaged, L"keep"},
            {"unknown format", CF_BITMAP, std::vector<uint8_t>(8, 1), L"keep"},
        };
        // A refused drop has to leave "keep" untouched; two files are refused just like damaged or
        // unknown data.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SetTextAndCaret(d.text, L"keep", 0, 0);
            auto* data = new CFakeData;
            data->Add(c.format, c.data.data(), c.data.size());
            DragAndDrop(d.text, data, 0);
            EXPECT_EQ(c.expected, TextOf(d.text));
            data->Release();
        }
    });
}

TEST_F(EditTest, OwnDragMovesTheSelectionAndRefusesADropOntoItself) {
    Run([&](CProbeDlg& d) {
        auto* data = new CTextDataObject(L"alpha");
        SetTextAndCaret(d.text, L"alpha beta gamma", 0, 5);
        // The flag and the saved range tell the edit that the drag began in its own text, so a
        // drop becomes a move.
        d.text.ownDrag = true;
        d.text.savedStart = 0;
        d.text.savedEnd = 5;
        CursorAt(d.text, 2);
        // Character 2 lies inside the dragged range 0 to 5, so the drop is refused and the saved
        // range stays for the next try.
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragAndDrop(d.text, data, 0));
        EXPECT_EQ(L"alpha beta gamma", TextOf(d.text));
        CursorAt(d.text, 16);
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(d.text, data, 0));
        // The target at 16 is the end of the text. Removing the five characters before it shifts
        // it to 11, the end of " beta gamma".
        EXPECT_EQ(L" beta gammaalpha", TextOf(d.text));
        EXPECT_EQ(-1, d.text.savedStart);

        // A selection after the drop point is deleted first.
        SetTextAndCaret(d.text, L"one two", 4, 7);
        // Set again because the finished move reset the saved range.
        d.text.savedStart = 4;
        d.text.savedEnd = 7;
        CursorAt(d.text, 0);
        DragAndDrop(d.text, data, 0);
        // Taking out 4 to 7 leaves "one " and the drop point at 0 does not shift. The inserted
        // text comes from the data object, not from the selection.
        EXPECT_EQ(L"alphaone ", TextOf(d.text));
        d.text.ownDrag = false;
        data->Release();
    });
}

TEST_F(EditTest, PathFormsOfADroppedFile) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path with its final backslash, so the folder name follows directly.
    std::wstring folder = std::wstring(temp) + L"qzxdrop";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring file = folder + L"\\sub.txt";
    // Creates an empty file so that the dropped path names something that exists.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    Run([&](CProbeDlg& d) {
        struct Case {
            const char* what;
            void (*set)(CEditDD&);
            std::wstring expected;
            bool baseWithFinalBackslash = false;
        } cases[] = {
            {"slash form relative", [](CEditDD& e) { e.slashForm = e.relativePaths = true; }, L"sub.txt"},
            {"slash form relative to a folder with its final backslash",
             [](CEditDD& e) { e.slashForm = e.relativePaths = true; }, L"sub.txt", true},
            {"slash form", [](CEditDD& e) { e.slashForm = true; }, file},
            {"file name only", [](CEditDD& e) { e.fileNameOnly = true; }, L"sub.txt"},
            {"folder of file", [](CEditDD& e) { e.folderOfFile = true; }, folder},
        };
        // Changes the expected text of the plain "slash form" row, found by its index, so a row
        // added before it has to move this index too.
        for (wchar_t& c : cases[2].expected)
            if (c == L'\\') c = L'/';
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // All cases share one dialog, so the options of the previous case are cleared before
            // set turns on its own.
            d.text.slashForm = d.text.relativePaths = d.text.fileNameOnly = d.text.folderOfFile = false;
            d.text.baseFolder = c.baseWithFinalBackslash ? folder + L"\\" : folder;
            c.set(d.text);
            // The path arrives as plain text and not as a file list, and the path options still
            // apply to it.
            auto* data = new CTextDataObject(file.c_str());
            SetTextAndCaret(d.text, L"", 0, 0);
            DragAndDrop(d.text, data, 0);
            EXPECT_EQ(c.expected, TextOf(d.text));
            data->Release();
        }
    });
    // The file goes first, since a folder that is not empty cannot be removed.
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST_F(EditTest, ReadOnlyEditRefusesDrops) {
    Run([&](CProbeDlg& d) {
        SendMessageW(d.text, EM_SETREADONLY, TRUE, 0);
        auto* data = new CTextDataObject(L"x");
        // Read-only stops the user's typing but not this call, so the text can still be set.
        SetWindowTextW(d.text, L"fixed");
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragAndDrop(d.text, data, 0));
        // Sends the drop message straight to the edit, so the refusal is checked there as well as
        // in the drop target.
        EXPECT_EQ(0, SendMessageW(d.text, WM_EDITDD_DROPTEXT, DROPEFFECT_COPY, reinterpret_cast<LPARAM>(L"y")));
        EXPECT_EQ(L"fixed", TextOf(d.text));
        data->Release();
    });
}

TEST_F(EditTest, ComboAltDeleteAndFindEditKeys) {
    Run([&](CProbeDlg& d) {
        HWND combo = d.GetDlgItem(IDC_FW_COMBO);
        SendMessageW(combo, CB_SETCURSEL, 2, 0);
        // With Alt held the key comes as WM_SYSKEYDOWN.
        PressKey(d.comboEdit, WM_SYSKEYDOWN, VK_DELETE, {VK_MENU});
        EXPECT_EQ(2, SendMessageW(combo, CB_GETCOUNT, 0, 0));
        // Deleting the last of three entries selects the one before it.
        EXPECT_EQ(1, SendMessageW(combo, CB_GETCURSEL, 0, 0));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        PressKey(d.comboEdit, WM_SYSKEYDOWN, VK_DELETE, {VK_MENU});
        // Deleting the first entry keeps index 0, which now holds the former second entry.
        EXPECT_EQ(0, SendMessageW(combo, CB_GETCURSEL, 0, 0));
        wchar_t item[32];
        SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(L"second", item);

        // Enter in the find edit runs its command; the test dialog ends with IDOK.
        EXPECT_EQ(DLGC_WANTMESSAGE, SendMessageW(d.find, WM_GETDLGCODE, VK_RETURN,
                                                 reinterpret_cast<LPARAM>(new MSG{d.find, WM_KEYDOWN, VK_RETURN, 0, 0, {}})) &
                                        DLGC_WANTMESSAGE);
    });
}
