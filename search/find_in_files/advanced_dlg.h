// The advanced options of Find in Files: four option bits, the regular-expression group, the
// ignore pattern of file names, the folder question and a range of file dates, edited on a copy.
#pragma once
#include "common/dialogs/dialog_base.h"
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_resizer.h"
#include "resources/resource_ids.h"
#include "search/core/flags.h"
#include <string>

struct GrepAdvancedOptions {
    SearchFlags flags;
    std::wstring ignorePattern;
    uint64_t earliestDate;  // FILETIME, 0 = no bound
    uint64_t latestDate;
};

class CGrepAdvancedDlg : public CMyDialogImpl<CGrepAdvancedDlg> {
public:
    enum { IDD = IDD_GREP_ADVANCED };
    explicit CGrepAdvancedDlg(const GrepAdvancedOptions& options) : options_(options) {}
    const GrepAdvancedOptions& Options() const { return options_; }

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    void OnInitDialog();
    void OnReset();
    void OnOk();
    void UpdateStates();
    void ReadDates(uint64_t* earliest, uint64_t* latest) const;

    CEditDD patternEdit_;
    GrepAdvancedOptions options_;
    CDialogResizer resizer_;
};

// Runs the dialog owned by owner; IDOK with the edited copy in *options, else IDCANCEL.
INT_PTR RunGrepAdvancedDlg(HWND owner, GrepAdvancedOptions* options);

// A date picker's day as the FILETIME of its local midnight; 0 when it shows no date.
uint64_t ReadDatePickerDay(HWND picker);
void SetDatePickerDay(HWND picker, uint64_t fileTime);
