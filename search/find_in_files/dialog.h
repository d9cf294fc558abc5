// CGrepDlg: the modeless Find/Replace in Files dialog in its four modes (find, replace, batch
// find, batch replace). It searches nothing itself: a run writes the texts, the options word
// and a command tail into the host's GrepRecord and tells the host. Like the Find dialog it
// owns itself and a mode switch re-creates its window on the same object.
#pragma once
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "search/batch/list.h"
#include "search/batch/row.h"
#include "search/find_in_files/encoding.h"
#include "search/core/field_edits.h"
#include "search/core/flags.h"
#include <qzxdlg.h>
#include <stdint.h>
#include <optional>
#include <string>

// The texts a collection of options reads, each missing when its field is.
struct GrepTexts {
    std::optional<std::wstring> find, fileTypes, folders, replace;
};

class CGrepDlg : public CMyDialogImpl<CGrepDlg> {
public:
    // Creates and shows the dialog for the host's record; null when the window cannot be made.
    static CGrepDlg* Open(HWND host, GrepRecord* record);
    static CGrepDlg* FromWindow(HWND hwnd);

    UINT TemplateId() const { return templateId_; }
    GrepRecord* Record() const { return record_; }
    HWND Host() const { return host_; }
    bool ReplaceMode() const { return replace_; }
    bool BatchMode() const { return batch_; }
    bool MultilineFields() const { return multiline_; }
    uint8_t FileTypeRule() const { return fileTypeRule_; }
    uint32_t FolderRule() const { return folderRule_; }

    // ActivateGrepDlg: the host's text and folder, the wanted mode (always re-created), the focus.
    BOOL Activate(const wchar_t* findText, const wchar_t* folder, bool replace, bool batch);

    // The controls into the options word, settings, histories and record; kind GREP_RUN_*.
    SearchFlags CollectGrepOptions(GrepTexts* texts, uint8_t kind);
    // The run of buttons 1 (find), 1007 (replace) and 1812 (extract).
    void BuildGrepCommand(UINT buttonId);
    // The folder list checked and resolved into the record's folders; false stops the run.
    bool ValidateGrepFolders(const std::wstring& folderText, bool replaceRun, SearchFlags options);

    // Batch modes: the rows, the list and the run.
    BatchRowList& BatchRows() { return batchRows_; }
    CBatchList<CGrepDlg>& BatchList() { return batchList_; }
    SearchFlags BatchRowDefaults() const { return record_->options; }
    // The checked rows handed to the host in one HM_GREP_RUN.
    void RunBatchGrep(UINT id);
    void AddSearchToBatch(bool fileRow);
    bool ValidateBatchRegex();
    LRESULT OnBatchListCommand(WPARAM code, LPARAM lp);
    void EnterModal() { ++subDialogs_; }
    void LeaveModal() { --subDialogs_; }
    bool StillOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;
    void OnFinalMessage(HWND) override;

private:
    CGrepDlg(HWND host, GrepRecord* record);
    ~CGrepDlg() override = default;

    static UINT TemplateFor(bool replace, bool batch);
    static bool IsModeButton(UINT id);
    void SwitchMode(UINT modeButton);
    bool CreateModeWindow();

    // Messages and commands.
    LRESULT OnInitDialog();
    void SetOptionControls();
    void SetTextFieldsAtInit();
    void SetFolderFieldAtInit();
    void OnDestroy();
    bool OnCommand(WORD code, WORD id);
    bool OnButton(WORD id);
    bool OnNotify(NMHDR* header, LRESULT* result);
    bool OnBatchButton(WORD id);
    void ShowAddBatchMenu();
    void ShowBatchOptionsMenu();
    void OnClose();
    void OnOptionTail();
    void OnNumberRangeRadio();
    void OnFuzzyCheck();
    void OnFuzzyOptions();
    void OnEncodingChange();
    void OnHistoryChoice(int comboId);
    void OnBackupFolderKillFocus();
    void MarkBatchRowChanged(bool findText, bool replaceText);
    void UpdateControlStates();
    void ShowHelp();
    HWND ShownFindField() const;
    std::wstring ShownFindText() const;
    void SetShownFindText(const std::wstring& text);

    // Sub-dialogs and menus.
    void ShowAdvancedDlg();
    void ShowExtractMenu();
    void ShowFindOptionsMenu(bool replaceField);
    // Hooks of the number range and fuzzy options dialogs: true when confirmed.
    bool DoNumberRangeDlg();
    bool RunFuzzyOptions();
    void ShowFileTypeMenu();
    void ShowFolderMenu();
    void ApplyFileTypeRule();
    void ApplyFolderRule();
    void BrowseBackupFolder();
    void BrowseFolder(bool append);
    std::wstring AskDocumentPath() const;
    const wchar_t* DocumentFolder();
    SearchFlags FlagsShownInMenus() const;

    // Layout, fonts and placement.
    void SetupAnchors();
    void OnSize();
    void OnGetMinMaxInfo(MINMAXINFO* info) const;
    void ApplyFindFont();
    void ToggleMultiline();
    void SwapTextFields();
    void RestoreGrepDlgPos();
    void SaveGrepDlgPos();
    int ExtraHeightNow() const;
    int LineStepNow() const;

    // Run helpers.
    void FocusLater(HWND field);
    bool CheckRunTexts(const GrepTexts& texts, SearchFlags* options);

    CSearchFieldEdits fieldEdits_;
    CComboEditDelete fileTypesEdit_;
    CComboEditDelete foldersEdit_;
    CEditDD backupEdit_;
    GrepEncodingState encoding_;
    CBatchList<CGrepDlg> batchList_;
    CDialogResizer resizer_;
    BatchRowList batchRows_;
    HWND host_;
    GrepRecord* record_;
    HFONT fieldFont_ = nullptr;
    int fieldItemHeight_ = 0;
    std::wstring ignorePattern_;
    uint64_t earliestDate_ = 0;
    uint64_t latestDate_ = 0;
    PlacementSize savedSize_{};
    UINT templateId_;
    UINT closeReason_ = GREP_CLOSED;
    uint8_t fileTypeRule_ = 1;
    uint32_t folderRule_ = 1;
    uint32_t findInitMode_ = 0;
    int baseHeight100_ = 0;
    int lineStep_ = 0;
    int fontExtra_ = 0;
    uint32_t fontExtraScale_ = 100;
    SIZE initialSize_{};
    bool replace_;
    bool multiline_ = false;
    bool batch_;
    bool initialised_ = false;
    bool placementChanged_ = false;
    bool regexFileTypes_ = false;
    bool refocusing_ = false;
    int subDialogs_ = 0;         // modal sub-dialogs open over this dialog
    bool closedPending_ = false; // HM_GREP_CLOSED waits until they have returned
};

// SetGrepTextFromHost: the host's find text at the top of the find field and its folder
// added to the folder list.
void SetGrepTextFromHost(HWND dialog, const wchar_t* findText, const wchar_t* folder);
