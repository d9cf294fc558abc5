// The Find in Files dialog's menus and sub-dialogs: the text options, file-type and folder
// menus with their rules, the folder browsers, the extract menu and the advanced options.
#include "common/dialogs/dialog_utils.h"
#include "common/files/folders.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "framework/module.h"
#include "resources/resource_ids.h"
#include "search/find_in_files/extract_options_dlg.h"
#include "search/core/dialog_util.h"
#include "search/fuzzy/options_dlg.h"
#include "search/find_in_files/advanced_dlg.h"
#include "search/find_in_files/assoc.h"
#include "search/find_in_files/dialog.h"
#include "search/find_in_files/folders.h"
#include "search/find_in_files/settings.h"
#include "search/number_range/dialog.h"
#include "search/core/fields.h"
#include "search/core/text.h"
#include "search/core/text_menus.h"
#include <qzxdlg.h>

#include <memory>
#include <wchar.h>

namespace {

constexpr uint32_t kFindMenuOptions = kTextMenuFieldOptions | kTextMenuBatchRows | kTextMenuPlaceholders;  // 0xC1
// In batch mode the find field's menu goes without the kTextMenuBatchRows part.
constexpr uint32_t kBatchFindMenuOptions = kTextMenuFieldOptions | kTextMenuPlaceholders;                // 0x81
constexpr uint32_t kReplaceMenuOptions = kTextMenuSwap | kTextMenuPlaceholders;                          // 0x82
// Both sizes include the terminator: a browse title is cut at 39 characters and a fixed file type
// at MAX_PATH - 1.
constexpr size_t kBrowseTitleChars = 40;
constexpr size_t kFixedFileTypeChars = MAX_PATH;
constexpr UINT kMenuNumberRange = 1;

// Menu items of the rules: command (the rule), string, when enabled.
enum class When { Always, DocumentPath, DocumentFolder, Saving };
// The command is the rule number itself, so a menu choice can be stored as the rule without a
// table. Rules start at 1, which leaves 0 for a menu closed without a choice. The other commands
// of the same menu must stay clear of these numbers.
struct RuleItem {
    UINT command;
    UINT stringId;
    When enabled;
};
// The table order is the order in the menu, not that of the rule numbers: the extension rule, 4,
// stands before the file name rule, 2.
constexpr RuleItem kFileTypeItems[] = {
    {kFileTypeRuleConfig, IDS_GREP_TYPES_OF_CONFIG, When::Always},
    {kFileTypeRuleExtension, IDS_GREP_TYPES_EXTENSION, When::DocumentPath},
    {kFileTypeRuleFileName, IDS_GREP_TYPES_FILE_NAME, When::DocumentPath},
    {kFileTypeRuleKeep, IDS_GREP_KEEP_FIELD, When::Saving},
    {kFileTypeRuleFixed, IDS_GREP_FIXED_TEXT, When::Saving},
};
constexpr RuleItem kFolderItems[] = {
    {kFolderRuleDocument, IDS_GREP_DOC_FOLDER, When::DocumentFolder},
    {kFolderRuleParent, IDS_GREP_PARENT_FOLDER, When::DocumentFolder},
    {kFolderRuleGrandparent, IDS_GREP_GRANDPARENT_FOLDER, When::DocumentFolder},
    {kFolderRuleRoot, IDS_GREP_ROOT_FOLDER, When::DocumentFolder},
    {kFolderRuleKeep, IDS_GREP_KEEP_FIELD, When::Saving},
    {kFolderRuleFixed, IDS_GREP_FIXED_TEXT, When::Saving},
};

// Text beyond 255 characters is cut. A string that cannot be loaded gives an empty text, because
// the buffer starts zeroed.
std::wstring LoadResString(UINT id) {
    wchar_t buf[256] = {};
    LoadStringW(fw::Module().ResourceInstance(), id, buf, 256);
    return buf;
}

void AppendItem(HMENU menu, UINT id, const std::wstring& text, bool enabled, bool checked = false) {
    AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : 0), id, text.c_str());
}

// Lets the menu functions return early at any point without leaking the menu. Destroying a menu
// also destroys its submenus, so a handle from GetSubMenu needs no owner.
struct MenuDeleter {
    void operator()(HMENU m) const { DestroyMenu(m); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Below the button: right-aligned at its right edge where menus drop right-aligned.
UINT TrackBelowButton(HMENU menu, HWND button, HWND owner) {
    RECT r{};
    GetWindowRect(button, &r);
    const bool right = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    // The choice comes back as the return value and not as a command message; 0 means that the
    // menu was closed without a choice or could not be shown.
    return TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | (right ? TPM_RIGHTALIGN : TPM_LEFTALIGN),
                          right ? r.right : r.left, r.bottom, 0, owner, nullptr);
}

}  // namespace

// ---- host requests ------------------------------------------------------------------------------

std::wstring CGrepDlg::AskDocumentPath() const {
    // The string serves as the buffer the host fills, with its capacity given both in the request
    // and in the query. It starts zeroed, so a host that writes nothing yields an empty path.
    std::wstring path(HOST_TEXT_BUFFER_CHARS, L'\0');
    PathRequest request{path.data(), HOST_TEXT_BUFFER_CHARS};
    SendMessageW(host_, HM_QUERY, HostQueryWithCapacity(HQ_DOC_PATH, HOST_TEXT_BUFFER_CHARS),
                 reinterpret_cast<LPARAM>(&request));
    // The terminator is set by force before wcslen, so the length stays within the buffer whatever
    // the host wrote.
    path[HOST_TEXT_BUFFER_CHARS - 1] = 0;
    path.resize(wcslen(path.c_str()));
    return path;
}

// The record's own buffer is the cache: the host is asked while it is empty, and a folder once
// found is reused. An empty answer is not remembered, so the next call asks again. The pointer
// returned belongs to the record and must not be kept longer than it.
const wchar_t* CGrepDlg::DocumentFolder() {
    wchar_t* folder = record_->documentFolder;
    // The terminator is set both before the buffer is tested and after the host has filled it,
    // since callers read the result as a terminated string.
    folder[std::size(record_->documentFolder) - 1] = 0;
    if (!folder[0]) {
        SendMessageW(host_, HM_QUERY, HostQueryWithCapacity(HQ_DOC_FOLDER, HOST_TEXT_BUFFER_CHARS),
                     reinterpret_cast<LPARAM>(folder));
        folder[std::size(record_->documentFolder) - 1] = 0;
    }
    return folder;
}

// ---- text options menus -------------------------------------------------------------------------

void CGrepDlg::ShowFindOptionsMenu(bool replaceField) {
    // The menu works on this local copy of the flags, which is not written back to the record
    // here.
    SearchFlags flags = FlagsShownInMenus(record_->options);
    const bool single = !multiline_;
    if (single) {
        const CComboEditDelete& edit = replaceField ? fieldEdits_.replaceComboEdit : fieldEdits_.findComboEdit;
        // The selection kept for the combo is set again before the menu opens. The find field is
        // left out in number range mode; the replace field is not.
        if (replaceField || !(flags & FIND_NUMBER_RANGE))
            SendDlgItemMessageW(m_hWnd, replaceField ? IDC_REPLACE_COMBO : IDC_FIND_COMBO, CB_SETEDITSEL, 0,
                                MAKELPARAM(edit.selStart, edit.selEnd));
    }
    const int target = replaceField ? (single ? IDC_REPLACE_COMBO : IDC_REPLACE_MULTILINE)
                                    : (single ? IDC_FIND_COMBO : IDC_FIND_MULTILINE);
    const uint32_t options = replaceField ? kReplaceMenuOptions : batch_ ? kBatchFindMenuOptions : kFindMenuOptions;
    // The replace field has no init mode, so the menu gets null in its place.
    const uint32_t cmd = ShowTextMenu(replaceField ? IDC_REPLACE_OPTIONS_BUTTON : IDC_FIND_OPTIONS_BUTTON, target,
                                      replaceField, &flags, replaceField ? nullptr : &findInitMode_, options);
    switch (cmd) {
    case 0:
        return;
    case kMenuNumberRange:
        // Tests the copy that was handed to the menu, so the dialog opens by the flags as they
        // stand after the menu has closed.
        if (flags & FIND_NUMBER_RANGE) RunNumberRangeDlg();
        break;
    case ID_TEXTMENU_FUZZY:
        RunFuzzyOptions();
        break;
    case ID_TEXTMENU_SWAP:
        SwapFindAndReplaceTexts();
        // The swap leaves here, without the marking of a batch row below.
        return;
    default:
        if (TakeTextMenuChoiceAndStop(cmd)) return;
        break;
    }
    // Menus and sub-dialogs run message loops of their own, in which this dialog can be closed.
    // The row is marked only if the dialog is still there, and of its two texts only the one whose
    // menu was used.
    if (!StillOpen()) return;
    MarkBatchRowChanged(!replaceField, replaceField);
}

// ---- file-type rules ----------------------------------------------------------------------------

void CGrepDlg::ApplyFileTypeRule() {
    // The keep rule leaves before the host is asked for anything.
    if (fileTypeRule_ == kFileTypeRuleKeep) return;
    const std::wstring path = AskDocumentPath();
    std::wstring text;
    switch (fileTypeRule_) {
    case kFileTypeRuleConfig: {
        std::wstring name(HOST_TEXT_BUFFER_CHARS, L'\0');
        SendMessageW(host_, HM_GET_CONFIG_NAME, HOST_TEXT_BUFFER_CHARS, reinterpret_cast<LPARAM>(name.data()));
        name[HOST_TEXT_BUFFER_CHARS - 1] = 0;
        name.resize(wcslen(name.c_str()));
        // The patterns come from the name of the host's current configuration, so this rule works
        // without a document path.
        text = GrepConfigFilePatterns(name);
        break;
    }
    // Without a document path the rules that need one leave the field as it is.
    case kFileTypeRuleFileName:
        if (path.empty()) return;
        text = DocumentFileName(path.c_str());
        break;
    case kFileTypeRuleExtension:
        if (path.empty()) return;
        text = DocumentExtensionPattern(path.c_str());
        break;
    case kFileTypeRuleFixed: {
        wchar_t fixed[kFixedFileTypeChars] = {};
        GetCommonString(kGrepFixedFileTypeKey, fixed, kFixedFileTypeChars, L"");
        text = fixed;
        break;
    }
    default: break;
    }
    // Reached only when a text is written to the field. The early returns above leave both the
    // field and the choice of regular expressions as they were.
    regexFileTypes_ = false;
    SetDlgItemTextW(m_hWnd, IDC_GREP_FILE_TYPES, text.c_str());
}

void CGrepDlg::ShowFileTypeMenu() {
    const bool havePath = !AskDocumentPath().empty();
    // While this setting is on, the rule and the kind of pattern chosen here are stored as well as
    // applied.
    const bool saving = GetSchemaValue(kRowGrepFileInitSave) != 0;
    MenuHandle menu(CreatePopupMenu());
    if (!menu) return;
    for (const RuleItem& item : kFileTypeItems) {
        const bool on = item.enabled == When::Always || (item.enabled == When::DocumentPath && havePath) ||
                        (item.enabled == When::Saving && saving);
        AppendItem(menu.get(), item.command, LoadResString(item.stringId), on);
    }
    // The radio mark is set within the range of rule commands, 1 to 5, so the other items of the
    // menu are not touched.
    CheckMenuRadioItem(menu.get(), kFileTypeRuleConfig, kFileTypeRuleFixed, fileTypeRule_, MF_BYCOMMAND);
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendItem(menu.get(), ID_GREP_MENU_WILDCARDS, LoadResString(IDS_GREP_WILDCARDS), true);
    AppendItem(menu.get(), ID_GREP_MENU_REGEX, LoadResString(IDS_GREP_REGEX_TYPES), true);
    CheckMenuRadioItem(menu.get(), ID_GREP_MENU_WILDCARDS, ID_GREP_MENU_REGEX,
                       regexFileTypes_ ? ID_GREP_MENU_REGEX : ID_GREP_MENU_WILDCARDS, MF_BYCOMMAND);
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendItem(menu.get(), ID_GREP_MENU_REMEMBER, LoadResString(IDS_GREP_REMEMBER), true, saving);

    // The counter is raised around each nested message loop and must be lowered again on every way
    // out. It is a count and not a flag, so nested uses add up.
    ++subDialogs_;
    const UINT cmd = TrackBelowButton(menu.get(), GetDlgItem(IDC_GREP_FILE_TYPE_MENU), m_hWnd);
    --subDialogs_;
    if (!StillOpen()) return;
    // Starts as the stored switch, and the remember item flips it. Switching on therefore stores
    // the current rule at once, while switching off writes the switch and leaves the stored rule
    // as it was.
    bool save = saving;
    switch (cmd) {
    case kFileTypeRuleConfig:
    case kFileTypeRuleFileName:
    case kFileTypeRuleKeep:
    case kFileTypeRuleExtension:
        fileTypeRule_ = static_cast<uint8_t>(cmd);
        ApplyFileTypeRule();
        break;
    case kFileTypeRuleFixed:
        fileTypeRule_ = kFileTypeRuleFixed;
        // The field's present text becomes the fixed text. The rule is not applied afterwards,
        // because the field already shows that text.
        SetCommonString(kGrepFixedFileTypeKey, GetWindowString(GetDlgItem(IDC_GREP_FILE_TYPES)).substr(0, kFixedFileTypeChars - 1).c_str());
        break;
    case ID_GREP_MENU_REMEMBER:
        save = !saving;
        SetSchemaValue(kRowGrepFileInitSave, save ? 1 : 0);
        break;
    case ID_GREP_MENU_WILDCARDS:
    case ID_GREP_MENU_REGEX:
        // Changes how the field's text is read; the text and the rule stay.
        regexFileTypes_ = cmd == ID_GREP_MENU_REGEX;
        break;
    default:
        break;
    }
    if (!save) return;
    // A menu closed without a choice leaves the stored kind of pattern alone. After the extension
    // rule is chosen with regular expressions on, ApplyFileTypeRule has cleared regexFileTypes_,
    // so 0 is stored here and 4 as the rule.
    if (cmd) SetSchemaValue(kRowGrepFileRegex, regexFileTypes_ ? 1 : 0);
    SetSchemaValue(kRowGrepFileInit, fileTypeRule_);
}

// ---- folder rules and browsing ------------------------------------------------------------------

void CGrepDlg::ApplyFolderRule() {
    // The fixed rule needs no document folder, so it is handled before that test. Unlike the
    // document rules it also writes an empty text, which clears the field.
    if (folderRule_ == kFolderRuleFixed) {
        std::wstring fixed(HOST_TEXT_BUFFER_CHARS, L'\0');
        GetCommonString(kGrepFixedPathKey, fixed.data(), HOST_TEXT_BUFFER_CHARS, L"");
        fixed.resize(wcslen(fixed.c_str()));
        SetDlgItemTextW(m_hWnd, IDC_GREP_FOLDERS, fixed.c_str());
        return;
    }
    // Without a document folder the rules that need one leave the field as it is.
    if (folderRule_ < kFolderRuleDocument || folderRule_ > kFolderRuleRoot || !DocumentFolder()[0]) return;
    // A folder whose root cannot be told keeps the field: never the folder for its root.
    const std::wstring text = FolderRuleText(DocumentFolder(), folderRule_);
    if (!text.empty()) SetDlgItemTextW(m_hWnd, IDC_GREP_FOLDERS, text.c_str());
}

void CGrepDlg::ShowFolderMenu() {
    const bool haveFolder = DocumentFolder()[0] != 0;
    const bool saving = GetSchemaValue(kRowGrepPathInitSave) != 0;
    MenuHandle menu(CreatePopupMenu());
    if (!menu) return;
    for (const RuleItem& item : kFolderItems) {
        // No folder item is enabled unconditionally: rules 1 to 4 need a document folder, and the
        // keep and fixed rules need the remember switch.
        const bool on = (item.enabled == When::DocumentFolder && haveFolder) || (item.enabled == When::Saving && saving);
        AppendItem(menu.get(), item.command, LoadResString(item.stringId), on);
    }
    CheckMenuRadioItem(menu.get(), kFolderRuleDocument, kFolderRuleLast, folderRule_, MF_BYCOMMAND);
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendItem(menu.get(), ID_GREP_MENU_BROWSE, LoadResString(IDS_GREP_BROWSE) + L"...", true);
    AppendItem(menu.get(), ID_GREP_MENU_ADD_FOLDER, LoadResString(IDS_GREP_BROWSE_ADD) + L"...", true);
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    // The item is greyed when the record asks to start in the document's folder, but its check
    // mark still shows the stored switch.
    AppendItem(menu.get(), ID_GREP_MENU_REMEMBER, LoadResString(IDS_GREP_REMEMBER), !record_->startInDocumentFolder,
               saving);

    ++subDialogs_;
    const UINT cmd = TrackBelowButton(menu.get(), GetDlgItem(IDC_GREP_FOLDER_MENU), m_hWnd);
    --subDialogs_;
    if (!StillOpen()) return;
    bool save = saving;
    switch (cmd) {
    case kFolderRuleDocument:
    case kFolderRuleParent:
    case kFolderRuleGrandparent:
    case kFolderRuleRoot:
    case kFolderRuleKeep:
        // The keep rule passes through ApplyFolderRule too, which returns without touching the
        // field.
        folderRule_ = cmd;
        ApplyFolderRule();
        break;
    case kFolderRuleFixed:
        folderRule_ = kFolderRuleFixed;
        // The cut leaves room for the terminator in the buffer of the same size that
        // ApplyFolderRule reads this text into.
        SetCommonString(kGrepFixedPathKey,
                        GetWindowString(GetDlgItem(IDC_GREP_FOLDERS)).substr(0, HOST_TEXT_BUFFER_CHARS - 1).c_str());
        break;
    case ID_GREP_MENU_BROWSE:
        // Browsing changes the field's text but not the rule. The counter is already lowered here,
        // and BrowseFolder raises it again for its own loop.
        BrowseFolder(false);
        break;
    case ID_GREP_MENU_ADD_FOLDER:
        BrowseFolder(true);
        break;
    case ID_GREP_MENU_REMEMBER:
        save = !saving;
        SetSchemaValue(kRowGrepPathInitSave, save ? 1 : 0);
        break;
    default:
        break;
    }
    // The dialog is tested a second time because browsing has run another message loop since the
    // first test.
    if (save && StillOpen()) SetSchemaValue(kRowCurrDirGrep, folderRule_);
}

void CGrepDlg::BrowseBackupFolder() {
    wchar_t title[kBrowseTitleChars] = {};
    GetDlgItemTextW(m_hWnd, IDC_GREP_BACKUP_LABEL, title, kBrowseTitleChars);
    RemoveAccessKey(title);
    std::wstring path(HOST_TEXT_BUFFER_CHARS, L'\0');
    // The same buffer carries the start folder in and the chosen folder out. At most MAX_PATH - 1
    // characters are read from the field, while the result may use the whole buffer.
    GetDlgItemTextW(m_hWnd, IDC_GREP_BACKUP_FOLDER, path.data(), MAX_PATH);
    ++subDialogs_;
    const bool chosen = BrowseForFolder(m_hWnd, title, path.data(), HOST_TEXT_BUFFER_CHARS);
    --subDialogs_;
    if (chosen && StillOpen()) SetDlgItemTextW(m_hWnd, IDC_GREP_BACKUP_FOLDER, path.c_str());
}

void CGrepDlg::BrowseFolder(bool append) {
    wchar_t title[kBrowseTitleChars] = {};
    GetDlgItemTextW(m_hWnd, IDC_GREP_FOLDERS_LABEL, title, kBrowseTitleChars);
    RemoveAccessKey(title);
    HWND combo = GetDlgItem(IDC_GREP_FOLDERS);
    std::wstring path(HOST_TEXT_BUFFER_CHARS, L'\0');
    // Adding starts the browser with an empty path, since the field holds a list to extend.
    // Replacing offers the field's whole text as the start.
    if (!append) {
        std::wstring now = GetWindowString(combo);
        // The strict comparison leaves room for the terminator; a longer text is not copied, and
        // the browser starts with an empty path.
        if (now.size() < HOST_TEXT_BUFFER_CHARS) wcscpy(path.data(), now.c_str());
    }
    ++subDialogs_;
    const bool chosen = BrowseForFolder(m_hWnd, title, path.data(), HOST_TEXT_BUFFER_CHARS);
    --subDialogs_;
    if (!chosen || !StillOpen()) return;
    // Cuts the buffer to the chosen path, so that the string passed on to the list does not carry
    // the zeros behind it.
    path.resize(wcslen(path.c_str()));
    if (!append) {
        SetWindowTextW(combo, path.c_str());
        return;
    }
    // No value means that there is no new list: the field keeps its text, and the focus goes to
    // it.
    if (std::optional<std::wstring> list = FolderListWith(m_hWnd, path)) SetWindowTextW(combo, list->c_str());
    else FocusLater(combo);
}

// ---- extract menu and advanced options ----------------------------------------------------------

void CGrepDlg::ShowExtractMenu() {
    MenuHandle menu(LoadMenuW(fw::Module().ResourceInstance(), MAKEINTRESOURCEW(IDM_EXTRACT_FIND)));
    if (!menu) return;
    RECT r{};
    ::GetWindowRect(GetDlgItem(IDC_EXTRACT), &r);
    ++subDialogs_;
    // A loaded menu resource is a menu bar, and its first submenu is the popup that can be
    // tracked.
    const UINT cmd = TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, r.left,
                                    r.bottom, 0, m_hWnd, nullptr);
    // Covers a menu closed without a choice as well, since the command is then 0.
    if (cmd != ID_EXTRACT_OPTIONS) {
        --subDialogs_;
        return;
    }
    // A local copy, so the record's flags change only after OK. The context lines and the
    // separator are written to the record by RunExtractOptionsOnRecord itself, also only on OK.
    SearchFlags flags = record_->extractOptions;
    const INT_PTR result = RunExtractOptionsOnRecord(host_, record_, &flags, false, true);
    // The counter has stayed raised from the menu through the dialog, so there is no gap between
    // the two.
    --subDialogs_;
    if (result != IDOK) return;
    record_->extractOptions = flags;
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    // The record takes all the flags, but only the bits of kGrepExtractFlagStored go into the
    // settings.
    WriteSettingQword(key, kGrepExtractFlagKey, flags & kGrepExtractFlagStored);
}

void CGrepDlg::ShowAdvancedDlg() {
    // The dialog edits a copy, so anything but OK leaves the record and the members unchanged.
    GrepAdvancedOptions options{record_->options, ignorePattern_, earliestDate_, latestDate_};
    ++subDialogs_;
    const INT_PTR result = RunGrepAdvancedDlg(host_, &options);
    --subDialogs_;
    if (result == IDOK) {
        // The record is the host's until the closing message: it is still there.
        record_->options = options.flags;
        ignorePattern_ = options.ignorePattern;
        earliestDate_ = options.earliestDate;
        latestDate_ = options.latestDate;
    }
    // The results above are taken before this test; only the work on the window needs the dialog
    // to be open.
    if (!StillOpen()) return;
    // The advanced dialog is owned by the host window, which Windows activates when the dialog
    // closes, so this dialog has to be brought back to the front. This happens after a cancel too.
    SetForegroundWindow(m_hWnd);
    UpdateControlStates();
}
