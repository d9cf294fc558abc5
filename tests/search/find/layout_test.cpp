// Sizing, fields and saved placement of the Find/Replace dialog.
#include "search/find/dialog_fixture.h"
#include "common/dialogs/dpi.h"
#include "common/system/seams.h"
#include "common/storage/string_history.h"
#include "search/core/history.h"
#include "search/core/layout.h"

#include <algorithm>

namespace {

RECT WindowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}
int Height(HWND h) { RECT r = WindowRect(h); return r.bottom - r.top; }
int Width(HWND h) { RECT r = WindowRect(h); return r.right - r.left; }

FindPlacement ReadPos(const wchar_t* name) {
    FindPlacement p{};
    SettingsKey key = OpenCommonKey(kKeyRead);
    ReadSettingRect(key, name, &p);
    CloseSettingsKey(key);
    return p;
}
void WritePos(const wchar_t* name, FindPlacement p) {
    SettingsKey key = OpenCommonKey(kKeyWrite);
    WriteSettingRect(key, name, &p);
    CloseSettingsKey(key);
}
bool PosExists(const wchar_t* name) {
    SettingsKey key = OpenCommonKey(kKeyRead);
    bool exists = SettingValueExists(key, name);
    CloseSettingsKey(key);
    return exists;
}
POINT TopLeftInHost(HWND dlg, HWND host) {
    RECT r = WindowRect(dlg);
    POINT pt{r.left, r.top};
    ScreenToClient(host, &pt);
    return pt;
}

TEST(FindPlacementMathTest, StoredHeightIsTheExtraOfOneFieldAndRoundTrips) {
    // At 96 dpi and 100 %: find mode stores the growth, replace mode half of it.
    EXPECT_EQ(StoredPlacementHeight(300, 240, true, false, 96, 100), 60);
    EXPECT_EQ(StoredPlacementHeight(300, 240, true, true, 96, 100), 30);
    EXPECT_EQ(StoredPlacementHeight(200, 240, true, false, 96, 100), 0);  // never negative
    EXPECT_EQ(StoredPlacementHeight(500, 240, false, false, 96, 100), 500);
    EXPECT_EQ(RestoredWindowHeight(30, 240, true, true, 96, 100), 300);
    EXPECT_EQ(RestoredWindowHeight(500, 240, false, true, 96, 100), 500);
    // At 144 dpi and 150 % font scale the stored values stay 96-dpi, 100 % values.
    for (int h : {400, 451, 600}) {
        int stored = StoredPlacementHeight(h, 360, true, false, 144, 150);
        EXPECT_NEAR(RestoredWindowHeight(stored, 360, true, false, 144, 150), h, 3) << h;
    }
    EXPECT_EQ(StoredPlacementWidth(900, 144, 150), 400);
    EXPECT_EQ(RestoredWindowWidth(400, 144, 150), 900);
    // A stored size restores and saves again as it was, whatever the DPI (372 at 120 dpi once
    // came back as 373); a size between two restorable ones never grows.
    for (uint32_t dpi : {96u, 120u, 144u, 168u}) {
        for (bool replace : {false, true}) {
            for (int stored : {0, 1, 2, 77, 297, 298, 400}) {
                const int w = RestoredWindowWidth(stored, dpi, 100);
                EXPECT_EQ(StoredPlacementWidth(w, dpi, 100), stored) << dpi << " " << stored;
                const int h = RestoredWindowHeight(stored, 240, true, replace, dpi, 100);
                EXPECT_EQ(StoredPlacementHeight(h, 240, true, replace, dpi, 100), stored) << dpi << " " << stored;
            }
            for (int w = 300; w < 380; ++w)
                EXPECT_LE(RestoredWindowWidth(StoredPlacementWidth(w, dpi, 100), dpi, 100), w) << dpi << " " << w;
        }
    }
}

TEST_F(FindDialogTest, WithoutPlacementTheTemplateSizeStandsAndTheHeightIsFixed) {
    HWND dlg = Open();
    const int h = Height(dlg), w = Width(dlg);
    MINMAXINFO mmi{};
    mmi.ptMaxTrackSize = POINT{5000, 5000};
    SendMessageW(dlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, w);
    EXPECT_EQ(mmi.ptMinTrackSize.y, h);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, h);
    // Only sideways: the size grip and the borders never size the height.
    RECT r = WindowRect(dlg);
    LRESULT bottom = SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, r.bottom - 2));
    EXPECT_NE(bottom, HTBOTTOM);
    EXPECT_NE(bottom, HTBOTTOMRIGHT);
}

TEST_F(FindDialogTest, WideningMovesTheButtonsAndWidensTheFields) {
    HWND dlg = Open(true);
    RECT next0, combo0, next1, combo1, check0, check1;
    GetWindowRect(Item(IDC_FIND_NEXT), &next0);
    GetWindowRect(Item(IDC_REPLACE_COMBO), &combo0);
    GetWindowRect(Item(IDC_MATCH_CASE), &check0);
    SetWindowPos(dlg, nullptr, 0, 0, Width(dlg) + 100, Height(dlg), SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(Item(IDC_FIND_NEXT), &next1);
    GetWindowRect(Item(IDC_REPLACE_COMBO), &combo1);
    GetWindowRect(Item(IDC_MATCH_CASE), &check1);
    EXPECT_EQ(next1.left - next0.left, 100);
    EXPECT_EQ((combo1.right - combo1.left) - (combo0.right - combo0.left), 100);
    EXPECT_EQ(check1.left, check0.left);
}

TEST_F(FindDialogTest, BatchListTakesTheRightHalfOfTheGrowth) {
    HWND dlg = Open(false, true);
    RECT list0, list1, next0, next1;
    GetWindowRect(Item(IDC_BATCH_LIST), &list0);
    GetWindowRect(Item(IDC_FIND_NEXT), &next0);
    // As much growth as the screen lets the window take (a wide dialog font leaves less), even.
    const int grow = std::min(200, GetSystemMetrics(SM_CXMAXTRACK) - Width(dlg)) & ~1;
    ASSERT_GT(grow, 0);
    SetWindowPos(dlg, nullptr, 0, 0, Width(dlg) + grow, Height(dlg) + 60, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(Item(IDC_BATCH_LIST), &list1);
    GetWindowRect(Item(IDC_FIND_NEXT), &next1);
    EXPECT_EQ(list1.left - list0.left, grow / 2);
    EXPECT_EQ(list1.right - list0.right, grow);
    EXPECT_EQ(list1.bottom - list0.bottom, 60);
    EXPECT_EQ(next1.left - next0.left, grow / 2);
}

TEST_F(FindDialogTest, PlacementRoundTripsAndAnUnchangedDialogKeepsIt) {
    WritePos(L"FindDlgPos", FindPlacement{30, 40, 600, 20});
    HWND dlg = Open(true);
    RECT tpl{0, 0, 330, 157};
    MapDialogRect(dlg, &tpl);
    EXPECT_EQ(TopLeftInHost(dlg, host.Frame()).x, 30);
    EXPECT_EQ(TopLeftInHost(dlg, host.Frame()).y, 40);
    EXPECT_GE(Width(dlg), 600);
    DestroyWindow(dlg);
    Pump();
    FindPlacement p = ReadPos(L"FindDlgPos");
    EXPECT_EQ(p.width, 600);
    EXPECT_EQ(p.height, 20);
}

TEST_F(FindDialogTest, EditorFontExtraHeightIsCountedOnce) {
    SetSchemaValue(kRowChangeFindFont, kFindFontEditor);
    HFONT big = CreateFontW(-28, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    host.font = big;
    WritePos(L"FindDlgPos", FindPlacement{10, 10, 500, 0});
    HWND plain = nullptr;
    {
        SetSchemaValue(kRowChangeFindFont, 0);
        plain = Open();
        const int plainHeight = Height(plain);
        DestroyWindow(plain);
        Pump();
        SetSchemaValue(kRowChangeFindFont, kFindFontEditor);
        HWND dlg = Open();
        const int fontHeight = Height(dlg);
        EXPECT_GT(fontHeight, plainHeight);
        EXPECT_EQ(SendMessageW(Item(IDC_FIND_COMBO), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
        // Moved, not sized: the stored height stays as it was.
        RECT r = WindowRect(dlg);
        SetWindowPos(dlg, nullptr, r.left + 15, r.top + 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        DestroyWindow(dlg);
        Pump();
        FindPlacement p = ReadPos(L"FindDlgPos");
        EXPECT_EQ(p.height, 0);
        EXPECT_EQ(p.x, 25);
        dlg = Open();
        EXPECT_EQ(Height(dlg), fontHeight);
        DestroyWindow(dlg);
        Pump();
    }
    host.font = nullptr;
    DeleteObject(big);
}

TEST_F(FindDialogTest, BatchPlacementStandsWithoutTheFindPlacementAndSharesThePosition) {
    WritePos(L"BatchFindDlgPos", FindPlacement{50, 60, 900, 420});
    HWND dlg = Open(false, true);
    EXPECT_EQ(TopLeftInHost(dlg, host.Frame()).x, 50);
    EXPECT_GE(Width(dlg), 900);
    EXPECT_GE(Height(dlg), 420);
    WritePos(L"FindDlgPos", FindPlacement{1, 2, 700, 10});
    RECT r = WindowRect(dlg);
    SetWindowPos(dlg, nullptr, r.left + 20, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DestroyWindow(dlg);
    Pump();
    FindPlacement find = ReadPos(L"FindDlgPos"), batch = ReadPos(L"BatchFindDlgPos");
    EXPECT_EQ(batch.x, 70);
    EXPECT_EQ(find.x, 70);
    EXPECT_EQ(find.y, batch.y);
    EXPECT_EQ(find.width, 700);
    EXPECT_EQ(find.height, 10);
    EXPECT_TRUE(PosExists(L"BatchFindDlgPos"));
}

TEST_F(FindDialogTest, MultilineFieldsShowTheTextAndGrowTheWindow) {
    HWND single = Open();
    const int singleHeight = Height(single);
    DestroyWindow(single);
    Pump();
    SetSchemaValue(kRowFindMultiline, 1);
    HWND dlg = Open(false, false, L"line one\nline two");
    EXPECT_FALSE(IsWindowVisible(Item(IDC_FIND_COMBO)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_MULTILINE)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_HISTORY_BUTTON)));
    EXPECT_GT(Height(dlg), singleHeight);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"line one\r\nline two");
    // The request carries the line break as LF.
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].find, L"line one\nline two");
    MINMAXINFO mmi{};
    SendMessageW(dlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_GT(mmi.ptMinTrackSize.y, singleHeight);
    EXPECT_NE(mmi.ptMaxTrackSize.y, mmi.ptMinTrackSize.y);
}

TEST_F(FindDialogTest, MultilineFieldsTakeAHostPathAsItIs) {
    SetSchemaValue(kRowFindMultiline, 1);
    Open(false, false, L"C:\\new\\table");
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"C:\\new\\table");
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].find, L"C:\\new\\table");
}

TEST_F(FindDialogTest, EditorFontWithMultilineFieldsKeepsTheHistories) {
    // The editor font grows the window before the texts are in the fields.
    SaveStringList(kHistoryFind, {L"f1", L"f2"});
    SaveStringList(kHistoryReplace, {L"r1", L"r2"});
    SetSchemaValue(kRowFindMultiline, 1);
    SetSchemaValue(kRowChangeFindFont, kFindFontEditor);
    HFONT big = CreateFontW(-26, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    host.font = big;
    HWND dlg = Open(true);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"f1");
    EXPECT_EQ(Text(IDC_REPLACE_MULTILINE), L"r1");
    std::vector<std::wstring> saved;
    LoadStringList(kHistoryFind, &saved);
    EXPECT_EQ(saved, (std::vector<std::wstring>{L"f1", L"f2"}));
    LoadStringList(kHistoryReplace, &saved);
    EXPECT_EQ(saved, (std::vector<std::wstring>{L"r1", L"r2"}));
    DestroyWindow(dlg);
    Pump();
    host.font = nullptr;
    DeleteObject(big);
}

}  // namespace

namespace {

TEST_F(FindDialogTest, FindTextMenuTogglesTheMultilineFieldsAndTheEditorFont) {
    HWND dlg = Open(true, false, L"two\\nlines");
    const int singleHeight = Height(dlg);
    {
        CMenuChooser choose(ID_TEXTMENU_MULTILINE);
        Click(IDC_FIND_OPTIONS_BUTTON);
        Pump();
        EXPECT_TRUE(CMenuChooser::Shown());
    }
    EXPECT_EQ(GetSchemaValue(kRowFindMultiline), 1u);
    EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_MULTILINE)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_REPLACE_MULTILINE)));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_FIND_COMBO)));
    EXPECT_GT(Height(dlg), singleHeight);
    EXPECT_EQ(Text(IDC_FIND_MULTILINE), L"two\r\nlines");
    {
        CMenuChooser choose(ID_TEXTMENU_MULTILINE);
        Click(IDC_FIND_OPTIONS_BUTTON);
        Pump();
    }
    EXPECT_EQ(GetSchemaValue(kRowFindMultiline), 0u);
    EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_COMBO)));
    EXPECT_EQ(Height(dlg), singleHeight);
    // Back in one line: the line break is written as an escape and escape mode is on.
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"two\\nlines");
    EXPECT_TRUE(Checked(IDC_MODE_ESCAPE));

    HFONT big = CreateFontW(-26, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    host.font = big;
    {
        CMenuChooser choose(ID_TEXTMENU_FIND_FONT);
        Click(IDC_FIND_OPTIONS_BUTTON);
        Pump();
    }
    EXPECT_EQ(GetSchemaValue(kRowChangeFindFont), kFindFontEditor);
    EXPECT_EQ(SendMessageW(Item(IDC_FIND_COMBO), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(Item(IDC_REPLACE_COMBO), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_GT(Height(dlg), singleHeight);
    DestroyWindow(dlg);
    Pump();
    host.font = nullptr;
    DeleteObject(big);
}

TEST_F(FindDialogTest, ReplaceTextMenuSwapsTheTexts) {
    Open(true);
    SetFind(L"left");
    SetReplace(L"right");
    {
        CMenuChooser choose(ID_TEXTMENU_SWAP);
        Click(IDC_REPLACE_OPTIONS_BUTTON);
        Pump();
    }
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"right");
    EXPECT_EQ(Text(IDC_REPLACE_COMBO), L"left");
}

}  // namespace

namespace {

TEST_F(FindDialogTest, ResizingAsksTheHostForNoHighlighting) {
    SetSchemaValue(kRowAutoFindHighlight, 1);
    HWND dlg = Open();
    SetForegroundWindow(dlg);
    SetActiveWindow(dlg);
    Pump();
    ASSERT_EQ(GetActiveWindow(), dlg);
    seen.clear();
    for (int i = 1; i <= 5; ++i) SetWindowPos(dlg, nullptr, 0, 0, Width(dlg) + 10, Height(dlg), SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_TRUE(seen.empty());
    // A real visit of the find field still asks for it.
    SetFocus(Item(IDC_MATCH_CASE));
    SetFocus(Item(IDC_FIND_COMBO));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, FC_HIGHLIGHT);
}

}  // namespace

namespace {

// WM_DPICHANGED as the system sends it: the new DPI and the window's suggested rectangle.
void SendDpiChanged(HWND dlg, UINT dpi) {
    RECT r = WindowRect(dlg);
    SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
}

BOOL PerMonitorV2() { return TRUE; }
BOOL NotPerMonitorV2() { return FALSE; }

TEST_F(FindDialogTest, DpiChangeAppliesTheEditorFontAgainOnlyWithPerMonitorAwareness) {
    SetSchemaValue(kRowChangeFindFont, kFindFontEditor);
    HFONT first = CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HFONT second = CreateFontW(-21, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    for (bool perMonitor : {false, true}) {
        SCOPED_TRACE(perMonitor ? "per-monitor v2" : "system aware");
        // Wine cannot make a thread per-monitor aware (version 2); the seam says it is.
        SeamOverride<BOOL (*)()> awareness(GetSeams().threadPerMonitorV2, perMonitor ? &PerMonitorV2 : &NotPerMonitorV2);
        host.font = first;
        HWND dlg = Open(true);
        ASSERT_EQ(SendMessageW(Item(IDC_FIND_COMBO), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(first));
        const int height = Height(dlg);
        host.font = second;  // the editor's font at the new DPI
        SendDpiChanged(dlg, 144);
        for (int id : {IDC_FIND_COMBO, IDC_FIND_MULTILINE, IDC_REPLACE_COMBO, IDC_REPLACE_MULTILINE})
            EXPECT_EQ(SendMessageW(Item(id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(perMonitor ? second : first))
                << id;
        EXPECT_EQ(Height(dlg), height);  // the editor font's extra height is counted once
        DestroyWindow(dlg);
        Pump();
    }
    host.font = nullptr;
    DeleteObject(first);
    DeleteObject(second);
}

}  // namespace

namespace {

constexpr int kCheckGlyph = 13;    // pixels at 96 dpi: the box or circle before the text
constexpr int kCheckGap = 4;
constexpr int kButtonMargin = 3;   // each side of a push button's text
constexpr int kSplitArrow = 14;    // the arrow part of a split button

// Why the control's text does not fit it as the dialog shows it; empty when it fits.
std::wstring WhyTextDoesNotFit(HWND control) {
    wchar_t cls[32] = {}, text[256] = {};
    GetClassNameW(control, cls, 32);
    GetWindowTextW(control, text, 256);
    if (!text[0] || !IsWindowVisible(control)) return {};
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const int dpi = static_cast<int>(GetWindowDpi(control));
    auto px = [dpi](int v) { return MulDiv(v, dpi, 96); };
    RECT client;
    GetClientRect(control, &client);
    int room = client.right;
    bool oneLine = true;
    if (_wcsicmp(cls, L"Button") == 0) {
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX: return {};
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
            room -= px(kCheckGlyph + kCheckGap);
            break;
        case BS_SPLITBUTTON: case BS_DEFSPLITBUTTON:
            room -= px(kSplitArrow);
            [[fallthrough]];
        default:
            room -= 2 * px(kButtonMargin);
        }
    } else if (_wcsicmp(cls, L"Static") == 0) {
        // A label that names a field (it has an access key) stays on one line; a note may
        // wrap within its height.
        oneLine = wcschr(text, L'&') != nullptr;
    } else {
        return {};
    }
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT calc{0, 0, oneLine ? 0 : client.right, 0};
    DrawTextW(dc, text, -1, &calc, DT_CALCRECT | (oneLine ? DT_SINGLELINE : DT_WORDBREAK));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (oneLine && calc.right > room)
        return L"\"" + std::wstring(text) + L"\" needs " + std::to_wstring(calc.right) + L" px, has " + std::to_wstring(room);
    if (!oneLine && calc.bottom > client.bottom)
        return L"\"" + std::wstring(text) + L"\" needs " + std::to_wstring(calc.bottom) + L" px of height, has " +
               std::to_wstring(client.bottom);
    return {};
}

BOOL CALLBACK CheckChild(HWND child, LPARAM param) {
    auto* problems = reinterpret_cast<std::vector<std::wstring>*>(param);
    std::wstring why = WhyTextDoesNotFit(child);
    if (!why.empty()) problems->push_back(L"control " + std::to_wstring(GetDlgCtrlID(child)) + L": " + why);
    return TRUE;
}

// Run at 96 dpi and, by tools/screenshots.sh, in a prefix whose display is 144 dpi.
TEST_F(FindDialogTest, LabelsFitTheirControlsInEveryMode) {
    const struct {
        bool replace, batch;
    } modes[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& m : modes) {
        HWND dlg = Open(m.replace, m.batch);
        std::vector<std::wstring> problems;
        EnumChildWindows(dlg, &CheckChild, reinterpret_cast<LPARAM>(&problems));
        for (const std::wstring& p : problems)
            ADD_FAILURE() << L"template " << CFindDlg::FromWindow(dlg)->TemplateId() << L" at " << GetWindowDpi(dlg)
                          << L" dpi, " << p;
        DestroyWindow(dlg);
        Pump();
    }
}

}  // namespace
