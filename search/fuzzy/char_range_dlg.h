// CStrCharRangeDlg: edits one character range entry: a range of scripts, categories and an
// optional span of code points, or a literal string; with optional exceptions.
#pragma once
#include "common/controls/check_list.h"
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "resources/resource_ids.h"
#include "search/fuzzy/char_ranges.h"

#include <string>

class CStrCharRangeDlg : public CMyDialogImpl<CStrCharRangeDlg> {
public:
    enum { IDD = IDD_CHAR_RANGE };

    // Set by the caller before the dialog runs, read back after OK.
    uint32_t first = kNoCodePoint;
    uint32_t last = kNoCodePoint;
    std::string names;
    std::wstring text;
    std::wstring exceptions;
    bool isRange = true;
    bool noExceptions = true;

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    void OnInitDialog();
    void UpdateStates();
    void OnOk();
    LRESULT OnListRequest(WPARAM code, LPARAM lp);

    CCheckList categories_;
    CCheckList scripts_;
    CDialogResizer resizer_;
    CEditDD firstEdit_, lastEdit_, textEdit_, exceptionsEdit_;
    bool initialised_ = false;
};

// The code point a field stands for: empty is none, one character (or a surrogate pair)
// stands for itself, anything else is hexadecimal after an optional "U+".
uint32_t CodePointOfField(const std::wstring& field);

// Runs the editor on entry (owned by owner); on OK the entry takes the edited values, keeps
// its switch and derives its flags again. Returns the dialog's result.
INT_PTR EditCharRangeEntry(HWND owner, CharRangeEntry& entry);
