// CFindDlg: the modeless Find/Replace dialog of the host in its four modes (find, replace,
// batch find, batch replace). It owns itself: a mode switch destroys its window and creates
// the window of the other template on the same object; any other end of its window deletes
// it once the outermost of its messages has returned.
#pragma once
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "search/batch/list.h"
#include "search/batch/row.h"
#include "search/core/history_combo.h"
#include "search/core/field_edits.h"
#include "search/core/flags.h"
#include <qzxdlg.h>
#include <stdint.h>
#include <optional>
#include <string>

// "ChangeFindFont" value that puts the editor's font into the text fields.
constexpr uint32_t kFindFontEditor = 2;
// The batch run that refreshes the rows' counts (no control of its own).
constexpr UINT kBatchCountRefresh = 1000;

class CFindDlg : public CMyDialogImpl<CFindDlg> {
public:
    // Creates and shows the dialog for the host's record; null when the window cannot be made.
    static CFindDlg* Open(HWND host, FindRecord* record);
    // The dialog bound to a window of this library, or null for any other window.
    static CFindDlg* FromWindow(HWND hwnd);

    UINT TemplateId() const { return templateId_; }
    FindRecord* Record() const { return record_; }
    HWND Host() const { return host_; }
    bool ReplaceMode() const { return replace_; }
    bool BatchMode() const { return batch_; }
    bool MultilineFields() const { return multiline_; }

    // The request pipeline: options into the record and "FindFlag", texts into the record and
    // the histories, checks, HM_FIND_COMMAND and its reply. True when the request was sent
    // (or the texts stored); false when nothing was sent or the dialog may be gone.
    bool RunFindCommand(bool storeOnly, bool closeCheck, uint32_t command, bool automatic, uint16_t controlId);
    // The controls into the record's flags; false when the command must not run.
    bool CollectFindOptions(uint16_t controlId);
    void OnFindButton(uint16_t controlId);
    // Search while typing, or the automatic highlighting.
    void OnFindTextChanged();

    // ActivateFindDlg: the wanted mode, the host's text and options, the focus.
    BOOL Activate(BOOL activate, BOOL replace);

    // Batch modes: the rows, the list and the runs.
    BatchRowList& BatchRows() { return batchRows_; }
    CBatchList<CFindDlg>& BatchList() { return batchList_; }
    // The options a new row starts from.
    SearchFlags BatchRowDefaults() const { return record_->flags; }
    // The checked rows of the batch run for the command id, with their counts back.
    void RunBatchFind(UINT id);
    // The current search (or a file row chosen in a prompt) added to the batch list.
    void AddFindToBatch(bool fileRow);
    // The checked regular-expression rows checked by the host; false selects the first refused.
    bool ValidateBatchRegex();
    LRESULT OnBatchListCommand(WPARAM code, LPARAM lp);
    // A box or modal dialog over this one: mode switches wait until it has returned.
    void EnterModal() { ++subDialogs_; }
    void LeaveModal() { --subDialogs_; }
    // False when the window went away (a sub-dialog or the host closed it).
    bool StillOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;
    void OnFinalMessage(HWND) override;

private:
    CFindDlg(HWND host, FindRecord* record);
    ~CFindDlg() override = default;

    // Modes.
    static UINT TemplateFor(bool replace, bool batch);
    static bool IsModeButton(UINT id);
    void SwitchMode(UINT modeButton);
    bool CreateModeWindow();

    // Messages.
    LRESULT OnInitDialog();
    void OnDestroy();
    bool OnCommand(WORD code, WORD id, HWND control);
    bool OnButton(WORD id);
    void OnOptionTail();
    void OnToggleCheck(int id);
    void OnModeRadio(int id);
    void OnNumberRangeRadio();
    // The number range dialog on the shown find field; its result.
    INT_PTR OnNumberRangeDlg();
    void OnFuzzyCheck();
    void OnFuzzyOptions();
    void OnAdvanced();
    void OnExtractMenu();
    void OnExtractOptions();
    void OnFindOptionsMenu();
    void OnReplaceOptionsMenu();
    SearchFlags FlagsShownInMenus() const;
    void OnComboDropDown(int comboId);
    void OnHistoryChoice(int comboId);
    void TakeMultilineChoice(int comboId, std::wstring* text);
    void MarkBatchRowChanged(bool findText, bool replaceText);
    void ShowHelp();

    // Texts.
    void SetTextFieldsAtInit();
    void SaveHistories();
    HWND ShownFindField() const;
    std::wstring AutomaticFindText() const;
    bool SendFindRequest(bool storeOnly, bool closeCheck, uint32_t command, bool automatic, uint16_t controlId,
                         const std::optional<std::wstring>& find, const std::optional<std::wstring>& replace);

    // Layout, fonts and placement.
    void SetUpAnchors();
    void OnSize();
    void OnGetMinMaxInfo(MINMAXINFO* info) const;
    void ApplyFindFont();
    void ToggleMultiline();
    void ResizeForFields();
    void SwapTextFields();
    void RestorePlacement();
    void SavePlacement();
    int ExtraHeightNow() const;
    int RowHeightNow() const;

    // Batch list.
    bool OnBatchButton(WORD id);
    bool OnBatchNotify(NMHDR* header, LRESULT* result);
    void ShowAddBatchMenu();
    void ShowBatchOptionsMenu();

    // The controls every request reads, looked up once per window (a lookup by id costs more
    // than the read under Wine).
    struct RequestControls {
        HWND checks[8];    // kFindOptionChecks in order
        HWND showCount;
        HWND modeRadios[3];
        HWND findCombo, findEdit;
    };
    void FindRequestControls();
    bool Checked(HWND button) const { return button && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    CSearchFieldEdits fieldEdits_;
    CHistoryCombo findHistory_;
    CHistoryCombo replaceHistory_;
    RequestControls controls_{};
    CBatchList<CFindDlg> batchList_;
    CDialogResizer resizer_;
    BatchRowList pairs_;      // find/replace pairs
    BatchRowList batchRows_;  // the batch list
    HWND host_;
    FindRecord* record_;
    HFONT fieldFont_ = nullptr;        // font of the find fields before the editor's font
    int fieldItemHeight_ = 0;
    PlacementSize placement_{};        // as read at WM_INITDIALOG
    UINT templateId_;
    UINT closeReason_ = IDCANCEL;
    int batchListRightGap_ = 0;
    int checkRowHeight_ = 0;
    uint32_t findInitMode_ = 0;
    int baseHeight100_ = 0;            // window height at 100 % font scale, editor font included
    int fontExtra_ = 0;                // extra height of the editor's font
    uint32_t fontExtraScale_ = 100;    // DPI scale percent when it was measured
    SIZE initialSize_{};
    wchar_t title_[80] = {};
    bool replace_;
    bool multiline_ = false;
    bool batch_;
    bool initialised_ = false;
    bool syncFindReplace_ = false;
    bool placementChanged_ = false;
    bool slowTipSent_ = false;
    // "FindFlag" as this window last wrote it: a request with the same options writes nothing.
    bool findFlagWritten_ = false;
    SearchFlags writtenFindFlag_ = 0;
    int subDialogs_ = 0;               // modal sub-dialogs open over this dialog
    bool refocusing_ = false;          // WM_SIZE passes the focus through the combos
    // The combos' texts when their lists were dropped down (find, replace): a choice the
    // user made there, told from a close-up the dialog or the host sends itself.
    std::optional<std::wstring> droppedText_[2];
};

// UpdateFindDlgStates: the enabled states that depend on other controls, and the Advanced
// caption.
void UpdateFindDlgStates(HWND dialog, const FindRecord* record);
// AddTextToFindCombo: a text at the top of one history combo and into its multi-line edit.
void AddTextToFindCombo(HWND dialog, int comboId, const wchar_t* text, int editId, SearchFlags flags);
