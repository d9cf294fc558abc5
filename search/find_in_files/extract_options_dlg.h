// The extract options of both search dialogs: the file-name display, the context lines and
// their separator, and the frequency option with its line count, format and ignore list.
#pragma once
#include <wchar.h>
#include "common/controls/check_list.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "resources/resource_ids.h"
#include "search/core/flags.h"
#include <stdint.h>
#include <string>
#include <vector>

struct ExtractOptions {
    SearchFlags flags = 0;       // bits 11, 15, 23, 24, 25, 28 and 51 are edited
    uint8_t linesAbove = 0;      // 0 to 20
    uint8_t linesBelow = 0;
    std::wstring separator;
    bool replaceCaller = false;  // the Find dialog in replace mode: no file-name display
    bool findInFiles = false;    // seven file-name display items instead of four
};

constexpr uint8_t kExtractMaxContextLines = 20;
constexpr size_t kExtractSeparatorMaxChars = 9999;

class CExtractOptionsDlg : public CMyDialogImpl<CExtractOptionsDlg> {
public:
    enum { IDD = IDD_EXTRACT_OPTIONS };
    explicit CExtractOptionsDlg(const ExtractOptions& options) : options_(options) {}
    const ExtractOptions& Options() const { return options_; }
    const std::vector<std::wstring>& Entries() const { return entries_; }

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    void OnInitDialog();
    void OnReset();
    void OnOk();
    void UpdateStates();
    bool OnListNotify(const NMHDR* header, LRESULT* result);
    void AddRow();
    void DeleteRows();
    bool EndLabelEdit(int row, const wchar_t* text);
    void ResetRows();
    // The list's protocol: its commands and its rows' text.
    LRESULT OnListCommand(WPARAM code, LPARAM lp);
    LRESULT InsertPastedRow(const CheckListRowText* row);
    static void SwapEntries(void* context, int a, int b);
    int DisplayChoice() const;

    CDialogResizer resizer_;
    CCheckList ignoreList_;
    std::vector<std::wstring> entries_;
    ExtractOptions options_;
    int newRow_ = -1;         // the row Add appended, until its label is edited
    bool listChanged_ = false;
    bool listDamaged_ = false;
};

// Runs the dialog owned by owner; IDOK with the choices in *options, else IDCANCEL.
INT_PTR RunExtractOptionsDlg(HWND owner, ExtractOptions* options);

// The dialog over a search dialog's host record (its context lines and separator) and the
// flags it keeps the extract bits in; on OK they are written back.
template <class Record>
INT_PTR RunExtractOptionsOnRecord(HWND owner, Record* record, SearchFlags* flags, bool replaceCaller, bool findInFiles) {
    const size_t capacity = sizeof(record->extractSeparator) / sizeof(record->extractSeparator[0]);
    ExtractOptions options;
    options.flags = *flags;
    options.linesAbove = record->linesAbove;
    options.linesBelow = record->linesBelow;
    options.separator.assign(record->extractSeparator, wcsnlen(record->extractSeparator, capacity - 1));
    options.replaceCaller = replaceCaller;
    options.findInFiles = findInFiles;
    const INT_PTR result = RunExtractOptionsDlg(owner, &options);
    if (result != IDOK) return result;
    *flags = options.flags;
    record->linesAbove = options.linesAbove;
    record->linesBelow = options.linesBelow;
    const size_t n = options.separator.size() < capacity - 1 ? options.separator.size() : capacity - 1;
    wmemcpy(record->extractSeparator, options.separator.data(), n);
    record->extractSeparator[n] = 0;
    return result;
}
