// The batch options dialog, opened from a batch run button's menu and driven as a user does.
#include "search/batch/list_fixture.h"
#include "search/find_in_files/dialog_fixture.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "harness/screenshot.h"
#include "search/batch/options_dlg.h"

#include <string>

namespace {

constexpr wchar_t kTitle[] = L"Batch Options";

// Reads the setting with "(none)" as the fallback, so the tests can tell a separator that was
// never stored from one that was stored, even when the stored text equals the default.
std::wstring StoredSeparator() {
    wchar_t text[kBatchSepChars] = {};
    GetCommonString(kBatchSepKey, text, kBatchSepChars, L"(none)");
    return text;
}

std::wstring ItemText(HWND d, int id) {
    wchar_t text[512] = {};
    GetDlgItemTextW(d, id, text, 512);
    return text;
}

TEST_F(BatchListTest, BatchOptionsOpenFromTheRunButtonsMenu) {
    Seed({{L"a", L"", BATCH_ROW_CHECKED, L""}});
    OpenBatch();
    bool shown = false;
    // The menu and the dialog are both modal, so the driver and the menu chooser must be in place
    // before the notification goes out. SendMessageW returns only after the dialog has been
    // cancelled, which is why shown can be checked right behind it.
    CModalDriver driver(kTitle, [&](HWND d) {
        shown = true;
        SaveWindowShot(d, L"batch_options.bmp");
        ClickIn(d, IDCANCEL);
    });
    CMenuChooser choose(ID_BATCH_OPTIONS_DIALOG);
    NMHDR drop{Item(IDC_BATCH_EXTRACT), IDC_BATCH_EXTRACT, static_cast<UINT>(BCN_DROPDOWN)};
    SendMessageW(Dlg(), WM_NOTIFY, IDC_BATCH_EXTRACT, reinterpret_cast<LPARAM>(&drop));
    EXPECT_TRUE(shown);
}

TEST(BatchOptions, OkStoresBothValuesAndCancelNothing) {
    ResetSettingsState();
    std::wstring opened;
    bool editEnabled = true;
    CModalDriver reset(kTitle, [&](HWND d) {
        opened = ItemText(d, IDC_BATCH_SEP);
        // The text is changed before Reset and Cancel, so that an edit and a reset are both
        // pending when the dialog is given up. "(none)" afterwards proves that neither reached the
        // store.
        SetDlgItemTextW(d, IDC_BATCH_SEP, L"changed");
        ClickIn(d, IDC_BATCH_SEP_RESET);
        ClickIn(d, IDCANCEL);
    });
    EXPECT_EQ(RunBatchOptionsDlg(nullptr), IDCANCEL);
    EXPECT_EQ(opened, kBatchSepDefault);
    EXPECT_EQ(StoredSeparator(), L"(none)");

    CModalDriver off(kTitle, [&](HWND d) {
        CheckDlgButton(d, IDC_BATCH_SEP_ON, BST_UNCHECKED);  // as a click leaves it
        // CheckDlgButton changes the mark without notifying the dialog. This click is what makes
        // the dialog react and disable the edit field.
        ClickIn(d, IDC_BATCH_SEP_ON);
        editEnabled = IsWindowEnabled(GetDlgItem(d, IDC_BATCH_SEP));
        // A disabled edit control still accepts text set by a program, so OK can be tested with a
        // changed separator while the box is off.
        SetDlgItemTextW(d, IDC_BATCH_SEP, L"--- $(Find) ---");
        ClickIn(d, IDOK);
    });
    EXPECT_EQ(RunBatchOptionsDlg(nullptr), IDOK);
    EXPECT_FALSE(editEnabled);
    EXPECT_EQ(GetSchemaValue(kRowEnableBatchSep), 0u);
    EXPECT_EQ(StoredSeparator(), L"--- $(Find) ---");  // kept although the separator is off

    CModalDriver on(kTitle, [&](HWND d) {
        // No click follows this time: OK has to read the box itself, not a state remembered from
        // an earlier click.
        CheckDlgButton(d, IDC_BATCH_SEP_ON, BST_CHECKED);
        ClickIn(d, IDOK);
    });
    RunBatchOptionsDlg(nullptr);
    EXPECT_EQ(GetSchemaValue(kRowEnableBatchSep), 1u);
    CSettingsKey key(OpenCommonKey(kKeyRead));
    EXPECT_FALSE(SettingValueExists(key, L"EnableBatchSep"));  // the default is not stored
}

TEST(BatchOptions, AStoredOffSeparatorOpensDisabledAndResetTurnsItOnWithTheDefault) {
    ResetSettingsState();
    SetSchemaValue(kRowEnableBatchSep, 0);
    SetCommonString(kBatchSepKey, L"mine");
    // Each flag starts as the opposite of what is expected, so the test also fails if the driver's
    // callback never runs.
    bool openedChecked = true, openedEnabled = true, resetChecked = false, resetEnabled = false;
    std::wstring opened, reset;
    CModalDriver driver(kTitle, [&](HWND d) {
        opened = ItemText(d, IDC_BATCH_SEP);
        openedChecked = IsDlgButtonChecked(d, IDC_BATCH_SEP_ON) == BST_CHECKED;
        openedEnabled = IsWindowEnabled(GetDlgItem(d, IDC_BATCH_SEP)) != FALSE;
        ClickIn(d, IDC_BATCH_SEP_RESET);
        reset = ItemText(d, IDC_BATCH_SEP);
        resetChecked = IsDlgButtonChecked(d, IDC_BATCH_SEP_ON) == BST_CHECKED;
        resetEnabled = IsWindowEnabled(GetDlgItem(d, IDC_BATCH_SEP)) != FALSE;
        ClickIn(d, IDOK);
    });
    EXPECT_EQ(RunBatchOptionsDlg(nullptr), IDOK);
    EXPECT_EQ(opened, L"mine");
    EXPECT_FALSE(openedChecked);
    EXPECT_FALSE(openedEnabled);
    EXPECT_EQ(reset, kBatchSepDefault);
    EXPECT_TRUE(resetChecked);
    EXPECT_TRUE(resetEnabled);
    EXPECT_EQ(GetSchemaValue(kRowEnableBatchSep), 1u);
    EXPECT_EQ(StoredSeparator(), kBatchSepDefault);
}

TEST(BatchOptions, ThePlaceholderGoesInAtTheCaretAndTheLineIsLimited) {
    ResetSettingsState();
    std::wstring twice, limited;
    CModalDriver driver(kTitle, [&](HWND d) {
        SetDlgItemTextW(d, IDC_BATCH_SEP, L"");
        for (int i = 0; i < 2; ++i) {
            // One chooser serves one menu, so each round makes its own. The second placeholder
            // must land beside the first and not replace it.
            CMenuChooser choose(1);
            ClickIn(d, IDC_BATCH_SEP_MENU);
        }
        twice = ItemText(d, IDC_BATCH_SEP);
        SendDlgItemMessageW(d, IDC_BATCH_SEP, EM_SETSEL, 0, -1);
        const std::wstring typed(300, L'x');
        // EM_REPLACESEL obeys the edit control's text limit, which SetDlgItemTextW does not. The
        // 300 units are therefore cut to kBatchSepChars - 1, which leaves room for the terminator
        // when the text is read back into a buffer of kBatchSepChars.
        SendDlgItemMessageW(d, IDC_BATCH_SEP, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
        limited = ItemText(d, IDC_BATCH_SEP);
        ClickIn(d, IDOK);
    });
    RunBatchOptionsDlg(nullptr);
    EXPECT_EQ(twice, L"$(Find)$(Find)");
    EXPECT_EQ(limited.size(), kBatchSepChars - 1);
    EXPECT_EQ(StoredSeparator(), limited);
}

}  // namespace
