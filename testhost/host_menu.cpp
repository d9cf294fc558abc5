/*
 * Builds the menu bar and the shortcut table and runs commands, all from one flat item list that
 * MenuLayout gathers from the area functions. An item's index in that list is its identity: menu
 * and accelerators add it to kHostCmdFirst, and RunHostMenuCommand subtracts it again. Stored
 * external tools stay outside the list, with ids counted from kHostCmdToolFirst, and are read anew
 * whenever their part of the Tools menu is built.
 */
#include "host_menu.h"
#include "host_exports.h"
#include "host_tools.h"
#include "test_host.h"
#include "tool_runs.h"

#include <string.h>
#include <wchar.h>
#include <wctype.h>

namespace {

using AreaItems = std::vector<HostMenuItem> (*)();
struct MenuGroup {
    const wchar_t* title;
    const AreaItems* areas;
    int areaCount;
};

const AreaItems kFileAreas[] = {&FilePromptMenuItems};
const AreaItems kSearchAreas[] = {&FindMenuItems, &GrepMenuItems, &SearchOptionMenuItems};
const AreaItems kWizardAreas[] = {&WizardMenuItems, &SettingsMenuItems};
const AreaItems kToolAreas[] = {&CommandMenuItems};
// The order here is the order on the menu bar, and kExitGroup and kToolsGroup are positions in it.
// Moving a group means changing them too, and each count must match its array.
const MenuGroup kGroups[] = {
    {L"&File", kFileAreas, 1},
    {L"&Search", kSearchAreas, 3},
    {L"&Wizards", kWizardAreas, 2},
    {L"&Tools", kToolAreas, 1},
};
constexpr size_t kExitGroup = 0;   // the menu that ends in Exit
constexpr size_t kToolsGroup = 3;  // the menu that ends in the stored tools

// Every item, and the index of the first item of each area (one past the last at the end);
// each group's areas follow one another.
struct Layout {
    std::vector<HostMenuItem> items;
    std::vector<size_t> areaStart;
};

// Built on first use and then kept, so indices and command ids stay the same while the program
// runs. Only the label and name pointers are copied, so the strings behind them must last as long.
const Layout& MenuLayout() {
    static const Layout layout = [] {
        Layout l;
        for (const MenuGroup& g : kGroups)
            for (int a = 0; a < g.areaCount; ++a) {
                l.areaStart.push_back(l.items.size());
                for (const HostMenuItem& item : g.areas[a]()) l.items.push_back(item);
            }
        // The closing entry lets the last area be measured like the others, as areaStart[area + 1]
        // - areaStart[area].
        l.areaStart.push_back(l.items.size());
        return l;
    }();
    return layout;
}

struct NamedKey {
    const wchar_t* name;
    WORD key;
};
// Names are compared exactly, including case: a label must say "Del", not "Delete", to get its
// key.
constexpr NamedKey kNamedKeys[] = {
    {L"F1", VK_F1}, {L"F2", VK_F2}, {L"F3", VK_F3},   {L"F4", VK_F4},   {L"F5", VK_F5},   {L"F6", VK_F6},
    {L"F7", VK_F7}, {L"F8", VK_F8}, {L"F9", VK_F9},   {L"F10", VK_F10}, {L"F11", VK_F11}, {L"F12", VK_F12},
    {L"Del", VK_DELETE}, {L"Ins", VK_INSERT},
};

// The stored tools after the Tools menu's own items: "&1 Title" to "&9", then "1&0" and
// letters; a tool the list marks as not enabled is grayed.
void AppendToolItems(HMENU pop) {
    std::vector<HostTool> tools;
    ReadHostTools(&tools);
    AppendMenuW(pop, MF_SEPARATOR, 0, nullptr);
    if (tools.empty()) {
        AppendMenuW(pop, MF_STRING | MF_GRAYED, kHostCmdToolFirst, L"(No E&xternal Tools Stored)");
        return;
    }
    static const wchar_t kKeys[] = L"1234567890BDEFGHIJKLMOQSUVWXYZ";
    for (size_t i = 0; i < tools.size() && i < kHostMaxToolItems; ++i) {
        std::wstring title;
        // A single & in a menu label marks the access key, so a title's own are doubled: "A&B"
        // becomes "A&&B" and shows as typed.
        for (wchar_t c : tools[i].title) title += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
        // sizeof counts the closing null, hence i + 1: the 30 keys serve the first 30 tools, and
        // later ones show the bare title.
        std::wstring label = i + 1 < sizeof(kKeys) / sizeof(kKeys[0]) ? std::wstring(L"&") + kKeys[i] + L" " + title : title;
        AppendMenuW(pop, MF_STRING | (tools[i].enabled ? 0 : MF_GRAYED), kHostCmdToolFirst + i, label.c_str());
    }
}

// Counts the entries that BuildHostMenu puts before the tools, so a change to how it fills the
// Tools menu must be made here too. The groups before it have 1 + 3 + 2 areas, so its own area is
// number 6.
size_t ToolsMenuOwnItems() {
    const Layout& l = MenuLayout();
    size_t area = 0, items = 0;
    for (size_t g = 0; g < kToolsGroup; ++g) area += static_cast<size_t>(kGroups[g].areaCount);
    for (int a = 0; a < kGroups[kToolsGroup].areaCount; ++a, ++area)
        items += l.areaStart[area + 1] - l.areaStart[area] + (a > 0 ? 1 : 0);
    return items;
}

// Menu and accelerators both leave out items without a run function, so this answers an id that
// arrives another way.
void NotBuiltYet(HostSession& session, const HostMenuItem& item) {
    std::wstring text = std::wstring(item.exportName) + L" is not wired into the test host yet.";
    session.host.SetStatus(text.c_str());
    MessageBoxW(session.host.Frame(), text.c_str(), L"Tavrix test host", MB_ICONINFORMATION);
}

}  // namespace

const std::vector<HostMenuItem>& HostMenuCommands() { return MenuLayout().items; }

HMENU BuildHostMenu() {
    const Layout& l = MenuLayout();
    HMENU bar = CreateMenu();
    // Runs on across the groups without a reset, since areaStart numbers the areas of all menus in
    // one sequence.
    size_t area = 0;
    for (size_t g = 0; g < sizeof(kGroups) / sizeof(kGroups[0]); ++g) {
        HMENU pop = CreatePopupMenu();
        for (int a = 0; a < kGroups[g].areaCount; ++a, ++area) {
            if (a > 0 && GetMenuItemCount(pop) > 0) AppendMenuW(pop, MF_SEPARATOR, 0, nullptr);
            for (size_t i = l.areaStart[area]; i < l.areaStart[area + 1]; ++i)
                AppendMenuW(pop, MF_STRING | (l.items[i].run ? 0 : MF_GRAYED), kHostCmdFirst + i, l.items[i].label);
        }
        if (g == kToolsGroup) AppendToolItems(pop);
        if (g == kExitGroup) {
            AppendMenuW(pop, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(pop, MF_STRING, kHostCmdExit, L"E&xit\tAlt+F4");
        }
        // The bar takes over each popup, so destroying the bar destroys them as well.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(pop), kGroups[g].title);
    }
    return bar;
}

void RefreshHostToolsMenu(HWND frame) {
    HMENU bar = frame ? GetMenu(frame) : nullptr;
    HMENU pop = bar ? GetSubMenu(bar, static_cast<int>(kToolsGroup)) : nullptr;
    if (!pop) return;
    // Everything from this position on goes, including the separator, because AppendToolItems adds
    // that again.
    const int keep = static_cast<int>(ToolsMenuOwnItems());
    while (GetMenuItemCount(pop) > keep) DeleteMenu(pop, static_cast<UINT>(keep), MF_BYPOSITION);
    AppendToolItems(pop);
    DrawMenuBar(frame);
}

bool ParseMenuShortcut(const wchar_t* label, WORD command, ACCEL* out) {
    const wchar_t* tab = label ? wcschr(label, L'\t') : nullptr;
    if (!tab) return false;
    std::wstring keys(tab + 1);
    BYTE flags = FVIRTKEY;
    const struct {
        const wchar_t* prefix;
        BYTE flag;
    } modifiers[] = {{L"Ctrl+", FCONTROL}, {L"Shift+", FSHIFT}, {L"Alt+", FALT}};
    // Repeats until a pass removes nothing, so the modifiers may come in any order:
    // "Shift+Ctrl+F3" loses Shift+ in the first pass and Ctrl+ in the second.
    for (bool again = true; again;) {
        again = false;
        for (const auto& m : modifiers)
            if (keys.compare(0, wcslen(m.prefix), m.prefix) == 0) {
                flags |= m.flag;
                keys.erase(0, wcslen(m.prefix));
                again = true;
            }
    }
    WORD key = 0;
    // The virtual key codes of A to Z and 0 to 9 equal their upper-case characters, so "f" gives
    // 0x46.
    if (keys.size() == 1 && iswalnum(keys[0])) key = static_cast<WORD>(towupper(keys[0]));
    for (const NamedKey& k : kNamedKeys)
        if (keys == k.name) key = k.key;
    // Alt+F4 and the like are the system's own; a plain letter would take typing away.
    if (!key || (flags & FALT) || (flags == FVIRTKEY && keys.size() == 1)) return false;
    *out = ACCEL{flags, key, command};
    return true;
}

// The id comes from the index in the full list, not in table, so skipped items do not shift the
// others. The caller owns the returned table.
HACCEL BuildHostAccelerators() {
    const std::vector<HostMenuItem>& items = HostMenuCommands();
    std::vector<ACCEL> table;
    for (size_t i = 0; i < items.size(); ++i) {
        ACCEL a;
        if (items[i].run && ParseMenuShortcut(items[i].label, static_cast<WORD>(kHostCmdFirst + i), &a))
            table.push_back(a);
    }
    return table.empty() ? nullptr : CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

bool RunHostMenuCommand(HostSession& session, UINT id) {
    // Tool ids are handled before the library check below, so a stored tool is passed on even when
    // the library is not loaded.
    if (id >= kHostCmdToolFirst && id < kHostCmdToolFirst + kHostMaxToolItems) {
        RunHostTool(session, id - kHostCmdToolFirst);
        return true;
    }
    const std::vector<HostMenuItem>& items = HostMenuCommands();
    // kHostCmdExit gives false here and is left to the caller. That holds only while the list has
    // at most 999 items, as index 999 would be 40999, the same id.
    if (id < kHostCmdFirst || id >= kHostCmdFirst + items.size()) return false;
    const HostMenuItem& item = items[id - kHostCmdFirst];
    if (!session.exports.module) {
        MessageBoxW(session.host.Frame(), L"qzxdlg.dll is not loaded.", L"Tavrix test host", MB_ICONERROR);
        return true;
    }
    if (item.run) item.run(session);
    else NotBuiltYet(session, item);
    return true;
}

// The whole label must match, with its & and the shortcut after the tab; the first match wins.
// label must not be null.
int FindHostMenuCommand(const wchar_t* label) {
    const std::vector<HostMenuItem>& items = HostMenuCommands();
    for (size_t i = 0; i < items.size(); ++i)
        if (wcscmp(items[i].label, label) == 0) return static_cast<int>(i);
    return -1;
}

void ShowExportResult(HostSession& session, const wchar_t* exportName, unsigned long long result) {
    wchar_t text[160];
    swprintf(text, 160, L"%ls returned 0x%llx", exportName, result);
    session.host.SetStatus(text);
}
