#include "commands/tool_prop_dlg.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/dialogs/window_layout.h"
#include "common/files/file_prompts.h"
#include "common/files/file_tests.h"
#include "common/files/paths.h"
#include "common/formats/encoding_combo.h"
#include "common/system/resource_modules.h"
#include "commands/decimal_text.h"
#include "wizards/placeholder_menus.h"
#include "commands/tool_paths.h"

#include <commdlg.h>
#include <shlwapi.h>
#include <string.h>
#include <vector>

namespace {

constexpr LayoutAnchor kAnchors[] = {
    {IDOK, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDC_TOOL_TITLE, ANCHOR_SIZE_X_HALF},
    {IDC_TOOL_COMMAND, ANCHOR_SIZE_X_HALF},
    {IDC_TOOL_ARGUMENTS, ANCHOR_SIZE_X_HALF},
    {IDC_TOOL_FOLDER, ANCHOR_SIZE_X_HALF},
    {IDC_TOOL_ICON_FILE, ANCHOR_SIZE_X_HALF},
    {IDC_TOOL_ICONS, ANCHOR_SIZE_X_HALF | ANCHOR_SIZE_Y},
    {IDC_TOOL_1374, ANCHOR_MOVE_Y},
    {IDC_TOOL_1740, ANCHOR_MOVE_Y},
    {IDC_TOOL_BROWSE_COMMAND, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_ARGUMENTS_MENU, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_FOLDER_MENU, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_BROWSE_ICON, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_1494, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_1712, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_1658, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_LABEL_1656, ANCHOR_MOVE_X_HALF},
    {IDC_TOOL_GROUP, ANCHOR_RIGHT_HALF | ANCHOR_SIZE_Y},
    {IDC_TOOL_INPUT_FILE, ANCHOR_RIGHT_HALF | ANCHOR_SIZE_Y},
    {IDC_TOOL_1656, ANCHOR_RIGHT_HALF},
    {IDC_TOOL_LABEL_1655, ANCHOR_RIGHT_HALF | ANCHOR_MOVE_Y},
    {IDC_TOOL_1655, ANCHOR_RIGHT_HALF | ANCHOR_MOVE_Y},
    {IDC_ENCODING_COMBO, ANCHOR_RIGHT_HALF | ANCHOR_MOVE_Y},
    {IDC_TOOL_1684, ANCHOR_RIGHT_HALF | ANCHOR_MOVE_Y},
    {IDC_TOOL_INPUT_FILE_MENU, ANCHOR_MOVE_X},
    {IDC_TOOL_1657, ANCHOR_MOVE_X_HALF | ANCHOR_MOVE_Y},
    {IDC_TOOL_ENCODING_LABEL, ANCHOR_MOVE_X_HALF | ANCHOR_MOVE_Y},
    {IDC_TOOL_LABEL_1684, ANCHOR_MOVE_X_HALF | ANCHOR_MOVE_Y},
};
constexpr wchar_t kPositionKey[] = L"ToolPropDlgPos";

// The controls of the console options, enabled with 1494.
constexpr int kConsoleOptions[] = {IDC_TOOL_1712, IDC_TOOL_1658,      IDC_TOOL_1656,      IDC_TOOL_INPUT_FILE,
                                   IDC_TOOL_INPUT_FILE_MENU, IDC_TOOL_1657, IDC_TOOL_1655, IDC_ENCODING_COMBO,
                                   IDC_TOOL_1684};
constexpr LRESULT kInputFromFile = 3;
// Items 1 to 4 of 1655 and 1684 write into a document: both must then name the same one.
constexpr LRESULT kDocumentFirst = 1, kDocumentLast = 4;

struct CheckBinding {
    int id;
    uint8_t ToolRecord::*field;
};
constexpr CheckBinding kChecks[] = {
    {IDC_TOOL_1374, &ToolRecord::flag1374}, {IDC_TOOL_1740, &ToolRecord::flag1740},
    {IDC_TOOL_1494, &ToolRecord::flag1494}, {IDC_TOOL_1657, &ToolRecord::flag1657},
    {IDC_TOOL_1658, &ToolRecord::flag1658},
};

struct ComboFill {
    int id;
    UINT first, last;
};
constexpr ComboFill kCombos[] = {
    {IDC_TOOL_1655, IDS_TOOL_CHOICE_FIRST, IDS_TOOL_CHOICE_1655_LAST},
    {IDC_TOOL_1684, IDS_TOOL_CHOICE_FIRST, IDS_TOOL_CHOICE_1684_LAST},
    {IDC_TOOL_1656, IDS_TOOL_INPUT_FIRST, IDS_TOOL_INPUT_LAST},
};
constexpr int kComboChars = 160;
constexpr int kFilterChars = 256;
constexpr DWORD kLongPathChars = 32768;
constexpr DWORD kBrowseFlags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
constexpr int kIconSize = 32, kIconItemSize = 48, kIconInset = 8;
constexpr uint32_t kSystemCodePage = 0x10000;

// The filter of a prompt from a string whose parts are separated by `separator`.
std::vector<wchar_t> LoadFilter(UINT id, wchar_t separator) {
    std::wstring text = LoadLocalizedString(id, kFilterChars);
    std::vector<wchar_t> filter(text.begin(), text.end());
    for (wchar_t& c : filter)
        if (c == separator) c = 0;
    filter.push_back(0);
    filter.push_back(0);
    return filter;
}

// A path chosen in the open prompt, or empty when the user cancelled.
std::wstring PromptForFile(HWND owner, const std::wstring& initial, UINT filterId, wchar_t separator) {
    std::vector<wchar_t> file(kLongPathChars, 0);
    if (initial.size() < kLongPathChars) wmemcpy(file.data(), initial.c_str(), initial.size());
    std::vector<wchar_t> filter = LoadFilter(filterId, separator);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = kLongPathChars;
    ofn.Flags = kBrowseFlags;
    if (!GetOpenFileNameW(&ofn)) return {};
    return file.data();
}

// The expanded path when that file exists, else empty.
std::wstring ExistingFile(const std::wstring& stored) {
    std::wstring path;
    return ResolveToolPath(stored.c_str(), &path) && ToolFileExists(path) ? path : std::wstring();
}

void StoreField(wchar_t* field, size_t capacity, const std::wstring& text) {
    size_t n = text.size() < capacity ? text.size() : capacity - 1;
    wmemcpy(field, text.c_str(), n);
    field[n] = 0;
}

}  // namespace

CToolPropDlg::~CToolPropDlg() {
    if (icons_) ImageList_Destroy(icons_);
}

bool CToolPropDlg::EditText(int id, size_t capacity, std::wstring* text) const {
    return GetItemTextWhole(m_hWnd, id, capacity - 1, text);
}

LRESULT CToolPropDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    InitLayout(kAnchors, kPositionKey, kPlaceWidthAndHeight, kSizeBoth);
    int itemSize = MulDiv(kIconItemSize, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
    SendDlgItemMessageW(m_hWnd, IDC_TOOL_ICONS, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(itemSize), 0);
    ToolRecord& r = *record_;
    titleEdit_.Attach(GetDlgItem(IDC_TOOL_TITLE), kToolTitleChars - 1, r.title);
    commandEdit_.Attach(GetDlgItem(IDC_TOOL_COMMAND), kToolPathChars - 1, r.command);
    argumentsEdit_.Attach(GetDlgItem(IDC_TOOL_ARGUMENTS), kToolPathChars - 1, r.arguments);
    folderEdit_.Attach(GetDlgItem(IDC_TOOL_FOLDER), kToolPathChars - 1, r.folder);
    inputEdit_.Attach(GetDlgItem(IDC_TOOL_INPUT_FILE), kToolPathChars - 1, r.inputFile);
    iconEdit_.Attach(GetDlgItem(IDC_TOOL_ICON_FILE), kToolPathChars - 1, r.iconFile);
    SHAutoComplete(GetDlgItem(IDC_TOOL_COMMAND), SHACF_FILESYSTEM);
    SHAutoComplete(GetDlgItem(IDC_TOOL_ICON_FILE), SHACF_FILESYSTEM);
    SHAutoComplete(GetDlgItem(IDC_TOOL_FOLDER), SHACF_FILESYS_DIRS);

    const uint32_t values[] = {r.choice1655, r.choice1684, r.choice1656};
    for (size_t i = 0; i < sizeof(kCombos) / sizeof(kCombos[0]); ++i) {
        HWND combo = GetDlgItem(kCombos[i].id);
        for (UINT id = kCombos[i].first; id <= kCombos[i].last; ++id)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadLocalizedString(id, kComboChars).c_str()));
        SendMessageW(combo, CB_SETCURSEL, values[i], 0);
    }
    for (const CheckBinding& c : kChecks) CheckDlgButton(m_hWnd, c.id, r.*c.field ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_TOOL_1712, r.flag1712Off ? BST_UNCHECKED : BST_CHECKED);
    if (r.iconIndex >= 0) SendDlgItemMessageW(m_hWnd, IDC_TOOL_ICONS, LB_SETCURSEL, static_cast<WPARAM>(r.iconIndex), 0);

    encoding_.encoding = r.encoding ? r.encoding : kSystemCodePage;
    encoding_.saveMode = 1;
    encoding_.hasDefaultItem = 1;
    FillEncodingCombo(m_hWnd, &encoding_, false, false, false);
    UpdateControls();
    UpdateOkButton();
    CenterWindowOnParent(m_hWnd);
    handled = FALSE;
    return TRUE;
}

LRESULT CToolPropDlg::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case IDOK: if (code == BN_CLICKED) OnOk(); break;
    case IDCANCEL: EndDialog(IDCANCEL); break;
    case IDC_TOOL_COMMAND:
        if (code == EN_CHANGE) UpdateControls();
        else if (code == EN_KILLFOCUS) OnCommandChange();
        break;
    case IDC_TOOL_ICON_FILE: if (code == EN_CHANGE) LoadIconFileImages(); break;
    case IDC_TOOL_1494: if (code == BN_CLICKED) UpdateControls(); break;
    case IDC_TOOL_1656: if (code == CBN_SELCHANGE) UpdateControls(); break;
    case IDC_TOOL_1655:
    case IDC_TOOL_1684: if (code == CBN_SELCHANGE) UpdateOkButton(); break;
    case IDC_ENCODING_COMBO: if (code == CBN_SELCHANGE) ExpandEncodingCombo(m_hWnd, &encoding_, false); break;
    case IDC_TOOL_BROWSE_COMMAND: if (code == BN_CLICKED) OnBrowseCommand(); break;
    case IDC_TOOL_BROWSE_ICON: if (code == BN_CLICKED) BrowseForIconFile(); break;
    case IDC_TOOL_ARGUMENTS_MENU:
        if (code == BN_CLICKED) ShowToolPlaceholderMenu(m_hWnd, GetDlgItem(id), IDC_TOOL_ARGUMENTS, kToolExclusions);
        break;
    case IDC_TOOL_FOLDER_MENU:
        if (code == BN_CLICKED) ShowToolPlaceholderMenu(m_hWnd, GetDlgItem(id), IDC_TOOL_FOLDER, kToolExclusions);
        break;
    case IDC_TOOL_INPUT_FILE_MENU:
        if (code == BN_CLICKED) ShowToolPlaceholderMenu(m_hWnd, GetDlgItem(id), IDC_TOOL_INPUT_FILE, kToolExclusions);
        break;
    default: handled = FALSE; break;
    }
    return 0;
}

void CToolPropDlg::UpdateControls() {
    EnableDlgItem(m_hWnd, IDOK, GetWindowTextLengthW(GetDlgItem(IDC_TOOL_COMMAND)) > 0);
    bool console = IsDlgButtonChecked(m_hWnd, IDC_TOOL_1494) == BST_CHECKED;
    for (int id : kConsoleOptions) EnableDlgItem(m_hWnd, id, console);
    bool fromFile = SendDlgItemMessageW(m_hWnd, IDC_TOOL_1656, CB_GETCURSEL, 0, 0) == kInputFromFile;
    EnableDlgItem(m_hWnd, IDC_TOOL_INPUT_FILE, fromFile);
    EnableDlgItem(m_hWnd, IDC_TOOL_INPUT_FILE_MENU, fromFile);
}

bool CToolPropDlg::UpdateOkButton() {
    LRESULT output = SendDlgItemMessageW(m_hWnd, IDC_TOOL_1655, CB_GETCURSEL, 0, 0);
    LRESULT errors = SendDlgItemMessageW(m_hWnd, IDC_TOOL_1684, CB_GETCURSEL, 0, 0);
    bool bothDocuments = output >= kDocumentFirst && output <= kDocumentLast && errors >= kDocumentFirst &&
                         errors <= kDocumentLast;
    bool allowed = !(bothDocuments && output != errors);
    EnableDlgItem(m_hWnd, IDOK, allowed);
    return allowed;
}

void CToolPropDlg::OnCommandChange() {
    std::wstring command;
    if (!EditText(IDC_TOOL_COMMAND, kToolPathChars, &command)) return;
    std::wstring path = ExistingFile(command);
    // A path the fields cannot hold whole is not offered (it would name another file).
    if (path.empty() || path.size() >= kToolPathChars) return;
    if (GetWindowTextLengthW(GetDlgItem(IDC_TOOL_ICON_FILE)) == 0) SetDlgItemTextW(m_hWnd, IDC_TOOL_ICON_FILE, path.c_str());
    if (GetWindowTextLengthW(GetDlgItem(IDC_TOOL_FOLDER)) == 0) {
        wchar_t folder[MAX_PATH];
        wcscpy(folder, path.c_str());
        GetPathFolder(folder, MAX_PATH);
        SetDlgItemTextW(m_hWnd, IDC_TOOL_FOLDER, folder);
    }
}

void CToolPropDlg::OnBrowseCommand() {
    std::wstring command;
    EditText(IDC_TOOL_COMMAND, kToolPathChars, &command);
    std::wstring chosen = PromptForFile(m_hWnd, ExistingFile(command), IDS_TOOL_PROGRAM_FILTER, L'|');
    if (chosen.empty()) return;
    std::vector<wchar_t> path(chosen.begin(), chosen.end());
    path.resize(kLongPathChars, 0);
    MakePortablePath(path.data(), kLongPathChars, false);
    if (wcslen(path.data()) >= kToolPathChars) {
        ShowErrorMessage(m_hWnd, ERROR_FILENAME_EXCED_RANGE, path.data(), MB_ICONEXCLAMATION);
        return;
    }
    SetDlgItemTextW(m_hWnd, IDC_TOOL_COMMAND, path.data());
}

void CToolPropDlg::BrowseForIconFile() {
    std::wstring icon;
    EditText(IDC_TOOL_ICON_FILE, kToolPathChars, &icon);
    std::wstring chosen = PromptForFile(m_hWnd, ExistingFile(icon), IDS_TOOL_ICON_FILTER, L'\t');
    if (chosen.empty()) return;
    if (chosen.size() >= kToolPathChars) {
        ShowErrorMessage(m_hWnd, ERROR_FILENAME_EXCED_RANGE, chosen.c_str(), MB_ICONEXCLAMATION);
        return;
    }
    SetDlgItemTextW(m_hWnd, IDC_TOOL_ICON_FILE, chosen.c_str());
}

void CToolPropDlg::LoadIconFileImages() {
    int size = MulDiv(kIconSize, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
    HIMAGELIST fresh = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 8);
    std::wstring stored, path;
    int count = 0;
    if (fresh && EditText(IDC_TOOL_ICON_FILE, kToolPathChars, &stored) && ResolveToolPath(stored.c_str(), &path))
        count = AddFileIcons(fresh, path);
    if (icons_) ImageList_Destroy(icons_);
    icons_ = fresh;
    HWND list = GetDlgItem(IDC_TOOL_ICONS);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) SendMessageW(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    if (count > 0) SendMessageW(list, LB_SETCURSEL, 0, 0);
}

LRESULT CToolPropDlg::OnMeasureItem(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    if (mi->CtlID != IDC_TOOL_ICONS) {
        handled = FALSE;
        return 0;
    }
    int size = MulDiv(kIconItemSize, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
    mi->itemWidth = static_cast<UINT>(size);
    mi->itemHeight = static_cast<UINT>(size);
    return TRUE;
}

LRESULT CToolPropDlg::OnDrawItem(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    if (di->CtlID != IDC_TOOL_ICONS) {
        handled = FALSE;
        return 0;
    }
    if (di->itemAction == ODA_FOCUS) {
        DrawFocusRect(di->hDC, &di->rcItem);
        return TRUE;
    }
    bool selected = (di->itemState & ODS_SELECTED) != 0;
    FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (icons_ && di->itemID != static_cast<UINT>(-1)) {
        int inset = MulDiv(kIconInset, static_cast<int>(GetWindowDpi(m_hWnd)), 96);
        ImageList_Draw(icons_, static_cast<int>(di->itemID), di->hDC, di->rcItem.left + inset, di->rcItem.top + inset,
                       ILD_TRANSPARENT);
    }
    if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
    return TRUE;
}

void CToolPropDlg::OnOk() {
    if (!UpdateOkButton()) return;
    std::wstring title, command, arguments, folder, iconFile, inputFile;
    // A text longer than its field is refused, never stored cut.
    if (!EditText(IDC_TOOL_TITLE, kToolTitleChars, &title) || !EditText(IDC_TOOL_COMMAND, kToolPathChars, &command) ||
        !EditText(IDC_TOOL_ARGUMENTS, kToolPathChars, &arguments) || !EditText(IDC_TOOL_FOLDER, kToolPathChars, &folder) ||
        !EditText(IDC_TOOL_ICON_FILE, kToolPathChars, &iconFile) ||
        !EditText(IDC_TOOL_INPUT_FILE, kToolPathChars, &inputFile))
        return;
    if (title.empty() || command.empty()) return;
    for (const ToolRecord& other : Tools())
        if (&other != record_ && wcscmp(other.title, title.c_str()) == 0) return;

    ToolRecord& r = *record_;
    StoreField(r.title, kToolTitleChars, title);
    StoreField(r.command, kToolPathChars, command);
    r.iconIndex = static_cast<int32_t>(SendDlgItemMessageW(m_hWnd, IDC_TOOL_ICONS, LB_GETCURSEL, 0, 0));
    StoreField(r.iconFile, kToolPathChars, iconFile);
    StoreField(r.arguments, kToolPathChars, arguments);
    StoreField(r.folder, kToolPathChars, folder);
    for (const CheckBinding& c : kChecks) r.*c.field = IsDlgButtonChecked(m_hWnd, c.id) == BST_CHECKED;
    r.flag1712Off = IsDlgButtonChecked(m_hWnd, IDC_TOOL_1712) != BST_CHECKED;
    uint32_t encoding = GetEncodingComboValue(m_hWnd, encoding_, false, false, false);
    r.encoding = encoding == kSystemCodePage ? 0 : encoding;
    StoreField(r.inputFile, kToolPathChars, inputFile);
    r.choice1655 = static_cast<uint32_t>(SendDlgItemMessageW(m_hWnd, IDC_TOOL_1655, CB_GETCURSEL, 0, 0));
    r.choice1684 = static_cast<uint8_t>(SendDlgItemMessageW(m_hWnd, IDC_TOOL_1684, CB_GETCURSEL, 0, 0));
    r.choice1656 = static_cast<uint32_t>(SendDlgItemMessageW(m_hWnd, IDC_TOOL_1656, CB_GETCURSEL, 0, 0));
    EndDialog(IDOK);
}
