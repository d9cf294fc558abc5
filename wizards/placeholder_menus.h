// Popup menus that type a placeholder ("$(Filename)") or a line-break escape into an edit at
// its caret. The placeholders are the items of menu IDM_PLACEHOLDERS of the localized module
// (item id = index + 1, text = placeholder, a tab, a description); each caller removes those
// that make no sense for its edit with a fixed-length table of indexes.
//
//   ShowPlaceholderMenu(dialog, button, editId, kCombineDestExclusions);
//
// The popup opens below the button (right-aligned where the system aligns menus so); the
// dialog owns it and holds the edit. Cancelling leaves the edit as it was.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

constexpr size_t kPlaceholderExclusions = 16;
constexpr size_t kNewlineExclusions = 14;
constexpr size_t kToolPlaceholderExclusions = 5;

// The callers' tables (placeholder indexes; the menu ids are one higher).
extern const uint16_t kCombineDestExclusions[kPlaceholderExclusions];      // combine destination
extern const uint16_t kSplitFolderExclusions[kPlaceholderExclusions];      // split folder template
extern const uint16_t kSplitFileExclusions[kPlaceholderExclusions];        // split file-name template
extern const uint16_t kSplitHeaderExclusions[kNewlineExclusions];          // split header and footer
extern const uint16_t kToolExclusions[kToolPlaceholderExclusions];         // external tool properties

void ShowPlaceholderMenu(HWND dialog, HWND button, uint32_t editId, const uint16_t (&exclusions)[kPlaceholderExclusions]);
// Also offers the three line breaks, typed as the escapes \r\n, \r and \n.
void ShowNewlineMenu(HWND dialog, HWND button, uint32_t editId, const uint16_t (&exclusions)[kNewlineExclusions]);
void ShowToolPlaceholderMenu(HWND dialog, HWND button, uint32_t editId,
                             const uint16_t (&exclusions)[kToolPlaceholderExclusions]);

// The parts the menus are made of.
// Loads the menu and removes the excluded items (missing ones are skipped); the popup is
// *loaded's first sub-menu. Null when the menu is missing.
HMENU LoadPlaceholderPopup(HMENU* loaded, const uint16_t* exclusions, size_t count, bool lineBreaks);
// What choosing command id types: the item's text up to its tab (at most 79 characters), or
// the escape of a line-break item; empty for 0.
std::wstring PlaceholderText(HMENU popup, UINT id);
