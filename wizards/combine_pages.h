// The four pages of the combine wizard: source (open documents or files from disk, in a
// check-box list), destination (file-name template, encoding, line ending, run options),
// save (keep the choices as settings) and progress (the host's run). Each page holds the
// host's record; the destination and progress pages share what the destination page created.
#pragma once
#include "common/controls/check_list.h"
#include "common/controls/edit_dd.h"
#include "common/formats/encoding_value.h"
#include "wizards/run_progress_page.h"
#include "wizards/source_files.h"
#include "wizards/page.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <string>
#include <vector>

// The source page updates its buttons once after a burst of row changes.
constexpr UINT WM_COMBINE_UPDATE_BUTTONS = WM_APP + 0x110;

// What the destination page made, for the progress page's link.
struct CombineShared {
    std::wstring createdPath;
};

class CCombineWizSrc : public CWizardPage<CCombineWizSrc> {
public:
    enum { IDD = IDD_COMBINE_SOURCE };
    static constexpr char kHelpPage[] = "dlg/combine_files/combine_wiz_src.html";
    CCombineWizSrc(CombineInfo* info, HWND host);

    FW_BEGIN_MSG_MAP()
        FW_CHECKLIST_RELAY(list_)
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_MESSAGE_HANDLER(WM_CHECKLIST_PARENT, OnListParent)
        FW_MESSAGE_HANDLER(WM_COMBINE_UPDATE_BUTTONS, OnUpdateButtons)
        FW_NOTIFY_CODE_HANDLER(LVN_GETDISPINFOW, OnGetDispInfo)
        FW_NOTIFY_CODE_HANDLER(LVN_ITEMCHANGED, OnItemChanged)
        FW_CHAIN_MSG_MAP(CWizardPage<CCombineWizSrc>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    LRESULT OnListParent(UINT, WPARAM code, LPARAM lp, BOOL&);
    LRESULT OnGetDispInfo(int id, NMHDR* header, BOOL& handled);
    LRESULT OnItemChanged(int id, NMHDR* header, BOOL& handled);
    LRESULT OnUpdateButtons(UINT, WPARAM, LPARAM, BOOL&) {
        updatePosted_ = false;
        UpdateButtons();
        return 0;
    }
    int OnSetActive();
    int OnWizardNext();

    // Files mode: adds what a path stands for (a file, a folder, a pattern); documents mode: nothing.
    void AddPath(const std::wstring& path);
    void FillList();
    void UpdateButtons();
    const CSourceFiles& Files() const { return files_; }
    bool FilesMode() const { return filesMode_; }

private:
    static void SwapRows(void* page, int from, int to);
    bool AppendFile(const std::wstring& path);
    bool InsertFile(size_t position, const std::wstring& path);
    void Add();
    void Remove();
    void DropFiles(HDROP drop);
    std::wstring RowText(int row) const;
    std::wstring DocumentTitle(uint32_t document) const;
    uint32_t RowDocument(int row) const;
    // The first checked row at or after row; the row count when there is none.
    uint32_t FirstCheckedRowFrom(uint32_t row) const;
    void ShowTooManyDocuments();

    CombineInfo* info_;
    HWND host_;
    // The entries of the host's two arrays, as the host handed them over: files mode puts
    // its row count into the record, which must never bound a write into those arrays.
    uint32_t hostEntries_;
    CCheckList list_;
    CSourceFiles files_;
    bool filesMode_ = false;
    bool updatePosted_ = false;
};

class CCombineWizDest : public CWizardPage<CCombineWizDest> {
public:
    enum { IDD = IDD_COMBINE_DEST };
    static constexpr char kHelpPage[] = "dlg/combine_files/combine_wiz_dest.html";
    CCombineWizDest(CombineInfo* info, HWND host, CombineShared* shared);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_NOTIFY_CODE_HANDLER(BCN_DROPDOWN, OnDropDown)
        FW_CHAIN_MSG_MAP(CWizardPage<CCombineWizDest>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    LRESULT OnDropDown(int id, NMHDR*, BOOL& handled);
    int OnSetActive();
    int OnWizardNext();

    void UpdateControls();
    // The expanded, resolved destination shown under the template; its result.
    int UpdatePreview();
    const std::wstring& Preview() const { return preview_; }

private:
    void OnBrowseDest();
    void EnableDocumentOptions();
    bool IsSourceOrDocument(const std::wstring& path) const;
    // Creates the destination empty; false (after telling the user) when it must not or cannot be.
    bool CreateDestination(const std::wstring& path);

    CombineInfo* info_;
    HWND host_;
    CombineShared* shared_;
    CEditDD destination_, macro_;
    EncodingChoice choice_;
    std::wstring preview_;
    int previewResult_ = 0;
};

class CCombineSavePage : public CWizardPage<CCombineSavePage> {
public:
    enum { IDD = IDD_WIZ_SAVE };
    static constexpr char kHelpPage[] = "dlg/combine_files/combine_save.html";
    explicit CCombineSavePage(CombineInfo* info);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_CHAIN_MSG_MAP(CWizardPage<CCombineSavePage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    int OnSetActive();
    int OnWizardNext();

private:
    CombineInfo* info_;
};

class CCombineProgressPage : public CRunProgressPage<CCombineProgressPage> {
public:
    static constexpr char kHelpPage[] = "dlg/combine_files/combine_pros.html";
    CCombineProgressPage(CombineInfo* info, HWND host, const CombineShared* shared);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_CHAIN_MSG_MAP(CRunProgressPage<CCombineProgressPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    int OnSetActive();
    LRESULT SendRun();
    void OnRunEnded(bool succeeded);
    void OnProgress(WPARAM, LPARAM path);
    void OnLinkClicked();

private:
    CombineInfo* info_;
    HWND host_;
    const CombineShared* shared_;
};

// The host's number of open documents, 0 for a negative answer and never more than a
// document query can name (its number + 1 travels in a 16-bit word).
constexpr uint32_t kMaxHostDocuments = 0xFFFF;
uint32_t HostDocumentCount(HWND host);

// The wizard's settings into and out of the record.
void LoadCombineSettings(CombineInfo* info);
void SaveCombineSettings(const CombineInfo* info);
void DeleteCombineSettings();
// Makes the destination exist and empty, just before the run; false (last error set) when
// it cannot be.
bool EmptyDestination(const std::wstring& path);
// A path in the form two names of one file compare equal in: full, long, without the
// long-path prefix, ignoring case.
std::wstring NormalisedPath(const std::wstring& path);
