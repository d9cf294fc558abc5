// The fuzzy options dialog: six option switches, the similarity threshold and count, and the
// character ranges; kept in the data file "fuzzy", announced to every host frame on OK.
#pragma once
#include "common/controls/check_list.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "resources/resource_ids.h"
#include "search/fuzzy/options.h"

#include <windows.h>
#include <stdint.h>

class CFuzzyOptionsDlg : public CMyDialogImpl<CFuzzyOptionsDlg> {
public:
    enum { IDD = IDD_FUZZY_OPTIONS };
    CFuzzyOptionsDlg();

    const FuzzyOptions& Options() const { return options_; }
    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    void OnInitDialog();
    void FillLists();
    void ShowThresholdAndCount();
    void EnableThreshold();
    void OnReset();
    void OnAdd();
    void OnEditSelected();
    void OnDelete();
    void OnCut();
    void OnOk();
    void Close(INT_PTR result);
    void AppendEntry(CharRangeEntry entry);
    void TakeSwitchesFromRows();
    LRESULT OnListRequest(WPARAM code, LPARAM lp);
    LRESULT OnGetDispInfo(NMLVDISPINFOW* info);
    static void SwapRows(void* self, int a, int b);

    CDialogResizer resizer_;
    CCheckList optionList_;
    CCheckList rangeList_;
    HWND threshold_ = nullptr;
    HWND count_ = nullptr;
    FuzzyOptions options_;
    std::wstring cellText_;  // the text a row's cell shows, alive until the next request
    bool updating_ = false;
};

// Runs the dialog with parent as its owner: 1 when closed with OK, else 0.
uint64_t RunFuzzyOptionsDlg(HWND parent);
