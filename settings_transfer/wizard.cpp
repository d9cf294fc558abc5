#include "settings_transfer/wizard.h"
#include "common/boxes/help_pages.h"
#include "common/controls/edit_dd.h"
#include "common/controls/wizard_frame.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/files/data_folders.h"
#include "common/files/file_prompts.h"
#include "common/files/file_tests.h"
#include "common/files/folders.h"
#include "common/settings/settings_store.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "settings_transfer/transfer.h"
#include "wizards/sheet.h"
#include "wizards/util.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <windowsx.h>

namespace {

constexpr int kCaptionChars = 80, kTitleChars = 200, kLabelChars = 260;
constexpr UINT kPathLimit = MAX_PATH - 1;
constexpr const char* kHelpPage = "dlg/import_export/index.html";
constexpr UINT_PTR kRunTimer = 1;
constexpr UINT kRunDelayMs = 10;

struct OperationRow {
    ImportExportOp op;
    UINT textId;
    bool folder;  // a folder is asked for; else a file
};
constexpr OperationRow kOperations[] = {
    {kOpExportReg, IDS_IMPEX_OP_EXPORT_REG, true},     {kOpExportIni, IDS_IMPEX_OP_EXPORT_INI, true},
    {kOpImportReg, IDS_IMPEX_OP_IMPORT_REG, false},    {kOpPortable, IDS_IMPEX_OP_PORTABLE, true},
    {kOpPortableWithSettings, IDS_IMPEX_OP_PORTABLE_ALL, true}, {kOpImportIni, IDS_IMPEX_OP_IMPORT_INI, false},
};

const OperationRow* RowOf(uint32_t op) {
    for (const OperationRow& r : kOperations)
        if (r.op == op) return &r;
    return nullptr;
}

// What the pages share.
struct ImportExportState {
    uint32_t operation = kOpNone;
    LongBuffer path = NewLongBuffer();
    uint32_t result = 0;
    HWND host = nullptr;
};

template <class T>
class CImportExportPage : public fw::CPropertyPageImpl<T> {
public:
    CImportExportPage(ImportExportState& state, UINT titleId) : state_(state) {
        if (titleId) this->SetHeaderTitle(LoadLocalizedString(titleId, kTitleChars).c_str());
    }
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_HELP, OnHelpKey)
        FW_CHAIN_MSG_MAP(fw::CPropertyPageImpl<T>)
    FW_END_MSG_MAP()
    void OnHelp() { ShowHelpPage(this->m_hWnd, kHelpPage); }
    LRESULT OnHelpKey(UINT, WPARAM, LPARAM, BOOL&) {
        OnHelp();
        return TRUE;
    }

protected:
    ImportExportState& state_;
};

class CImportExportWiz1;

class CImportExportWiz0 : public CImportExportPage<CImportExportWiz0> {
public:
    enum { IDD = IDD_IMPEX_OPERATION };
    CImportExportWiz0(ImportExportState& state, CImportExportWiz1& next)
        : CImportExportPage(state, IDS_IMPEX_OPERATION_TITLE), next_(next), offered_(OfferedOperations()) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDC_IMPEX_OPERATIONS, OnList)
        FW_CHAIN_MSG_MAP(CImportExportPage<CImportExportWiz0>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        HWND list = GetDlgItem(IDC_IMPEX_OPERATIONS);
        for (ImportExportOp op : offered_)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadLocalizedString(RowOf(op)->textId, kTitleChars).c_str()));
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    LRESULT OnList(WORD code, WORD, HWND list, BOOL& handled) {
        if (code != LBN_DBLCLK) return handled = FALSE;
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(list, &pt);
        LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
        if (HIWORD(hit) == 0) PostMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        return 0;
    }
    int OnSetActive() {
        PostWizardButtons(m_hWnd, PSWIZB_NEXT);
        return 0;
    }
    int OnWizardNext();

private:
    CImportExportWiz1& next_;
    std::vector<ImportExportOp> offered_;
};

class CImportExportWiz1 : public CImportExportPage<CImportExportWiz1> {
public:
    enum { IDD = IDD_IMPEX_PATH };
    explicit CImportExportWiz1(ImportExportState& state) : CImportExportPage(state, 0) {
        SetHeaderTitle(L" ");  // the chosen operation's text, set when it is chosen
    }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDC_IMPEX_PATH, OnPathChange)
        FW_COMMAND_ID_HANDLER(IDC_IMPEX_BROWSE, OnBrowse)
        FW_CHAIN_MSG_MAP(CImportExportPage<CImportExportWiz1>)
    FW_END_MSG_MAP()

    // The header title of the chosen operation, in the page and in the sheet.
    void SetOperationTitle(HWND sheet, UINT textId) {
        std::wstring title = LoadLocalizedString(textId, kTitleChars);
        SetHeaderTitle(title.c_str());
        SendMessageW(sheet, PSM_SETHEADERTITLE, 1, reinterpret_cast<LPARAM>(HeaderTitle()));
    }

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        edit_.Attach(GetDlgItem(IDC_IMPEX_PATH), kPathLimit);
        label_ = ItemText(m_hWnd, IDC_IMPEX_PATH_LABEL, kLabelChars + 1);
        return TRUE;
    }
    int OnSetActive() {
        const OperationRow* row = RowOf(state_.operation);
        folderMode_ = row && row->folder;
        size_t bar = label_.find(L'|');
        std::wstring shown = bar == std::wstring::npos ? label_ : folderMode_ ? label_.substr(0, bar) : label_.substr(bar + 1);
        SetDlgItemTextW(m_hWnd, IDC_IMPEX_PATH_LABEL, shown.c_str());
        SHAutoComplete(GetDlgItem(IDC_IMPEX_PATH), folderMode_ ? SHACF_FILESYS_DIRS : SHACF_FILESYSTEM);
        UpdateButtons();
        return 0;
    }
    LRESULT OnPathChange(WORD code, WORD, HWND, BOOL& handled) {
        if (code != EN_CHANGE) return handled = FALSE;
        UpdateButtons();
        return 0;
    }
    LRESULT OnBrowse(WORD code, WORD, HWND, BOOL& handled) {
        if (code != BN_CLICKED) return handled = FALSE;
        wchar_t path[MAX_PATH];
        CopyToField(path, MAX_PATH, ItemText(m_hWnd, IDC_IMPEX_PATH, MAX_PATH));
        bool chosen;
        if (folderMode_) {
            chosen = BrowseForFolder(m_hWnd, LoadLocalizedString(IDS_IMPEX_FOLDER_TITLE, kTitleChars).c_str(), path, MAX_PATH);
        } else {
            const bool ini = state_.operation == kOpImportIni;
            std::wstring start = path;
            if (GetPathKind(start.c_str()) == 1) {
                size_t slash = start.find_last_of(L'\\');
                start = slash == std::wstring::npos ? std::wstring() : start.substr(0, slash);
            }
            chosen = PromptOpenFile(m_hWnd, path, MAX_PATH, start.empty() ? nullptr : start.c_str(),
                                    ini ? IDS_IMPEX_FILTER_INI : IDS_IMPEX_FILTER_REG, ini ? L"ini" : L"reg", 1,
                                    kNoFilterRow, OFN_NOCHANGEDIR) >= 0;
        }
        if (chosen) SetDlgItemTextW(m_hWnd, IDC_IMPEX_PATH, path);
        return 0;
    }

private:
    void UpdateButtons() {
        std::wstring text = ItemText(m_hWnd, IDC_IMPEX_PATH, kLongPathChars);
        if (state_.path) CopyToField(state_.path.get(), kLongPathChars, text);
        int kind = text.empty() ? 0 : GetPathKind(text.c_str());
        const bool ready = folderMode_ ? kind == 2 : kind == 1;
        PostWizardButtons(m_hWnd, ready ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
    }

    CEditDD edit_;
    std::wstring label_;
    bool folderMode_ = true;
};

int CImportExportWiz0::OnWizardNext() {
    LRESULT row = SendDlgItemMessageW(m_hWnd, IDC_IMPEX_OPERATIONS, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<size_t>(row) >= offered_.size()) return -1;
    state_.operation = offered_[static_cast<size_t>(row)];
    next_.SetOperationTitle(Sheet(), RowOf(state_.operation)->textId);
    return 0;
}

class CImportExportWiz2 : public CImportExportPage<CImportExportWiz2> {
public:
    enum { IDD = IDD_IMPEX_PROGRESS };
    explicit CImportExportWiz2(ImportExportState& state) : CImportExportPage(state, IDS_IMPEX_PROGRESS_TITLE) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_TIMER, OnTimer)
        FW_CHAIN_MSG_MAP(CImportExportPage<CImportExportWiz2>)
    FW_END_MSG_MAP()

    int OnSetActive() {
        PostWizardButtons(m_hWnd, 0);
        SetTimer(m_hWnd, kRunTimer, kRunDelayMs, nullptr);
        return 0;
    }
    // The run cannot be left half done.
    BOOL OnQueryCancel() { return running_ ? TRUE : FALSE; }
    int OnWizardBack() { return running_ ? -1 : 0; }

    LRESULT OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled) {
        if (id != kRunTimer) return handled = FALSE;
        KillTimer(m_hWnd, kRunTimer);
        HWND bar = GetDlgItem(IDC_IMPEX_PROGRESS);
        SendMessageW(bar, PBM_SETRANGE32, 0, 100);
        SendMessageW(bar, PBM_SETPOS, 0, 0);
        // Cancel is refused while the run lasts, so it does not look as if it could be pressed.
        HWND cancel = ::GetDlgItem(Sheet(), IDCANCEL);
        const bool cancelWasEnabled = cancel && IsWindowEnabled(cancel);
        if (cancelWasEnabled) EnableWindow(cancel, FALSE);
        running_ = true;
        state_.result = Run(bar);
        running_ = false;
        if (cancelWasEnabled) EnableWindow(cancel, TRUE);
        SendMessageW(bar, PBM_SETPOS, 100, 0);
        PostWizardButtons(m_hWnd, PSWIZB_NEXT);
        PostMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        return 0;
    }

private:
    uint32_t Run(HWND bar) {
        TransferContext c;
        c.owner = m_hWnd;
        c.host = state_.host;
        c.progress = bar;
        std::wstring path = state_.path ? state_.path.get() : L"";
        switch (state_.operation) {
        case kOpExportReg: return ExportSettingsToReg(c, path);
        case kOpExportIni: return MakePortableCopy(c, path, true, false);
        case kOpImportReg: return ImportSettingsFromReg(c, path);
        case kOpPortable: return MakePortableCopy(c, path, false, true);
        case kOpPortableWithSettings: return MakePortableCopy(c, path, true, true);
        case kOpImportIni: return ImportSettingsFromIni(c, path);
        default: return 0;
        }
    }
    bool running_ = false;
};

class CImportExportWiz3 : public CImportExportPage<CImportExportWiz3> {
public:
    enum { IDD = IDD_IMPEX_FINISH };
    explicit CImportExportWiz3(ImportExportState& state) : CImportExportPage(state, IDS_IMPEX_FINISH_TITLE) {}
    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CImportExportPage<CImportExportWiz3>)
    FW_END_MSG_MAP()
    int OnSetActive() {
        if (state_.result == 1) {
            PostWizardButtons(m_hWnd, PSWIZB_FINISH);
        } else {
            PostWizardButtons(m_hWnd, PSWIZB_DISABLEDFINISH);
            SetDlgItemTextW(m_hWnd, IDC_IMPEX_FINISH_TEXT, LoadLocalizedString(IDS_IMPEX_FAILED, kStatusChars).c_str());
        }
        return 0;
    }
    int OnWizardBack() { return -1; }
};

class CImportExportWizard : public CAeroWizardFrameImpl<CImportExportWizard> {
public:
    explicit CImportExportWizard(const wchar_t* caption) : CAeroWizardFrameImpl(caption) {}
    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CAeroWizardFrameImpl<CImportExportWizard>)
    FW_END_MSG_MAP()
};

}  // namespace

std::vector<ImportExportOp> OfferedOperations() {
    const SettingsStorage& s = GetSettingsStorage();
    if (s.packaged) return {kOpExportIni, kOpImportIni};
    if (s.iniMode) return {kOpPortable};
    return {kOpExportReg, kOpExportIni, kOpImportReg, kOpPortable, kOpPortableWithSettings, kOpImportIni};
}

INT_PTR RunImportExportWizard(HWND host) {
    ImportExportState state;
    state.host = host;
    if (!state.path) {
        if (host) SetForegroundWindow(host);
        return -1;
    }
    CImportExportWizard sheet(LoadLocalizedString(IDS_IMPEX_CAPTION, kCaptionChars).c_str());
    if (g_hInstRes)
        sheet.SetIcon(static_cast<HICON>(
            LoadImageW(g_hInstRes, MAKEINTRESOURCEW(GetDialogIconId()), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    CImportExportWiz1 path(state);
    CImportExportWiz0 operation(state, path);
    CImportExportWiz2 progress(state);
    CImportExportWiz3 finish(state);
    return RunWizardSheet(host, sheet,
                          {sheet.AddWizardPage(operation), sheet.AddWizardPage(path), sheet.AddWizardPage(progress),
                           sheet.AddWizardPage(finish)});
}
