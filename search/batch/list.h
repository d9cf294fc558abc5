// CBatchList: list 119 of the search dialogs' batch modes, a check-box list over the dialog's
// vector of batch rows. Row i of the vector is row i of the list; the list items carry only
// check states and callback texts. The list edits cells in place with CEditLabel, adds, deletes,
// pastes, imports and exports rows, and applies the dialog's options to the selected rows.
// One template, two instances: CBatchList<CFindDlg> and CBatchList<CGrepDlg>.
#pragma once
#include "common/controls/check_list.h"
#include "search/batch/row.h"
#include "search/core/flags.h"

#include <stdint.h>
#include <string>
#include <vector>

class CFindDlg;
class CGrepDlg;

enum : UINT {
    // Cell editor to its list: wParam the direction (0, +1 next cell, -1 previous cell),
    // lParam 1 to take the text, 0 to drop it. Result 1: the editor closes.
    WM_EDITLABEL_END = WM_APP + 0x8B,
    // Posted to the list to open the editor: wParam the row, lParam the logical column.
    WM_EDITLABEL_BEGIN = WM_APP + 0x8C,
};

// The in-place editor of one cell: an edit child of the list that reports to it and closes
// itself once, after the list has answered.
class CEditLabel : public fw::CMessageMapWindow {
public:
    CEditLabel() = default;
    ~CEditLabel() override;
    // Creates the edit over the rectangle of the list's client area.
    bool Create(HWND list, const RECT& rect, HFONT font, size_t limit, const wchar_t* text);
    // Closes it without telling the list.
    void Close();
    bool IsOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }
    std::wstring Text() const;

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    // Tells the list; closes when it says so.
    void End(int direction, bool commit);
    bool closing_ = false;
};

// Positions in the row vector that follow their rows while the list inserts, deletes and moves
// rows: a run's rows until the host has answered. A deleted row's position becomes -1.
class CBatchRowMarks {
public:
    void Watch(std::vector<int>* positions) { watched_.push_back(positions); }
    void Forget(std::vector<int>* positions);
    void Inserted(int at, int count);
    void Erased(int at);
    void Swapped(int a, int b);
    void Cleared();

private:
    std::vector<std::vector<int>*> watched_;
};

// What the selected rows have in common; 2 (or -1 for the mode) where they differ.
struct BatchSelectionState {
    int matchCase = 0;
    int wholeWord = 0;
    int mode = 0;   // SearchModeIndex, -1 mixed
    int fuzzy = 0;
    bool sameFind = true;
    bool sameReplace = true;
    std::wstring find;
    std::wstring replace;
    bool anyFile = false;
};

template <class T>
class CBatchList : public CCheckList {
public:
    CBatchList();
    ~CBatchList() override;

    // ---- State the owner sets and reads ----
    int editRow = -1;
    int editColumn = 0;         // logical: 0 title, 1 find, 2 replace
    wchar_t addCaption[40] = {};
    uint8_t pending = 0;        // the dialog's texts or options changed since Update
    uint8_t findChanged = 0;
    uint8_t replaceChanged = 0;
    uint8_t titleShown = 0;
    uint8_t countShown = 0;
    bool rowsChanged = false;   // the rows differ from what was stored
    uint8_t loading = 0;        // the rows are being shown in the dialog's fields, not typed

    // ---- Set-up and rows ----
    bool Init(T* owner);
    bool Attached() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void Detach();
    void FillItems();
    void RedrawRow(int row);
    void RedrawAllRows();
    int AddRow(CBatchRow row, bool append);
    void InsertRows(int index, BatchRowList rows);
    void AddNewRow();
    void AddFileRow(const wchar_t* path);
    bool DeleteSelectedRows();
    void PasteFromClipboard();
    // Bit 0 of every row from its check state; true when any changed.
    bool SyncRowChecks();
    // The rows into the batch data file when they changed (the editor's text and the check
    // states taken first). Rows nobody changed are not written back, so a file the dialog
    // could not read stays as it was.
    void SaveRows();
    void SelectOnly(int row);
    CBatchRowMarks& Marks() { return marks_; }

    // ---- The dialog's options and the rows ----
    bool GetSelectionState(BatchSelectionState* state) const;
    void LoadSelectionIntoDialog();
    void UpdateSelectedRows();
    void ToggleSelectedRowsFlag(UINT menuId);

    // ---- Menu, columns, file rows, buttons ----
    using CCheckList::ShowContextMenu;
    LRESULT ShowContextMenu(HMENU menu);
    void ToggleTitleColumn();
    void ToggleCountColumn(bool on);
    void OpenSelectedFileRows();
    void UpdateOwnerButtons();

    // ---- Cell editing ----
    LRESULT BeginLabelEdit(int row, int column);
    // The editor's end; true when it is to close.
    bool EndLabelEdit(int direction, bool commit);
    RECT GetCellRect(int row, int column) const;
    void GrowEditLabel();
    // Ends an open editor, taking its text or not (the dialog closes, the rows change).
    void CloseEditor(bool commit);

    // ---- Text, files ----
    bool GetItemsText(std::wstring* text, bool fullRows, bool selectedOnly) override;
    using CCheckList::GetItemsText;
    void ImportFile();
    void ExportFile();
    // The import and export without their prompts.
    void ImportFrom(const wchar_t* path);
    bool ExportTo(const wchar_t* path, int filterIndex);

    // ---- The owner's side ----
    // The dialog's buttons of the list: import, export, update and the list's menu.
    bool OnOwnerButton(WORD id);
    // The checked regular-expression rows, each checked by the host; false after selecting
    // the first one it refused.
    bool ValidateRegexRows();
    // WM_CHECKLIST_PARENT from the list.
    LRESULT OnOwnerCommand(WPARAM code, LPARAM lp);
    // WM_NOTIFY from the list: texts, label editing, double click and Enter.
    bool OnOwnerNotify(NMHDR* header, LRESULT* result);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
        FW_MESSAGE_HANDLER(WM_KEYDOWN, OnListKeyDown)
        FW_MESSAGE_HANDLER(WM_EDITLABEL_END, OnEditLabelEnd)
        FW_MESSAGE_HANDLER(WM_EDITLABEL_BEGIN, OnEditLabelBegin)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnEditorCommand)
        FW_CHAIN_MSG_MAP(CCheckList)
    FW_END_MSG_MAP()

    static void SwapRowsCallback(void* context, int a, int b);

private:
    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL&) { return DLGC_WANTALLKEYS; }
    LRESULT OnListKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled);
    LRESULT OnEditLabelEnd(UINT, WPARAM wp, LPARAM lp, BOOL&) { return EndLabelEdit(static_cast<int>(wp), lp != 0) ? 1 : 0; }
    LRESULT OnEditLabelBegin(UINT, WPARAM wp, LPARAM lp, BOOL&) { return BeginLabelEdit(static_cast<int>(wp), static_cast<int>(lp)); }
    LRESULT OnEditorCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);

    BatchRowList& Rows() const;
    HWND Dialog() const;
    SearchFlags DefaultFlags() const;
    bool HasCountColumn() const;
    // Columns by kind, as they stand.
    enum ColumnKind { kTitleColumn, kFindColumn, kReplaceColumn, kOptionsColumn, kCountColumn };
    int LogicalColumn(int displayColumn) const;
    ColumnKind KindOf(int displayColumn) const;
    int DisplayColumn(int logical) const;
    void SetColumnWidths(const std::vector<UINT>& titles, const std::vector<int>& widths);
    std::vector<int> ColumnWidths() const;
    void OnGetDispInfo(NMLVDISPINFOW* info);
    LRESULT OnBeginListLabelEdit(const NMLVDISPINFOW* info);
    void SetRowImage(int row);
    // Bit 0 of the row from its check state; true when it changed.
    bool TakeRowCheck(int row);
    // The state images of the rows from first on, by their check bits.
    std::vector<uint8_t> RowImages(size_t first, size_t count) const;
    void OnDropFiles(HDROP drop);
    void ChooseFileRow();
    void ToggleSchemaSetting(uint16_t row);

    T* owner_ = nullptr;
    CEditLabel editor_;
    CBatchRowMarks marks_;
    wchar_t letters_[8] = {};
    std::wstring countText_;
};

extern template class CBatchList<CFindDlg>;
extern template class CBatchList<CGrepDlg>;
