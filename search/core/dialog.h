// CSearchDialog: what the modeless Find/Replace and Find/Replace in Files dialogs do the same
// way, as a base over the dialog class T and its host record R. Both own themselves and have
// four modes, each with its own template; a mode switch destroys the window and creates the
// other mode's window on the same object. Shared here: the modes and that re-creation, the
// message map's common rows, the option clicks, the sizing (tracking limits, the editor font,
// the height of the several-line fields), the saved placement and the batch list's helpers.
// T names its templates, help pages and settings in a SearchDialogKind, and keeps what it
// does its own way; it makes this base a friend for the hooks below.
//
// Hooks of T: OnOwnMessage (T's rows of the message map, first; true when answered),
// OnDestroy, OnSize, SwapTextFields, SwitchMode(UINT),
// ShowExtractMenu, AddSearchToBatch(bool fileRow), ShownFindField; OnStatesChanged (the
// dependent states after an option changed); MultilineMinTrackHeight(int height, int
// fromPercent, int toPercent); OnModeChanged (the record's own fields for the next mode);
// PostClosed(reason) (the host's closing message with its close reason).
#pragma once
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "search/batch/checks.h"
#include "search/batch/list.h"
#include "search/batch/row.h"
#include "search/core/field_edits.h"
#include "search/core/flags.h"
#include <stdint.h>
#include <optional>
#include <string>
#include <vector>

// "ChangeFindFont" value that puts the editor's font into the text fields.
constexpr uint32_t kFindFontEditor = 2;

// A mode button and the mode it selects.
struct SearchModeButton {
    UINT id;
    bool replace;
    bool batch;
};
// The mode button of 1813, 1369, 2054 and 2055; null for any other id.
const SearchModeButton* FindSearchModeButton(UINT id);
// The button that selects a mode.
UINT SearchModeButtonFor(bool replace, bool batch);

// What tells the two dialogs apart where they work alike.
struct SearchDialogKind {
    UINT templates[2][2];          // [batch][replace]
    const char* helpFind;
    const char* helpReplace;
    const wchar_t* placementKey;   // placement of the single modes
    const wchar_t* batchPlacementKey;
    int batchOpenRow;              // setting that tells the host a batch mode was last
    int batchOptionsButton;        // split button of the batch options menu
    bool historyPopupMarksRow;     // opening the history popup marks the batch row changed
    // The number range and fuzzy options dialogs, from the folders that hold them.
    INT_PTR (*numberRangeDialog)(HWND host, HWND dialog, HWND field, bool multiline);
    uint64_t (*fuzzyOptionsDialog)(HWND host);
};

template <class T, class R>
class CSearchDialog : public CMyDialogImpl<T> {
public:
    // The dialog bound to a window of this library, or null for any other window.
    static T* FromWindow(HWND hwnd);

    UINT TemplateId() const { return templateId_; }
    R* Record() const { return record_; }
    HWND Host() const { return host_; }
    bool ReplaceMode() const { return replace_; }
    bool BatchMode() const { return batch_; }
    bool MultilineFields() const { return multiline_; }

    // Batch modes: the rows and the list.
    BatchRowList& BatchRows() { return batchRows_; }
    CBatchList<T>& BatchList() { return batchList_; }
    // The checked regular-expression rows checked by the host; false selects the first refused.
    bool ValidateBatchRegex() { return batchList_.ValidateRegexRows(); }
    LRESULT OnBatchListCommand(WPARAM code, LPARAM lp);
    // A box or modal dialog over this one: mode switches wait until it has returned.
    void EnterModal() { ++subDialogs_; }
    void LeaveModal() { --subDialogs_; }
    // The host's closing message from WM_DESTROY. A sub-dialog still open returns into this
    // object and may write the host's record, which the host may free once told: the message
    // then waits until the last message of the window has returned.
    void AnnounceClosed();
    // False when the window went away (a sub-dialog or the host closed it).
    bool StillOpen() const { return this->m_hWnd && ::IsWindow(this->m_hWnd); }

    // T's own rows, then those both dialogs answer alike, the batch list's owner relay and the
    // dialog base.
    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;
    void OnFinalMessage(HWND) override;

protected:
    CSearchDialog(HWND host, R* record, const SearchDialogKind& kind);
    UINT TemplateFor(bool replace, bool batch) const { return kind_.templates[batch][replace]; }
    ~CSearchDialog() override = default;

    T* Self() { return static_cast<T*>(this); }
    const T* Self() const { return static_cast<const T*>(this); }

    static bool IsModeButton(UINT id) { return FindSearchModeButton(id) != nullptr; }
    // A new dialog with its window made and shown; null, the dialog deleted, when it cannot be.
    static T* ShowNew(T* dlg);
    bool CreateModeWindow();

    // The split buttons' menus; the batch list's notifications.
    bool OnSearchNotify(NMHDR* header, LRESULT* result);
    // Clicks on match case, whole word, the mode radios, fuzzy and its options, the mode
    // buttons and the history buttons, answered before T's rows; false for any other button.
    bool OnSearchOptionButton(WORD id);
    // A find or replace field's text changed: the batch row notes it. True for the find field.
    bool OnTextFieldEdited(WORD id);
    void OnOptionTail();
    void OnNumberRangeRadio();
    // The number range dialog on the shown find field: true when it ended with OK.
    bool RunNumberRangeDlg();
    bool RunFuzzyOptions();
    void OnFuzzyCheck();
    void OnFuzzyOptions();
    void MarkBatchRowChanged(bool findText, bool replaceText);
    // The options word of the menus: the record's word with the mode and fuzzy of the controls.
    SearchFlags FlagsShownInMenus(SearchFlags recordWord) const;
    // The text options menu of a field under its button, as a sub-dialog; 0 when nothing was
    // chosen or the dialog went away meanwhile.
    uint32_t ShowTextMenu(int buttonId, int fieldId, bool replaceField, SearchFlags* flags, uint32_t* findInitMode,
                          uint32_t options);
    // A choice of a find field's options menu that both dialogs take alike (the fixed text,
    // several-line fields, the editor font): true when it was one and nothing else follows.
    bool TakeTextMenuChoiceAndStop(uint32_t cmd);
    void SwapFindAndReplaceTexts();
    // The find and replace fields' texts into their histories.
    void SaveTextHistories();
    void ShowHelp();

    // WM_INITDIALOG's first steps: the resizer, the Advanced caption, the opening size.
    void BeginInitDialog();
    // Batch modes at WM_DESTROY: the rows saved, emptied when leaving the batch modes.
    void CloseBatchList();

    // Layout, fonts and placement.
    int ExtraHeightNow() const;
    // The height of one more text line, at the current scale.
    int LineStepNow() const;
    void OnGetMinMaxInfo(MINMAXINFO* info) const;
    void ApplyFindFont();
    // lineStep_ from the tops of two controls one text line apart.
    void MeasureLineStep(int upperId, int lowerId);
    // The one-line or several-line fields shown as multiline_ asks, their texts moved along:
    // escapedForm tells how a text goes into an edit; keepHostText keeps the text a host put
    // into the find edit while the dialog opens. False when those fields were shown already.
    bool SwapSearchFields(bool escapedForm, bool keepHostText);
    // The window's height for the fields shown: the opening height, the editor font's extra
    // height and, with several-line fields, three lines each; then the fields are swapped.
    void ResizeForFields();
    // firstFit: the monitor fit before the stored size is known.
    void RestoreSearchPlacement(unsigned firstFit);
    // measureUnsaved: a window opened without a stored size is measured even when unchanged.
    void SaveSearchPlacement(bool measureUnsaved);

    // Batch helpers.
    std::vector<int> CheckedBatchRows() const;
    // A batch run the row checks refused: the row selected, a number range dropped if asked.
    void RefuseBatchRun(const BatchRowCheck& check, const std::vector<int>& sent);
    // The path of a file row from the prompt; false when none was chosen or the dialog is gone.
    bool PromptFileRow(std::wstring* path);
    // A new row into the list; from a single mode the dialog comes back in the batch mode of its
    // kind, with the row last.
    void TakeBatchRow(std::optional<CBatchRow> row);
    void ShowAddBatchMenu();
    void ShowBatchOptionsMenu();

    const SearchDialogKind& kind_;
    CSearchFieldEdits fieldEdits_;
    CBatchList<T> batchList_;
    CDialogResizer resizer_;
    BatchRowList batchRows_;
    HWND host_;
    R* record_;
    HFONT fieldFont_ = nullptr;        // font of the find fields before the editor's font
    int fieldItemHeight_ = 0;
    PlacementSize savedSize_{};        // as read at WM_INITDIALOG
    UINT templateId_;
    UINT closeReason_ = IDCANCEL;
    uint32_t findInitMode_ = 0;
    int baseHeight100_ = 0;            // window height at 100 % font scale, editor font included
    int lineStep_ = 0;                 // one more text line of a several-line field
    int fontExtra_ = 0;                // extra height of the editor's font
    uint32_t fontExtraScale_ = 100;    // DPI scale percent when it was measured
    SIZE initialSize_{};
    bool replace_;
    bool multiline_ = false;
    bool batch_;
    bool initialised_ = false;
    bool placementChanged_ = false;
    bool refocusing_ = false;          // WM_SIZE passes the focus through the combos
    int subDialogs_ = 0;               // modal sub-dialogs open over this dialog
    bool closedPending_ = false;       // the closing message waits for the sub-dialogs
};
