// CBatchList: commands. The batch items of the context menu, the dialog's buttons of the list,
// its keys, and the owner's side of the list protocol (WM_CHECKLIST_PARENT and WM_NOTIFY).
#include "search/batch/list_internal.h"
#include "common/boxes/launch.h"
#include "common/dialogs/dialog_utils.h"
#include "common/files/file_prompts.h"
#include "common/files/file_tests.h"
#include "common/files/paths.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"
#include "search/batch/commands.h"
#include "search/find/dialog.h"
#include "search/find_in_files/dialog.h"

#include <memory>
#include <new>

using namespace batch_list_parts;

namespace {

// The caption of a dialog control as a menu item: cut at its "(&X)" suffix.
std::wstring ControlCaption(HWND dialog, int id) {
    wchar_t text[kMenuTextChars] = {};
    GetDlgItemTextW(dialog, id, text, kMenuTextChars);
    TrimAccessKeySuffix(text);
    return text;
}

// String 4097 after its first line feed.
std::wstring OpenFileRowsLabel() {
    std::wstring text = LoadLocalizedString(IDS_BATCH_MENU_OPEN_FILES, kMenuTextChars);
    size_t lf = text.find(L'\n');
    return lf == std::wstring::npos ? text : text.substr(lf + 1);
}

}  // namespace

namespace batch_list_parts {

std::wstring ResolvedFileRowPath(std::wstring_view stored) {
    if (stored.empty() || stored.size() >= kFileRowChars) return {};
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kFileRowChars]());
    if (!path) return {};
    wmemcpy(path.get(), stored.data(), stored.size());
    MakeAbsoluteFromAppDir(path.get(), kFileRowChars);
    return path.get();
}

bool NamesExistingFile(std::wstring_view stored) {
    std::wstring path = ResolvedFileRowPath(stored);
    return !path.empty() && FileExists(path.c_str());
}

}  // namespace batch_list_parts

template <class T>
LRESULT CBatchList<T>::ShowContextMenu(HMENU menu) {
    HWND dlg = Dialog();
    BatchSelectionState s;
    const bool selected = GetSelectionState(&s);
    auto add = [menu](UINT flags, UINT id, const std::wstring& text) { AppendMenuW(menu, MF_STRING | flags, id, text.c_str()); };
    auto separator = [menu] { AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); };
    const UINT noSelection = selected ? 0 : MF_GRAYED;
    separator();
    add(0, ID_BATCH_NEW_ROW, LoadLocalizedString(IDS_BATCH_MENU_NEW_ROW, kMenuTextChars));
    add(0, ID_BATCH_FILE_ROW, LoadLocalizedString(IDS_BATCH_MENU_FILE_ROW, kMenuTextChars));
    add(selected && s.anyFile ? 0 : MF_GRAYED, ID_BATCH_OPEN_FILE_ROWS, OpenFileRowsLabel());
    separator();
    add(titleShown ? MF_CHECKED : 0, ID_BATCH_TITLE_COLUMN, LoadLocalizedString(IDS_BATCH_COLUMN_TITLE, kMenuTextChars));
    add(GetSchemaValue(kRowBatchFindMarker) ? MF_CHECKED : 0, ID_BATCH_MARKER,
        LoadLocalizedString(IDS_BATCH_MENU_MARKER, kMenuTextChars));
    add(GetSchemaValue(kRowBatchListFont) ? MF_CHECKED : 0, ID_BATCH_LIST_FONT,
        LoadLocalizedString(IDS_BATCH_MENU_LIST_FONT, kMenuTextChars));
    separator();
    add(noSelection | (selected && s.matchCase == 1 ? MF_CHECKED : 0), ID_BATCH_MATCH_CASE, ControlCaption(dlg, IDC_MATCH_CASE));
    add(noSelection | (selected && s.wholeWord == 1 ? MF_CHECKED : 0), ID_BATCH_WHOLE_WORD, ControlCaption(dlg, IDC_WHOLE_WORD));
    const bool patterns = s.mode == kSearchModeRegex || s.mode == kSearchModeNumberRange;
    add((selected && !patterns ? 0 : MF_GRAYED) | (selected && s.fuzzy == 1 ? MF_CHECKED : 0), ID_BATCH_FUZZY,
        ControlCaption(dlg, IDC_FUZZY));
    separator();
    for (int i = 0; i < 4; ++i) add(noSelection, ID_BATCH_MODE_NORMAL + i, ControlCaption(dlg, kModeRadios[i]));
    if (selected && s.mode >= 0)
        CheckMenuRadioItem(menu, ID_BATCH_MODE_NORMAL, ID_BATCH_MODE_NUMBER_RANGE, ID_BATCH_MODE_NORMAL + s.mode, MF_BYCOMMAND);
    return 1;
}

template <class T>
void CBatchList<T>::OpenSelectedFileRows() {
    std::vector<int> selected;
    GetSelectedItems(selected);
    const BatchRowList& rows = Rows();
    for (int index : selected) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size()) continue;
        const CBatchRow& row = rows[static_cast<size_t>(index)];
        if (!(row.flags & BATCH_ROW_FILE)) continue;
        const std::wstring path = ResolvedFileRowPath(row.Find());
        if (!path.empty() && FileExists(path.c_str())) OpenFileInNewInstance(path.c_str());
    }
}

template <class T>
void CBatchList<T>::UpdateOwnerButtons() {
    if (!Attached()) return;
    UpdateButtons();
    HWND dlg = Dialog();
    EnableDlgItem(dlg, IDC_BATCH_SAVE_ROW, pending != 0);
    const bool any = AnyRowChecked();
    const bool replace = owner_->ReplaceMode();
    std::vector<int> buttons;
    if constexpr (std::is_same_v<T, CFindDlg>) {
        buttons = {IDC_BATCH_FIND_NEXT, IDC_BATCH_EXTRACT, IDC_BATCH_BOOKMARK,
                   replace ? IDC_BATCH_REPLACE_ALL : IDC_BATCH_FIND_PREVIOUS, replace ? IDC_BATCH_REPLACE : IDC_BATCH_COUNT};
    } else {
        buttons = {IDC_BATCH_GREP_FIND, IDC_BATCH_GREP_EXTRACT};
        if (replace) buttons.insert(buttons.end(), {IDC_BATCH_GREP_REPLACE_ALL, IDC_BATCH_GREP_REPLACE});
    }
    for (int id : buttons) EnableDlgItem(dlg, id, any);
    FixDialogFocus(dlg);
}

template <class T>
LRESULT CBatchList<T>::OnListKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) {
    HWND dlg = Dialog();
    if (key == VK_TAB && dlg) {
        PostMessageW(dlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return 0;
    }
    if (key == VK_ESCAPE && dlg) {
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    handled = FALSE;
    return 0;
}

template <class T>
void CBatchList<T>::ChooseFileRow() {
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kFileRowChars]());
    if (!path) return;
    owner_->EnterModal();
    const int index = PromptOpenFile(m_hWnd, path.get(), kFileRowChars, nullptr, 0, nullptr, 1, kNoFilterRow, 0);
    owner_->LeaveModal();
    if (index >= 0 && path[0] && Attached()) AddFileRow(path.get());
}

template <class T>
void CBatchList<T>::ToggleSchemaSetting(uint16_t row) {
    SetSchemaValue(row, GetSchemaValue(row) ? 0 : 1);
}

template <class T>
bool CBatchList<T>::OnOwnerNotify(NMHDR* header, LRESULT* result) {
    if (!Attached() || !header || header->hwndFrom != m_hWnd) return false;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        AnswerStateRequest(reinterpret_cast<NMLVDISPINFOW*>(header));
        OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
        *result = 0;
        return true;
    case LVN_BEGINLABELEDITW:
        *result = OnBeginListLabelEdit(reinterpret_cast<const NMLVDISPINFOW*>(header));
        return true;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_RETURN) return false;
        [[fallthrough]];
    case NM_DBLCLK:
        LoadSelectionIntoDialog();
        UpdateOwnerButtons();
        *result = 0;
        return true;
    default:
        return false;
    }
}

template <class T>
bool CBatchList<T>::OnOwnerButton(WORD id) {
    if (!Attached()) return false;
    switch (id) {
    case IDC_BATCH_IMPORT:
        ImportFile();
        return true;
    case IDC_BATCH_EXPORT:
        ExportFile();
        return true;
    case IDC_BATCH_SAVE_ROW:
        UpdateSelectedRows();
        return true;
    case IDC_BATCH_LIST_MENU: {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(Dialog(), IDC_BATCH_LIST_MENU), &r);
        CCheckList::ShowContextMenu(static_cast<int>(r.left), static_cast<int>(r.bottom));
        return true;
    }
    default:
        return false;
    }
}

template <class T>
bool CBatchList<T>::ValidateRegexRows() {
    owner_->EnterModal();
    const bool valid = ValidateBatchRegexRows(Dialog(), owner_->Host(), m_hWnd, Rows());
    owner_->LeaveModal();
    return valid;
}

template <class T>
LRESULT CBatchList<T>::OnOwnerCommand(WPARAM code, LPARAM lp) {
    if (!Attached()) return 0;
    switch (code) {
    case kListCmdCut: {
        const DWORD before = GetClipboardSequenceNumber();
        CopyToClipboard();
        if (GetClipboardSequenceNumber() != before) DeleteSelectedRows();
        return 0;
    }
    case kListCmdCopy:
        CopyToClipboard();
        return 0;
    case kListCmdPaste:
        PasteFromClipboard();
        return 0;
    case kListCmdDelete:
        DeleteSelectedRows();
        return 0;
    case kListCmdImport:
        ImportFile();
        return 1;
    case kListCmdExport:
        ExportFile();
        return 1;
    case CLN_CHECKCHANGED:
        UpdateOwnerButtons();
        return 0;
    case CLN_INITMENU:
        return ShowContextMenu(reinterpret_cast<HMENU>(lp));
    case CLN_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(lp));
        return 0;
    case ID_BATCH_TITLE_COLUMN:
        ToggleTitleColumn();
        return 0;
    case ID_BATCH_MARKER:
        ToggleSchemaSetting(kRowBatchFindMarker);
        PostMessageW(owner_->Host(), HM_FIND_COMMAND, FC_BATCH_MARKER, GetSchemaValue(kRowBatchFindMarker));
        return 0;
    case ID_BATCH_LIST_FONT:
        ToggleSchemaSetting(kRowBatchListFont);
        UseHostFont(owner_->Host(), GetSchemaValue(kRowBatchListFont) != 0);
        return 0;
    case ID_BATCH_MATCH_CASE:
    case ID_BATCH_WHOLE_WORD:
    case ID_BATCH_MODE_NORMAL:
    case ID_BATCH_MODE_REGEX:
    case ID_BATCH_MODE_ESCAPE:
    case ID_BATCH_MODE_NUMBER_RANGE:
    case ID_BATCH_FUZZY:
        ToggleSelectedRowsFlag(static_cast<UINT>(code));
        return 0;
    case ID_BATCH_NEW_ROW:
        AddNewRow();
        return 0;
    case ID_BATCH_FILE_ROW:
        ChooseFileRow();
        return 0;
    case ID_BATCH_OPEN_FILE_ROWS:
        OpenSelectedFileRows();
        return 0;
    default:
        return 0;
    }
}

// The members above, for both dialogs.
#define BATCH_LIST_COMMANDS(T) \
    template LRESULT CBatchList<T>::ShowContextMenu(HMENU); \
    template void CBatchList<T>::OpenSelectedFileRows(); \
    template void CBatchList<T>::UpdateOwnerButtons(); \
    template LRESULT CBatchList<T>::OnListKeyDown(UINT, WPARAM, LPARAM, BOOL&); \
    template void CBatchList<T>::ChooseFileRow(); \
    template void CBatchList<T>::ToggleSchemaSetting(uint16_t); \
    template bool CBatchList<T>::OnOwnerNotify(NMHDR*, LRESULT*); \
    template bool CBatchList<T>::OnOwnerButton(WORD); \
    template bool CBatchList<T>::ValidateRegexRows(); \
    template LRESULT CBatchList<T>::OnOwnerCommand(WPARAM, LPARAM);
BATCH_LIST_COMMANDS(CFindDlg)
BATCH_LIST_COMMANDS(CGrepDlg)
