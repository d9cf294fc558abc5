// The combine wizard's save and progress pages and its settings.
#include "common/boxes/message_box.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "wizards/combine_pages.h"
#include "common/system/resource_modules.h"
#include "wizards/util.h"

#include <shlwapi.h>

namespace {

constexpr size_t kPathChars = 32768, kMacroChars = MAX_PATH;
// Applied on both loading and saving, so option bits above the low eight neither reach the
// settings nor come back from them.
constexpr uint32_t kStoredOptionBits = 0xFF;
// Used when no encoding is stored, and passed again on saving as the value that needs no entry.
// Both calls must use the same default, or a deleted entry would be read back as something else.
constexpr uint32_t kDefaultEncoding = 0x10304;
constexpr wchar_t kDestKey[] = L"CombineDestPath";
constexpr wchar_t kMacroKey[] = L"CombineMacroFile";
constexpr wchar_t kEncodingKey[] = L"CombineCP";
constexpr wchar_t kLineEndKey[] = L"CombineCrLf";
constexpr uint32_t kOpenEncoding = 0x10300, kOpenMode = 3;

constexpr PageAnchor kSaveAnchors[] = {{IDC_WIZ_SAVE_NOTE, ANCHOR_SIZE_X}, {IDC_WIZ_SAVE_HINT, ANCHOR_MOVE_Y}};

// Reads into a buffer of cch characters and cuts the string at its null. A missing value gives an
// empty string through the default.
std::wstring CommonString(const wchar_t* key, size_t cch) {
    std::wstring s(cch, L'\0');
    GetCommonString(key, s.data(), cch, L"");
    s.resize(wcsnlen(s.c_str(), cch));
    return s;
}

}  // namespace

void LoadCombineSettings(CombineInfo* info) {
    info->options = GetSchemaValue(kRowCombineOptions) & kStoredOptionBits;
    CopyToField(info->destination, kPathChars, CommonString(kDestKey, kPathChars));
    CopyToField(info->macroFile, kMacroChars, CommonString(kMacroKey, kMacroChars));
    info->encoding = GetCommonDword(kEncodingKey, kDefaultEncoding);
    // Only the low byte is kept, so a stored 0x102 becomes 2. The range is checked later, when the
    // destination page selects the entry.
    info->lineEnd = static_cast<uint8_t>(GetCommonDword(kLineEndKey, 0));
}

void SaveCombineSettings(const CombineInfo* info) {
    SetSchemaValue(kRowCombineOptions, info->options & kStoredOptionBits);
    SetCommonString(kDestKey, FieldText(info->destination, kPathChars).c_str());
    SetCommonString(kMacroKey, FieldText(info->macroFile, kMacroChars).c_str());
    SetCommonDwordOrDelete(kEncodingKey, info->encoding, kDefaultEncoding);
    SetCommonDwordOrDelete(kLineEndKey, info->lineEnd, 0);
}

void DeleteCombineSettings() {
    // The options are otherwise read and written through a schema row, so their key has no
    // constant above and is spelled out here.
    for (const wchar_t* key : {L"CombineOptions", kDestKey, kMacroKey, kEncodingKey, kLineEndKey}) DeleteCommonValue(key);
}

// ---- Save ---------------------------------------------------------------------------------

CCombineSavePage::CCombineSavePage(CombineInfo* info) : CWizardPage(IDS_WIZ_FINISH_TITLE), info_(info) {}

LRESULT CCombineSavePage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetCheck(m_hWnd, IDC_WIZ_SAVE_SETTINGS, (info_->options & COMBINE_SAVE_SETTINGS) != 0);
    AddAnchors(kSaveAnchors);
    handled = FALSE;
    return TRUE;
}

int CCombineSavePage::OnSetActive() {
    PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// By now the destination page has written its choices into the record, so this saves what the
// coming run will use. With the box cleared, settings kept from an earlier run are removed as
// well.
int CCombineSavePage::OnWizardNext() {
    if (IsChecked(m_hWnd, IDC_WIZ_SAVE_SETTINGS)) {
        // Set before saving, since SaveCombineSettings takes the options from the record.
        info_->options |= COMBINE_SAVE_SETTINGS;
        SaveCombineSettings(info_);
    } else {
        DeleteCombineSettings();
    }
    return 0;
}

// ---- Progress -----------------------------------------------------------------------------

CCombineProgressPage::CCombineProgressPage(CombineInfo* info, HWND host, const CombineShared* shared)
    : CRunProgressPage(IDS_CMB_PROGRESS_TITLE), info_(info), host_(host), shared_(shared) {}

LRESULT CCombineProgressPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetDlgItemTextW(m_hWnd, IDC_WIZ_STATUS, LoadLocalizedString(IDS_CMB_PROGRESS_TITLE, kStatusChars).c_str());
    handled = FALSE;
    return TRUE;
}

// Until the run has succeeded the link control shows the template as plain information; OnRunEnded
// replaces it with the real path.
int CCombineProgressPage::OnSetActive() {
    CRunProgressPage::OnSetActive();
    SetDlgItemTextW(m_hWnd, IDC_WIZ_LINK, FieldText(info_->destination, kPathChars).c_str());
    return 0;
}

// Empties the destination, then has the host do the run and returns its answer. If the file cannot
// be emptied, the host is not called and -1 is returned.
LRESULT CCombineProgressPage::SendRun() {
    // A file the user agreed to replace keeps its content until now, so that going back or
    // cancelling before the run loses nothing; its folder may also have gone since.
    if (!EmptyDestination(shared_->createdPath)) {
        ShowErrorMessage(m_hWnd, GetLastError(), shared_->createdPath.c_str(), MB_ICONERROR);
        return -1;
    }
    return SendMessageW(host_, HM_COMBINE_RUN, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(info_));
}

// A failed run returns at once, so no completion text appears and the link stays inactive. With
// the close option set, Finish is pressed before any link is offered.
void CCombineProgressPage::OnRunEnded(bool succeeded) {
    if (!succeeded) return;
    ShowCompleted();
    if (info_->options & COMBINE_CLOSE_WHEN_DONE) {
        PressFinish();
        return;
    }
    SetDlgItemTextW(m_hWnd, IDC_WIZ_STATUS, LoadLocalizedString(IDS_CMB_DONE, kStatusChars).c_str());
    // The file the wizard made, not the template it came from.
    SetDlgItemTextW(m_hWnd, IDC_WIZ_LINK, LinkMarkup(shared_->createdPath).c_str());
    // Set only after a successful run with a known path; OnLinkClicked does nothing without it.
    linkOffered = !shared_->createdPath.empty();
}

void CCombineProgressPage::OnProgress(WPARAM, LPARAM path) {
    // The path is shortened with an ellipsis to fit the control. A null path leaves the last file
    // name standing.
    if (path) PathSetDlgItemPathW(m_hWnd, IDC_WIZ_CURRENT_FILE, reinterpret_cast<const wchar_t*>(path));
}

void CCombineProgressPage::OnLinkClicked() {
    if (!linkOffered) return;
    OpenFileRequest request{sizeof(OpenFileRequest), 0, kOpenEncoding, {}, kOpenMode};
    // SendMessageW returns only after the host has handled the request, so the local request and
    // the shared path stay valid throughout. The wizard is finished after that.
    SendMessageW(host_, HM_OPEN_FILE, reinterpret_cast<WPARAM>(&request),
                 reinterpret_cast<LPARAM>(shared_->createdPath.c_str()));
    PressFinish();
}
