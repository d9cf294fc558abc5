/*
 * Runs the advanced open dialog and hands its choices to the caller. RunAdvancedOpenDlg checks the
 * caller's pointers and shows the dialog, which fills its controls from the stored settings. OK
 * reads the controls back, saves them as settings and keeps the flags, line length and macro path
 * in members. The caller's variables are written from these members only after OK, so they stay as
 * they were on Cancel or failure.
 */
#include "commands/advanced_open_dlg.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/window_layout.h"
#include "common/files/path_exists.h"
#include "common/formats/macro_folder.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"
#include "commands/decimal_text.h"
#include "wizards/macro_file_button.h"

#include <qzxdlg.h>
#include <shlwapi.h>
#include <memory>
#include <vector>

namespace {

constexpr wchar_t kMacroFileKey[] = L"AOMacroFile";
// The longest path Windows takes, 32767 characters, and its terminator.
constexpr size_t kMacroPathChars = 32768;
constexpr UINT kMacroEditLimit = 259;
constexpr int kCaptionChars = 260;
// Both bounds are themselves accepted: 6 passes, 5 does not.
constexpr int kMinCharsPerLine = 6;
constexpr int kMaxCharsPerLine = 0x4000000;

struct CheckSetting {
    int id;
    SchemaRow row;
};
// Used only to set the boxes when the dialog opens. OnOk saves each one by hand, under its own
// conditions, so a box added here needs a save there too.
constexpr CheckSetting kChecks[] = {
    {IDC_AO_INSERT_NL, kRowAOInsertNL},
    {IDC_AO_NL_EOF, kRowNLEOF},
    {IDC_AO_RUN_MACRO, kRowAORunMacro},
    {IDC_AO_SET_DEFAULT, kRowAOSetDefMacroEntry},
};
// The controls that follow the run-macro check box.
constexpr int kMacroControls[] = {IDC_AO_MACRO_FILE, IDC_AO_MACRO_BUTTON, IDC_AO_SET_DEFAULT};

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

LRESULT CAdvancedOpenDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetDlgItemTextW(m_hWnd, IDC_AO_NL_EOF, LoadLocalizedString(IDS_AO_NL_EOF, kCaptionChars).c_str());
    std::vector<wchar_t> path(kMacroPathChars, 0);
    GetCommonString(kMacroFileKey, path.data(), kMacroPathChars, L"");
    macroEdit_.Attach(GetDlgItem(IDC_AO_MACRO_FILE), kMacroEditLimit, path.data());
    SHAutoComplete(GetDlgItem(IDC_AO_MACRO_FILE), SHACF_FILESYSTEM);
    SetDlgItemInt(m_hWnd, IDC_AO_CHARS_PER_LINE, GetSchemaValue(kRowCharsPerLine), TRUE);
    for (const CheckSetting& c : kChecks) CheckDlgButton(m_hWnd, c.id, GetSchemaValue(c.row) ? BST_CHECKED : BST_UNCHECKED);
    // Has to follow the loop above, as it reads the boxes just set.
    UpdateControls();
    CenterWindowOnParent(m_hWnd);
    // Lets the message go on to the chained map of CCommandDlg.
    handled = FALSE;
    return TRUE;
}

// Only enables and disables: text in a disabled edit stays and is there again when its box is
// checked.
void CAdvancedOpenDlg::UpdateControls() {
    EnableDlgItem(m_hWnd, IDC_AO_CHARS_PER_LINE, IsChecked(m_hWnd, IDC_AO_INSERT_NL));
    bool macro = IsChecked(m_hWnd, IDC_AO_RUN_MACRO);
    for (int id : kMacroControls) EnableDlgItem(m_hWnd, id, macro);
}

LRESULT CAdvancedOpenDlg::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    // BN_CLICKED is 0, which is also the code that Enter and Esc arrive with, so the keys reach
    // IDOK and IDCANCEL below.
    if (code != BN_CLICKED) {
        handled = FALSE;
        return 0;
    }
    switch (id) {
    case IDOK: OnOk(); break;
    case IDCANCEL: EndDialog(IDCANCEL); break;
    case IDC_AO_INSERT_NL:
    case IDC_AO_RUN_MACRO: UpdateControls(); break;
    case IDC_AO_MACRO_BUTTON: BrowseMacroFile(m_hWnd, IDC_AO_MACRO_FILE); break;
    default: handled = FALSE; break;
    }
    return 0;
}

LRESULT CAdvancedOpenDlg::OnDropDown(int id, NMHDR* header, BOOL& handled) {
    if (id != IDC_AO_MACRO_BUTTON) {
        handled = FALSE;
        return 0;
    }
    ShowRecentMacroMenu(m_hWnd, header->hwndFrom, IDC_AO_MACRO_FILE);
    return 0;
}

// Works from top to bottom and returns at the first check that fails, which leaves the dialog
// open. Settings written before that point stay written.
void CAdvancedOpenDlg::OnOk() {
    // OK can be pressed again after a refusal, so flags from the earlier attempt must not remain.
    // Example: newline at end is checked, the macro is not found, the user clears the box and
    // presses OK again.
    flags_ = 0;
    bool insert = IsChecked(m_hWnd, IDC_AO_INSERT_NL);
    SetSchemaValue(kRowAOInsertNL, insert);
    charsPerLine_ = 0;
    if (insert) {
        BOOL ok = FALSE;
        int chars = static_cast<int>(GetDlgItemInt(m_hWnd, IDC_AO_CHARS_PER_LINE, &ok, TRUE));
        if (!ok || chars < kMinCharsPerLine || chars > kMaxCharsPerLine) return;
        SetSchemaValue(kRowCharsPerLine, static_cast<uint32_t>(chars));
        charsPerLine_ = static_cast<uint32_t>(chars);
    }
    bool newlineAtEnd = IsChecked(m_hWnd, IDC_AO_NL_EOF);
    SetSchemaValue(kRowNLEOF, newlineAtEnd);
    if (newlineAtEnd) flags_ |= ADVANCED_OPEN_NEWLINE_AT_END;

    std::wstring typed;
    // One character less than the buffer, so that the zero padding of resolved below always leaves
    // a terminator.
    if (!GetItemTextWhole(m_hWnd, IDC_AO_MACRO_FILE, kMacroPathChars - 1, &typed)) return;
    macroPath_ = typed;
    // Stored even when no macro is to run, so the path is offered again next time.
    SetCommonString(kMacroFileKey, macroPath_.c_str());
    bool runMacro = IsChecked(m_hWnd, IDC_AO_RUN_MACRO);
    if (runMacro) {
        // Expansion works in this copy. The setting and the caller get the path as typed, with its
        // variables or relative form intact.
        std::vector<wchar_t> resolved(typed.begin(), typed.end());
        resolved.resize(kMacroPathChars, 0);
        if (!ExpandMacroPath(resolved.data(), kMacroPathChars, nullptr) || !FileExistsTimeout(resolved.data())) {
            ShowErrorMessage(m_hWnd, ERROR_FILE_NOT_FOUND, typed.c_str(), MB_ICONEXCLAMATION);
            return;
        }
        // The host gets the path whole or not at all: a cut path would name another file.
        if (macroPath_.size() >= cchMacroPath_) {
            ShowErrorMessage(m_hWnd, ERROR_FILENAME_EXCED_RANGE, typed.c_str(), MB_ICONEXCLAMATION);
            return;
        }
    } else {
        macroPath_.clear();
    }
    // Reached only once the macro has passed its checks; a refused path leaves the stored choice
    // as it was.
    SetSchemaValue(kRowAORunMacro, runMacro);
    if (runMacro) {
        bool setDefault = IsChecked(m_hWnd, IDC_AO_SET_DEFAULT);
        if (setDefault) flags_ |= ADVANCED_OPEN_SET_DEFAULT_MACRO;
        SetSchemaValue(kRowAOSetDefMacroEntry, setDefault);
    }
    EndDialog(IDOK);
}

uint32_t RunAdvancedOpenDlg(HWND owner, uint32_t* flags, uint32_t* charsPerLine, wchar_t* macroPath,
                            uint32_t cchMacroPath) {
    // A size of 0 is refused because even an empty path needs room for its terminator.
    if (!flags || !charsPerLine || !macroPath || cchMacroPath == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0xFFFFFFFF;
    }
    auto dlg = std::make_unique<CAdvancedOpenDlg>(cchMacroPath);
    INT_PTR result = dlg->DoModal(owner);
    if (result <= 0) return 0xFFFFFFFF;
    if (result != IDOK) return IDCANCEL;
    *flags = dlg->Flags();
    *charsPerLine = dlg->CharsPerLine();
    // Fits with its terminator: OnOk refuses a path of cchMacroPath or more characters, so a
    // buffer of 260 takes at most 259. Without a macro only the terminator is copied.
    wmemcpy(macroPath, dlg->MacroPath().c_str(), dlg->MacroPath().size() + 1);
    return IDOK;
}
