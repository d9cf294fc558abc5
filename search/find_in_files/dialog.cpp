// Creation, modes, opening and closing of the Find/Replace in Files dialog.
#include "search/find_in_files/dialog.h"
#include "search/core/dialog_impl.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/window_layout.h"
#include "common/files/path_exists.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/storage/data_file_table.h"
#include "resources/resource_ids.h"
#include "search/batch/storage.h"
#include "search/core/dialog_util.h"
#include "search/core/requests.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/encoding.h"
#include "search/find_in_files/folders.h"
#include "search/find_in_files/settings.h"
#include "search/fuzzy/options_dlg.h"
#include "search/number_range/dialog.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <iterator>
#include <new>
#include <wchar.h>

namespace {

const SearchDialogKind kGrepKind = {
    {{IDD_GREP, IDD_GREP_REPLACE}, {IDD_BATCH_GREP, IDD_BATCH_GREP_REPLACE}},
    "dlg/find_in_files/index.html",
    "dlg/replace_in_files/index.html",
    kGrepPosKey,
    kBatchGrepPosKey,
    kRowBatchGrepOpen,
    IDC_BATCH_GREP_FIND,
    true,
    &RunNumberRangeDlgOnField,
    &RunFuzzyOptionsDlg,
};

// Option check boxes and the bit each shows; 1357 shows the bit cleared.
struct GrepOptionCheck {
    int id;
    SearchFlags bit;
    bool inverted;
    bool replaceOnly;
};
constexpr GrepOptionCheck kGrepOptionChecks[] = {
    {IDC_MATCH_CASE, FIND_MATCH_CASE, false, false},
    {IDC_GREP_SUBFOLDERS, GREP_SUBFOLDERS, false, false},
    {IDC_WHOLE_WORD, FIND_WHOLE_WORD, false, false},
    {IDC_FUZZY, FIND_FUZZY, false, false},
    {IDC_GREP_CLOSE_ON_RUN, GREP_KEEP_DIALOG_OPEN, true, false},
    {IDC_GREP_KEEP_OPEN, GREP_SWITCH_KO, false, true},
    {IDC_GREP_BACKUP, GREP_BACKUP, false, true},
};

constexpr int kFileNameItemCount = 6;  // strings 356 to 361; the seventh is built
constexpr int kOutputItemCount = 4;    // strings 400 to 403
constexpr UINT kMaxMatchesLimit = 0x7FFFFFFF;
constexpr wchar_t kDefaultFileTypes[] = L"*.txt";

std::wstring LoadResString(UINT id) {
    wchar_t buf[256] = {};
    LoadStringW(fw::Module().ResourceInstance(), id, buf, 256);
    return buf;
}

void AddComboString(HWND combo, const std::wstring& text) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A record text read only within its field.
std::wstring FieldText(const wchar_t* field, size_t capacity) { return std::wstring(field, wcsnlen(field, capacity - 1)); }

}  // namespace

// ---- creation and modes ---------------------------------------------------------------------

template class CSearchDialog<CGrepDlg, GrepRecord>;

CGrepDlg::CGrepDlg(HWND host, GrepRecord* record) : CSearchDialog(host, record, kGrepKind) {
    closeReason_ = GREP_CLOSED;
}

CGrepDlg* CGrepDlg::Open(HWND host, GrepRecord* record) {
    if (!record || !host || !::IsWindow(host)) return nullptr;
    LoadFindHistoryLength();
    CGrepDlg* dlg = new (std::nothrow) CGrepDlg(host, record);
    if (dlg) record->codePage = GetCommonDword(kGrepDlgCPKey, kGrepDefaultCodePage);
    return ShowNew(dlg);
}

void CGrepDlg::SwitchMode(UINT modeButton) {
    // A sub-dialog of this window is still open and returns into it: the window stays.
    if (subDialogs_ > 0) return;
    GrepTexts texts;
    CollectGrepOptions(&texts, replace_ ? GREP_RUN_REPLACE : GREP_RUN_FIND);
    if (!CheckFindTextLength(m_hWnd, texts.find ? texts.find->c_str() : nullptr,
                             texts.replace ? texts.replace->c_str() : nullptr))
        return;
    auto copy = [](wchar_t* field, size_t capacity, const std::optional<std::wstring>& text) {
        if (!text) return;
        size_t n = text->size() < capacity - 1 ? text->size() : capacity - 1;
        wmemcpy(field, text->data(), n);
        field[n] = 0;
    };
    copy(record_->findText, std::size(record_->findText), texts.find);
    copy(record_->fileTypes, std::size(record_->fileTypes), texts.fileTypes);
    copy(record_->folders, std::size(record_->folders), texts.folders);
    if (replace_) copy(record_->replaceText, std::size(record_->replaceText), texts.replace);
    closeReason_ = modeButton;
    DestroyWindow();
}

void CGrepDlg::PostClosed(UINT reason) { PostMessageW(host_, HM_GREP_CLOSED, reason, 0); }

// ---- WM_INITDIALOG ----------------------------------------------------------------------------

LRESULT CGrepDlg::OnInitDialog() {
    BeginInitDialog();
    fieldFont_ = nullptr;
    regexFileTypes_ = GetSchemaValue(kRowGrepFileRegex) != 0;
    resizer_.SetInitialSize(initialSize_.cx, initialSize_.cy);
    record_->dialog = m_hWnd;
    SendDlgItemMessageW(m_hWnd, IDC_GREP_MAX_MATCHES_SPIN, UDM_SETRANGE32, 0, kMaxMatchesLimit);

    // The single modes carry the text of the window they replace through the history.
    if (closeReason_ != IDC_MODE_REPLACE && closeReason_ != IDC_MODE_FIND)
        findInitMode_ = GetFindInitMode(record_->findText, kRecordTextChars);
    else
        record_->findText[0] = 0;
    closeReason_ = GREP_CLOSED;

    fieldEdits_.Attach(m_hWnd, host_);
    fieldEdits_.findEdit.commandId = IDOK;
    fieldEdits_.replaceEdit.commandId = IDOK;
    if (HWND types = GetDlgItem(IDC_GREP_FILE_TYPES)) {
        fileTypesEdit_.fileNameOnly = true;
        fileTypesEdit_.Attach(GetComboEdit(types), kGrepFileTypesMaxChars, nullptr, host_);
    }
    if (HWND folders = GetDlgItem(IDC_GREP_FOLDERS)) {
        foldersEdit_.folderOfFile = true;
        foldersEdit_.Attach(GetComboEdit(folders), kGrepFoldersMaxChars, nullptr, host_);
        SHAutoComplete(GetComboEdit(folders), SHACF_FILESYS_DIRS);
    }

    SetOptionControls();
    SetTextFieldsAtInit();
    SetFolderFieldAtInit();
    if (replace_) {
        wchar_t backup[MAX_PATH] = {};
        GetCommonString(kGrepBackupPathKey, backup, MAX_PATH, L"");
        backupEdit_.Attach(GetDlgItem(IDC_GREP_BACKUP_FOLDER), MAX_PATH - 1, backup, host_);
    }
    ignorePattern_ = ReadGrepIgnorePattern();
    ReadGrepDateBounds(&earliestDate_, &latestDate_);
    UpdateControlStates();
    FillGrepEncoding(m_hWnd, encoding_, record_->codePage);

    fileTypeRule_ = static_cast<uint8_t>(GetSchemaValue(kRowGrepFileInit) & 0xFF);
    if (fileTypeRule_ == kFileTypeRuleFixed ||
        (fileTypeRule_ < kFileTypeRuleFixed && fileTypeRule_ != kFileTypeRuleKeep && !record_->fileTypes[0]))
        ApplyFileTypeRule();
    if (HWND extract = GetDlgItem(IDC_EXTRACT))
        SetWindowLongPtrW(extract, GWL_STYLE, GetWindowLongPtrW(extract, GWL_STYLE) | BS_SPLITBUTTON);
    if (batch_ && batchList_.Init(this)) {
        LoadBatchRowList(batchRows_, kDataBatchRows);
        batchList_.FillItems();
    }
    multiline_ = GetSchemaValue(kRowGrepMultiline) != 0;
    SetupAnchors();
    ApplyFindFont();
    RestoreSearchPlacement(IsWindowVisible(host_) ? kFitWorkArea : kFitWorkArea | kFitCentre);
    initialised_ = true;
    placementChanged_ = false;
    return TRUE;
}

void CGrepDlg::SetOptionControls() {
    CSettingsKey key(OpenCommonKey(kKeyRead));
    SetDlgCheck(m_hWnd, IDC_GREP_MAX_MATCHES_ON, GetSchemaValueFromKey(key, kRowEnableMaxMatches) != 0);
    const SearchFlags f = ReadFindFlag(key, true);
    SetDlgItemInt(m_hWnd, IDC_GREP_MAX_MATCHES, GetSchemaValueFromKey(key, kRowMaxMatches), FALSE);
    record_->extractOptions = ReadSettingQword(key, kGrepExtractFlagKey, kGrepExtractFlagDefault);
    record_->options = f;

    for (const GrepOptionCheck& c : kGrepOptionChecks)
        if (!c.replaceOnly || replace_) SetDlgCheck(m_hWnd, c.id, ((f & c.bit) != 0) != c.inverted);
    CheckSearchModeRadio(m_hWnd, SearchModeRadioFromFlags(f));
    if (replace_) return;
    if (HWND names = GetDlgItem(IDC_GREP_FILE_NAMES)) {
        SendMessageW(names, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < kFileNameItemCount; ++i) AddComboString(names, LoadResString(IDS_GREP_FILE_NAMES_FIRST + i));
        AddComboString(names, LoadResString(IDS_GREP_FILE_NAMES_FIRST) + L" (" + LoadResString(IDS_GREP_FILE_NAMES_GROUPED) + L")");
        SendMessageW(names, CB_SETCURSEL, FileNameDisplayIndex(f), 0);
    }
    if (HWND output = GetDlgItem(IDC_GREP_OUTPUT)) {
        SendMessageW(output, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < kOutputItemCount; ++i) AddComboString(output, LoadResString(IDS_GREP_OUTPUT_FIRST + i));
        const int sel = ((f & EXTRACT_DEST_A) ? 1 : 0) + ((f & FIND_REQUEST_BIT_28) ? 2 : 0);
        SendMessageW(output, CB_SETCURSEL, sel, 0);
    }
}

void CGrepDlg::SetTextFieldsAtInit() {
    FillFindHistoryCombo(GetDlgItem(IDC_FIND_COMBO), kHistoryFind, FieldText(record_->findText, kRecordTextChars));
    if (replace_) FillFindHistoryCombo(GetDlgItem(IDC_REPLACE_COMBO), kHistoryReplace, L"");
    HWND types = GetDlgItem(IDC_GREP_FILE_TYPES);
    FillFindHistoryCombo(types, kHistoryGrepFileTypes, FieldText(record_->fileTypes, std::size(record_->fileTypes)));
    if (types && SendMessageW(types, CB_GETCOUNT, 0, 0) == 0) SetWindowTextW(types, kDefaultFileTypes);
}

void CGrepDlg::SetFolderFieldAtInit() {
    // A host path that is no folder is cut to its folder, or dropped. The worker answers, so
    // that an unreachable share costs the time-out, not the network's wait.
    wchar_t* hostPath = record_->hostPath;
    hostPath[std::size(record_->hostPath) - 1] = 0;
    if (hostPath[0] && !DirectoryExistsTimeout(hostPath)) {
        if (wchar_t* slash = wcsrchr(hostPath, L'\\')) *slash = 0;
        if (!DirectoryExistsTimeout(hostPath)) hostPath[0] = 0;
    }
    HWND folders = GetDlgItem(IDC_GREP_FOLDERS);
    const std::wstring list = FieldText(record_->folders, std::size(record_->folders));
    folderRule_ = GetSchemaValue(kRowCurrDirGrep);
    if (folderRule_ == 0) folderRule_ = kFolderRuleKeep;
    if (!list.empty()) {
        FillFindHistoryCombo(folders, kHistoryGrepFolders, list);
    } else {
        FillFindHistoryCombo(folders, kHistoryGrepFolders, hostPath);
        if (record_->startInDocumentFolder) folderRule_ = kFolderRuleDocument;
    }
    if (list.empty() || folderRule_ == kFolderRuleFixed) ApplyFolderRule();
    if (folders && SendMessageW(folders, CB_GETCOUNT, 0, 0) == 0)
        SetWindowTextW(folders, FieldText(record_->documentFolder, std::size(record_->documentFolder)).c_str());
}

// ---- texts --------------------------------------------------------------------------------------

HWND CGrepDlg::ShownFindField() const { return GetDlgItem(multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO); }

void CGrepDlg::OnHistoryChoice(int comboId) {
    HWND combo = GetDlgItem(comboId);
    int sel = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (sel == CB_ERR) return;
    std::wstring text = GetComboItemString(combo, sel);
    text.resize(CutAtWholeEscape(text, kMaxSearchText).size());
    SetWindowTextW(combo, text.c_str());
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    if (comboId == IDC_FIND_COMBO || comboId == IDC_REPLACE_COMBO)
        MarkBatchRowChanged(comboId == IDC_FIND_COMBO, comboId == IDC_REPLACE_COMBO);
}

void SetGrepTextFromHost(HWND dialog, const wchar_t* findText, const wchar_t* folder) {
    if (!findText) return;
    std::wstring shown = EscapeSearchTextForDisplay(findText, false, false);
    if (shown != findText) CheckSearchModeRadio(dialog, IDC_MODE_ESCAPE);
    shown.resize(CutAtWholeEscape(shown, kMaxSearchText).size());
    FillFindHistoryCombo(GetDlgItem(dialog, IDC_FIND_COMBO), kHistoryFind, shown);
    // With the several-line fields shown the text goes where the user sees it: a run and a
    // mode switch read the shown field, not the hidden combo.
    if (IsMultilineFindVisible(dialog))
        SetMultilineFindText(GetDlgItem(dialog, IDC_FIND_MULTILINE), shown, CheckedSearchMode(dialog) != kSearchModeRegex);
    if (!folder || !*folder) return;
    HWND combo = GetDlgItem(dialog, IDC_GREP_FOLDERS);
    if (IsTextInFolderList(GetWindowString(combo), folder)) return;
    if (std::optional<std::wstring> list = FolderListWith(dialog, folder))
        FillFindHistoryCombo(combo, kHistoryGrepFolders, *list);
}

std::optional<std::wstring> FolderListWith(HWND dialog, std::wstring_view folder) {
    std::wstring list = GetWindowString(GetDlgItem(dialog, IDC_GREP_FOLDERS));
    list += L'|';
    list += folder;
    if (list.size() <= kGrepFoldersMaxChars) return list;
    // Never dropped without a word, nor cut to a folder the user did not name.
    const std::wstring named(folder);
    ShowMessageBox(dialog, BoxId(IDS_GREP_FOLDER_LIST_FULL), named.c_str(), nullptr, MB_ICONERROR, nullptr, 0);
    return std::nullopt;
}

BOOL CGrepDlg::Activate(const wchar_t* findText, const wchar_t* folder, bool replace, bool batch) {
    SetGrepTextFromHost(m_hWnd, findText, folder);
    GrepRecord* record = record_;
    SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(SearchModeButtonFor(replace, batch), BN_CLICKED), 0);
    // The object survives the switch; the window that stands now is in the record.
    HWND now = record->dialog;
    CGrepDlg* dlg = FromWindow(now);
    if (!dlg) return FALSE;
    SetActiveWindow(now);
    return PostMessageW(now, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg->ShownFindField()), TRUE);
}

// ---- destruction ----------------------------------------------------------------------------------

void CGrepDlg::OnDestroy() {
    CloseBatchList();
    SetSchemaValue(kRowGrepMultiline, multiline_ ? 1 : 0);
    if (host_ && IsWindowVisible(host_)) SaveSearchPlacement(true);
    SetSchemaValue(kRowBatchGrepOpen, batch_ ? 1 : 0);
    resizer_.OnDestroy();
    SaveTextHistories();
    ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_GREP_FILE_TYPES), kHistoryGrepFileTypes, false);
    ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_GREP_FOLDERS), kHistoryGrepFolders, false);
    if (IsModeButton(closeReason_)) return;
    AnnounceClosed();
}
