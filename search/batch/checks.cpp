/*
 * Checks a run's rows in order, stopping at the first refusal, and can move focus and selection to
 * a row in the list.
 */
#include "search/batch/checks.h"
#include "common/dialogs/dialog_utils.h"
#include <commctrl.h>
#include "search/batch/row.h"
#include "search/core/requests.h"

BatchRowCheck CheckBatchRunRows(HWND dialog, HWND host, BatchRow* rows, size_t count, bool replaceMode,
                                uint32_t command) {
    BatchRowCheck check;
    for (size_t k = 0; k < count; ++k) {
        // Indexing steps by the size of BatchRow, so the downcast needs CBatchRow to have that
        // same size.
        auto& row = static_cast<CBatchRow&>(rows[k]);
        const std::wstring find(row.Find()), replace(row.Replace());
        bool dropRange = false;
        const uint32_t checked = PreSearchChecks(dialog, host, find.c_str(), replaceMode ? replace.c_str() : nullptr,
                                                 &row.flags, replaceMode, false, command, nullptr, &dropRange);
        if (checked != 0) continue;
        check.refused = static_cast<int>(k);
        check.dropNumberRange = dropRange;
        return check;
    }
    return check;
}

void SelectRefusedBatchRow(HWND dialog, HWND list, int row) {
    if (!list || row < 0) return;
    // Posted, so the focus moves once the current message is done; TRUE says that wParam is a
    // control's window handle.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    DeselectAllListItems(list);
    SetListItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}
