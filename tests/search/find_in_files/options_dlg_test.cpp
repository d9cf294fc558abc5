// The advanced options and the extract options, driven as a user does, and the ignore list file.
#include "search/find_in_files/dialog_fixture.h"
#include "harness/screenshot.h"
#include "search/find_in_files/extract_ignore_list.h"
#include "search/find_in_files/extract_options_dlg.h"
#include "search/find_in_files/advanced_dlg.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/settings.h"
#include "search/find_in_files/time_zones.h"

#include <commctrl.h>

namespace {

uint64_t Day(WORD year, WORD month, WORD day) {
    SYSTEMTIME local{year, month, 0, day, 0, 0, 0, 0}, utc{};
    FILETIME ft{};
    TzSpecificLocalTimeToSystemTime(GetSeams().timeZone(), &local, &utc);
    SystemTimeToFileTime(&utc, &ft);
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

std::string Utf16(const std::wstring& w) { return std::string(reinterpret_cast<const char*>(w.data()), w.size() * 2); }

}  // namespace

TEST_F(GrepDialogTest, AdvancedOptionsGoBackOnOkAndMarkTheButton) {
    Open();
    EXPECT_EQ(Text(IDC_ADVANCED), L"Ad&vanced...");
    bool okWhenReversed = true, okAgain = false;
    CModalDriver driver(L"Advanced Find in Files", [&](HWND d) {
        SaveWindowShot(d, L"grep_advanced.bmp");
        SetDatePickerDay(GetDlgItem(d, IDC_GREP_ADV_EARLIEST), Day(2024, 6, 10));
        SetDatePickerDay(GetDlgItem(d, IDC_GREP_ADV_LATEST), Day(2024, 6, 1));
        NMHDR change{GetDlgItem(d, IDC_GREP_ADV_LATEST), IDC_GREP_ADV_LATEST, static_cast<UINT>(DTN_DATETIMECHANGE)};
        SendMessageW(d, WM_NOTIFY, IDC_GREP_ADV_LATEST, reinterpret_cast<LPARAM>(&change));
        okWhenReversed = IsWindowEnabled(GetDlgItem(d, IDOK));
        // The user clears the date with the picker's check box (Wine keeps a date set once
        // when it is told GDT_NONE).
        HWND box = FindWindowExW(GetDlgItem(d, IDC_GREP_ADV_LATEST), nullptr, L"Button", nullptr);
        if (box) SendMessageW(box, BM_CLICK, 0, 0);
        else SetDatePickerDay(GetDlgItem(d, IDC_GREP_ADV_LATEST), 0);
        SendMessageW(d, WM_NOTIFY, IDC_GREP_ADV_LATEST, reinterpret_cast<LPARAM>(&change));
        okAgain = IsWindowEnabled(GetDlgItem(d, IDOK));
        ClickIn(d, IDC_ADV_RESET);
        CheckDlgButton(d, IDC_GREP_ADV_1880, BST_UNCHECKED);  // bit 9 cleared alone marks the button
        ClickIn(d, IDOK);
    });
    Click(IDC_ADVANCED);
    ASSERT_TRUE(CModalDriver::Done());
    EXPECT_FALSE(okWhenReversed);
    EXPECT_TRUE(okAgain);
    EXPECT_FALSE(record->options & (FIND_CLOSE_WHEN_DONE | GREP_IGNORE_FILES | FIND_OPTION_1116 | GREP_ADV_1958));
    EXPECT_EQ(GetSchemaValue(kRowPromptGrepFolder), 1u);
    EXPECT_EQ(Text(IDC_ADVANCED), L"Ad&vanced... *");

    // The dates reach the tail as the local days chosen.
    CModalDriver dates(L"Advanced Find in Files", [&](HWND d) {
        CheckDlgButton(d, IDC_GREP_ADV_1880, BST_CHECKED);
        SetDatePickerDay(GetDlgItem(d, IDC_GREP_ADV_EARLIEST), Day(2024, 6, 1));
        ClickIn(d, IDOK);
    });
    Click(IDC_ADVANCED);
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    SetUpRun(L"x");
    Click(IDOK);
    EXPECT_NE(Tail().find(L" /ffminmd 2024-6-1"), std::wstring::npos) << Tail();
    EXPECT_EQ(Text(IDC_ADVANCED), L"Ad&vanced... *");  // a date bound is an advanced option
}

TEST_F(GrepDialogTest, DateBoundsAreLocalDaysInZonesAheadAndBehindUtc) {
    for (const PinnedZone& zone : kZonesAroundUtc) {
        CPinnedTimeZone pinned(zone);
        WriteGrepDateBounds(pinned.Local(2024, 6, 1), 0);
        Open();
        SYSTEMTIME shown{};
        CModalDriver driver(L"Advanced Find in Files", [&](HWND d) {
            HWND earliest = GetDlgItem(d, IDC_GREP_ADV_EARLIEST);
            SendMessageW(earliest, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
            SYSTEMTIME picked{2024, 6, 0, 10, 0, 0, 0, 0};  // the user picks the 10th
            SendMessageW(earliest, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&picked));
            NMHDR change{earliest, IDC_GREP_ADV_EARLIEST, static_cast<UINT>(DTN_DATETIMECHANGE)};
            SendMessageW(d, WM_NOTIFY, IDC_GREP_ADV_EARLIEST, reinterpret_cast<LPARAM>(&change));
            ClickIn(d, IDOK);
        });
        Click(IDC_ADVANCED);
        ASSERT_TRUE(CModalDriver::Done()) << zone.name;
        EXPECT_EQ(shown.wYear * 10000 + shown.wMonth * 100 + shown.wDay, 20240601) << zone.name;
        Check(IDC_GREP_CLOSE_ON_RUN, false);
        SetUpRun(L"x");
        Click(IDOK);
        EXPECT_EQ(Tail().substr(Tail().find(L" /max")), L" /max 0 /ffminmd 2024-6-10") << zone.name;
        uint64_t earliest = 0, latest = 0;
        ReadGrepDateBounds(&earliest, &latest);
        EXPECT_EQ(earliest, pinned.Local(2024, 6, 10)) << zone.name;
        DestroyWindow(Dlg());
        PumpMessages();
    }
}

TEST_F(GrepDialogTest, ExtractOptionsFromTheMenuGoIntoTheRecord) {
    Open();
    record->extractOptions = GREP_FILE_NAME_DISPLAY_B;  // display choice 4
    record->linesAbove = 25;                            // beyond the combo: shown and kept as 20
    int shown = -1, above = -1;
    CModalDriver driver(L"Extract Options", [&](HWND d) {
        SaveWindowShot(d, L"extract_options.bmp");
        shown = static_cast<int>(SendDlgItemMessageW(d, IDC_EXTRACT_FILE_NAMES, CB_GETCURSEL, 0, 0));
        above = static_cast<int>(SendDlgItemMessageW(d, IDC_EXTRACT_LINES_ABOVE, CB_GETCURSEL, 0, 0));
        SetDlgItemTextW(d, IDC_EXTRACT_SEPARATOR, L"==");
        ClickIn(d, IDOK);
    });
    CMenuChooser chooser(ID_EXTRACT_OPTIONS);
    NMHDR drop{Item(IDC_EXTRACT), IDC_EXTRACT, static_cast<UINT>(BCN_DROPDOWN)};
    SendMessageW(Dlg(), WM_NOTIFY, IDC_EXTRACT, reinterpret_cast<LPARAM>(&drop));
    PumpMessages();
    ASSERT_TRUE(CModalDriver::Done());
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(above, 20);
    EXPECT_EQ(record->extractOptions & kGrepFileNameDisplayBits, GREP_FILE_NAME_DISPLAY_B);
    EXPECT_EQ(record->linesAbove, 20);
    EXPECT_STREQ(record->extractSeparator, L"==");
    EXPECT_EQ(ReadSettingQword(CSettingsKey(OpenCommonKey(kKeyRead)), kGrepExtractFlagKey, 0), GREP_FILE_NAME_DISPLAY_B);
    EXPECT_EQ(GetSchemaValue(kRowExtractVisibleLinesAbove), 20u);
}

TEST_F(GrepDialogTest, ExtractOptionsStatesResetAndTheIgnoreList) {
    ExtractOptions options;
    options.flags = 0;
    options.findInFiles = true;
    bool linesOff = false, linesOn = false, frequencyOn = false;
    size_t rowsAfterDuplicate = 0, rowsAfterCase = 0;
    CModalDriver driver(L"Extract Options", [&](HWND d) {
        auto choose = [d](int item) {
            SendDlgItemMessageW(d, IDC_EXTRACT_FILE_NAMES, CB_SETCURSEL, item, 0);
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_EXTRACT_FILE_NAMES, CBN_SELCHANGE), 0);
        };
        choose(1);
        linesOff = !IsWindowEnabled(GetDlgItem(d, IDC_EXTRACT_LINES_ABOVE)) && !IsWindowEnabled(GetDlgItem(d, IDC_EXTRACT_SEPARATOR));
        choose(2);
        linesOn = IsWindowEnabled(GetDlgItem(d, IDC_EXTRACT_LINES_ABOVE)) != FALSE;
        frequencyOn = IsWindowEnabled(GetDlgItem(d, IDC_EXTRACT_FREQUENCY)) != FALSE;
        // Words typed into new rows: a duplicate is refused, another case is a new word.
        HWND list = GetDlgItem(d, IDC_EXTRACT_IGNORE_LIST);
        auto add = [d, list](const wchar_t* word) {
            ClickIn(d, IDC_EXTRACT_IGNORE_ADD);
            NMLVDISPINFOW end{};
            end.hdr = {list, IDC_EXTRACT_IGNORE_LIST, static_cast<UINT>(LVN_ENDLABELEDITW)};
            end.item.iItem = ListView_GetItemCount(list) - 1;
            end.item.pszText = const_cast<wchar_t*>(word);
            SendMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
            SendMessageW(d, WM_NOTIFY, IDC_EXTRACT_IGNORE_LIST, reinterpret_cast<LPARAM>(&end));
        };
        add(L"word");
        add(L"word");
        rowsAfterDuplicate = static_cast<size_t>(ListView_GetItemCount(list));
        add(L"Word");
        rowsAfterCase = static_cast<size_t>(ListView_GetItemCount(list));
        // Pasted lines go through the dialog too: its duplicate is left out, a long one cut.
        OpenClipboard(nullptr);
        EmptyClipboard();
        const std::wstring pasted = L"word\r\npasted\r\n" + std::wstring(300, L'x');
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
        wmemcpy(static_cast<wchar_t*>(GlobalLock(block)), pasted.c_str(), pasted.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        SendMessageW(list, WM_COMMAND, ID_CHECKLIST_PASTE, 0);
        // Cut takes the selected row out of the list and onto the clipboard.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        SendMessageW(list, WM_COMMAND, ID_CHECKLIST_CUT, 0);
        ClickIn(d, IDOK);
    });
    ASSERT_EQ(RunExtractOptionsDlg(host.Frame(), &options), IDOK);
    EXPECT_TRUE(linesOff);
    EXPECT_TRUE(linesOn);
    EXPECT_TRUE(frequencyOn);
    EXPECT_EQ(rowsAfterDuplicate, 1u);
    EXPECT_EQ(rowsAfterCase, 2u);
    std::vector<std::wstring> entries;
    EXPECT_EQ(ReadIgnoreList(&entries), IgnoreListRead::Read);
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"Word", L"pasted", std::wstring(259, L'x')}));
    OpenClipboard(nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT)), L"word\r\n");
    CloseClipboard();

    // Reset and OK: an empty list (the mark alone) and the default separator.
    CModalDriver reset(L"Extract Options", [](HWND d) {
        ClickIn(d, IDC_EXTRACT_RESET);
        ClickIn(d, IDOK);
    });
    ASSERT_EQ(RunExtractOptionsDlg(host.Frame(), &options), IDOK);
    EXPECT_EQ(ReadFileBytes(IgnoreListPath(false)), Utf16(L"\xFEFF"));
    EXPECT_EQ(options.separator, L"-----");
    EXPECT_EQ(FileNameDisplayIndex(options.flags), 2);
}

TEST(ExtractIgnoreList, ReadsAndWritesTheTextForm) {
    std::vector<std::wstring> entries;
    EXPECT_EQ(FormatIgnoreList({L"a", L"b\r"}), Utf16(L"\xFEFF" L"a\nb\r\n"));
    const struct {
        std::wstring text;
        IgnoreListRead result;
        std::vector<std::wstring> entries;
    } cases[] = {
        {L"\xFEFF" L"a\nb\n", IgnoreListRead::Read, {L"a", L"b"}},
        {L"\xFEFF" L"a\nb", IgnoreListRead::Read, {L"a", L"b"}},       // no final line feed
        {L"a\n\n\nb\r\n", IgnoreListRead::Read, {L"a", L"b\r"}},        // no mark, blank lines, CR kept
        {L"", IgnoreListRead::Missing, {}},
        {L"\xFEFF", IgnoreListRead::Read, {}},
        {std::wstring(L"a\n") + std::wstring(1, L'\0') + L"x\nb", IgnoreListRead::Damaged, {L"a", L"b"}},
        {L"a\n" + std::wstring(300, L'x') + L"\nb", IgnoreListRead::Damaged, {L"a", L"b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIgnoreList(Utf16(c.text), &entries), c.result);
        EXPECT_EQ(entries, c.entries);
    }
    EXPECT_EQ(ParseIgnoreList(Utf16(L"\xFEFF" L"ab\n") + "x", &entries), IgnoreListRead::Damaged);  // odd size
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"ab"}));
}

TEST_F(GrepDialogTest, ADamagedIgnoreListIsReportedAndKeptUnlessChanged) {
    const std::wstring path = IgnoreListPath(true);
    const std::string damaged = Utf16(L"\xFEFF" L"kept\n") + "x";
    ASSERT_TRUE(WriteFileBytes(path, damaged.data(), damaged.size()));
    ExtractOptions options;
    CModalDriver driver(L"Extract Options", [](HWND d) { ClickIn(d, IDOK); });
    ASSERT_EQ(RunExtractOptionsDlg(host.Frame(), &options), IDOK);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(L"could not be read"), std::wstring::npos);
    EXPECT_EQ(ReadFileBytes(path), damaged);
}
