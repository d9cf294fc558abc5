// The text options menus of the find and replace fields (buttons 1371 and 1413): syntax items
// for the mode, the "FindInit" choices, the field options and the saved searches.
#pragma once
#include "search/batch/row.h"
#include "search/core/flags.h"
#include <windows.h>

// menuOptions bits.
enum : uint32_t {
    kTextMenuFieldOptions = 0x1,    // multi-line, font and highlight items
    kTextMenuSwap = 0x2,
    kTextMenuSync = 0x4,
    kTextMenuSyncChecked = 0x8,
    kTextMenuClearInSelection = 0x20,
    kTextMenuBatchRows = 0x40,
    kTextMenuPlaceholders = 0x80,   // placeholder items 24-27, no highlight item
};

struct TextMenuRequest {
    HWND dialog;
    HWND target;             // the combo or the multi-line edit the menu writes into
    RECT button;             // screen rectangle of the button
    bool replaceField;
    bool singleLine;
    SearchFlags* flags;
    uint32_t* findInitMode;  // null: no "FindInit" items
    HWND host;
    bool targetIsMultiline;
    uint32_t menuOptions;
};

// The menu being shown: the popup to track and what it was built from.
class CTextOptionsMenu {
public:
    explicit CTextOptionsMenu(const TextMenuRequest& request);
    ~CTextOptionsMenu();
    CTextOptionsMenu(const CTextOptionsMenu&) = delete;
    CTextOptionsMenu& operator=(const CTextOptionsMenu&) = delete;

    HMENU Popup() const { return popup_; }
    UINT BaseMenuId() const { return baseId_; }
    // Tracks the popup below the button; the chosen command or 0.
    uint32_t Track();
    // Carries out the text choices; returns the command for the caller's choices.
    uint32_t Apply(uint32_t command);

private:
    void Build();
    void InsertItem(UINT& pos, UINT id, UINT stringId, UINT state = MFS_ENABLED);
    void InsertSeparator(UINT& pos);
    void InsertAtCaret(const wchar_t* text);

    TextMenuRequest req_;
    HMENU baseMenu_ = nullptr;   // loaded menu resource; its first submenu is the popup
    HMENU popup_ = nullptr;
    HMENU batchPopup_ = nullptr;
    UINT baseId_ = 0;
    BatchRowList rows_;
};

uint32_t ShowFindTextOptionsMenu(const TextMenuRequest& request);
// Looks up the button and the target in the dialog and shows the menu.
uint32_t ShowTextMenuFromButton(HWND dialog, int buttonId, int targetId, bool replaceField, bool singleLine,
                                SearchFlags* flags, uint32_t* findInitMode, HWND host, uint32_t menuOptions);
