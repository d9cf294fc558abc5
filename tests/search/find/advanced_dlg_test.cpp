/*
 * Runs the advanced find dialog for real and checks which changes reach the flag word, the stored
 * line count and the host. The dialog call blocks until it closes, so a CModalDriver must be set
 * up before it; its timer fires inside the dialog's message loop, finds the window and plays the
 * test's steps. The return value is 1 for OK and 2 for Cancel, and the last test repeats this
 * through the exported function.
 */
#include "search/find/advanced_dlg.h"
#include "common/dialogs/number_text.h"
#include "common/settings/settings_schema.h"
#include "test_host.h"
#include <qzxdlg.h>

#include <gtest/gtest.h>
#include <functional>

namespace {

// Drives the modal dialog from a timer that its own message loop dispatches.
class CModalDriver {
public:
    explicit CModalDriver(std::function<void(HWND)> steps) : steps_(std::move(steps)) {
        current_ = this;
        // Without a window the timer belongs to this thread, and whatever loop dispatches its
        // messages calls Tick, including the dialog's own.
        timer_ = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CModalDriver() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool ran = false;
    LONG_PTR style = 0;

private:
    static BOOL CALLBACK FindDialog(HWND h, LPARAM out) {
        wchar_t cls[16] = {};
        GetClassNameW(h, cls, 16);
        // Class #32770 is shared by all standard dialogs, so the engine list identifies the right
        // one. A window that is still hidden is passed over and looked for again on the next tick.
        if (wcscmp(cls, L"#32770") == 0 && GetDlgItem(h, IDC_ADV_REGEX_ENGINE) && IsWindowVisible(h)) {
            *reinterpret_cast<HWND*>(out) = h;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CModalDriver* self = current_;
        if (!self || self->ran) return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) return;
        // Set before the steps run, because a step that pumps messages could let the timer in
        // again and play the steps twice.
        self->ran = true;
        self->style = GetWindowLongPtrW(dialog, GWL_STYLE);
        self->steps_(dialog);
    }
    // A timer procedure gets no pointer of the caller's, so the driver is found through this. The
    // newest driver takes it over, and ticks of an older one still alive then serve the newest.
    static inline CModalDriver* current_ = nullptr;
    std::function<void(HWND)> steps_;
    UINT_PTR timer_;
};

void Click(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))); }
void SetCheck(HWND dialog, int id, bool on) {
    // The box is set first because a sent WM_COMMAND does not toggle it and the handler should
    // read the new state. It is set again afterwards in case the handler changed it.
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    Click(dialog, id);  // the dialog's own handler runs as for a click
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

struct AdvancedFixture : testing::Test {
    CTestHost host;
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
    }
    size_t Notifications() {
        size_t n = 0;
        // Counts only the queries that report a changed line count, since the host records others
        // under the same message.
        for (const HostMessage& m : host.MessagesOf(HM_QUERY))
            if (m.wParam == HQ_LINES_SEARCH_CHANGED && m.lParam == 0) ++n;
        return n;
    }
};

TEST_F(AdvancedFixture, OkWritesTheOptionsAndTheLines) {
    // Bit 58 must show as a checked box and return unchanged, and the match case bit, which this
    // dialog does not own, must pass through.
    SearchFlags flags = FIND_MATCH_CASE | (1ull << 58) | (3ull << kRegexEngineShift);
    bool shown1958 = false;
    int engine = -1;
    CModalDriver drive([&](HWND d) {
        shown1958 = Checked(d, IDC_ADV_1958);
        engine = static_cast<int>(SendDlgItemMessageW(d, IDC_ADV_REGEX_ENGINE, CB_GETCURSEL, 0, 0));
        SetCheck(d, IDC_ADV_EMBEDDED_NEWLINE, true);
        SetCheck(d, IDC_ADV_1712, true);
        SetDlgItemTextW(d, IDC_ADV_LINES_EDIT, L"20000000");
        Click(d, IDOK);
    });
    EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), &flags), 1u);
    ASSERT_TRUE(drive.ran);
    EXPECT_FALSE(drive.style & WS_THICKFRAME);
    EXPECT_TRUE(shown1958);
    EXPECT_EQ(engine, 3);
    // No step touched the separate CR LF box; its bit follows from checking embedded newline.
    EXPECT_EQ(flags, FIND_MATCH_CASE | FIND_ADV_1958 | (3ull << kRegexEngineShift) | FIND_EMBEDDED_NEWLINE |
                         FIND_SEPARATE_CRLF | FIND_ADV_1712);
    // The typed 20000000 is limited to 10000000, the upper end of the field's range.
    EXPECT_EQ(GetSchemaValue(kRowLinesSearch), 10000000u);
    EXPECT_EQ(Notifications(), 1u);
}

TEST_F(AdvancedFixture, CancelAndTextLinesKeepEverything) {
    SetSchemaValue(kRowLinesSearch, 7);
    SearchFlags flags = FIND_DOT_MATCHES_NEWLINE;
    CModalDriver cancel([&](HWND d) {
        SetDlgItemTextW(d, IDC_ADV_LINES_EDIT, L"99");
        SetCheck(d, IDC_ADV_DOT_NEWLINE, false);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), &flags), 2u);
    EXPECT_EQ(flags, FIND_DOT_MATCHES_NEWLINE);
    EXPECT_EQ(GetSchemaValue(kRowLinesSearch), 7u);
    EXPECT_EQ(Notifications(), 0u);

    std::wstring shown;
    // The first driver is still alive, but Tick now reaches this one, so the second dialog gets
    // these steps.
    CModalDriver text([&](HWND d) {
        wchar_t buf[32] = {};
        GetDlgItemTextW(d, IDC_ADV_LINES_EDIT, buf, 32);
        shown = buf;
        SetDlgItemTextW(d, IDC_ADV_LINES_EDIT, L"many");
        Click(d, IDOK);
    });
    // Text that is no number does not keep OK from closing the dialog; the stored 7 simply stays,
    // and the host hears nothing.
    EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), &flags), 1u);
    EXPECT_EQ(shown, L"7");
    EXPECT_EQ(GetSchemaValue(kRowLinesSearch), 7u);
    EXPECT_EQ(Notifications(), 0u);
}

TEST_F(AdvancedFixture, ResetClearsEveryAdvancedBit) {
    SetSchemaValue(kRowLinesSearch, 3);
    // Every advanced bit is set along with one outside the mask, so the result shows both that
    // reset clears the whole group and that it stops there.
    SearchFlags flags = ADVANCED_FIND_MASK | FIND_REGEX;
    CModalDriver drive([&](HWND d) {
        Click(d, IDC_ADV_RESET);
        Click(d, IDOK);
    });
    EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), &flags), 1u);
    EXPECT_EQ(flags, FIND_REGEX);
    EXPECT_EQ(GetSchemaValue(kRowLinesSearch), 0u);
    EXPECT_EQ(Notifications(), 1u);
    EXPECT_FALSE(IsAdvancedFindActive(flags));
}

TEST_F(AdvancedFixture, NegativeLinesBecomeZeroAndANullWordIsRefused) {
    SetSchemaValue(kRowLinesSearch, 5);
    SearchFlags flags = 0;
    CModalDriver drive([&](HWND d) {
        SetDlgItemTextW(d, IDC_ADV_LINES_EDIT, L"-4");
        Click(d, IDOK);
    });
    EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), &flags), 1u);
    EXPECT_EQ(GetSchemaValue(kRowLinesSearch), 0u);
    // A null flag word gives the same result as Cancel; no driver could close a dialog here, so
    // the call must return without showing one.
    EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), nullptr), 2u);
}

}  // namespace

namespace {

TEST_F(AdvancedFixture, LinesFieldTakesOnlyNumbers) {
    struct Case {
        const wchar_t* typed;
        // No accepted entry has the value 5, so a stored 5 means the text was refused and the old
        // value kept. 10000001 is limited to the maximum, but a number with twenty digits is
        // refused.
        uint32_t stored;
        const wchar_t* locale = L"en-US";  // whose digit grouping the field reads
    } cases[] = {
        {L"-", 5}, {L"+", 5}, {L"", 5}, {L" 12 ", 12}, {L"99999999999999999999", 5},
        {L"1,234", 1234}, {L"\xFF11\xFF12", 12}, {L"+8", 8}, {L"10000000", 10000000}, {L"10000001", 10000000},
        {L"12abc", 5}, {L"1 234", 5}, {L"1,234", 5, L"de-DE"}, {L"1.234", 1234, L"de-DE"},
        {L"1 234", 1234, L"fr-CH"}, {L"1'234", 1234, L"fr-CH"},
    };
    for (const Case& c : cases) {
        // The same text can differ by locale: 1,234 is 1234 for en-US but refused for de-DE, where
        // the point groups digits. The object has to live until the dialog has closed.
        CNumberFieldLocale pinned(c.locale);
        // Stored anew for each case, since an accepted entry before it has replaced the value.
        SetSchemaValue(kRowLinesSearch, 5);
        SearchFlags flags = 0;
        CModalDriver drive([&](HWND d) {
            SetDlgItemTextW(d, IDC_ADV_LINES_EDIT, c.typed);
            Click(d, IDOK);
        });
        EXPECT_EQ(RunFindAdvancedDlg(host.Frame(), &flags), 1u);
        EXPECT_EQ(GetSchemaValue(kRowLinesSearch), c.stored) << testing::PrintToString(std::wstring(c.typed)) << " in " << testing::PrintToString(std::wstring(c.locale));
    }
}

}  // namespace

namespace {

// The export as the host calls it: through the library's own module.
TEST_F(AdvancedFixture, ExportRunsTheDialogOfTheLibrary) {
    // The module must stay loaded until the last call, because the function pointer leads into it;
    // FreeLibrary therefore comes at the very end.
    HMODULE dll = LoadLibraryW(L"qzxdlg.dll");
    ASSERT_TRUE(dll);
    using DoFindAdvancedFn = uint64_t (*)(HWND, uint64_t*);
    auto doFindAdvanced = reinterpret_cast<DoFindAdvancedFn>(GetProcAddress(dll, "DoFindAdvancedDlg"));
    ASSERT_TRUE(doFindAdvanced);
    uint64_t flags = FIND_REGEX;
    {
        // The driver also works for the library's dialog, since that runs on this thread. The
        // block ends its timer before the next driver starts.
        CModalDriver drive([](HWND d) {
            SetCheck(d, IDC_ADV_DOT_NEWLINE, true);
            SetCheck(d, IDC_ADV_1714, true);
            Click(d, IDOK);
        });
        EXPECT_EQ(doFindAdvanced(host.Frame(), &flags), 1u);
        EXPECT_TRUE(drive.ran);
    }
    EXPECT_EQ(flags, FIND_REGEX | FIND_DOT_MATCHES_NEWLINE | FIND_ADV_1714);
    {
        CModalDriver drive([](HWND d) {
            SetCheck(d, IDC_ADV_DOT_NEWLINE, false);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(doFindAdvanced(host.Frame(), &flags), 2u);
    }
    // The box was unchecked before Cancel, so the word must still hold what the earlier OK wrote.
    EXPECT_EQ(flags, FIND_REGEX | FIND_DOT_MATCHES_NEWLINE | FIND_ADV_1714);
    FreeLibrary(dll);
}

}  // namespace
