// CFindDlg: the modeless Find/Replace dialog of the host in its four modes (find, replace,
// batch find, batch replace). It owns itself: a mode switch destroys its window and creates
// the window of the other template on the same object; any other end of its window deletes
// it once the outermost of its messages has returned.
#pragma once
#include "search/batch/row.h"
#include "search/core/dialog.h"
#include "search/core/history_combo.h"
#include "search/core/flags.h"
#include <qzxdlg.h>
#include <stdint.h>
#include <optional>
#include <string>

// The batch run that refreshes the rows' counts (no control of its own).
constexpr UINT kBatchCountRefresh = 1000;

class CFindDlg : public CSearchDialog<CFindDlg, FindRecord> {
public:
    // Creates and shows the dialog for the host's record; null when the window cannot be made.
    static CFindDlg* Open(HWND host, FindRecord* record);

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

    // The options a new row starts from.
    SearchFlags BatchRowDefaults() const { return record_->flags; }
    // The checked rows of the batch run for the command id, with their counts back.
    void RunBatchFind(UINT id);
    // The current search (or a file row chosen in a prompt) added to the batch list.
    void AddSearchToBatch(bool fileRow);

private:
    friend class CSearchDialog<CFindDlg, FindRecord>;
    CFindDlg(HWND host, FindRecord* record);
    ~CFindDlg() override = default;

    // Hooks of the shared base.
    bool OnOwnMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void OnStatesChanged();
    int MultilineMinTrackHeight(int height, int fromPercent, int toPercent) const;
    void OnModeChanged();
    void PostClosed(UINT reason);

    // Modes.
    void SwitchMode(UINT modeButton);

    // Messages.
    LRESULT OnInitDialog();
    void OnDestroy();
    bool OnCommand(WORD code, WORD id, HWND control);
    bool OnButton(WORD id);
    void OnAdvanced();
    void ShowExtractMenu();
    void OnExtractOptions();
    void OnFindOptionsMenu();
    void OnReplaceOptionsMenu();
    void OnComboDropDown(int comboId);
    void OnHistoryChoice(int comboId);
    void TakeMultilineChoice(int comboId, std::wstring* text);

    // Texts.
    void SetTextFieldsAtInit();
    HWND ShownFindField() const;
    std::wstring AutomaticFindText() const;
    bool SendFindRequest(bool storeOnly, bool closeCheck, uint32_t command, bool automatic, uint16_t controlId,
                         const std::optional<std::wstring>& find, const std::optional<std::wstring>& replace);

    // Layout, fonts and placement.
    void SetUpAnchors();
    void OnSize();
    void ToggleMultiline();
    void SwapTextFields();

    // Batch list.
    bool OnBatchButton(WORD id);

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

    CHistoryCombo findHistory_;
    CHistoryCombo replaceHistory_;
    RequestControls controls_{};
    BatchRowList pairs_;      // find/replace pairs
    int batchListRightGap_ = 0;
    wchar_t title_[80] = {};
    bool syncFindReplace_ = false;
    bool slowTipSent_ = false;
    // "FindFlag" as this window last wrote it: a request with the same options writes nothing.
    bool findFlagWritten_ = false;
    SearchFlags writtenFindFlag_ = 0;
    // The combos' texts when their lists were dropped down (find, replace): a choice the
    // user made there, told from a close-up the dialog or the host sends itself.
    std::optional<std::wstring> droppedText_[2];
};

// UpdateFindDlgStates: the enabled states that depend on other controls, and the Advanced
// caption.
void UpdateFindDlgStates(HWND dialog, const FindRecord* record);
// AddTextToFindCombo: a text at the top of one history combo and into its multi-line edit.
void AddTextToFindCombo(HWND dialog, int comboId, const wchar_t* text, int editId, SearchFlags flags);
