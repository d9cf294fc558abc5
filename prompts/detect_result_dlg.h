// The encoding detection result: the host's candidates, the common Unicode and binary
// encodings and the user's code pages in one list, the file's first bytes previewed in the
// selected encoding, and the encoding the user picks.
#pragma once
#include "common/controls/check_list.h"
#include "common/dialogs/dialog_base.h"
#include "common/dialogs/dialog_resizer.h"
#include "common/formats/encoding_value.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <mlang.h>
#include <stdint.h>
#include <vector>

class CDetectDlg : public CMyDialogImpl<CDetectDlg> {
public:
    enum { IDD = IDD_DETECT_RESULT };
    CDetectDlg(const DetectEncodingInfo* candidates, uint32_t count, const uint8_t* data, uint32_t size,
               HIMAGELIST images)
        : candidates(candidates), count(candidates ? count : 0), data(data), size(data ? size : 0), images(images) {}

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

    void FillList();
    void ShowPreview();
    // The value of a row: the candidate's code page or the extra encoding; 0 past the rows.
    uint32_t RowValue(int row) const;

    CCheckList list;
    const DetectEncodingInfo* candidates;
    uint32_t count;
    const uint8_t* data;
    uint32_t size;
    EncodingValue result = 0;
    HIMAGELIST images;
    std::vector<uint16_t> userPages;
    std::vector<uint32_t> extras;
    CDialogResizer resizer;

private:
    void OnInitDialog();
    void OnOk();
    int FirstSelected() const;
};

// 0 when cancelled or nothing could be shown; else the chosen EncodingValue.
uint32_t RunDetectResult(HWND owner, const DetectEncodingInfo* candidates, uint32_t count, const uint8_t* data,
                         uint32_t size);
