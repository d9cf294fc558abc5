// The test host's menus: one menu item per export, under the name a user reads. Each area
// lists its items in a file of its own (menu/menu_<area>.cpp); this file builds the menu bar
// from them and runs the chosen item.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class CTestHost;
struct HostExports;

// What a menu command works on: the editor's frame and view, and the library's exports.
struct HostSession {
    CTestHost& host;
    HostExports& exports;
};

struct HostMenuItem {
    const wchar_t* exportName;  // the export the item calls
    const wchar_t* label;       // as the user reads it, with its access key
    void (*run)(HostSession&);  // null: the dialog is not built yet
};

// The items of each area, in menu order.
std::vector<HostMenuItem> FindMenuItems();           // menu/menu_find.cpp
std::vector<HostMenuItem> GrepMenuItems();           // menu/menu_grep.cpp
std::vector<HostMenuItem> SearchOptionMenuItems();   // menu/menu_search_options.cpp
std::vector<HostMenuItem> FilePromptMenuItems();     // menu/menu_file_prompts.cpp
std::vector<HostMenuItem> WizardMenuItems();         // menu/menu_wizards.cpp
std::vector<HostMenuItem> SettingsMenuItems();       // menu/menu_settings.cpp
std::vector<HostMenuItem> CommandMenuItems();        // menu/menu_commands.cpp

enum : UINT {
    kHostCmdFirst = 40000,  // kHostCmdFirst + n: the n-th item of HostMenuCommands()
    kHostCmdExit = 40999,
    kHostCmdToolFirst = 41000,  // kHostCmdToolFirst + n: the n-th stored external tool
    kHostMaxToolItems = 500,
};

// Every item in menu order; the menu bar built from them (File, Search, Wizards, Tools; the
// areas of one menu apart by separators, File ending in Exit, Tools ending in the stored
// external tools).
const std::vector<HostMenuItem>& HostMenuCommands();
HMENU BuildHostMenu();
// The shortcut keys the labels name after their tab ("Ctrl+F", "F3", "Shift+F3"), for the
// frame; null when no label names one.
HACCEL BuildHostAccelerators();
// The shortcut a label names, as an accelerator entry for command; false when it names none.
bool ParseMenuShortcut(const wchar_t* label, WORD command, ACCEL* out);
// The Tools menu's list of stored tools built anew (after the library said they changed);
// nothing when the frame has no menu.
void RefreshHostToolsMenu(HWND frame);
// Runs the item behind a command id (a stored tool's too); false when the id is not one of
// the menu's.
bool RunHostMenuCommand(HostSession& session, UINT id);
// The index of the item calling exportName with this label, or -1 (tests choose items so).
int FindHostMenuCommand(const wchar_t* label);

// The status bar line after an export returned: "<name> returned 0x..".
void ShowExportResult(HostSession& session, const wchar_t* exportName, unsigned long long result);
