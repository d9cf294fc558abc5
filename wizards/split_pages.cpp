/*
 * Runs the split wizard's pages over one shared SplitData: a page fills its controls from it in
 * OnInitDialog and writes its choices back in OnWizardNext, where it may also refuse to go on. An
 * empty source file stands for the current document; with a file given, the files and save pages
 * jump straight to each other, past the header page. The save page stores or deletes the settings,
 * and the progress page hands the data to the host and shows what it reports.
 */
#include "wizards/split_pages.h"
#include "common/boxes/checked_format.h"
#include "common/boxes/launch.h"
#include "common/files/path_exists.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "wizards/macro_file_button.h"
#include "wizards/placeholder_menus.h"
#include "wizards/run_options.h"
#include "wizards/template_expansion.h"
#include "common/system/resource_modules.h"
#include "wizards/util.h"

#include <commdlg.h>
#include <shlwapi.h>

namespace {

constexpr size_t kTemplateChars = 32768, kHeaderChars = 10001, kMacroChars = MAX_PATH, kCountChars = MAX_PATH;
// What can be typed is one less than the size of the field, leaving room for the terminating null:
// 10000 characters in a header field of 10001.
constexpr UINT kSourceLimit = MAX_PATH - 1, kTemplateLimit = 32767, kHeaderLimit = 10000;

constexpr wchar_t kSplitFileKey[] = L"SplitFile";
constexpr wchar_t kSplitDirKey[] = L"SplitDir";
constexpr wchar_t kSplitMacroKey[] = L"SplitMacroFile";
constexpr wchar_t kSplitHeaderKey[] = L"SplitHeader";
constexpr wchar_t kSplitFooterKey[] = L"SplitFooter";
constexpr wchar_t kDefaultFile[] = L"$(Filename)_$(SplitFileSerial).$(Ext)";
constexpr wchar_t kDefaultDir[] = L"$(Dir)\\$(Filename)_split_$(SplitRunSerial)";

struct OptionBox {
    int id;
    uint32_t bit;
};
// Read when the header page opens and again on Next, so a box added here is handled both ways.
constexpr OptionBox kHeaderBoxes[] = {
    {IDC_SPL_OPTION_100, SPLIT_OPTION_100}, {IDC_SPL_OPTION_200, SPLIT_OPTION_200}, {IDC_SPL_OPTION_400, SPLIT_OPTION_400}};

// Edits grow with the page's width while the buttons to their right move along.
constexpr PageAnchor kHowAnchors[] = {{IDC_SPL_SOURCE, ANCHOR_SIZE_X}, {IDC_SPL_BROWSE, ANCHOR_MOVE_X}};
constexpr PageAnchor kFilesAnchors[] = {
    {IDC_SPL_FOLDER, ANCHOR_SIZE_X},      {IDC_SPL_FOLDER_PREVIEW, ANCHOR_SIZE_X}, {IDC_SPL_NAME, ANCHOR_SIZE_X},
    {IDC_SPL_NAME_PREVIEW, ANCHOR_SIZE_X}, {IDC_WIZ_MACRO_FILE, ANCHOR_SIZE_X},    {IDC_SPL_FOLDER_MENU, ANCHOR_MOVE_X},
    {IDC_SPL_NAME_MENU, ANCHOR_MOVE_X},    {IDC_WIZ_MACRO_BROWSE, ANCHOR_MOVE_X},
};
constexpr PageAnchor kHeaderAnchors[] = {{IDC_SPL_HEADER, ANCHOR_SIZE_X},
                                         {IDC_SPL_FOOTER, ANCHOR_SIZE_X},
                                         {IDC_SPL_HEADER_MENU, ANCHOR_MOVE_X},
                                         {IDC_SPL_FOOTER_MENU, ANCHOR_MOVE_X}};
constexpr PageAnchor kSaveAnchors[] = {{IDC_WIZ_SAVE_NOTE, ANCHOR_SIZE_X}, {IDC_WIZ_SAVE_HINT, ANCHOR_MOVE_Y}};

std::wstring CommonString(const wchar_t* key, size_t cch, const wchar_t* def) {
    std::wstring s(cch, L'\0');
    GetCommonString(key, s.data(), cch, def);
    // Cuts the buffer to its text; the bounded length also ends at cch if there is no terminator.
    s.resize(wcsnlen(s.c_str(), cch));
    return s;
}

// The test by which pages choose between a file and the current document.
bool SourceGiven(const SplitData* d) { return d->sourceFile[0] != 0; }

}  // namespace

// ---- Settings ---------------------------------------------------------------------------

void LoadSplitSettings(SplitData* d) {
    d->options = GetSchemaValue(kRowSplitOptions);
    d->lines = GetSchemaValue(kRowSplitLines);
    // The templates have built-in defaults; macro file, header and footer default to empty.
    CopyToField(d->fileTemplate, kTemplateChars, CommonString(kSplitFileKey, kTemplateChars, kDefaultFile));
    CopyToField(d->folderTemplate, kTemplateChars, CommonString(kSplitDirKey, kTemplateChars, kDefaultDir));
    CopyToField(d->macroFile, kMacroChars, CommonString(kSplitMacroKey, kMacroChars, L""));
    CopyToField(d->header, kHeaderChars, CommonString(kSplitHeaderKey, kHeaderChars, L""));
    CopyToField(d->footer, kHeaderChars, CommonString(kSplitFooterKey, kHeaderChars, L""));
}

// Stores the same values that LoadSplitSettings reads. The source file is in neither, so it is not
// remembered from one wizard to the next.
void SaveSplitSettings(const SplitData* d) {
    SetSchemaValue(kRowSplitOptions, d->options);
    SetSchemaValue(kRowSplitLines, d->lines);
    SetCommonString(kSplitFileKey, FieldText(d->fileTemplate, kTemplateChars).c_str());
    SetCommonString(kSplitDirKey, FieldText(d->folderTemplate, kTemplateChars).c_str());
    SetCommonString(kSplitMacroKey, FieldText(d->macroFile, kMacroChars).c_str());
    SetCommonString(kSplitHeaderKey, FieldText(d->header, kHeaderChars).c_str());
    SetCommonString(kSplitFooterKey, FieldText(d->footer, kHeaderChars).c_str());
}

void DeleteSplitSettings() {
    // The first two names are spelled out because loading and saving reach those values through
    // schema rows, while deletion goes by name. A value added to SaveSplitSettings needs its name
    // here too.
    for (const wchar_t* key : {L"SplitOptions", L"SplitLines", kSplitFileKey, kSplitDirKey, kSplitMacroKey,
                               kSplitHeaderKey, kSplitFooterKey})
        DeleteCommonValue(key);
}

// ---- How ----------------------------------------------------------------------------------

CSplitHowPage::CSplitHowPage(SplitData* data, HWND host)
    : CWizardPage(IDS_SPL_HOW_TITLE), data_(data), host_(host) {}

LRESULT CSplitHowPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    source_.Attach(GetDlgItem(IDC_SPL_SOURCE), kSourceLimit, FieldText(data_->sourceFile, kTemplateChars).c_str());
    SHAutoComplete(source_.m_hWnd, SHACF_FILESYSTEM);
    // A source file already in the data selects the file choice; otherwise the current document is
    // preselected.
    CheckRadioButton(m_hWnd, IDC_SPL_FILE, IDC_SPL_CURRENT, SourceGiven(data_) ? IDC_SPL_FILE : IDC_SPL_CURRENT);
    SetCheck(m_hWnd, IDC_SPL_BY_LINES, (data_->options & SPLIT_BY_LINES) != 0);
    // The two rules are opposites of one bit, so exactly one of them starts ticked.
    SetCheck(m_hWnd, IDC_SPL_BY_RULE, !(data_->options & SPLIT_BY_LINES));
    SetDlgItemInt(m_hWnd, IDC_SPL_LINES, data_->lines, FALSE);
    // The layout's text is the format of the host's count (one number).
    std::wstring format = ItemText(m_hWnd, IDC_SPL_COUNT, kCountChars);
    // The format can be read only once per dialog, since the finished text replaces it in the same
    // control.
    if (!format.empty())
        SetDlgItemTextW(m_hWnd, IDC_SPL_COUNT, FormatChecked(format.c_str(), {data_->count}).substr(0, kCountChars - 1).c_str());
    // Must follow the checks above, which it reads; it also moves a given file from the other rule
    // to splitting by lines.
    UpdateControls();
    AddAnchors(kHowAnchors);
    // Lets the message go on to the base class, which has its own work to do at this point.
    handled = FALSE;
    return TRUE;
}

// Brings the controls in line with the chosen source. It can be called at any time after the boxes
// are set, and calling it twice changes nothing more.
void CSplitHowPage::UpdateControls() {
    const bool file = IsChecked(m_hWnd, IDC_SPL_FILE);
    // The other rule belongs to the current document: a file is split by lines.
    if (file && IsChecked(m_hWnd, IDC_SPL_BY_RULE)) {
        SetCheck(m_hWnd, IDC_SPL_BY_RULE, false);
        SetCheck(m_hWnd, IDC_SPL_BY_LINES, true);
    }
    // Read after the correction above, so the line count is enabled even when choosing a file has
    // just forced splitting by lines.
    EnableWindow(GetDlgItem(IDC_SPL_LINES), IsChecked(m_hWnd, IDC_SPL_BY_LINES));
    EnableWindow(GetDlgItem(IDC_SPL_SOURCE), file);
    EnableWindow(GetDlgItem(IDC_SPL_BROWSE), file);
    EnableWindow(GetDlgItem(IDC_SPL_BY_RULE), !file);
    ShowWindow(GetDlgItem(IDC_SPL_COUNT), file ? SW_HIDE : SW_SHOW);
}

LRESULT CSplitHowPage::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    // The assignment yields FALSE, so one statement both passes the message on and returns 0.
    if (code != BN_CLICKED) return handled = FALSE;
    switch (id) {
    case IDC_SPL_CURRENT:
        // The path is dropped here, so going back to the file choice starts with an empty edit.
        SetDlgItemTextW(m_hWnd, IDC_SPL_SOURCE, L"");
        UpdateControls();
        return 0;
    case IDC_SPL_FILE:
    case IDC_SPL_BY_LINES:
    case IDC_SPL_BY_RULE:
        UpdateControls();
        return 0;
    case IDC_SPL_BROWSE:
        Browse();
        return 0;
    default:
        return handled = FALSE;
    }
}

void CSplitHowPage::Browse() {
    wchar_t file[MAX_PATH];
    // The buffer serves both ways: the dialog opens with the edit's text in it and leaves the
    // chosen path there.
    CopyToField(file, MAX_PATH, ItemText(m_hWnd, IDC_SPL_SOURCE, MAX_PATH));
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    // The prompt itself insists only on an existing folder; whether the file exists is tested on
    // Next.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
    if (GetOpenFileNameW(&ofn)) SetDlgItemTextW(m_hWnd, IDC_SPL_SOURCE, file);
}

int CSplitHowPage::OnSetActive() {
    // Next alone, with no Back: this is where the wizard starts.
    PostWizardButtons(m_hWnd, PSWIZB_NEXT);
    return 0;
}

// Answers as the sheet expects: 0 goes to the next page, -1 stays here.
int CSplitHowPage::OnWizardNext() {
    // Both bits are cleared first, so that a choice from an earlier visit to this page cannot
    // linger.
    data_->options &= ~static_cast<uint32_t>(SPLIT_BY_LINES | SPLIT_FLAG_2);
    const bool byLines = IsChecked(m_hWnd, IDC_SPL_BY_LINES);
    if (byLines) {
        data_->options |= SPLIT_BY_LINES;
        BOOL readable = FALSE;
        UINT lines = GetDlgItemInt(m_hWnd, IDC_SPL_LINES, &readable, FALSE);
        // An empty or unreadable number and 0 keep the user here, and the earlier line count stays
        // in the data.
        if (!readable || lines == 0) return -1;
        data_->lines = lines;
    }
    if (IsChecked(m_hWnd, IDC_SPL_CURRENT)) {
        // The empty string is what SourceGiven tests, so this alone selects the current document
        // for the later pages.
        data_->sourceFile[0] = 0;
        return 0;
    }
    std::wstring source = ItemText(m_hWnd, IDC_SPL_SOURCE, kTemplateChars);
    CopyToField(data_->sourceFile, kTemplateChars, source);
    // A file needs a path, must exist and has to be split by lines. The last test backs up
    // UpdateControls, which already forces that rule.
    if (source.empty() || !FileExistsTimeout(source.c_str()) || !byLines) return -1;
    return 0;
}

// ---- Files --------------------------------------------------------------------------------

CSplitFilesPage::CSplitFilesPage(SplitData* data, HWND host)
    : CWizardPage(IDS_SPL_FILES_TITLE), data_(data), host_(host) {}

LRESULT CSplitFilesPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    folder_.Attach(GetDlgItem(IDC_SPL_FOLDER), kTemplateLimit, FieldText(data_->folderTemplate, kTemplateChars).c_str());
    SHAutoComplete(folder_.m_hWnd, SHACF_FILESYS_DIRS);
    name_.Attach(GetDlgItem(IDC_SPL_NAME), kTemplateLimit, FieldText(data_->fileTemplate, kTemplateChars).c_str());
    SHAutoComplete(name_.m_hWnd, SHACF_FILESYSTEM);
    macro_.Attach(GetDlgItem(IDC_WIZ_MACRO_FILE), kSourceLimit, FieldText(data_->macroFile, kMacroChars).c_str());
    SHAutoComplete(macro_.m_hWnd, SHACF_FILESYSTEM);
    RunOptionChecksFromFlags(m_hWnd, data_->options);
    // Follows the line above because it reads the boxes that line sets.
    UpdateRunOptionControls(m_hWnd);
    // The previews are built from the edits' contents, so both edits must be filled by now.
    UpdatePreview(IDC_SPL_FOLDER, IDC_SPL_FOLDER_PREVIEW);
    UpdatePreview(IDC_SPL_NAME, IDC_SPL_NAME_PREVIEW);
    AddAnchors(kFilesAnchors);
    handled = FALSE;
    return TRUE;
}

// Shows the template as the host would expand it for the chosen source. The result code is not
// looked at here, as a half-typed template is normal; OnWizardNext judges it. When the expansion
// yields nothing, the preview becomes empty.
void CSplitFilesPage::UpdatePreview(int editId, int previewId) {
    std::wstring expanded;
    ExpandTemplate(host_, ItemText(m_hWnd, editId, kTemplateChars), data_->sourceFile, 0, &expanded);
    SetDlgItemTextW(m_hWnd, previewId, expanded.c_str());
}

LRESULT CSplitFilesPage::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    // EN_CHANGE also follows text typed by the placeholder menus, so the preview keeps up with
    // both keyboard and menu.
    if (code == EN_CHANGE && id == IDC_SPL_FOLDER) UpdatePreview(IDC_SPL_FOLDER, IDC_SPL_FOLDER_PREVIEW);
    else if (code == EN_CHANGE && id == IDC_SPL_NAME) UpdatePreview(IDC_SPL_NAME, IDC_SPL_NAME_PREVIEW);
    else if (IsRunOptionSwitch(code, id)) UpdateRunOptionControls(m_hWnd);
    else if (code == BN_CLICKED && id == IDC_SPL_FOLDER_MENU)
        ShowPlaceholderMenu(m_hWnd, GetDlgItem(id), IDC_SPL_FOLDER, kSplitFolderExclusions);
    else if (code == BN_CLICKED && id == IDC_SPL_NAME_MENU)
        ShowPlaceholderMenu(m_hWnd, GetDlgItem(id), IDC_SPL_NAME, kSplitFileExclusions);
    else if (code == BN_CLICKED && id == IDC_WIZ_MACRO_BROWSE) BrowseMacroFile(m_hWnd, IDC_WIZ_MACRO_FILE);
    else return handled = FALSE;
    return 0;
}

// Handles the arrow of the macro split button; a click on its main part arrives in OnCommand as
// BN_CLICKED.
LRESULT CSplitFilesPage::OnDropDown(int id, NMHDR*, BOOL& handled) {
    if (id != IDC_WIZ_MACRO_BROWSE) return handled = FALSE;
    ShowRecentMacroMenu(m_hWnd, GetDlgItem(id), IDC_WIZ_MACRO_FILE);
    return 0;
}

int CSplitFilesPage::OnSetActive() {
    PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// Checks both templates before storing anything, so a refused page leaves the data as it was.
int CSplitFilesPage::OnWizardNext() {
    std::wstring folder = ItemText(m_hWnd, IDC_SPL_FOLDER, kTemplateChars);
    std::wstring name = ItemText(m_hWnd, IDC_SPL_NAME, kTemplateChars);
    // Templates the host cannot turn into a place for the pieces stop here, with a message.
    for (const std::wstring* t : {&folder, &name}) {
        std::wstring expanded;
        // A message id of 0 means the template is usable. The folder is tested first, so with two
        // bad templates the user hears about the folder, corrects it and then learns about the
        // name.
        if (UINT message = ExpandResultMessage(ExpandTemplate(host_, *t, data_->sourceFile, 0, &expanded))) {
            ShowMessageById(m_hWnd, message, MB_ICONWARNING);
            ::SetFocus(GetDlgItem(t == &folder ? IDC_SPL_FOLDER : IDC_SPL_NAME));
            return -1;
        }
    }
    CopyToField(data_->folderTemplate, kTemplateChars, folder);
    CopyToField(data_->fileTemplate, kTemplateChars, name);
    // Touches only the run option bits; the splitting rule from the first page stays in the same
    // word.
    RunOptionFlagsFromChecks(m_hWnd, data_->options);
    CopyToField(data_->macroFile, kMacroChars, ItemText(m_hWnd, IDC_WIZ_MACRO_FILE, kMacroChars));
    // A dialog id sends the sheet to that page, 0 to the next in order. With a source file the
    // header page is passed over; CSplitSavePage::OnWizardBack must make the same jump in reverse.
    return SourceGiven(data_) ? IDD_WIZ_SAVE : 0;
}

// ---- Header -------------------------------------------------------------------------------

CSplitHeaderPage::CSplitHeaderPage(SplitData* data)
    : CWizardPage(IDS_SPL_HEADER_TITLE), data_(data) {}

LRESULT CSplitHeaderPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    header_.Attach(GetDlgItem(IDC_SPL_HEADER), kHeaderLimit, FieldText(data_->header, kHeaderChars).c_str());
    footer_.Attach(GetDlgItem(IDC_SPL_FOOTER), kHeaderLimit, FieldText(data_->footer, kHeaderChars).c_str());
    // The options word is shared with the other pages, so each box looks at its own bit alone.
    for (const OptionBox& b : kHeaderBoxes) SetCheck(m_hWnd, b.id, (data_->options & b.bit) != 0);
    AddAnchors(kHeaderAnchors);
    handled = FALSE;
    return TRUE;
}

LRESULT CSplitHeaderPage::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    // One handler serves both menu buttons; the id then decides which edit receives the text.
    if (code != BN_CLICKED || (id != IDC_SPL_HEADER_MENU && id != IDC_SPL_FOOTER_MENU)) return handled = FALSE;
    ShowNewlineMenu(m_hWnd, GetDlgItem(id), id == IDC_SPL_HEADER_MENU ? IDC_SPL_HEADER : IDC_SPL_FOOTER,
                    kSplitHeaderExclusions);
    return 0;
}

int CSplitHeaderPage::OnSetActive() {
    PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// Not reached when a source file is given, so the header, the footer and their option bits then
// keep the values they had.
int CSplitHeaderPage::OnWizardNext() {
    CopyToField(data_->header, kHeaderChars, ItemText(m_hWnd, IDC_SPL_HEADER, kHeaderChars));
    CopyToField(data_->footer, kHeaderChars, ItemText(m_hWnd, IDC_SPL_FOOTER, kHeaderChars));
    for (const OptionBox& b : kHeaderBoxes) BitFromCheck(data_->options, b.bit, m_hWnd, b.id);
    return 0;
}

// ---- Save ---------------------------------------------------------------------------------

CSplitSavePage::CSplitSavePage(SplitData* data)
    : CWizardPage(IDS_WIZ_FINISH_TITLE), data_(data) {}

LRESULT CSplitSavePage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetCheck(m_hWnd, IDC_WIZ_SAVE_SETTINGS, (data_->options & SPLIT_SAVE_SETTINGS) != 0);
    AddAnchors(kSaveAnchors);
    handled = FALSE;
    return TRUE;
}

int CSplitSavePage::OnSetActive() {
    PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// The counterpart of the jump in CSplitFilesPage::OnWizardNext: without it, Back would lead to the
// header page that was skipped on the way here.
int CSplitSavePage::OnWizardBack() { return SourceGiven(data_) ? IDD_SPLIT_FILES : 0; }

int CSplitSavePage::OnWizardNext() {
    if (IsChecked(m_hWnd, IDC_WIZ_SAVE_SETTINGS)) {
        // Set before saving, so the stored options carry the bit and the box is ticked when they
        // are next loaded.
        data_->options |= SPLIT_SAVE_SETTINGS;
        SaveSplitSettings(data_);
    } else {
        // An unticked box also forgets what was stored earlier; the data in memory still drives
        // this run.
        DeleteSplitSettings();
    }
    return 0;
}

// ---- Progress -----------------------------------------------------------------------------

CSplitProgressPage::CSplitProgressPage(SplitData* data, HWND host)
    : CRunProgressPage(IDS_SPL_PROGRESS_TITLE), data_(data), host_(host) {}

LRESULT CSplitProgressPage::SendRun() {
    // SendMessageW returns only when the host has finished, and its progress messages reach this
    // page during the call. The page's handle tells the host where to send them, and data_ must
    // stay valid throughout.
    return SendMessageW(host_, HM_SPLIT_RUN, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(data_));
}

void CSplitProgressPage::OnRunEnded(bool succeeded) {
    // The base page has already shown the failure, and Finish stays disabled.
    if (!succeeded) return;
    ShowCompleted();
    // The sheet is about to close, so the closing text and the link are not prepared.
    if (data_->options & SPLIT_CLOSE_WHEN_DONE) {
        PressFinish();
        return;
    }
    SetDlgItemTextW(m_hWnd, IDC_WIZ_STATUS, LoadLocalizedString(IDS_SPL_DONE, kStatusChars).c_str());
    // Without a reported folder there is nothing to open, and Enter keeps its usual meaning on the
    // page.
    linkOffered = !folder_.empty();
}

// Either value may be 0 and is then skipped, so the host can report a file, a folder or both. Two
// zeros do not get here: the base takes them as the question whether to stop.
void CSplitProgressPage::OnProgress(WPARAM folder, LPARAM name) {
    if (name) PathSetDlgItemPathW(m_hWnd, IDC_WIZ_CURRENT_FILE, reinterpret_cast<const wchar_t*>(name));
    if (!folder) return;
    // Copied into a string of our own, because the link needs the folder after the host's message
    // has ended.
    std::wstring reported = FieldText(reinterpret_cast<const wchar_t*>(folder), kTemplateChars);
    // A folder reported again leaves the link as it is instead of setting the same text once more.
    if (reported == folder_) return;
    folder_ = reported;
    SetDlgItemTextW(m_hWnd, IDC_WIZ_LINK, LinkMarkup(folder_).c_str());
}

void CSplitProgressPage::OnLinkClicked() {
    // Only a folder is opened: what the host reported is never run as a program.
    if (!folder_.empty() && DirectoryExistsTimeout(folder_.c_str())) ShellOpenOrReport(m_hWnd, folder_.c_str(), nullptr);
    // Only a run that ended well is finished by the link: a failed one is no success.
    if (finished && succeeded) PressFinish();
}
