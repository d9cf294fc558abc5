#include "wizards/compare_wizard.h"
#include "common/boxes/checked_format.h"
#include "common/boxes/message_box.h"
#include "common/controls/wizard_frame.h"
#include "common/files/file_prompts.h"
#include "common/files/path_exists.h"
#include "common/files/paths.h"
#include "common/system/module_startup.h"
#include "wizards/sheet.h"
#include "common/system/resource_modules.h"
#include "wizards/util.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <shlwapi.h>

namespace {

constexpr size_t kCaptionChars = 80, kTitleChars = 200, kPathChars = MAX_PATH;
constexpr int kLevelMin = 1, kLevelMax = 5, kLevelDefault = 3, kLevelPage = 5;

struct FlagBox {
    int id;
    uint32_t bit;
};
constexpr FlagBox kIgnoreBoxes[] = {
    {IDC_CMP_IGNORE_4, COMPARE_IGNORE_4},   {IDC_CMP_IGNORE_8, COMPARE_IGNORE_8},
    {IDC_CMP_IGNORE_10, COMPARE_IGNORE_10}, {IDC_CMP_IGNORE_20, COMPARE_IGNORE_20},
    {IDC_CMP_IGNORE_40, COMPARE_IGNORE_40}, {IDC_CMP_IGNORE_8000, COMPARE_IGNORE_8000},
    {IDC_CMP_IGNORE_80, COMPARE_IGNORE_80},
};
constexpr FlagBox kWindowBoxes[] = {
    {IDC_CMP_WINDOW_100, COMPARE_WINDOW_100}, {IDC_CMP_WINDOW_200, COMPARE_WINDOW_200},
    {IDC_CMP_WINDOW_400, COMPARE_WINDOW_400}, {IDC_CMP_WINDOW_2000, COMPARE_WINDOW_2000},
    {IDC_CMP_WINDOW_10000, COMPARE_WINDOW_10000},
};
constexpr FlagBox kLayoutRadios[] = {
    {IDC_CMP_LAYOUT_BOTH, COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000},
    {IDC_CMP_LAYOUT_800, COMPARE_LAYOUT_800},
    {IDC_CMP_LAYOUT_1000, COMPARE_LAYOUT_1000},
    {IDC_CMP_LAYOUT_NONE, 0},
};
constexpr uint32_t kLayoutBits = COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000;
// The report's own boxes, each counting only together with the report box.
constexpr FlagBox kReportBoxes[] = {
    {IDC_CMP_REPORT_800000, COMPARE_REPORT_800000}, {IDC_CMP_REPORT_400000, COMPARE_REPORT_400000},
    {IDC_CMP_REPORT_100000, COMPARE_REPORT_100000}, {IDC_CMP_REPORT_10000000, COMPARE_REPORT_10000000},
};
constexpr int kReportControls[] = {IDC_CMP_REPORT_800000, IDC_CMP_REPORT_400000, IDC_CMP_REPORT_100000,
                                   IDC_CMP_REPORT_BROWSE,  IDC_CMP_REPORT_PATH,   IDC_CMP_REPORT_10000000};

template <size_t N>
void ChecksFromFlags(HWND page, const FlagBox (&boxes)[N], uint32_t flags) {
    for (const FlagBox& b : boxes) SetCheck(page, b.id, (flags & b.bit) != 0);
}
template <size_t N>
void FlagsFromChecks(HWND page, const FlagBox (&boxes)[N], uint32_t& flags) {
    for (const FlagBox& b : boxes) BitFromCheck(flags, b.bit, page, b.id);
}

std::wstring FirstFile(const CompareInfo* info) {
    return FieldText(info->flags & COMPARE_SWAP ? info->file2 : info->file1, kPathChars);
}
std::wstring SecondFile(const CompareInfo* info) {
    return FieldText(info->flags & COMPARE_SWAP ? info->file1 : info->file2, kPathChars);
}
uint64_t FirstTime(const CompareInfo* info) { return info->flags & COMPARE_SWAP ? info->time2 : info->time1; }
uint64_t SecondTime(const CompareInfo* info) { return info->flags & COMPARE_SWAP ? info->time1 : info->time2; }

// The pages: each holds the host's record and changes its flags as it is left.
template <class T>
class CComparePage : public fw::CPropertyPageImpl<T> {
public:
    CComparePage(CompareInfo* info, UINT titleId) : info_(info) {
        this->SetHeaderTitle(LoadLocalizedString(titleId, static_cast<int>(kTitleChars)).c_str());
    }

protected:
    CompareInfo* info_;
};

class CCompareFilesPage : public CComparePage<CCompareFilesPage> {
public:
    enum { IDD = IDD_COMPARE_FILES };
    CCompareFilesPage(CompareInfo* info, bool full) : CComparePage(info, IDS_CMP_FILES_TITLE) {
        std::wstring title = LoadLocalizedString(IDS_CMP_FILES_TITLE, static_cast<int>(kTitleChars));
        size_t bar = title.find(L'|');
        if (bar != std::wstring::npos) title = full ? title.substr(0, bar) : title.substr(bar + 1);
        SetHeaderTitle(title.c_str());
    }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDC_CMP_SWAP, OnSwap)
        FW_COMMAND_ID_HANDLER(IDC_CMP_OLDER_FIRST, OnOlderFirst)
        FW_CHAIN_MSG_MAP(CComparePage<CCompareFilesPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        UpdateFiles();
        SetCheck(m_hWnd, IDC_CMP_OLDER_FIRST, (info_->flags & COMPARE_OLDER_FIRST) != 0);
        EnableWindow(GetDlgItem(IDC_CMP_SWAP), !(info_->flags & COMPARE_OLDER_FIRST));
        return TRUE;
    }
    LRESULT OnSwap(WORD code, WORD, HWND, BOOL& handled) {
        if (code != BN_CLICKED) return handled = FALSE;
        info_->flags ^= COMPARE_SWAP;
        UpdateFiles();
        return 0;
    }
    LRESULT OnOlderFirst(WORD code, WORD, HWND, BOOL& handled) {
        if (code != BN_CLICKED) return handled = FALSE;
        if (IsChecked(m_hWnd, IDC_CMP_OLDER_FIRST)) {
            info_->flags |= COMPARE_OLDER_FIRST;
            if (static_cast<int64_t>(FirstTime(info_) - SecondTime(info_)) > 0) info_->flags ^= COMPARE_SWAP;
            UpdateFiles();
        } else {
            info_->flags &= ~static_cast<uint32_t>(COMPARE_OLDER_FIRST);
        }
        EnableWindow(GetDlgItem(IDC_CMP_SWAP), !(info_->flags & COMPARE_OLDER_FIRST));
        return 0;
    }
    int OnSetActive() {
        PostWizardButtons(m_hWnd, PSWIZB_NEXT);
        return 0;
    }
    int OnWizardNext() {
        BitFromCheck(info_->flags, COMPARE_OLDER_FIRST, m_hWnd, IDC_CMP_OLDER_FIRST);
        return 0;
    }

private:
    void UpdateFiles() {
        PathSetDlgItemPathW(m_hWnd, IDC_CMP_FIRST, FirstFile(info_).c_str());
        PathSetDlgItemPathW(m_hWnd, IDC_CMP_SECOND, SecondFile(info_).c_str());
        SetDlgItemTextW(m_hWnd, IDC_CMP_TIME_FIRST, CompareTimeText(FirstTime(info_), SecondTime(info_)).c_str());
        SetDlgItemTextW(m_hWnd, IDC_CMP_TIME_SECOND, CompareTimeText(SecondTime(info_), FirstTime(info_)).c_str());
    }
};

class CCompareIgnorePage : public CComparePage<CCompareIgnorePage> {
public:
    enum { IDD = IDD_COMPARE_IGNORE };
    explicit CCompareIgnorePage(CompareInfo* info) : CComparePage(info, IDS_CMP_IGNORE_TITLE) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_HSCROLL, OnHScroll)
        FW_CHAIN_MSG_MAP(CComparePage<CCompareIgnorePage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        ChecksFromFlags(m_hWnd, kIgnoreBoxes, info_->flags);
        if (info_->flags & COMPARE_NO_IGNORE_80) {
            SetCheck(m_hWnd, IDC_CMP_IGNORE_80, false);
            EnableWindow(GetDlgItem(IDC_CMP_IGNORE_80), FALSE);
        }
        HWND bar = GetDlgItem(IDC_CMP_LEVEL);
        SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(kLevelMin, kLevelMax));
        SendMessageW(bar, TBM_SETPAGESIZE, 0, kLevelPage);
        SendMessageW(bar, TBM_SETPOS, TRUE, kLevelDefault);
        int level = static_cast<int>((info_->flags & COMPARE_LEVEL_MASK) >> COMPARE_LEVEL_SHIFT);
        if (level == 0) level = kLevelDefault;
        if (level >= kLevelMin && level <= kLevelMax) {
            SendMessageW(bar, TBM_SETPOS, TRUE, level);
            SetDlgItemInt(m_hWnd, IDC_CMP_LEVEL_LABEL, static_cast<UINT>(level), FALSE);
        }
        return TRUE;
    }
    LRESULT OnHScroll(UINT, WPARAM wp, LPARAM, BOOL& handled) {
        WORD code = LOWORD(wp);
        if (code != SB_THUMBPOSITION && code != SB_THUMBTRACK && code != SB_ENDSCROLL) return handled = FALSE;
        LRESULT pos = SendDlgItemMessageW(m_hWnd, IDC_CMP_LEVEL, TBM_GETPOS, 0, 0);
        SetDlgItemInt(m_hWnd, IDC_CMP_LEVEL_LABEL, static_cast<UINT>(pos), FALSE);
        return 0;
    }
    int OnSetActive() {
        PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
        return 0;
    }
    int OnWizardNext() {
        FlagsFromChecks(m_hWnd, kIgnoreBoxes, info_->flags);
        BOOL readable = FALSE;
        int level = static_cast<int>(GetDlgItemInt(m_hWnd, IDC_CMP_LEVEL_LABEL, &readable, TRUE));
        if (readable && level >= kLevelMin && level <= kLevelMax)
            info_->flags = (info_->flags & ~static_cast<uint32_t>(COMPARE_LEVEL_MASK)) |
                           (static_cast<uint32_t>(level) << COMPARE_LEVEL_SHIFT);
        return 0;
    }
};

class CCompareWindowPage : public CComparePage<CCompareWindowPage> {
public:
    enum { IDD = IDD_COMPARE_WINDOW };
    explicit CCompareWindowPage(CompareInfo* info) : CComparePage(info, IDS_CMP_WINDOW_TITLE) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_CHAIN_MSG_MAP(CComparePage<CCompareWindowPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        ChecksFromFlags(m_hWnd, kWindowBoxes, info_->flags);
        for (const FlagBox& r : kLayoutRadios)
            if ((info_->flags & kLayoutBits) == r.bit) SetCheck(m_hWnd, r.id, true);
        return TRUE;
    }
    int OnSetActive() {
        PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
        return 0;
    }
    int OnWizardNext() {
        FlagsFromChecks(m_hWnd, kWindowBoxes, info_->flags);
        info_->flags &= ~kLayoutBits;
        for (const FlagBox& r : kLayoutRadios)
            if (IsChecked(m_hWnd, r.id)) info_->flags |= r.bit;
        return 0;
    }
};

class CCompareReportPage : public CComparePage<CCompareReportPage> {
public:
    enum { IDD = IDD_COMPARE_REPORT };
    explicit CCompareReportPage(CompareInfo* info) : CComparePage(info, IDS_CMP_REPORT_TITLE) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDC_CMP_REPORT, OnReportBox)
        FW_COMMAND_ID_HANDLER(IDC_CMP_REPORT_BROWSE, OnBrowse)
        FW_CHAIN_MSG_MAP(CComparePage<CCompareReportPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        SetCheck(m_hWnd, IDC_CMP_REPORT, (info_->flags & COMPARE_REPORT) != 0);
        ChecksFromFlags(m_hWnd, kReportBoxes, info_->flags);
        wchar_t name[kPathChars];
        DefaultCompareReportName(name, FirstFile(info_).c_str(), SecondFile(info_).c_str());
        SendDlgItemMessageW(m_hWnd, IDC_CMP_REPORT_PATH, EM_LIMITTEXT, kPathChars - 1, 0);
        SetDlgItemTextW(m_hWnd, IDC_CMP_REPORT_PATH, name);
        EnableReportControls();
        return TRUE;
    }
    LRESULT OnReportBox(WORD code, WORD, HWND, BOOL& handled) {
        if (code != BN_CLICKED) return handled = FALSE;
        EnableReportControls();
        return 0;
    }
    LRESULT OnBrowse(WORD code, WORD, HWND, BOOL& handled) {
        if (code != BN_CLICKED) return handled = FALSE;
        wchar_t file[kPathChars];
        CopyToField(file, kPathChars, ItemText(m_hWnd, IDC_CMP_REPORT_PATH, kPathChars));
        if (PromptSaveFile(m_hWnd, file, kPathChars, nullptr, IDS_CMP_REPORT_FILTER, L"qvCompare", kNoFilterRow) >= 0)
            SetDlgItemTextW(m_hWnd, IDC_CMP_REPORT_PATH, file);
        return 0;
    }
    int OnSetActive() {
        PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_NEXT);
        return 0;
    }
    int OnWizardNext() {
        const bool report = IsChecked(m_hWnd, IDC_CMP_REPORT);
        if (report) {
            std::wstring path = ItemText(m_hWnd, IDC_CMP_REPORT_PATH, kPathChars);
            if (path.empty()) {  // a report needs a file to go to
                ::SetFocus(GetDlgItem(IDC_CMP_REPORT_PATH));
                return -1;
            }
            info_->flags |= COMPARE_REPORT;
            CopyToField(info_->reportPath, kPathChars, path);
            if (FileExistsTimeout(path.c_str()) &&
                ShowMessageById(m_hWnd, IDS_FILE_EXISTS_REPLACE, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return -1;
        } else {
            info_->flags &= ~static_cast<uint32_t>(COMPARE_REPORT);
        }
        for (const FlagBox& b : kReportBoxes)
            if (report && IsChecked(m_hWnd, b.id)) info_->flags |= b.bit;
            else info_->flags &= ~b.bit;
        return 0;
    }

private:
    void EnableReportControls() {
        const bool on = IsChecked(m_hWnd, IDC_CMP_REPORT);
        for (int id : kReportControls) EnableWindow(GetDlgItem(id), on);
    }
};

class CCompareFinishPage : public CComparePage<CCompareFinishPage> {
public:
    enum { IDD = IDD_COMPARE_FINISH };
    explicit CCompareFinishPage(CompareInfo* info) : CComparePage(info, IDS_WIZ_FINISH_TITLE) {}

    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CComparePage<CCompareFinishPage>)
    FW_END_MSG_MAP()

    int OnSetActive() {
        PostWizardButtons(m_hWnd, PSWIZB_BACK | PSWIZB_FINISH);
        return 0;
    }
    INT_PTR OnWizardFinish() {
        BitFromCheck(info_->flags, COMPARE_FINISH_4000, m_hWnd, IDC_CMP_FINISH_4000);
        return FALSE;
    }
};

class CCompareWizard : public CAeroWizardFrameImpl<CCompareWizard> {
public:
    explicit CCompareWizard(const wchar_t* caption) : CAeroWizardFrameImpl(caption) {}
    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CAeroWizardFrameImpl<CCompareWizard>)
    FW_END_MSG_MAP()
};

}  // namespace

std::wstring CompareTimeText(uint64_t time, uint64_t otherTime) {
    if (time == COMPARE_TIME_UNKNOWN) return {};
    FILETIME utc{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)}, local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return {};
    wchar_t date[80] = {}, clock[80] = {};
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 80) ||
        !GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, clock, 80))
        return {};
    // The raw difference decides, also against an unknown time.
    int64_t difference = static_cast<int64_t>(otherTime - time);
    UINT word = difference > 0 ? IDS_CMP_OLDER : difference < 0 ? IDS_CMP_NEWER : IDS_CMP_SAME_TIME;
    return FormatStringId(IDS_CMP_TIME_FORMAT, {date, clock, LoadLocalizedString(word, kStatusChars)});
}

INT_PTR RunCompareWizard(HWND parent, CompareInfo* info) {
    if (info) {
        const bool full = info->mode == COMPARE_MODE_FULL;
        std::wstring caption = LoadLocalizedString(full ? IDS_CMP_CAPTION_FULL : IDS_CMP_CAPTION_SHORT, static_cast<int>(kCaptionChars));
        CCompareWizard sheet(caption.c_str());
        if (g_hInstRes)
            sheet.SetIcon(static_cast<HICON>(
                LoadImageW(g_hInstRes, MAKEINTRESOURCEW(IDI_COMPARE_WIZARD), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
        CCompareFilesPage files(info, full);
        CCompareIgnorePage ignore(info);
        CCompareWindowPage window(info);
        CCompareReportPage report(info);
        CCompareFinishPage finish(info);
        return RunWizardSheet(parent, sheet,
                              {sheet.AddWizardPage(files), !full || sheet.AddWizardPage(ignore),
                               sheet.AddWizardPage(window), !full || sheet.AddWizardPage(report),
                               sheet.AddWizardPage(finish)});
    }
    if (parent) SetForegroundWindow(parent);
    return -1;
}
