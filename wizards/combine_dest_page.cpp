/*
 * Lets the user name the combined file, checks that name and prepares the file on disk. The typed
 * template is expanded and resolved into preview_ on each edit, and again when Next is pressed.
 * Next then refuses a path that is a source or an open document, asks before replacing a file, and
 * only after that writes the choices into the host's record. The path itself goes into the shared
 * createdPath, which the progress page hands to EmptyDestination just before the run, so a file to
 * be replaced keeps its content until then.
 */
#include "common/boxes/message_box.h"
#include "common/boxes/system_error.h"
#include "common/files/path_exists.h"
#include "common/files/paths.h"
#include "common/formats/encoding_combo.h"
#include "wizards/combine_pages.h"
#include "prompts/config_file_filter.h"
#include "wizards/macro_file_button.h"
#include "wizards/placeholder_menus.h"
#include "wizards/run_options.h"
#include "wizards/template_expansion.h"
#include "common/system/resource_modules.h"
#include "wizards/util.h"

#include <commdlg.h>
#include <shlwapi.h>
#include <stdlib.h>

namespace {

constexpr size_t kPathChars = 32768, kMacroChars = MAX_PATH;
// Each limit is one less than its buffer in characters, which leaves room for the terminating
// null: 32767 of 32768 for the template and 259 of 260 for the macro file.
constexpr UINT kTemplateLimit = 32767, kMacroLimit = MAX_PATH - 1;
constexpr uint32_t kUnsetEncoding = 0xFFFFFFFF;
// Keeps the low 18 bits of the combo's value; OnWizardNext drops anything above them before it
// fills the record.
constexpr uint32_t kRecordEncodingMask = 0x3FFFF;

constexpr PageAnchor kAnchors[] = {
    {IDC_CMB_DEST, ANCHOR_SIZE_X},       {IDC_CMB_ENCODING, ANCHOR_SIZE_X},   {IDC_CMB_LINE_END, ANCHOR_SIZE_X},
    {IDC_WIZ_MACRO_FILE, ANCHOR_SIZE_X}, {IDC_CMB_PREVIEW, ANCHOR_SIZE_X},    {IDC_CMB_BROWSE, ANCHOR_MOVE_X},
    {IDC_WIZ_MACRO_BROWSE, ANCHOR_MOVE_X},
};
// The choices that belong to documents; files are combined as they are.
constexpr int kDocumentControls[] = {IDC_CMB_ENCODING, IDC_CMB_OPTION_8, IDC_CMB_LINE_END, IDC_CMB_OPTION_1,
                                     IDC_CMB_OPTION_4};
struct OptionBox {
    int id;
    uint32_t bit;
};
// Read in both directions: OnInitDialog sets the boxes from these bits and OnWizardNext sets the
// bits from the boxes. A box added here also needs its id in kDocumentControls, or it stays
// enabled in files mode.
constexpr OptionBox kDocumentBoxes[] = {
    {IDC_CMB_OPTION_1, COMBINE_OPTION_1}, {IDC_CMB_OPTION_4, COMBINE_OPTION_4}, {IDC_CMB_OPTION_8, COMBINE_OPTION_8}};

// Ordinal comparison without case, so C:\A.txt equals c:\a.TXT whatever the user's locale. An
// empty path matches nothing, not even another empty one.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The checked paths of a source list block, read no further than the block.
std::vector<std::wstring> ListedSources(HGLOBAL list) {
    std::vector<std::wstring> out;
    const wchar_t* p = list ? static_cast<const wchar_t*>(GlobalLock(list)) : nullptr;
    if (!p) return out;
    size_t chars = GlobalSize(list) / sizeof(wchar_t);
    // The block holds null-terminated strings, and an empty one ends the list. For "a.txt",
    // "b.txt" and the final null, i goes 0, 6, 12 and stops there. The test against chars ends the
    // walk when that final null is absent.
    for (size_t i = 0; i < chars && p[i];) {
        size_t n = wcsnlen(p + i, chars - i);
        out.emplace_back(p + i, n);
        i += n + 1;
    }
    GlobalUnlock(list);
    return out;
}

}  // namespace

// Makes the path full, then long, then strips the prefix. A step that fails leaves the result of
// the one before, so a non-empty path still gives something to compare. Case is left alone here;
// SamePath ignores it.
std::wstring NormalisedPath(const std::wstring& path) {
    if (path.empty()) return {};
    std::wstring full(kPathChars, L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), kPathChars, full.data(), nullptr);
    // On success n is the length without the null; when the buffer is too small it is the size
    // needed, which is at least kPathChars. Both that and 0 fall back to the path as given.
    full.resize(n && n < kPathChars ? n : 0);
    if (full.empty()) full = path;
    std::wstring longForm(kPathChars, L'\0');
    // This fails for a file that does not exist yet, so a new destination is compared by its full
    // name as typed.
    n = GetLongPathNameW(full.c_str(), longForm.data(), kPathChars);
    if (n && n < kPathChars) full.assign(longForm.c_str(), n);
    std::wstring plain(kPathChars, L'\0');
    if (StripLongPathPrefix(plain.data(), full.c_str()) == 0) full = plain.c_str();
    return full;
}

CCombineWizDest::CCombineWizDest(CombineInfo* info, HWND host, CombineShared* shared)
    : CWizardPage(IDS_CMB_DEST_TITLE), info_(info), host_(host), shared_(shared) {}

// Fills the controls from the record, except the destination template, which OnSetActive writes
// each time the page is shown.
LRESULT CCombineWizDest::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    destination_.Attach(GetDlgItem(IDC_CMB_DEST), kTemplateLimit);
    macro_.Attach(GetDlgItem(IDC_WIZ_MACRO_FILE), kMacroLimit);
    SHAutoComplete(macro_.m_hWnd, SHACF_FILESYSTEM);
    // A stored value of all bits set offers the default entry.
    uint32_t encoding = info_->encoding == kUnsetEncoding ? kEncodingDefaultItem : info_->encoding;
    // The stored value carries the encoding and its signature flag together; the combo's choice
    // wants them apart. OnWizardNext gets them back as one value from GetEncodingComboValue.
    choice_.encoding = encoding & kEncodingPageMask;
    choice_.signatureIn = (encoding & kEncodingSignature) ? 1 : 0;
    choice_.defaultItemString = IDS_ENCODING_DEFAULT;
    choice_.saveMode = 1;
    choice_.hasDefaultItem = 1;
    FillEncodingCombo(m_hWnd, &choice_, true, true, false);
    for (int i = 0; i < IDS_LINE_END_COUNT; ++i)
        SendDlgItemMessageW(m_hWnd, IDC_CMB_LINE_END, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(LoadLocalizedString(IDS_LINE_END_FIRST + static_cast<UINT>(i), 128).c_str()));
    // The stored line ending may be out of range, in which case the first entry is selected.
    SendDlgItemMessageW(m_hWnd, IDC_CMB_LINE_END, CB_SETCURSEL, info_->lineEnd < IDS_LINE_END_COUNT ? info_->lineEnd : 0, 0);
    if (!(info_->options & COMBINE_FILES))
        for (const OptionBox& b : kDocumentBoxes) SetCheck(m_hWnd, b.id, (info_->options & b.bit) != 0);
    EnableDocumentOptions();
    RunOptionChecksFromFlags(m_hWnd, info_->options);
    SetDlgItemTextW(m_hWnd, IDC_WIZ_MACRO_FILE, FieldText(info_->macroFile, kMacroChars).c_str());
    UpdateControls();
    AddAnchors(kAnchors);
    handled = FALSE;
    return TRUE;
}

// The encoding, line ending and document boxes follow the source page's mode each time the
// page is shown.
void CCombineWizDest::EnableDocumentOptions() {
    const bool documents = !(info_->options & COMBINE_FILES);
    for (int id : kDocumentControls) EnableWindow(GetDlgItem(id), documents);
}

// The template comes from the record again on each showing. This page stores it only in
// OnWizardNext, so text that was typed and then left with Back is replaced by the recorded one.
int CCombineWizDest::OnSetActive() {
    EnableDocumentOptions();
    SetDlgItemTextW(m_hWnd, IDC_CMB_DEST, FieldText(info_->destination, kPathChars).c_str());
    UpdateControls();
    return 0;
}

// Next needs only a non-empty template here. Whether it expands to a usable path is decided in
// OnWizardNext, where the user can be told why not.
void CCombineWizDest::UpdateControls() {
    PostWizardButtons(m_hWnd, GetWindowTextLengthW(GetDlgItem(IDC_CMB_DEST)) > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
    UpdateRunOptionControls(m_hWnd);
}

// Returns 0 when preview_ holds a usable path, otherwise the id of the message that explains the
// failure. preview_ is cleared before the result is looked at, so a failed expansion never leaves
// an earlier path on show or in use.
int CCombineWizDest::UpdatePreview() {
    std::wstring folder(HOST_TEXT_BUFFER_CHARS, L'\0');
    SendMessageW(host_, HM_QUERY, HostQueryWithCapacity(HQ_DOC_FOLDER, HOST_TEXT_BUFFER_CHARS),
                 reinterpret_cast<LPARAM>(folder.data()));
    // Searching one character short of the buffer keeps the length below its size even if the
    // host's answer has no terminator.
    folder.resize(wcsnlen(folder.c_str(), HOST_TEXT_BUFFER_CHARS - 1));
    std::wstring expanded;
    ExpandResult result = ExpandTemplate(host_, ItemText(m_hWnd, IDC_CMB_DEST, kPathChars),
                                         FieldText(info_->firstSource, kPathChars).c_str(), info_->count, &expanded);
    previewResult_ = static_cast<int>(ExpandResultMessage(result));
    preview_.clear();
    if (result == ExpandResult::kOk) {
        std::wstring resolved(kPathChars, L'\0');
        // A relative result is resolved against the document's folder; without such a folder null
        // is passed instead of an empty string.
        ResolveLongPath(resolved.data(), kPathChars, expanded.c_str(), folder.empty() ? nullptr : folder.c_str());
        resolved.resize(wcsnlen(resolved.c_str(), kPathChars));
        // A path that filled the whole buffer is one the file system cannot take.
        if (resolved.size() >= kPathChars - 1) previewResult_ = IDS_WIZ_NAME_TOO_LONG;
        else preview_ = resolved;
    }
    SetDlgItemTextW(m_hWnd, IDC_CMB_PREVIEW, preview_.c_str());
    return previewResult_;
}

LRESULT CCombineWizDest::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    if (id == IDC_CMB_DEST && code == EN_CHANGE) {
        UpdatePreview();
        UpdateControls();
    } else if (IsRunOptionSwitch(code, id)) {
        UpdateControls();
    } else if (id == IDC_CMB_BROWSE && code == BN_CLICKED) {
        OnBrowseDest();
    } else if (id == IDC_WIZ_MACRO_BROWSE && code == BN_CLICKED) {
        BrowseMacroFile(m_hWnd, IDC_WIZ_MACRO_FILE);
    } else if (id == IDC_CMB_ENCODING && code == CBN_SELCHANGE) {
        ExpandEncodingCombo(m_hWnd, &choice_, false);
    } else {
        return handled = FALSE;
    }
    return 0;
}

LRESULT CCombineWizDest::OnDropDown(int id, NMHDR*, BOOL& handled) {
    if (id == IDC_CMB_BROWSE) ShowPlaceholderMenu(m_hWnd, GetDlgItem(id), IDC_CMB_DEST, kCombineDestExclusions);
    else if (id == IDC_WIZ_MACRO_BROWSE) ShowRecentMacroMenu(m_hWnd, GetDlgItem(id), IDC_WIZ_MACRO_FILE);
    else return handled = FALSE;
    return 0;
}

// Opens the save dialog at the current preview and puts the chosen path in place of the template.
// Cancelling leaves the template as it was.
void CCombineWizDest::OnBrowseDest() {
    std::wstring config(HOST_TEXT_BUFFER_CHARS, L'\0');
    SendMessageW(host_, HM_GET_CONFIG_NAME, HOST_TEXT_BUFFER_CHARS, reinterpret_cast<LPARAM>(config.data()));
    config.resize(wcsnlen(config.c_str(), HOST_TEXT_BUFFER_CHARS - 1));
    UpdatePreview();
    std::wstring file(kPathChars, L'\0');
    CopyToField(file.data(), kPathChars, preview_);
    wchar_t* filter = nullptr;
    uint32_t count = 0;
    uint8_t user = 0;
    uint32_t index = BuildConfigFileFilter(&filter, config.c_str(), &count, &user, 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = index;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = kPathChars;
    // No overwrite prompt is requested, because CreateDestination asks about an existing file when
    // Next is pressed; with the flag the user would be asked twice.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
    if (GetSaveFileNameW(&ofn)) SetDlgItemTextW(m_hWnd, IDC_CMB_DEST, file.c_str());
    // The dialog reads the filter through ofn, so it can be freed only after the call has
    // returned.
    free(filter);
}

// Listed sources count only in files mode, while open documents are checked in both modes. Both
// sides go through NormalisedPath, so a short or relative name of the same file is still
// recognised.
bool CCombineWizDest::IsSourceOrDocument(const std::wstring& path) const {
    std::wstring target = NormalisedPath(path);
    if (info_->options & COMBINE_FILES)
        for (const std::wstring& source : ListedSources(info_->sourceList))
            if (SamePath(NormalisedPath(source), target)) return true;
    // An open document is never emptied under the editor, whatever is combined.
    const uint32_t documents = HostDocumentCount(host_);
    std::wstring buffer(kPathChars, L'\0');
    for (uint32_t i = 0; i < documents; ++i) {
        // Clearing the first character makes an unanswered query read as an empty path rather than
        // as the previous document's.
        buffer[0] = 0;
        PathRequest request{buffer.data(), kPathChars};
        // Documents are numbered from 1 in the high word: the first is asked for as 1.
        // HostDocumentCount stops at 0xFFFF, so i + 1 always fits in 16 bits.
        SendMessageW(host_, HM_QUERY, MAKEWPARAM(HQ_DOC_PATH, i + 1), reinterpret_cast<LPARAM>(&request));
        std::wstring document(buffer.c_str(), wcsnlen(buffer.c_str(), kPathChars - 1));
        if (!document.empty() && SamePath(NormalisedPath(document), target)) return true;
    }
    return false;
}

bool CCombineWizDest::CreateDestination(const std::wstring& path) {
    auto askReplace = [this] {
        // No is the default button, so a stray Enter does not agree to the replacement.
        return ShowMessageById(m_hWnd, IDS_FILE_EXISTS_REPLACE, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    };
    bool replace = false;
    if (FileExistsTimeout(path.c_str())) {
        if (!askReplace()) return false;
        replace = true;
    }
    // Only a file the user agreed to replace is touched: one that was not seen before (the
    // test timed out, or it appeared since) is asked about when it turns up here. A new file
    // is made now; one to replace is only opened for writing, and emptied when the run starts.
    HANDLE file = replace ? INVALID_HANDLE_VALUE
                          : CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!replace && file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
        if (!askReplace()) return false;
        replace = true;
    }
    // Opening without truncating proves that the file can be written and leaves its content in
    // place.
    if (replace) file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShowSystemErrorMessage(GetLastError(), path.c_str());
        return false;
    }
    CloseHandle(file);
    return true;
}

// Opens or creates the file and cuts it to zero length. OPEN_ALWAYS makes it again if it was
// deleted after the destination page created it, but a missing folder still fails.
bool EmptyDestination(const std::wstring& path) {
    if (path.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool emptied = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(file);
    // Saved before CloseHandle, which may change the last error that the caller goes on to show.
    DWORD error = GetLastError();
    CloseHandle(file);
    if (!emptied) SetLastError(error);
    return emptied;
}

// The order matters: the source check comes before anything on disk is touched, and the record is
// written only once the file could be opened. Each -1 keeps the user on this page.
int CCombineWizDest::OnWizardNext() {
    if (UINT message = static_cast<UINT>(UpdatePreview())) {
        ShowMessageById(m_hWnd, message, MB_ICONWARNING);
        return -1;
    }
    std::wstring path = preview_;
    if (IsSourceOrDocument(path)) {
        ShowMessageById(m_hWnd, IDS_CMB_DEST_IS_SOURCE, MB_ICONWARNING);
        return -1;
    }
    if (!CreateDestination(path)) return -1;
    shared_->createdPath = path;
    // The record gets the template, not the expanded path, so saved settings can be expanded anew
    // for other documents.
    CopyToField(info_->destination, kPathChars, ItemText(m_hWnd, IDC_CMB_DEST, kPathChars));
    for (const OptionBox& b : kDocumentBoxes) BitFromCheck(info_->options, b.bit, m_hWnd, b.id);
    RunOptionFlagsFromChecks(m_hWnd, info_->options);
    CopyToField(info_->macroFile, kMacroChars, ItemText(m_hWnd, IDC_WIZ_MACRO_FILE, kMacroChars));
    info_->encoding = GetEncodingComboValue(m_hWnd, choice_, true, true, false) & kRecordEncodingMask;
    LRESULT line = SendDlgItemMessageW(m_hWnd, IDC_CMB_LINE_END, CB_GETCURSEL, 0, 0);
    // CB_ERR means that nothing is selected and is stored as the first entry; cast directly, -1
    // would become 255.
    info_->lineEnd = static_cast<uint8_t>(line == CB_ERR ? 0 : line);
    return 0;
}
