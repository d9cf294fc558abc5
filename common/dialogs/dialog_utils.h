// Small helpers the dialogs share: list-view columns and selection, combo boxes, dialog
// items, focus repair and access-key removal.
#pragma once
#include <windows.h>
#include <stdint.h>

LRESULT InsertListColumns(HWND list, UINT title1, int width1, UINT title2 = 0, int width2 = 0, UINT title3 = 0,
                          int width3 = 0);
struct ListColumnPercent {
    UINT title;
    int percent;
};
void InsertListColumnsPercent(HWND list, const ListColumnPercent* columns, int count);
// LVM_SETITEMSTATE of the bits in mask (row -1: every row).
void SetListItemState(HWND list, int row, UINT state, UINT mask);
void SelectListItem(HWND list, int row);
void DeselectAllListItems(HWND list);

constexpr int kComboEditId = 1001;
HWND GetComboEdit(HWND combo);
void SetComboDropWidth(HWND combo);
void ShowDlgItem(HWND dialog, int id, int showCommand);
void EnableDlgItem(HWND dialog, int id, bool enable);
void ToggleDlgButton(HWND dialog, int id);
int32_t GetItemTopToBottom(HWND dialog, const RECT* rect, int id);
void FixDialogFocus(HWND dialog);
bool RemoveAccessKey(wchar_t* text);
void RemoveAccessKeysFromDialog(HWND dialog);
