// The resizable layout and the saved placement, on the test dialog owned by a host frame.
#include "common/dialogs/dialog_resizer.h"
#include "common/dialogs/dpi.h"
#include "common/system/seams.h"
#include "common/settings/settings_store.h"
#include "common/dialogs/window_layout.h"
#include "harness/window_geometry.h"
#include "probe_dialog.h"
#include "test_host.h"
#include "harness/windows_version.h"

#include <gtest/gtest.h>
#include <uxtheme.h>

namespace {

// Opens the probe dialog modally over a host window and, from a callback run while it is open,
// compares window and control rectangles with the expected layout. Run applies an optional setup
// before the dialog exists, hands it the check and returns when it has closed. The placement tests
// chain such runs: one run leaves a value under the position key, ReadPlacement or WriteRawValue
// reads or plants it between runs, and the next run opens from it. Seam overrides replace the DPI
// answers and must stay alive across the runs they govern. The size conversion is also tested as
// plain arithmetic, with no window.
struct Placement {
    int32_t left, top, width, height;
};

// The key is closed whether or not the value could be read. On false the contents of out are not
// to be used, so callers test the result first.
bool ReadPlacement(const wchar_t* key, Placement* out) {
    SettingsKey k = OpenCommonKey(kKeyRead);
    bool ok = ReadSettingRect(k, key, out);
    CloseSettingsKey(k);
    return ok;
}

// Goes straight to the registry with the caller's byte count, so a test can plant a value of the
// wrong length. The cast to HKEY holds only while the settings are kept in the registry.
void WriteRawValue(const wchar_t* key, const void* data, DWORD size) {
    SettingsKey k = OpenCommonKey(kKeyWrite);
    RegSetValueExW(reinterpret_cast<HKEY>(k), key, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
    CloseSettingsKey(k);
}

// The rectangle starts at zero, so a call that fills nothing in gives an empty rectangle and not
// stack contents.
RECT ItemRect(HWND dialog, int id) {
    RECT r{};
    GetDlgItemClientRect(dialog, id, &r);
    return r;
}

// The framework builds a new fixture for each test, so the host is never shared; what passes from
// one Run to the next is the stored placement.
class ResizerTest : public testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no dialog is opened over a
    // missing owner.
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    // Runs the resizable test dialog modally over the host with the given check.
    INT_PTR Run(const std::function<void(CProbeDlg&)>& check, const std::function<void(CProbeDlg&)>& setup = {}) {
        CProbeDlg dlg;
        dlg.resizable = true;
        // Runs after resizable is set, so a setup may change it, and before check is assigned, so
        // a check set by a setup would be replaced.
        if (setup) setup(dlg);
        dlg.check = check;
        // Blocks until the dialog has closed, which is why the callbacks may capture the caller's
        // locals by reference.
        return dlg.DoModal(host.Frame());
    }
    CTestHost host;
};

}  // namespace

TEST_F(ResizerTest, ControlsFollowTheirAnchorsAndTheGripMovesWithTheCorner) {
    EXPECT_EQ(kProbeDone, Run([](CProbeDlg& d) {
        // Themed, the grip is drawn; without a theme it is a bitmap child.
        HTHEME theme = OpenThemeData(d, L"Status");
        EXPECT_EQ(theme == nullptr, GetDlgItem(d, kGripChildId) != nullptr);
        if (theme) CloseThemeData(theme);
        // From here to the end of the lambda the theme cannot be opened, so the next paint has to
        // take the bitmap path even on a themed system.
        SeamOverride<HANDLE (*)(HWND, const wchar_t*)> noTheme(GetSeams().openThemeData,
                                                               [](HWND, const wchar_t*) -> HANDLE { return nullptr; });
        // RDW_UPDATENOW paints before the call returns; with invalidation alone the grip child
        // might not exist yet at the lookup below.
        RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HWND grip = GetDlgItem(d, kGripChildId);
        // An ASSERT inside a lambda leaves the lambda and not the test, so the steps after Run
        // still execute.
        ASSERT_TRUE(grip);
        EXPECT_TRUE(SendMessageW(grip, STM_GETIMAGE, IMAGE_BITMAP, 0));
        RECT list0 = ItemRect(d, IDC_FW_LIST), ok0 = ItemRect(d, IDOK), text0 = ItemRect(d, IDC_FW_TEXT);
        RECT check0 = ItemRect(d, IDC_FW_GO), label0 = ItemRect(d, IDC_FW_LABEL), hist0 = ItemRect(d, IDC_FW_HISTORY);
        Resize(d, 100, 60);
        RECT list = ItemRect(d, IDC_FW_LIST), ok = ItemRect(d, IDOK), text = ItemRect(d, IDC_FW_TEXT);
        RECT check = ItemRect(d, IDC_FW_GO), label = ItemRect(d, IDC_FW_LABEL), hist = ItemRect(d, IDC_FW_HISTORY);
        EXPECT_EQ(list0.left, list.left);
        EXPECT_EQ(list0.top, list.top);
        // The left edge stays and the right one follows the corner, so the list is stretched:
        // edges 10 and 300 become 10 and 400.
        EXPECT_EQ(list0.right + 100, list.right);
        EXPECT_EQ(list0.bottom + 60, list.bottom);
        EXPECT_EQ(ok0.left + 100, ok.left);
        EXPECT_EQ(ok0.top + 60, ok.top);
        // The left edge moved by 100 and the width is unchanged, so the button was moved and not
        // stretched.
        EXPECT_EQ(ok0.right - ok0.left, ok.right - ok.left);
        EXPECT_EQ(text0.right + 100, text.right);
        EXPECT_EQ(text0.left, text.left);
        EXPECT_EQ(check0.left, check.left);
        EXPECT_EQ(check0.top + 60, check.top);
        EXPECT_EQ(hist0.left + 100, hist.left);
        EXPECT_EQ(label0.left, label.left);
        EXPECT_EQ(label0.top, label.top);
        RECT client, g = ItemRect(d, kGripChildId);
        GetClientRect(d, &client);
        EXPECT_EQ(client.right, g.right);
        EXPECT_EQ(client.bottom, g.bottom);
    }));
}

TEST_F(ResizerTest, SplitsFlagsThatCannotShareOneAnchorAndAppliesThirds) {
    EXPECT_EQ(kProbeDone, Run(
        [](CProbeDlg& d) {
            // Two anchors: a third-of-width move and a bottom move; a missing control has none.
            ASSERT_EQ(2u, d.resizer.Anchors().size());
            RECT client0, c0 = ItemRect(d, IDC_FW_LABEL);
            GetClientRect(d, &client0);
            Resize(d, 90, 30);
            RECT client, c = ItemRect(d, IDC_FW_LABEL);
            GetClientRect(d, &client);
            // The distance to the third-of-width line is kept, with each width divided on its own.
            // With a client width of 301 and left at 40 the distance is 100 - 40 = 60; at 391 the
            // line is at 130 and left becomes 70, a move of 30.
            EXPECT_EQ(client.right / 3 - (client0.right / 3 - c0.left), c.left);
            // The second anchor works from the full height, so the label moves down by the whole
            // 30 pixels.
            EXPECT_EQ(client.bottom - (client0.bottom - c0.top), c.top);
        },
        [](CProbeDlg& d) {
            d.anchors = {{IDC_FW_LABEL, ANCHOR_MOVE_X_THIRD | ANCHOR_MOVE_Y}, {31000, ANCHOR_SIZE_X}};
            d.positionKey = nullptr;
        }));
}

TEST_F(ResizerTest, WidthOnlyFlagsKeepTheHeightAndTheMinimumIsTheInitialSize) {
    EXPECT_EQ(kProbeDone, Run(
        [](CProbeDlg& d) {
            SIZE initial = d.resizer.InitialSize();
            MINMAXINFO mmi{};
            // A height far above the dialog's own, so the maximum checked below can match only if
            // the handler lowered it.
            mmi.ptMaxTrackSize = POINT{5000, 5000};
            SendMessageW(d, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            EXPECT_EQ(initial.cx, mmi.ptMinTrackSize.x);
            EXPECT_EQ(initial.cy, mmi.ptMinTrackSize.y);
            EXPECT_EQ(initial.cy, mmi.ptMaxTrackSize.y);
            RECT w, client;
            GetWindowRect(d, &w);
            GetClientRect(d, &client);
            // Two pixels inside the bottom right corner, where a dialog sizable both ways would
            // offer the diagonal grip. With the width alone free it has to answer as the right
            // border.
            POINT corner{client.right - 2, client.bottom - 2};
            // WM_NCHITTEST takes screen coordinates.
            ClientToScreen(d, &corner);
            EXPECT_EQ(HTRIGHT, SendMessageW(d, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)));
            // One pixel below the top edge, in the band where an ordinary sizing frame would let
            // the height be dragged.
            POINT top{(w.left + w.right) / 2, w.top + 1};
            LRESULT topHit = SendMessageW(d, WM_NCHITTEST, 0, MAKELPARAM(top.x, top.y));
            EXPECT_NE(HTTOP, topHit);
            EXPECT_NE(HTTOPLEFT, topHit);
            EXPECT_NE(HTTOPRIGHT, topHit);
            Resize(d, -50, -50);  // never below the initial size
            SIZE s = WindowSize(d);
            // The width is held by the minimum; the height cannot move either way because its
            // minimum and maximum are equal.
            EXPECT_EQ(initial.cx, s.cx);
            EXPECT_EQ(initial.cy, s.cy);
        },
        [](CProbeDlg& d) { d.sizeFlags = kSizeWidthOnly; }));
}

// The library's DPI answers, on every Windows version (they are only asked on Windows 10).
struct PinnedDpi {
    explicit PinnedDpi(UINT dpi) { value() = dpi; }
    // The seams are plain function pointers, so their lambdas cannot capture the object and read
    // this static instead. It is shared: a second PinnedDpi alive at the same time would change
    // the answer of the first.
    static UINT& value() {
        static UINT v = 96;
        return v;
    }
    CWindows10 win10;
    SeamOverride<UINT (*)(HWND)> window{GetSeams().dpiForWindow, [](HWND) -> UINT { return value(); }};
    SeamOverride<UINT (*)()> system{GetSeams().dpiForSystem, []() -> UINT { return value(); }};
};

TEST_F(ResizerTest, PlacementIsSavedAndRestoredRelativeToTheOwner) {
    // At 96 dpi a stored unit is one pixel, so the values read back can be compared with window
    // pixels directly.
    PinnedDpi dpi(96);
    SIZE initial{};
    POINT centredAt{};
    // First run: nothing stored, the dialog is centred on its owner; the user moves and
    // enlarges it.
    Run([&](CProbeDlg& d) {
        initial = WindowSize(d);
        RECT w, f;
        GetWindowRect(d, &w);
        GetWindowRect(GetParent(d), &f);
        centredAt = POINT{w.left, w.top};
        // Halving an odd sum drops half a pixel, hence the tolerance of 1.
        EXPECT_NEAR((f.left + f.right) / 2, (w.left + w.right) / 2, 1);
        SetWindowPos(d, nullptr, w.left + 30, w.top + 20, initial.cx + 80, initial.cy + 40, SWP_NOZORDER);
    });
    Placement p{};
    ASSERT_TRUE(ReadPlacement(kTestDialogPos, &p));
    // The client origin of the owner in screen coordinates is the zero point of the stored
    // position. With the origin at (100, 130) and the dialog centred at (250, 200), the moved
    // dialog is stored as left 250 + 30 - 100 = 180 and top 200 + 20 - 130 = 90.
    POINT origin{0, 0};
    ClientToScreen(host.Frame(), &origin);
    EXPECT_EQ(centredAt.x + 30 - origin.x, p.left);
    EXPECT_EQ(centredAt.y + 20 - origin.y, p.top);
    EXPECT_EQ(initial.cx + 80, p.width);
    EXPECT_EQ(initial.cy + 40, p.height);

    // Second run: opens there at that size; closed without resizing it writes the same back.
    Run([&](CProbeDlg& d) {
        RECT w;
        GetWindowRect(d, &w);
        EXPECT_EQ(centredAt.x + 30, w.left);
        EXPECT_EQ(centredAt.y + 20, w.top);
        EXPECT_EQ(initial.cx + 80, w.right - w.left);
        EXPECT_EQ(initial.cy + 40, w.bottom - w.top);
    });
    Placement again{};
    ASSERT_TRUE(ReadPlacement(kTestDialogPos, &again));
    // Four 32-bit integers leave no padding, so comparing the bytes compares just the fields.
    EXPECT_EQ(0, memcmp(&p, &again, sizeof(p)));
}

TEST_F(ResizerTest, BadOrSmallPlacementValuesOpenAtTheTemplateSize) {
    SIZE initial{};
    // Opened without a position key to measure the template size that the cases are compared with.
    Run([&](CProbeDlg& d) { initial = WindowSize(d); }, [](CProbeDlg& d) { d.positionKey = nullptr; });
    // One planted value and what the dialog should open as. size is the number of bytes written,
    // so 8 stores just left and top of the 16-byte rectangle.
    struct Case {
        const char* what;
        Placement value;
        DWORD size;
        uint32_t mode;
        bool expectTemplateWidth, expectTemplateHeight;
    } cases[] = {
        {"smaller than the template", {10, 10, 20, 20}, 16, 0, true, true},
        {"mode 1 keeps the template height", {10, 10, 2000, 2000}, 16, kPlaceKeepHeight, false, true},
        {"wrong size", {10, 10, 900, 900}, 8, 0, true, true},
        {"off every monitor", {60000, 60000, 20, 20}, 16, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Planted again for each case, because a dialog that closes writes its own placement over
        // the value.
        WriteRawValue(kTestDialogPos, &c.value, c.size);
        Run(
            [&](CProbeDlg& d) {
                SIZE s = WindowSize(d);
                if (c.expectTemplateWidth) {
                    EXPECT_EQ(initial.cx, s.cx);
                } else {
                    // No DPI is pinned here, so 2000 stored units have no fixed pixel width; the
                    // check is that the stored width was used at all.
                    EXPECT_GT(s.cx, initial.cx);
                }
                if (c.expectTemplateHeight) {
                    EXPECT_EQ(initial.cy, s.cy);
                }
                RECT w, work{};
                GetWindowRect(d, &w);
                // This is the work area of the primary monitor, so the checks below expect the
                // dialog to open there.
                SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
                EXPECT_GE(w.left, work.left);
                // A window wider than the work area cannot end inside it, so the right edge is
                // tested only where it can fit; the height is treated likewise.
                if (s.cx <= work.right - work.left) {
                    EXPECT_LE(w.right, work.right);
                }
                if (s.cy <= work.bottom - work.top) {
                    EXPECT_LE(w.bottom, work.bottom);
                }
            },
            [&](CProbeDlg& d) { d.placementMode = c.mode; });
    }
}

TEST_F(ResizerTest, KeyOfFortyCharactersKeepsNoPlacement) {
    static const wchar_t longKey[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";  // 40
    // Forty characters and the terminator; this stops the build if an edit to the literal moves it
    // off the length under test.
    static_assert(sizeof(longKey) / sizeof(wchar_t) == 41);
    // The resize gives the dialog a new size to save, so a missing value afterwards comes from the
    // key and not from an untouched dialog.
    Run([](CProbeDlg& d) { Resize(d, 40, 40); }, [](CProbeDlg& d) { d.positionKey = longKey; });
    Placement p;
    EXPECT_FALSE(ReadPlacement(longKey, &p));
    Run([](CProbeDlg&) {});  // a short key is kept: closed unresized it writes back 0 by 0
    ASSERT_TRUE(ReadPlacement(kTestDialogPos, &p));
    // Zero by zero is below the template size, so such a value reads as the "smaller than the
    // template" case above.
    EXPECT_EQ(0, p.width);
    EXPECT_EQ(0, p.height);
}

TEST_F(ResizerTest, StoredSizeScalesWithTheMonitorPercent) {
    // A 144-dpi monitor on a 96-dpi system: scale percent 150.
    CWindows10 win10;
    // The window and system answers have to differ here, which PinnedDpi cannot do as it gives one
    // value to both.
    SeamOverride<UINT (*)(HWND)> window(GetSeams().dpiForWindow, [](HWND) -> UINT { return 144; });
    SeamOverride<UINT (*)()> system(GetSeams().dpiForSystem, []() -> UINT { return 96; });
    Placement stored{5, 5, 400, 300};
    WriteRawValue(kTestDialogPos, &stored, 16);
    Run([](CProbeDlg& d) {
        EXPECT_EQ(150u, GetDpiScalePercent(d));
        // The system is at 96 dpi, so just the monitor percent counts: 400 * 150 / 100 = 600 and
        // 300 * 150 / 100 = 450.
        SIZE s = WindowSize(d);
        EXPECT_EQ(600, s.cx);
        EXPECT_EQ(450, s.cy);
    });
}

// Storing rounds down and restoring rounds up. At 120 dpi, 373 pixels are 298.4 units, stored as
// 298, and 298 units are 372.5 pixels, restored as 373; 376 pixels are 300.8 units, stored as 300,
// and come back as 375.
TEST(PlacementSizes, StoreAndRestoreRoundTripAtEveryDpi) {
    // {system dpi, pixels, stored, restored}: the stored unit is 96 dpi, so above 96 a size
    // between two restorable ones comes back as the smaller one.
    const struct { uint32_t dpi; int pixels, stored, restored; } table[] = {
        {96, 372, 372, 372},  {96, 373, 373, 373},  {120, 372, 297, 372}, {120, 373, 298, 373},
        {120, 375, 300, 375}, {120, 376, 300, 375}, {144, 372, 248, 372}, {144, 373, 248, 372},
        {144, 374, 249, 374}, {168, 371, 212, 371}, {168, 372, 212, 371}, {168, 373, 213, 373},
        {168, 375, 214, 375}, {120, -5, -4, -5},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.pixels << " px");
        EXPECT_EQ(c.stored, PlacementFromPixels(c.pixels, c.dpi, 100));
        EXPECT_EQ(c.restored, PixelsFromPlacement(c.stored, c.dpi, 100));
    }
    // Every stored size survives a restore and a save, and no size comes back larger than it
    // was or a stored unit smaller; a per-monitor percent goes the same way.
    for (uint32_t dpi : {96u, 120u, 144u, 168u}) {
        for (uint32_t pct : {100u, 125u, 150u}) {
            for (int v = 1; v < 1500; ++v) {
                // Rounding up on restore is what keeps this true. At 120 dpi, 297 units are 371.25
                // pixels, restored as 372, which stores as 297 again; restored as 371 it would
                // store as 296 and shrink at each opening.
                ASSERT_EQ(v, PlacementFromPixels(PixelsFromPlacement(v, dpi, pct), dpi, pct)) << dpi << " " << pct;
                const int back = PixelsFromPlacement(PlacementFromPixels(v, dpi, pct), dpi, pct);
                ASSERT_LE(back, v) << dpi << " " << pct;
                // One stored unit is dpi * pct / 9600 pixels, and the inequality is multiplied out
                // to stay in integers. At 144 dpi and 100 percent, 373 comes back as 372: 1 * 9600
                // is below 14400, while a loss of 2 would fail.
                ASSERT_LT((v - back) * 9600, static_cast<int>(dpi * pct)) << dpi << " " << pct;
            }
        }
    }
}

TEST_F(ResizerTest, ASavedSizeComesBackAsItWasAtEveryDpi) {
    SIZE initial{};
    Run([&](CProbeDlg& d) { initial = WindowSize(d); }, [](CProbeDlg& d) { d.positionKey = nullptr; });
    for (UINT dpi : {96u, 120u, 144u, 168u}) {
        PinnedDpi pinned(dpi);
        // Three neighbouring sizes, so that the division leaves different remainders and exact as
        // well as rounded sizes are met.
        for (int extra = 40; extra < 43; ++extra) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, " << initial.cx + extra << " px");
            const SIZE left{initial.cx + extra, initial.cy + extra};
            Run([&](CProbeDlg& d) { SetWindowPos(d, nullptr, 0, 0, left.cx, left.cy, SWP_NOMOVE | SWP_NOZORDER); });
            Placement stored{};
            ASSERT_TRUE(ReadPlacement(kTestDialogPos, &stored));
            SIZE back{};
            Run([&](CProbeDlg& d) { back = WindowSize(d); });
            EXPECT_LE(back.cx, left.cx);
            EXPECT_LE(back.cy, left.cy);
            // At 144 dpi a loss of one pixel passes (96 < 144) and two fail (192); at 96 dpi no
            // loss passes. A size that came back larger would wrap to a huge unsigned number and
            // fail too.
            EXPECT_LT(static_cast<UINT>(left.cx - back.cx) * 96, dpi);
            EXPECT_LT(static_cast<UINT>(left.cy - back.cy) * 96, dpi);
            // Sized to what it came back as, the dialog stores the same and comes back the same.
            Run([&](CProbeDlg& d) { SetWindowPos(d, nullptr, 0, 0, back.cx, back.cy, SWP_NOMOVE | SWP_NOZORDER); });
            Placement again{};
            ASSERT_TRUE(ReadPlacement(kTestDialogPos, &again));
            EXPECT_EQ(stored.width, again.width);
            EXPECT_EQ(stored.height, again.height);
            Run([&](CProbeDlg& d) {
                EXPECT_EQ(back.cx, WindowSize(d).cx);
                EXPECT_EQ(back.cy, WindowSize(d).cy);
            });
        }
    }
}

TEST_F(ResizerTest, DialogIconGoesWithTheDialog) {
    // The window never destroys the icon it is given: the resizer that loaded it does.
    HICON icon = nullptr;
    Run([&](CProbeDlg& d) {
        // The message hands out the handle without passing on ownership, so the test must not
        // destroy this icon.
        icon = reinterpret_cast<HICON>(SendMessageW(d, WM_GETICON, ICON_BIG, 0));
        ICONINFO info{};
        ASSERT_TRUE(icon && GetIconInfo(icon, &info));
        // GetIconInfo makes new bitmaps that belong to the caller; they would leak if not deleted
        // here.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    });
    ICONINFO info{};
    // The handle is used after DoModal has returned to show that it no longer names an icon. As
    // the call is expected to fail, there are no bitmaps to delete.
    EXPECT_FALSE(GetIconInfo(icon, &info));
}
