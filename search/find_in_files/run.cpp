// The Find in Files run: the controls into the options word and the record, the checks,
// the folder list, the command tail and the hand-over to the host.
#include "common/boxes/message_box.h"
#include "common/dialogs/number_text.h"
#include "common/files/folders.h"
#include "common/files/path_exists.h"
#include "common/files/paths.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "search/core/dialog_util.h"
#include "search/core/requests.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/dialog.h"
#include "search/find_in_files/folders.h"
#include "search/find_in_files/settings.h"
#include "search/number_range/parser.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <pathcch.h>
#include <shlwapi.h>
#include <iterator>
#include <wchar.h>

namespace {

constexpr UINT kBoxError = MB_ICONERROR;
constexpr UINT kBoxWarning = MB_ICONEXCLAMATION;

struct OptionBit {
    int id;
    SearchFlags bit;
};
constexpr OptionBit kModeRadios[] = {
    {IDC_MODE_REGEX, FIND_REGEX},
    {IDC_MODE_ESCAPE, FIND_ESCAPE_SEQ},
    {IDC_MODE_NUMBER_RANGE, FIND_NUMBER_RANGE},
};

void SetBit(SearchFlags& flags, SearchFlags bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

void CopyText(wchar_t* field, size_t capacity, std::wstring_view text) {
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    wmemcpy(field, text.data(), n);
    field[n] = 0;
}

bool Missing(const std::optional<std::wstring>& text) { return !text || text->empty(); }

// The confirm box with a "do not ask again" check box that turns the question off.
bool ConfirmFolder(HWND owner, const wchar_t* main, const std::wstring& piece) {
    BOOL noMore = FALSE;
    const int answer = AskConfirmButton(owner, main, piece.c_str(), &noMore);
    if (noMore) SetSchemaValue(kRowPromptGrepFolder, 0);
    return answer == kCustomButtonId;
}

}  // namespace

// ---- collecting the options --------------------------------------------------------------------

SearchFlags CGrepDlg::CollectGrepOptions(GrepTexts* texts, uint8_t kind) {
    SearchFlags f = record_->options;
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    SetBit(f, FIND_MATCH_CASE, IsDlgChecked(m_hWnd, IDC_MATCH_CASE));
    SetBit(f, GREP_SUBFOLDERS, IsDlgChecked(m_hWnd, IDC_GREP_SUBFOLDERS));
    SetBit(f, FIND_FUZZY, IsDlgChecked(m_hWnd, IDC_FUZZY));
    f &= ~kSearchModeMask;
    for (const OptionBit& r : kModeRadios)
        if (IsDlgChecked(m_hWnd, r.id)) f |= r.bit;
    SetBit(f, FIND_WHOLE_WORD, IsDlgChecked(m_hWnd, IDC_WHOLE_WORD));
    SetBit(f, GREP_KEEP_DIALOG_OPEN, !IsDlgChecked(m_hWnd, IDC_GREP_CLOSE_ON_RUN));
    if (record_->replace) {
        SetBit(f, GREP_SWITCH_KO, IsDlgChecked(m_hWnd, IDC_GREP_KEEP_OPEN));
        SetBit(f, GREP_BACKUP, IsDlgChecked(m_hWnd, IDC_GREP_BACKUP));
    } else {
        f &= ~kGrepExtractBits;
        if (HWND names = GetDlgItem(IDC_GREP_FILE_NAMES))
            f |= FileNameDisplayBits(static_cast<int>(SendMessageW(names, CB_GETCURSEL, 0, 0)));
        if (HWND output = GetDlgItem(IDC_GREP_OUTPUT)) {
            const LRESULT sel = SendMessageW(output, CB_GETCURSEL, 0, 0);
            if (sel == 2 || sel == 3) f |= FIND_REQUEST_BIT_28;
            if (sel == 1 || sel == 3) f |= EXTRACT_DEST_A;
        }
    }
    WriteFindFlag(key, true, f);
    if (kind == GREP_RUN_EXTRACT) f = (f & ~kGrepExtractBits) | record_->extractOptions;

    GrepTexts local;
    GrepTexts& t = texts ? *texts : local;
    t.find = ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_FIND_COMBO), kHistoryFind, false);
    t.fileTypes = ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_GREP_FILE_TYPES), kHistoryGrepFileTypes, false);
    t.folders = ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_GREP_FOLDERS), kHistoryGrepFolders, false);
    if (kind == GREP_RUN_REPLACE) {
        t.replace = ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_REPLACE_COMBO), kHistoryReplace, false);
        GetDlgItemTextW(m_hWnd, IDC_GREP_BACKUP_FOLDER, record_->backupFolder, std::size(record_->backupFolder));
        WriteSettingString(key, kGrepBackupPathKey, record_->backupFolder);
    }
    record_->codePage = ReadGrepEncoding(m_hWnd, encoding_);
    CopyText(record_->ignorePattern, std::size(record_->ignorePattern), ignorePattern_);
    WriteSettingString(key, kGrepIgnoreKey, record_->ignorePattern);
    bool isNumber = false;
    int64_t max = ParseNumberFromItem(m_hWnd, IDC_GREP_MAX_MATCHES, &isNumber);
    const uint32_t maxMatches = isNumber && max > 0 ? static_cast<uint32_t>(max > 0xFFFFFFFFll ? 0xFFFFFFFFll : max) : 0;
    SetSchemaValueInKey(key, kRowMaxMatches, maxMatches);
    const bool limited = IsDlgChecked(m_hWnd, IDC_GREP_MAX_MATCHES_ON);
    record_->maxMatches = limited ? maxMatches : 0;
    SetSchemaValueInKey(key, kRowEnableMaxMatches, limited ? 1 : 0);
    WriteSettingQwordOrDelete(key, kGrepDateMinKey, earliestDate_);
    WriteSettingQwordOrDelete(key, kGrepDateMaxKey, latestDate_);
    return f;
}

// ---- the run -------------------------------------------------------------------------------------

void CGrepDlg::FocusLater(HWND field) {
    if (field && StillOpen()) PostMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
}

bool CGrepDlg::CheckRunTexts(const GrepTexts& texts, SearchFlags* options) {
    SearchFlags& f = *options;
    if (f & (FIND_REGEX | FIND_NUMBER_RANGE)) f &= ~FIND_FUZZY;
    if (f & FIND_NUMBER_RANGE) {
        NumberRangeContext context;
        NumberRangeLocale locale;
        LoadNumberRangeLocale(locale);
        if (texts.find && !texts.find->empty() && CheckNumberRange(context, *texts.find, locale) == kRangeInvalid) {
            ++subDialogs_;
            const bool asText = ShowInvalidNumberRange(m_hWnd, texts.find->c_str());
            --subDialogs_;
            if (!StillOpen()) return false;
            if (asText) CheckSearchModeRadio(m_hWnd, IDC_MODE_NORMAL);
            FocusLater(ShownFindField());
            return false;
        }
    }
    if ((f & FIND_REGEX) && !(f & FIND_NUMBER_RANGE)) {
        ++subDialogs_;
        const bool valid = CheckRegexWithHost(host_, texts.find->c_str(), f | FIND_SEPARATE_CRLF);
        --subDialogs_;
        if (!valid) {
            FocusLater(ShownFindField());
            return false;
        }
    }
    if (regexFileTypes_) {
        ++subDialogs_;
        const bool valid = CheckRegexWithHost(host_, texts.fileTypes->c_str(), 0);
        --subDialogs_;
        if (!valid) {
            FocusLater(GetDlgItem(IDC_GREP_FILE_TYPES));
            return false;
        }
    }
    return StillOpen();
}

void CGrepDlg::BuildGrepCommand(UINT buttonId) {
    const uint8_t kind = buttonId == IDC_EXTRACT ? GREP_RUN_EXTRACT : buttonId == IDOK ? GREP_RUN_FIND : GREP_RUN_REPLACE;
    record_->runKind = kind;
    GrepTexts texts;
    SearchFlags f = CollectGrepOptions(&texts, kind);
    if (Missing(texts.folders) || Missing(texts.find)) return;
    if (!CheckFindTextLength(m_hWnd, texts.find->c_str(), texts.replace ? texts.replace->c_str() : nullptr)) return;
    if (!CheckRunTexts(texts, &f)) return;
    ++subDialogs_;
    const bool foldersOk = ValidateGrepFolders(*texts.folders, kind == GREP_RUN_REPLACE, f);
    --subDialogs_;
    if (!foldersOk || !StillOpen()) return;
    record_->options = f;
    record_->earliestDate = earliestDate_;
    record_->latestDate = latestDate_;
    closeReason_ = GREP_CLOSED;
    const std::wstring folders(record_->folders, wcsnlen(record_->folders, std::size(record_->folders) - 1));
    if (Missing(texts.fileTypes) || folders.empty()) return;
    if (!texts.replace && buttonId != IDOK && buttonId != IDC_EXTRACT) return;

    const std::wstring pattern = BuildPathPattern(folders, *texts.fileTypes, regexFileTypes_);
    if (pattern.size() >= std::size(record_->folders)) {
        ShowMessageById(m_hWnd, IDS_GREP_TAIL_TOO_LONG, kBoxError);
        return;
    }
    CopyText(record_->folders, std::size(record_->folders), pattern);
    CopyText(record_->findText, std::size(record_->findText), *texts.find);
    const bool plain = !(f & kSearchModeMask);
    const std::wstring findArg = plain ? EscapeSearchTextForDisplay(*texts.find, false, false) : *texts.find;
    std::wstring replaceArg;
    if (kind == GREP_RUN_REPLACE) {
        CopyText(record_->replaceText, std::size(record_->replaceText), *texts.replace);
        replaceArg = plain ? EscapeSearchTextForDisplay(*texts.replace, false, false) : *texts.replace;
    }
    record_->batchRows = nullptr;
    record_->batchRowCount = 0;

    SearchFlags tailFlags = f;
    if ((f & FIND_ESCAPE_SEQ) && !(f & (FIND_REGEX | FIND_SEPARATE_CRLF)) &&
        FindTextHasCR(*texts.find) && GetSchemaValue(kRowPromptSeparateCRLF)) {
        BOOL noMore = FALSE;
        ++subDialogs_;
        const int answer = AskYesNoWithCheck(host_, &noMore, texts.find->c_str());
        --subDialogs_;
        if (noMore) SetSchemaValue(kRowPromptSeparateCRLF, 0);
        if (answer == IDYES) tailFlags |= FIND_SEPARATE_CRLF;
        else if (answer != IDNO) return;
        if (!StillOpen()) return;
    }
    const uint32_t codePage = ReadGrepEncoding(m_hWnd, encoding_);
    if (IsDlgChecked(m_hWnd, IDC_GREP_KEEP_ENCODING)) SetCommonDword(kGrepDlgCPKey, codePage);

    GrepTailInput in;
    in.kind = kind;
    in.flags = tailFlags;
    in.find = findArg;
    in.replace = replaceArg;
    in.pathPattern = pattern;
    in.ignorePattern = std::wstring_view(record_->ignorePattern, wcsnlen(record_->ignorePattern, std::size(record_->ignorePattern)));
    in.backupFolder = std::wstring_view(record_->backupFolder, wcsnlen(record_->backupFolder, std::size(record_->backupFolder)));
    in.codePage = codePage;
    in.maxMatches = record_->maxMatches;
    in.earliestDate = earliestDate_;
    in.latestDate = latestDate_;
    in.linesAbove = record_->linesAbove;
    in.linesBelow = record_->linesBelow;
    in.extractSeparator = std::wstring_view(record_->extractSeparator,
                                            wcsnlen(record_->extractSeparator, std::size(record_->extractSeparator)));
    const std::wstring tail = BuildGrepTail(in);
    // A tail that does not fit is no run: the host must never get a part of one.
    if (tail.size() > kGrepTailMaxChars) {
        record_->commandTail[0] = 0;
        ShowMessageById(m_hWnd, IDS_GREP_TAIL_TOO_LONG, kBoxError);
        return;
    }
    CopyText(record_->commandTail, std::size(record_->commandTail), tail);

    closeReason_ = GREP_CLOSED_FOR_RUN;
    if (f & GREP_KEEP_DIALOG_OPEN) {
        PostMessageW(host_, HM_GREP_RUN, 0, 0);
        closeReason_ = GREP_CLOSED;
    } else {
        DestroyWindow();
    }
}

// ---- the folder check ----------------------------------------------------------------------------

bool CGrepDlg::ValidateGrepFolders(const std::wstring& folderText, bool replaceRun, SearchFlags options) {
    std::wstring backup;
    const bool backupOn = (options & GREP_BACKUP) && !(options & GREP_SWITCH_KO);
    if (replaceRun) {
        if (!(options & GREP_SWITCH_KO) && !(backupOn && record_->backupFolder[0])) {
            if (AskConfirmButton(m_hWnd, BoxId(IDS_GREP_NO_BACKUP_ASK), nullptr, nullptr) != kCustomButtonId) return false;
        }
        if (backupOn) {
            backup.assign(record_->backupFolder, wcsnlen(record_->backupFolder, std::size(record_->backupFolder) - 1));
            RemoveTrailingBackslash(backup);
            if (!EnsureFolderExists(m_hWnd, backup.c_str())) {
                FocusLater(GetDlgItem(IDC_GREP_BACKUP_FOLDER));
                return false;
            }
        }
    }
    record_->folders[0] = 0;
    std::wstring list;
    // A run never goes on with less than the user named: a folder or a list that does not
    // fit the record is refused, not cut.
    auto tooLong = [this] {
        ShowMessageById(m_hWnd, IDS_GREP_FOLDERS_TOO_LONG, kBoxError);
        FocusLater(GetDlgItem(IDC_GREP_FOLDERS));
        return false;
    };
    for (const std::wstring& raw : SplitFolderList(folderText)) {
        if (raw.size() >= HOST_TEXT_BUFFER_CHARS) return tooLong();
        std::wstring piece = CleanFolderPiece(raw);
        if (piece.empty()) continue;
        std::wstring path(HOST_TEXT_BUFFER_CHARS, L'\0');
        wcscpy(path.data(), piece.c_str());
        if (PathIsRelativeW(piece.c_str())) {
            const wchar_t* base = DocumentFolder();
            if (wcschr(base, L'|') || !DirectoryExistsTimeout(base)) {
                record_->documentFolder[0] = 0;
            } else {
                wchar_t* combined = nullptr;
                if (SUCCEEDED(PathAllocCombine(base, piece.c_str(), PATHCCH_ALLOW_LONG_PATHS, &combined)) && combined) {
                    if (wcslen(combined) < HOST_TEXT_BUFFER_CHARS) wcscpy(path.data(), combined);
                    LocalFree(combined);
                }
            }
        }
        AddLongPathPrefix(path.data());
        path.resize(wcslen(path.c_str()));
        if (GetSchemaValue(kRowPromptGrepFolder)) {
            bool ask = false;
            wchar_t* systemText = nullptr;
            const wchar_t* main = nullptr;
            if (PathIsRelativeW(path.c_str())) {
                ask = true;
                main = BoxId(IDS_GREP_RELATIVE_FOLDER);
            } else if (!DirectoryExistsTimeout(path.c_str())) {
                systemText = GetErrorText(ERROR_PATH_NOT_FOUND, nullptr);
                ask = systemText != nullptr;
                main = systemText;
            }
            const bool go = !ask || ConfirmFolder(m_hWnd, main, path);
            if (systemText) LocalFree(systemText);
            if (!go) {
                FocusLater(GetDlgItem(IDC_GREP_FOLDERS));
                return false;
            }
        }
        if (backupOn && !backup.empty()) {
            if (CompareStringOrdinal(path.c_str(), -1, backup.c_str(), -1, TRUE) == CSTR_EQUAL) {
                ShowMessageById(m_hWnd, IDS_GREP_BACKUP_SEARCHED, kBoxWarning);
                return false;
            }
            if ((options & GREP_SUBFOLDERS) && FolderContains(path, backup)) {
                ShowMessageById(m_hWnd, IDS_GREP_BACKUP_INSIDE, kBoxWarning);
                return false;
            }
        }
        std::wstring next = list.empty() ? path : list + L"|" + path;
        if (next.size() > kGrepFoldersMaxChars) return tooLong();
        list.swap(next);
    }
    CopyText(record_->folders, std::size(record_->folders), list);
    return true;
}
