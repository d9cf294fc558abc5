// CNumberRangeDlg: edits a number-range expression in separate fields (kind, bounds, step,
// CIDR block, text around the value, date format, decimal separator) and rebuilds it.
#pragma once
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "resources/resource_ids.h"
#include "search/number_range/fields.h"

#include <string>

class CNumberRangeDlg : public CMyDialogImpl<CNumberRangeDlg> {
public:
    enum { IDD = IDD_NUMBER_RANGE };
    CNumberRangeDlg();

    HWND hostWindow = nullptr;  // receives HM_RUN_COMMAND
    // Filled by the caller before the dialog runs, rebuilt by the dialog on OK.
    std::wstring expression;

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

    // For tests: the fields as the dialog reads them.
    NumberRangeFields ReadFields() const;

private:
    void OnInitDialog();
    bool OnCommand(WORD code, WORD id);
    void OnOk();
    void Close(INT_PTR result);
    int Kind() const;
    void CheckKind(int kind);
    NumberRangeBuild Build();
    void UpdateStates();
    void RefreshCidr();
    void OnCidrChanged();
    void DatePreview();
    void OnDecimalSeparatorChanged();
    void OnComboChanged(int id);
    void RefreshDefaultCaptions();
    void FormatMenu();
    void RunLocaleSettings();
    std::wstring Text(int id) const;
    void SetText(int id, const std::wstring& text);

    CDialogResizer resizer_;
    CEditDD lowerEdit_, upperEdit_, cidrEdit_, prefixEdit_, suffixEdit_;
    CComboEditDelete dateFormatEdit_;
    NumberRangeLocale locale_;
    NumberRangeContext context_;  // only its date patterns: the current compiled date formats
    std::wstring previewCaption_;
    std::wstring localeDateCaption_, localeDecimalCaption_;
    bool updating_ = false;
};

// Runs the dialog for a caller's find text with the host window as parent. A text of 520
// characters or more is refused with a message (IDCANCEL, nothing changed). Returns the
// dialog's result; on IDOK *expression holds the rebuilt expression.
INT_PTR RunNumberRangeDlg(HWND host, const std::wstring& findText, std::wstring* expression);

// The dialog on a search dialog's find field (multi-line text without carriage returns, or
// the combo's text); on IDOK the field takes the expression when the dialog still stands.
INT_PTR RunNumberRangeDlgOnField(HWND host, HWND dialog, HWND field, bool multiline);
