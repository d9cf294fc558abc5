// CGrepDlg: the modeless Find/Replace in Files dialog in its four modes (find, replace, batch
// find, batch replace). It searches nothing itself: a run writes the texts, the options word
// and a command tail into the host's GrepRecord and tells the host. Like the Find dialog it
// owns itself and a mode switch re-creates its window on the same object.
#pragma once
#include "common/controls/edit_dd.h"
#include "search/batch/row.h"
#include "search/core/dialog.h"
#include "search/core/flags.h"
#include "search/find_in_files/encoding.h"
#include <qzxdlg.h>
#include <stdint.h>
#include <optional>
#include <string>
#include <string_view>

// The texts a collection of options reads, each missing when its field is.
struct GrepTexts {
    std::optional<std::wstring> find, fileTypes, folders, replace;
};

class CGrepDlg : public CSearchDialog<CGrepDlg, GrepRecord> {
public:
    // Creates and shows the dialog for the host's record; null when the window cannot be made.
    static CGrepDlg* Open(HWND host, GrepRecord* record);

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

    // Batch modes.
    SearchFlags BatchRowDefaults() const { return record_->options; }
    // The checked rows handed to the host in one HM_GREP_RUN.
    void RunBatchGrep(UINT id);
    void AddSearchToBatch(bool fileRow);

private:
    friend class CSearchDialog<CGrepDlg, GrepRecord>;
    CGrepDlg(HWND host, GrepRecord* record);
    ~CGrepDlg() override = default;

    // Hooks of the shared base.
    bool OnOwnMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void OnStatesChanged() { UpdateControlStates(); }
    int MultilineMinTrackHeight(int height, int fromPercent, int toPercent) const;
    void OnModeChanged() {}
    void PostClosed(UINT reason);

    void SwitchMode(UINT modeButton);

    // Messages and commands.
    LRESULT OnInitDialog();
    void SetOptionControls();
    void SetTextFieldsAtInit();
    void SetFolderFieldAtInit();
    void OnDestroy();
    bool OnCommand(WORD code, WORD id);
    bool OnButton(WORD id);
    bool OnBatchButton(WORD id);
    void OnClose();
    void OnEncodingChange();
    void OnHistoryChoice(int comboId);
    void OnBackupFolderKillFocus();
    void UpdateControlStates();
    HWND ShownFindField() const;

    // Sub-dialogs and menus.
    void ShowAdvancedDlg();
    void ShowExtractMenu();
    void ShowFindOptionsMenu(bool replaceField);
    void ShowFileTypeMenu();
    void ShowFolderMenu();
    void ApplyFileTypeRule();
    void ApplyFolderRule();
    void BrowseBackupFolder();
    void BrowseFolder(bool append);
    std::wstring AskDocumentPath() const;
    const wchar_t* DocumentFolder();

    // Layout, fonts and placement.
    void SetupAnchors();
    void OnSize();
    void ToggleMultiline();
    void SwapTextFields();

    // Run helpers.
    void FocusLater(HWND field);
    bool CheckRunTexts(const GrepTexts& texts, SearchFlags* options);

    CComboEditDelete fileTypesEdit_;
    CComboEditDelete foldersEdit_;
    CEditDD backupEdit_;
    GrepEncodingState encoding_;
    std::wstring ignorePattern_;
    uint64_t earliestDate_ = 0;
    uint64_t latestDate_ = 0;
    uint8_t fileTypeRule_ = 1;
    uint32_t folderRule_ = 1;
    bool regexFileTypes_ = false;
};

// SetGrepTextFromHost: the host's find text at the top of the find field and its folder
// added to the folder list.
void SetGrepTextFromHost(HWND dialog, const wchar_t* findText, const wchar_t* folder);
// The folder field's list with "|" and the folder appended; none, after telling the user, when
// the record could not take that list whole (the field is left as it is).
std::optional<std::wstring> FolderListWith(HWND dialog, std::wstring_view folder);
