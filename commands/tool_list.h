// The editor's external tools: the process-wide list, its stored form (the binary setting
// "Tools" of the Common key, which the host reads to run the tools), the default tools and
// unique titles. The host is told of every change the library saves.
//
// "Tools": u32 magic 0x00FF0802, i32 count, then per tool six texts (u32 length in UTF-16
// units, the units, no terminator: title, command, arguments, folder, icon file, input
// file), i32 iconIndex, u32 encoding, u32 choice1655, u32 choice1656 and eight bytes
// (flag1374, flag1494, enabled, flag1657, flag1658, choice1684, flag1712Off, flag1740).
#pragma once
#include "common/settings/settings_store.h"

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

constexpr size_t kToolTitleChars = 80;
constexpr size_t kToolPathChars = 260;
constexpr uint32_t kToolsMagic = 0x00FF0802;
constexpr uint32_t kNoToolImage = 0xFFFFFFFF;

// One external tool. The options behind the numbered fields are the host's; the library
// stores and edits them only.
struct ToolRecord {
    wchar_t title[kToolTitleChars];
    wchar_t command[kToolPathChars];    // may hold environment variables and placeholders
    wchar_t arguments[kToolPathChars];
    wchar_t folder[kToolPathChars];
    wchar_t iconFile[kToolPathChars];   // may hold environment variables
    wchar_t inputFile[kToolPathChars];  // used when choice1656 is 3
    int32_t iconIndex;                  // -1: none
    uint32_t imageIndex;                // among the loaded tool icons; not stored
    uint32_t choice1655;
    uint32_t choice1656;
    uint32_t encoding;                  // EncodingValue; 0 stands for the system code page
    uint8_t flag1374;
    uint8_t flag1494;
    uint8_t enabled;
    uint8_t flag1657;
    uint8_t flag1658;
    uint8_t choice1684;
    uint8_t flag1712Off;
    uint8_t flag1740;
};

using ToolList = std::vector<ToolRecord>;
// The list of this process; every dialog and export reloads it before use.
ToolList& Tools();

// A zeroed record that is enabled, as every new tool starts.
ToolRecord NewToolRecord();

// The stored form, one reader and one writer. The reader fills list from the value and
// returns 1 when its entries end exactly at its end, else 0 (the entries read before a
// damaged one stay in the list); *present tells whether a value was there at all.
uint32_t ParseToolsValue(const uint8_t* data, size_t size, ToolList* list);
std::string BuildToolsValue(const ToolList& list);
uint32_t ReadToolsValue(SettingsKey key, bool* present = nullptr);
// 0 when the value could not be written.
uint32_t WriteToolsValue(SettingsKey key);

// Reads the list from the Common key and numbers the tools' icons: each tool with an icon
// file gets the next image number, the others kNoToolImage. The reader's result (0 also when
// the key cannot be opened); *damaged: a value was stored but could not be read whole.
uint32_t LoadToolList(bool* damaged = nullptr);
// 1 when the list was written, 0 when the key could not be opened or the value written.
uint32_t SaveToolList();
// Replaces the list by the default tools of this system.
void SetDefaultTools();
// HM_SETTINGS_CHANGED with SCM_TOOLS to every host frame, of this and of other processes
// (those of a hung process are given up after a short wait).
void NotifyToolsChanged();
// ResetTools: the default tools stored, and the frames told when they were; SaveToolList's result.
uint32_t StoreDefaultTools();

// A title of at most 79 characters that no tool has: trailing digits counted up ("Grep" gives
// "Grep2", "Grep5" gives "Grep6"), the stem shortened where the number would not fit.
using ToolTitleExists = bool (*)(const wchar_t* title, void* context);
std::wstring MakeUniqueToolTitle(const wchar_t* title, ToolTitleExists exists, void* context);
