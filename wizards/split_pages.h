// The five pages of the split wizard: how (what and by which rule), files (folder and
// file-name templates, run options), header (header and footer of every piece), save (keep
// the choices as settings) and progress (the host's run). Each page holds the host's block.
#pragma once
#include "common/controls/edit_dd.h"
#include "common/controls/wizard_pages.h"
#include "wizards/run_progress_page.h"
#include "wizards/page.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <string>

// Neither pointer argument is owned here: the host's window and block belong to the caller.
// RunSplitWizard hands the same block to all five pages, so a change made through one page is seen
// by the others.
class CSplitHowPage : public CWizardPage<CSplitHowPage> {
public:
    static constexpr char kHelpPage[] = "dlg/split_to_files/split_how.html";
    enum { IDD = IDD_SPLIT_HOW };
    CSplitHowPage(SplitData* data, HWND host);

    // The page's own handlers stand before the chained base map, so the page gets WM_INITDIALOG
    // and WM_COMMAND ahead of CWizardPage.
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_CHAIN_MSG_MAP(CWizardPage<CSplitHowPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    int OnSetActive();
    int OnWizardNext();
    void UpdateControls();

private:
    void Browse();
    // Borrowed, so the block has to outlive the page; RunSplitWizard meets this by keeping the
    // pages as locals of the call that received the block.
    SplitData* data_;
    HWND host_;
    CEditDD source_;
};

class CSplitFilesPage : public CWizardPage<CSplitFilesPage> {
public:
    static constexpr char kHelpPage[] = "dlg/split_to_files/split_files.html";
    enum { IDD = IDD_SPLIT_FILES };
    CSplitFilesPage(SplitData* data, HWND host);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_NOTIFY_CODE_HANDLER(BCN_DROPDOWN, OnDropDown)
        FW_CHAIN_MSG_MAP(CWizardPage<CSplitFilesPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    // A click on the arrow of a split button arrives as BCN_DROPDOWN in WM_NOTIFY, not as
    // WM_COMMAND, so it needs this entry besides OnCommand.
    LRESULT OnDropDown(int id, NMHDR*, BOOL& handled);
    int OnSetActive();
    int OnWizardNext();

private:
    // Takes both control ids as arguments, so one body can serve more than one pair of edit box
    // and preview.
    void UpdatePreview(int editId, int previewId);
    SplitData* data_;
    HWND host_;
    CEditDD folder_, name_, macro_;
};

// Built from the block alone: unlike the how and files pages, it keeps no host window to send
// requests to.
class CSplitHeaderPage : public CWizardPage<CSplitHeaderPage> {
public:
    static constexpr char kHelpPage[] = "dlg/split_to_files/split_header.html";
    enum { IDD = IDD_SPLIT_HEADER };
    explicit CSplitHeaderPage(SplitData* data);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_CHAIN_MSG_MAP(CWizardPage<CSplitHeaderPage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    int OnSetActive();
    int OnWizardNext();

private:
    SplitData* data_;
    CEditDD header_, footer_;
};

// Has no WM_COMMAND entry of its own, so commands go on to the chained base map. It also declares
// a Back handler, which gives it a step of its own in both directions.
class CSplitSavePage : public CWizardPage<CSplitSavePage> {
public:
    static constexpr char kHelpPage[] = "dlg/split_to_files/split_save.html";
    enum { IDD = IDD_WIZ_SAVE };
    explicit CSplitSavePage(SplitData* data);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_CHAIN_MSG_MAP(CWizardPage<CSplitSavePage>)
    FW_END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    int OnSetActive();
    int OnWizardBack();
    int OnWizardNext();

private:
    SplitData* data_;
};

// Passes itself as the template argument, so the base can call the members below on the derived
// type without virtual functions. Its map and dialog id are not declared here, unlike those of the
// other four pages.
class CSplitProgressPage : public CRunProgressPage<CSplitProgressPage> {
public:
    static constexpr char kHelpPage[] = "dlg/split_to_files/split_progress.html";
    CSplitProgressPage(SplitData* data, HWND host);

    LRESULT SendRun();
    void OnRunEnded(bool succeeded);
    void OnProgress(WPARAM folder, LPARAM name);
    void OnLinkClicked();
    // The folder the host last reported; the link opens it, and nothing else.
    const std::wstring& OutputFolder() const { return folder_; }

private:
    SplitData* data_;
    HWND host_;
    // A string of the page's own, which does not depend on how long the host's text lives.
    // OutputFolder returns a reference to it, so that reference must not outlive the page.
    std::wstring folder_;
};

// The settings of the wizard into and out of the block.
void LoadSplitSettings(SplitData* data);
void SaveSplitSettings(const SplitData* data);
void DeleteSplitSettings();
