// The batch options: whether the results of each saved search are separated, and the
// separator line with its "$(Find)" placeholder. The library only edits the two settings;
// the host reads them.
#pragma once
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_base.h"
#include "resources/resource_ids.h"

#include <stdint.h>

constexpr wchar_t kBatchSepKey[] = L"BatchSep";
constexpr wchar_t kBatchSepDefault[] = L"===== $(Find) =====";
constexpr size_t kBatchSepChars = 260;

class CBatchOptionsDlg : public CMyDialogImpl<CBatchOptionsDlg> {
public:
    enum { IDD = IDD_BATCH_OPTIONS };

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    void OnInitDialog();
    void OnOk();
    void OnReset();
    void ShowPlaceholderMenu();
    void UpdateStates();
    void ShowHelp();

    CEditDD separatorEdit_;
    wchar_t separator_[kBatchSepChars] = {};
    uint8_t enabled_ = 1;
};

// Runs the dialog over parent; 1 OK, 2 Cancel.
INT_PTR RunBatchOptionsDlg(HWND parent);
