#include "search/core/field_edits.h"
#include "common/dialogs/dialog_utils.h"
#include "resources/resource_ids.h"
#include "search/core/text.h"

namespace {
HWND ComboEdit(HWND dialog, int comboId) {
    HWND combo = GetDlgItem(dialog, comboId);
    return combo ? GetComboEdit(combo) : nullptr;
}
}  // namespace

void CSearchFieldEdits::Attach(HWND dialog, HWND historyWindow) {
    findEdit.historyButtonId = IDC_FIND_HISTORY_BUTTON;
    findEdit.commandId = IDC_FIND_NEXT;
    replaceEdit.historyButtonId = IDC_REPLACE_HISTORY_BUTTON;
    replaceEdit.commandId = IDC_FIND_NEXT;
    findEdit.Attach(GetDlgItem(dialog, IDC_FIND_MULTILINE), kMaxSearchText, nullptr, historyWindow);
    replaceEdit.Attach(GetDlgItem(dialog, IDC_REPLACE_MULTILINE), kMaxSearchText, nullptr, historyWindow);
    findComboEdit.Attach(ComboEdit(dialog, IDC_FIND_COMBO), kMaxSearchText, nullptr, historyWindow);
    replaceComboEdit.Attach(ComboEdit(dialog, IDC_REPLACE_COMBO), kMaxSearchText, nullptr, historyWindow);
}
