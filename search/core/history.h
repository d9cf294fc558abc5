// Combo histories of the search fields and the texts that enter the fields from the host and
// from the editor.
#pragma once
#include "search/core/fields.h"
#include <optional>
#include <string>
#include <string_view>

// History lists (StringHistory ids).
enum : int {
    kHistoryFind = 0,
    kHistoryReplace = 1,
    kHistoryGrepFileTypes = 2,
    kHistoryGrepFolders = 3,
};

// "MaxFindHistory" as the last search dialog read it when it was created.
void SetFindHistoryLength(uint32_t length);
uint32_t FindHistoryLength();
// Reads "MaxFindHistory" as the history length; run when a search dialog is created.
uint32_t LoadFindHistoryLength();

// showText: false leaves the combo's edit text as it is (a combo hidden behind the multi-line
// edit, whose text comes from that edit when it is shown).
void FillFindHistoryCombo(HWND combo, int list, std::wstring_view current, bool showText = true);
// Moves the field's text to the top of its history and saves the history; gives the text
// (with line breaks for the multi-line fields), none without the combo or the edit.
std::optional<std::wstring> ReadFindTextAndRemember(HWND dialog, HWND combo, int list, bool escapeControls);

// multilineShown: whether the multi-line edits are (or are about to be) the fields shown; a
// hidden edit is left as it is (its text comes from the combo when it is shown). Without it
// both pairs are set.
void SetFindTextFromHost(HWND dialog, std::wstring_view find, const wchar_t* replace, bool always,
                         uint32_t findInitMode, SearchFlags hostFlags, SearchFlags flags,
                         std::optional<bool> multilineShown = std::nullopt);
// Takes the selection or the word at the caret from the host as the mode says.
void FillFindTextFromSelection(uint32_t findInitMode, HWND host, HWND dialog, bool targetIsMultiline, HWND target,
                               SearchFlags* flags, uint32_t menuOptions);
