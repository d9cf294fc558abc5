/*
 * Drives the fuzzy options dialog, its range editor and the Find dialog's fuzzy box through window
 * messages, then checks both what the controls show and what was saved. The dialogs are modal, so
 * each test first sets up a CModalSteps with the steps to perform and then makes the call that
 * opens the dialog; an editor opened from the options dialog gets a nested driver of its own.
 * Stored options are written before a run and loaded again after it, which makes the settings file
 * the link between the two.
 */
#include "search/find/dialog_fixture.h"
#include "harness/screenshot.h"
#include "search/modal_driver.h"
#include "search/fuzzy/char_range_dlg.h"
#include "search/fuzzy/options_dlg.h"
#include "search/core/text.h"

#include <gtest/gtest.h>

namespace {

bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
// Sends the click notice straight to the dialog. It does not change the state of a check box or
// radio button, so tests set that first, and it reaches the dialog even when the control is
// disabled.
void Press(HWND d, int id) { SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id))); }
// OK when it is enabled, else Cancel: a failed case never leaves a dialog open.
void PressOkOrCancel(HWND d) {
    EXPECT_TRUE(Enabled(d, IDOK));
    Press(d, Enabled(d, IDOK) ? IDOK : IDCANCEL);
}
std::wstring ComboShown(HWND d, int id) { return GetWindowString(GetDlgItem(d, id)); }
int Rows(HWND d, int id) { return static_cast<int>(SendDlgItemMessageW(d, id, LVM_GETITEMCOUNT, 0, 0)); }
// A list view keeps the state image index in bits 12 to 15 of the item state; with check boxes, 1
// is unchecked and 2 is checked.
bool RowChecked(HWND d, int id, int row) {
    return ((SendDlgItemMessageW(d, id, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) & 0xF) == 2;
}
// The mask limits the change to the state image, so selection and focus stay as they were.
void CheckRow(HWND d, int id, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    SendDlgItemMessageW(d, id, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}
// Text beyond 511 characters would be cut by the buffer.
std::wstring Cell(HWND d, int id, int row, int column) {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendDlgItemMessageW(d, id, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}
// Item index -1 addresses all rows, so the first message clears every selection before the second
// selects and focuses one row.
void SelectOnly(HWND d, int id, int row) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    SendDlgItemMessageW(d, id, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW one{};
    one.stateMask = one.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(d, id, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&one));
}
// Table index and list row are taken to be the same, so the editor's list must show the scripts in
// table order.
int ScriptRow(const char* name) {
    for (int i = 0; i < kScriptCount; ++i)
        if (strcmp(kScriptTable[i].shortName, name) == 0) return i;
    return -1;
}
// The clipboard needs a movable block, with room for the terminator. After SetClipboardData
// succeeds the system owns the block, so it is not freed here.
void PutClipboardText(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    wmemcpy(static_cast<wchar_t*>(GlobalLock(block)), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}
// Gives an empty string when the clipboard cannot be opened or holds no text. The handle still
// belongs to the clipboard, so it is unlocked but not freed.
std::wstring ClipboardText(HWND owner) {
    std::wstring out;
    if (!OpenClipboard(owner)) return out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        out = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

// Another program with the clipboard open: a window of another thread holds it until the end
// of the scope.
class CClipboardHolder {
public:
    // Waits until the thread has tried to open the clipboard, so a test may rely on the attempt
    // being over when the constructor returns. The wait ends after 5 seconds at the latest.
    CClipboardHolder() {
        opened_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &Hold, this, 0, nullptr);
        WaitForSingleObject(opened_, 5000);
    }
    // The thread still uses release_ and this object, so it is given time to finish before the
    // handles are closed.
    ~CClipboardHolder() {
        SetEvent(release_);
        WaitForSingleObject(thread_, 5000);
        for (HANDLE h : {thread_, opened_, release_}) CloseHandle(h);
    }

private:
    // The window is created here because a window belongs to the thread that creates it.
    static DWORD WINAPI Hold(void* p) {
        auto* self = static_cast<CClipboardHolder*>(p);
        HWND w = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        const BOOL open = OpenClipboard(w);
        // Signalled whether or not the clipboard could be opened, so a failure does not keep the
        // constructor waiting for its full time.
        SetEvent(self->opened_);
        WaitForSingleObject(self->release_, 10000);
        if (open) CloseClipboard();
        DestroyWindow(w);
        return 0;
    }
    HANDLE opened_, release_, thread_;
};

struct FuzzyDlgTest : testing::Test {
    CTestHost host;
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    // Opens the options dialog, performs the steps and closes it with OK or Cancel. Returns what
    // the dialog call returned, which the tests expect to be 1 after OK and 0 after Cancel.
    uint64_t Run(std::function<void(HWND)> steps, bool pressOk) {
        CModalSteps driver(IDC_FZ_OPTIONS, [&](HWND d) {
            steps(d);
            // An ASSERT that fails inside the steps leaves only their lambda, so this press still
            // happens and the modal loop ends.
            Press(d, pressOk ? IDOK : IDCANCEL);
        });
        const uint64_t r = RunFuzzyOptionsDlg(host.Frame());
        EXPECT_TRUE(driver.ran);
        return r;
    }
    // Counts only the settings messages with wParam 0 and lParam 0x20, so notices about other
    // settings do not disturb the result.
    size_t FuzzyBroadcasts() const {
        size_t n = 0;
        for (const HostMessage& m : host.MessagesOf(HM_SETTINGS_CHANGED)) n += m.wParam == 0 && m.lParam == 0x20;
        return n;
    }
};

TEST_F(FuzzyDlgTest, FirstRunShowsTheDefaults) {
    const uint64_t r = Run([](HWND d) {
        EXPECT_TRUE(Checked(d, IDC_FZ_THRESHOLD_ON));
        EXPECT_EQ(6, Rows(d, IDC_FZ_OPTIONS));
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(RowChecked(d, IDC_FZ_OPTIONS, i));
        EXPECT_EQ(L"3/4 (75%)", ComboShown(d, IDC_FZ_THRESHOLD));
        EXPECT_EQ(L"2", ComboShown(d, IDC_FZ_COUNT));
        EXPECT_EQ(0, Rows(d, IDC_FZ_RANGES));
        EXPECT_EQ(L"Ignore differences of case", Cell(d, IDC_FZ_OPTIONS, 0, 0));
    }, false);
    EXPECT_EQ(0u, r);
    EXPECT_EQ(0u, FuzzyBroadcasts());
    FuzzyOptions o;
    // A value the dialog does not offer. Loading leaves its target alone when there is no file, so
    // finding 1 again shows that nothing was saved.
    o.threshold = 1;
    LoadFuzzyOptions(o);
    EXPECT_EQ(1u, o.threshold);  // Cancel wrote no file
}

TEST_F(FuzzyDlgTest, StoredValuesSelectTheirItemsAndOkSavesAndTellsTheHosts) {
    FuzzyOptions stored;
    // Bits 0 and 5 are set, which must appear as checks in rows 0 and 5 of the option list.
    stored.flags = 0x21;
    // 70 lies between the items 67 and 75 and selects the lower one. The count of 9 is above the
    // last item and selects 5. OK then saves the selected items, so the file ends up with 67 and
    // 5.
    stored.threshold = 70;
    stored.count = 9;
    stored.ranges.push_back(CharRangeEntry::Make(0x41, 0x5A, "Latn", L"", L"100%s%d", true, false));
    stored.ranges.push_back(CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "", L"abc", L"", false, true));
    ASSERT_TRUE(SaveFuzzyOptions(stored));
    const uint64_t r = Run([](HWND d) {
        EXPECT_EQ(L"2/3 (67%)", ComboShown(d, IDC_FZ_THRESHOLD));
        EXPECT_EQ(L"5", ComboShown(d, IDC_FZ_COUNT));
        EXPECT_FALSE(Checked(d, IDC_FZ_THRESHOLD_ON));
        // A disabled combo still shows the item chosen from the stored value.
        EXPECT_FALSE(Enabled(d, IDC_FZ_THRESHOLD));
        EXPECT_TRUE(RowChecked(d, IDC_FZ_OPTIONS, 0));
        EXPECT_TRUE(RowChecked(d, IDC_FZ_OPTIONS, 5));
        ASSERT_EQ(2, Rows(d, IDC_FZ_RANGES));
        EXPECT_EQ(L"Latn,U+0041-U+005a", Cell(d, IDC_FZ_RANGES, 0, 0));
        EXPECT_EQ(L"100%s%d", Cell(d, IDC_FZ_RANGES, 0, 1));  // shown as it is
        EXPECT_EQ(L"(none)", Cell(d, IDC_FZ_RANGES, 1, 1));
        EXPECT_FALSE(RowChecked(d, IDC_FZ_RANGES, 0));
        EXPECT_TRUE(RowChecked(d, IDC_FZ_RANGES, 1));
        // The entry was stored switched off. Checking its row must reach the saved entry's on flag
        // once OK is pressed.
        CheckRow(d, IDC_FZ_RANGES, 0);
        SaveWindowShot(d, L"fuzzy_options.bmp");
    }, true);
    EXPECT_EQ(1u, r);
    // One OK sends one notice, however many values changed.
    EXPECT_EQ(1u, FuzzyBroadcasts());
    FuzzyOptions saved;
    LoadFuzzyOptions(saved);
    EXPECT_EQ(0x21u, saved.flags);
    EXPECT_EQ(67u, saved.threshold);
    EXPECT_EQ(5u, saved.count);
    ASSERT_EQ(2u, saved.ranges.size());
    EXPECT_EQ(1, saved.ranges[0].on);
}

// Stored values of other writers select the nearest item below them; the box switches the combos.
TEST_F(FuzzyDlgTest, ThresholdAndCountItemsAndTheirBox) {
    // The pairs sit on both sides of a step: 79 gives 75 while 80 gives 80, and 83 gives 80 while
    // 84 gives 84. A threshold of 100 takes the last item, and a count of 0, below the first item,
    // takes 1.
    const struct {
        uint32_t threshold, count;
        const wchar_t* thresholdShown;
        const wchar_t* countShown;
    } cases[] = {
        {79, 1, L"3/4 (75%)", L"1"}, {80, 0, L"4/5 (80%)", L"1"}, {83, 5, L"4/5 (80%)", L"5"},
        {84, 3, L"5/6 (84%)", L"3"}, {100, 4, L"5/6 (84%)", L"4"},
    };
    for (const auto& c : cases) {
        FuzzyOptions stored;
        stored.threshold = c.threshold;
        stored.count = c.count;
        ASSERT_TRUE(SaveFuzzyOptions(stored));
        Run([&](HWND d) {
            EXPECT_EQ(c.thresholdShown, ComboShown(d, IDC_FZ_THRESHOLD)) << c.threshold;
            EXPECT_EQ(c.countShown, ComboShown(d, IDC_FZ_COUNT)) << c.count;
        }, false);
    }
    Run([](HWND d) {
        EXPECT_TRUE(Enabled(d, IDC_FZ_COUNT));
        // CheckDlgButton changes the box without notifying the dialog, so the press that follows
        // is what makes it enable or disable the combos.
        CheckDlgButton(d, IDC_FZ_THRESHOLD_ON, BST_UNCHECKED);
        Press(d, IDC_FZ_THRESHOLD_ON);
        EXPECT_FALSE(Enabled(d, IDC_FZ_THRESHOLD));
        EXPECT_FALSE(Enabled(d, IDC_FZ_COUNT));
        CheckDlgButton(d, IDC_FZ_THRESHOLD_ON, BST_CHECKED);
        Press(d, IDC_FZ_THRESHOLD_ON);
        EXPECT_TRUE(Enabled(d, IDC_FZ_THRESHOLD));
    }, false);
}

// A double click edits the entry: the editor shows it as it is, and takes the changes.
TEST_F(FuzzyDlgTest, ADoubleClickEditsTheEntry) {
    FuzzyOptions stored;
    stored.ranges.push_back(CharRangeEntry::Make(0x41, 0x5A, "Latn,Nd", L"", L"", true, true));
    stored.ranges.push_back(CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "", L"abc", L"x\ty", false, true));
    ASSERT_TRUE(SaveFuzzyOptions(stored));
    // Selects the row and sends the notice a list view gives on a double click. SendMessage
    // returns only after the editor has closed, so the caller can check the result at once.
    auto doubleClick = [](HWND d, int row) {
        SelectOnly(d, IDC_FZ_RANGES, row);
        NMITEMACTIVATE n{};
        n.hdr.hwndFrom = GetDlgItem(d, IDC_FZ_RANGES);
        n.hdr.idFrom = IDC_FZ_RANGES;
        n.hdr.code = NM_DBLCLK;
        n.iItem = row;
        SendMessageW(d, WM_NOTIFY, IDC_FZ_RANGES, reinterpret_cast<LPARAM>(&n));
    };
    Run([&](HWND d) {
        {
            // The inner driver lives in its own block, so it is gone before the next one for the
            // same editor is set up.
            CModalSteps editor(IDC_CR_SCRIPTS, [](HWND e) {
                EXPECT_TRUE(Checked(e, IDC_CR_RANGE));
                EXPECT_TRUE(Checked(e, IDC_CR_NO_EXCEPTIONS));
                EXPECT_TRUE(RowChecked(e, IDC_CR_SCRIPTS, ScriptRow("Latn")));
                EXPECT_FALSE(RowChecked(e, IDC_CR_SCRIPTS, ScriptRow("Grek")));
                EXPECT_TRUE(RowChecked(e, IDC_CR_CATEGORIES, 12));  // Nd
                EXPECT_EQ(L"A", GetWindowString(GetDlgItem(e, IDC_CR_FIRST_CHAR)));
                EXPECT_FALSE(Enabled(e, IDC_CR_TEXT));
                EXPECT_FALSE(Enabled(e, IDC_CR_EXCEPTIONS));
                EXPECT_TRUE(Enabled(e, IDC_CR_SCRIPTS));
                // A code point above U+FFFF must show as a surrogate pair. 1F600 less 10000 is
                // F600, whose upper ten bits give D83D and lower ten DE00.
                SetDlgItemTextW(e, IDC_CR_FIRST, L"1F600");
                EXPECT_EQ(L"\xD83D\xDE00", GetWindowString(GetDlgItem(e, IDC_CR_FIRST_CHAR)));
                // Puts the first code point back, so the entry saved is U+0041 to U+007A.
                SetDlgItemTextW(e, IDC_CR_FIRST, L"41");
                SetDlgItemTextW(e, IDC_CR_LAST, L"U+007A");
                EXPECT_EQ(L"z", GetWindowString(GetDlgItem(e, IDC_CR_LAST_CHAR)));
                PressOkOrCancel(e);
            });
            doubleClick(d, 0);
            EXPECT_TRUE(editor.ran);
        }
        EXPECT_EQ(L"Latn,Nd,U+0041-U+007a", Cell(d, IDC_FZ_RANGES, 0, 0));
        {
            CModalSteps editor(IDC_CR_SCRIPTS, [](HWND e) {
                EXPECT_TRUE(Checked(e, IDC_CR_STRING));
                EXPECT_TRUE(Checked(e, IDC_CR_WITH_EXCEPTIONS));
                EXPECT_EQ(L"abc", GetWindowString(GetDlgItem(e, IDC_CR_TEXT)));
                EXPECT_TRUE(Enabled(e, IDC_CR_TEXT));
                EXPECT_TRUE(Enabled(e, IDC_CR_EXCEPTIONS));
                EXPECT_FALSE(Enabled(e, IDC_CR_SCRIPTS));
                EXPECT_FALSE(Enabled(e, IDC_CR_FIRST));
                // The radio buttons are switched without a notice, so the press tells the dialog
                // of the choice.
                CheckRadioButton(e, IDC_CR_NO_EXCEPTIONS, IDC_CR_WITH_EXCEPTIONS, IDC_CR_NO_EXCEPTIONS);
                Press(e, IDC_CR_NO_EXCEPTIONS);
                PressOkOrCancel(e);
            });
            doubleClick(d, 1);
            EXPECT_TRUE(editor.ran);
        }
        // Choosing no exceptions discards the stored text "x\ty", and the saved entry has an empty
        // one.
        EXPECT_EQ(L"(none)", Cell(d, IDC_FZ_RANGES, 1, 1));
    }, true);
    FuzzyOptions saved;
    LoadFuzzyOptions(saved);
    ASSERT_EQ(2u, saved.ranges.size());
    EXPECT_EQ(0x7Au, saved.ranges[0].last);
    EXPECT_EQ("Latn,Nd", saved.ranges[0].names);
    EXPECT_EQ(L"", saved.ranges[1].exceptions);
}

TEST_F(FuzzyDlgTest, ResetThenOkStoresTheDefaultsAndSkipIsKept) {
    FuzzyOptions stored;
    stored.flags = 0x3;
    stored.ranges.push_back(CharRangeEntry::Make(0x41, 0x5A, "", L"", L"", true, true));
    ASSERT_TRUE(SaveFuzzyOptions(stored));
    Run([](HWND d) {
        Press(d, IDC_FZ_RESET);
        EXPECT_EQ(0, Rows(d, IDC_FZ_RANGES));
        EXPECT_EQ(L"3/4 (75%)", ComboShown(d, IDC_FZ_THRESHOLD));
        // The skip choice is kept in a settings value of its own, not in FuzzyOptions, so the
        // saved options can still equal the defaults.
        CheckDlgButton(d, IDC_FZ_SKIP, BST_CHECKED);
    }, true);
    FuzzyOptions saved;
    // Changed before loading, because a load that finds no usable file would leave the target as
    // it is.
    saved.flags = 0;
    LoadFuzzyOptions(saved);
    EXPECT_TRUE(saved == FuzzyOptions());
    EXPECT_EQ(1u, GetSchemaValue(kRowSkipFuzzyOptions));
}

TEST_F(FuzzyDlgTest, RangesAreAddedCopiedPastedAndDeleted) {
    Run([](HWND d) {
        {
            CModalSteps editor(IDC_CR_SCRIPTS, [](HWND e) {
                CheckRow(e, IDC_CR_SCRIPTS, ScriptRow("Latn"));
                // The two fields use different spellings on purpose: a bare character and the U+
                // form give the span 41 to 5A.
                SetDlgItemTextW(e, IDC_CR_FIRST, L"A");
                SetDlgItemTextW(e, IDC_CR_LAST, L"U+005A");
                EXPECT_TRUE(Enabled(e, IDOK));
                Press(e, IDOK);
            });
            Press(d, IDC_FZ_ADD);
            EXPECT_TRUE(editor.ran);
        }
        ASSERT_EQ(1, Rows(d, IDC_FZ_RANGES));
        EXPECT_EQ(L"Latn,U+0041-U+005a", Cell(d, IDC_FZ_RANGES, 0, 0));
        EXPECT_TRUE(RowChecked(d, IDC_FZ_RANGES, 0));

        SelectOnly(d, IDC_FZ_RANGES, 0);
        // Stands for the command the list sends to its parent, so the dialog's own handling is
        // tested without the keyboard.
        SendMessageW(d, WM_CHECKLIST_PARENT, kListCmdCopy, 0);
        EXPECT_EQ(L"on\tCR\tLatn,U+0041-U+005a\t\r\n", ClipboardText(d));

        // Three shapes in one paste: a bare word becomes a string that is switched on, an unknown
        // kind is skipped without stopping the rest, and the last line brings its off state and an
        // escaped tab in its exceptions.
        PutClipboardText(d, L"x\r\non\tXY\tnothing\r\noff\tStr\tword\tbut\\tnot\r\n");
        SendMessageW(d, WM_CHECKLIST_PARENT, kListCmdPaste, 0);
        ASSERT_EQ(3, Rows(d, IDC_FZ_RANGES));  // the line naming no kind added nothing
        EXPECT_EQ(L"x", Cell(d, IDC_FZ_RANGES, 1, 0));
        EXPECT_EQ(L"word", Cell(d, IDC_FZ_RANGES, 2, 0));
        EXPECT_EQ(L"but\tnot", Cell(d, IDC_FZ_RANGES, 2, 1));
        EXPECT_FALSE(RowChecked(d, IDC_FZ_RANGES, 2));

        SelectOnly(d, IDC_FZ_RANGES, 1);
        SendMessageW(d, WM_CHECKLIST_PARENT, kListCmdCut, 0);
        // The entry came in as a bare "x" but goes out in the full form.
        EXPECT_EQ(L"on\tStr\tx\t\r\n", ClipboardText(d));
        ASSERT_EQ(2, Rows(d, IDC_FZ_RANGES));
        EXPECT_EQ(L"word", Cell(d, IDC_FZ_RANGES, 1, 0));
        // While another program holds the clipboard, Cut copies nothing and so removes nothing.
        {
            CClipboardHolder holder;
            SelectOnly(d, IDC_FZ_RANGES, 1);
            SendMessageW(d, WM_CHECKLIST_PARENT, kListCmdCut, 0);
        }
        EXPECT_EQ(2, Rows(d, IDC_FZ_RANGES));
        // Read after the holder's block has ended, since ClipboardText would return an empty
        // string while the clipboard was held. The text of the earlier Cut must still be there.
        EXPECT_EQ(L"on\tStr\tx\t\r\n", ClipboardText(d));
        // Acts on row 1, still selected since the failed Cut, and leaves only the Latn entry to be
        // saved.
        Press(d, IDC_FZ_DELETE);
        EXPECT_EQ(1, Rows(d, IDC_FZ_RANGES));
    }, true);
    FuzzyOptions saved;
    LoadFuzzyOptions(saved);
    ASSERT_EQ(1u, saved.ranges.size());
    EXPECT_EQ("Latn", saved.ranges[0].names);
    EXPECT_EQ(0x5Au, saved.ranges[0].last);
}

TEST(CharRangeEditor, CodePointsAndAcceptableEntries) {
    // "A" is also a hexadecimal digit; a single character counts as itself, so the result is 41
    // and not 0A.
    EXPECT_EQ(0x41u, CodePointOfField(L"A"));
    EXPECT_EQ(0x41u, CodePointOfField(L"U+0041"));
    EXPECT_EQ(0x41u, CodePointOfField(L"41"));
    EXPECT_EQ(0xE9u, CodePointOfField(L"\x00e9"));
    EXPECT_EQ(0x1F600u, CodePointOfField(L"\xD83D\xDE00"));
    EXPECT_EQ(kNoCodePoint, CodePointOfField(L""));
    EXPECT_EQ(kNoCodePoint, CodePointOfField(L"U+"));
    EXPECT_EQ(kNoCodePoint, CodePointOfField(L"xyz"));
    // Nine digits do not fit in 32 bits and must give no code point, not a wrapped one.
    EXPECT_EQ(kNoCodePoint, CodePointOfField(L"FFFFFFFFF"));

    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    // The span runs backwards, which the editor has to show as it is but not accept alone.
    CharRangeEntry entry = CharRangeEntry::Make(0x100, 0x41, "", L"", L"", true, true);
    CModalSteps steps(IDC_CR_SCRIPTS, [](HWND e) {
        EXPECT_EQ(L"U+0100", GetWindowString(GetDlgItem(e, IDC_CR_FIRST)));
        EXPECT_FALSE(Enabled(e, IDOK));  // first above last and nothing checked
        CheckRow(e, IDC_CR_SCRIPTS, ScriptRow("Grek"));
        // Tells the dialog that a check changed, so that OK is worked out again before it is read.
        // One checked script is enough despite the reversed span.
        SendMessageW(e, WM_CHECKLIST_PARENT, CLN_CHECKCHANGED, 0);
        EXPECT_TRUE(Enabled(e, IDOK));
        CheckRadioButton(e, IDC_CR_NO_EXCEPTIONS, IDC_CR_WITH_EXCEPTIONS, IDC_CR_WITH_EXCEPTIONS);
        Press(e, IDC_CR_WITH_EXCEPTIONS);
        // The field takes escapes: the six typed characters appear decoded as one in the preview
        // and are stored decoded.
        SetDlgItemTextW(e, IDC_CR_EXCEPTIONS, L"\\u03a9");
        EXPECT_EQ(L"\x03a9", GetWindowString(GetDlgItem(e, IDC_CR_EXCEPTIONS_SHOWN)));
        SaveWindowShot(e, L"char_range.bmp");
        CheckRadioButton(e, IDC_CR_RANGE, IDC_CR_STRING, IDC_CR_STRING);
        Press(e, IDC_CR_STRING);
        EXPECT_FALSE(Enabled(e, IDOK));  // a string needs a text
        SetDlgItemTextW(e, IDC_CR_TEXT, L"a\\tb");
        EXPECT_TRUE(Enabled(e, IDOK));
        Press(e, IDOK);
    });
    ASSERT_EQ(IDOK, EditCharRangeEntry(host.Frame(), entry));
    EXPECT_EQ(0, entry.isRange);
    EXPECT_EQ(L"a\tb", entry.text);
    EXPECT_EQ(L"\x03a9", entry.exceptions);
    // Switching to a string does not clear the script checks, so the names stay in the entry while
    // isRange is 0.
    EXPECT_EQ("Grek", entry.names);
    EXPECT_EQ(1, entry.on);
}

// The Find dialog's fuzzy box asks the options first; "..." opens them.
TEST_F(FindDialogTest, FuzzyBoxAndButtonOpenTheOptions) {
    Open();
    {
        // Cancelling the options must leave the fuzzy box unchecked, while OK in the next block
        // checks it.
        CModalSteps cancel(IDC_FZ_OPTIONS, [](HWND d) { Press(d, IDCANCEL); });
        Click(IDC_FUZZY);
        EXPECT_TRUE(cancel.ran);
    }
    EXPECT_FALSE(IsDlgButtonChecked(Dlg(), IDC_FUZZY));
    {
        CModalSteps ok(IDC_FZ_OPTIONS, [](HWND d) { Press(d, IDOK); });
        Click(IDC_FUZZY);
        EXPECT_TRUE(ok.ran);
    }
    EXPECT_TRUE(IsDlgButtonChecked(Dlg(), IDC_FUZZY));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FUZZY_OPTIONS)));
    {
        // Opened from the button, the options can be cancelled without clearing the box.
        CModalSteps ok(IDC_FZ_OPTIONS, [](HWND d) { Press(d, IDCANCEL); });
        Click(IDC_FUZZY_OPTIONS);
        EXPECT_TRUE(ok.ran);
    }
    // No driver is set up here, so an options dialog opening by mistake would have nothing to
    // close it.
    Click(IDC_FUZZY);  // clearing asks nothing
    EXPECT_FALSE(IsDlgButtonChecked(Dlg(), IDC_FUZZY));
}

}  // namespace
