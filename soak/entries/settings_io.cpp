// The settings export and import wizard, opened through its export the way the editor does
// it: the operation chosen and cancelled, and exports to INI files and to a registry file
// walked to Finish.
#include "soak_entry.h"
#include "resources/resource_ids.h"

#include <prsht.h>
#include <shellapi.h>
#include <string>

namespace {

// Drives the wizard without a user: a CImpexWalker is set up before DoImportExport, and the
// wizard's own message loop then dispatches its timer ticks. Each tick recognises the current page
// by a control on it, fills it in and presses a button. One cycle cancels on the path page, the
// other goes on to Finish with a temporary folder that it removes before and after.
constexpr int kNextButton = 0x3024, kFinishButton = 0x3025;

// Walks the wizard from a timer while its own loop runs: row on the first page, the folder on
// the second, then Finish or Cancel on the last.
class CImpexWalker {
public:
    // A timer callback gets no pointer of ours, so Tick finds the walker through current_; only
    // one may live at a time.
    CImpexWalker(int row, const std::wstring& folder, bool finish) : row_(row), folder_(folder), finish_(finish) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CImpexWalker() {
        // KillTimer does not remove a WM_TIMER already queued; a late Tick finds current_ null and
        // presses nothing.
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    CImpexWalker(const CImpexWalker&) = delete;
    CImpexWalker& operator=(const CImpexWalker&) = delete;

private:
    static bool Enabled(HWND sheet, int id) { return IsWindowEnabled(GetDlgItem(sheet, id)) != FALSE; }
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CImpexWalker* w = current_;
        HWND sheet = GetActiveWindow();
        HWND page = sheet ? reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
        // The press is only posted, so the same page may still be showing at the next tick;
        // without this test it would be pressed twice.
        if (!w || !page || page == w->lastPage_) return;
        if (HWND list = GetDlgItem(page, IDC_IMPEX_OPERATIONS)) {
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(w->row_), 0);
            w->Press(sheet, page, PSBTN_NEXT);
        } else if (HWND edit = GetDlgItem(page, IDC_IMPEX_PATH)) {
            if (!w->finish_) return w->Press(sheet, page, PSBTN_CANCEL);
            // Filling the edit presses nothing and leaves lastPage_ alone, so a later tick comes
            // back and presses Next once it is enabled. Text already in the edit is kept.
            if (GetWindowTextLengthW(edit) == 0) SetWindowTextW(edit, w->folder_.c_str());
            else if (Enabled(sheet, kNextButton)) w->Press(sheet, page, PSBTN_NEXT);
        } else if (GetDlgItem(page, IDC_IMPEX_FINISH_TEXT) && Enabled(sheet, kFinishButton)) {
            // A page with none of these controls is waited out, tick by tick.
            w->Press(sheet, page, PSBTN_FINISH);
        }
    }
    void Press(HWND sheet, HWND page, int button) {
        lastPage_ = page;
        PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    }
    static inline CImpexWalker* current_ = nullptr;
    int row_;
    std::wstring folder_;
    bool finish_;
    HWND lastPage_ = nullptr;
    UINT_PTR timer_;
};

std::wstring SoakFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"Tavrix soak settings";
}

void RemoveFolder(const std::wstring& folder) {
    // pFrom is a list ended by two nulls: this one and the one c_str() adds.
    std::wstring from = folder + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
}

void ChooseAndCancel(SoakSession& s) {
    // The folder can be empty, since with finish false the path page is cancelled before it is
    // used.
    CImpexWalker walk(0, L"", false);
    s.exports.DoImportExport(s.host.Frame());
    PumpMessages();
}

// An export to a new folder through the operation in row, walked to Finish.
void ExportTo(SoakSession& s, int row) {
    const std::wstring folder = SoakFolder();
    RemoveFolder(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    CImpexWalker walk(row, folder, true);
    s.exports.DoImportExport(s.host.Frame());
    PumpMessages();
    RemoveFolder(folder);
}

void ExportToIniFiles(SoakSession& s) { ExportTo(s, 1); }
// The system's registry tool runs, its file is checked and put in place (the tool fails on a
// key that does not exist, so there is a setting to export).
void ExportToRegistryFile(SoakSession& s) {
    DWORD one = 1;
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", L"TrayIcon", REG_DWORD, &one, sizeof(one));
    ExportTo(s, 0);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", L"TrayIcon");
}

const SoakEntries g_entries{{
    {"settings wizard: choose, cancel", &ChooseAndCancel, {kSoakWizardSheet, IDD_IMPEX_OPERATION, IDD_IMPEX_PATH}},
    {"settings wizard: export to INI files, finish", &ExportToIniFiles,
     {kSoakWizardSheet, IDD_IMPEX_OPERATION, IDD_IMPEX_PATH, IDD_IMPEX_PROGRESS, IDD_IMPEX_FINISH}},
    {"settings wizard: export to a registry file, finish", &ExportToRegistryFile,
     {kSoakWizardSheet, IDD_IMPEX_OPERATION, IDD_IMPEX_PATH, IDD_IMPEX_PROGRESS, IDD_IMPEX_FINISH}},
}};

}  // namespace
