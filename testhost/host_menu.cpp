#include "host_menu.h"
#include "host_exports.h"
#include "test_host.h"

#include <string.h>
#include <wchar.h>

namespace {

using AreaItems = std::vector<HostMenuItem> (*)();
struct MenuGroup {
    const wchar_t* title;
    const AreaItems* areas;
    int areaCount;
};

const AreaItems kSearchAreas[] = {&FindMenuItems, &GrepMenuItems, &SearchOptionMenuItems};
const AreaItems kFileAreas[] = {&FilePromptMenuItems};
const AreaItems kWizardAreas[] = {&WizardMenuItems, &SettingsMenuItems};
const AreaItems kToolAreas[] = {&CommandMenuItems};
const MenuGroup kGroups[] = {
    {L"&Search", kSearchAreas, 3},
    {L"&File", kFileAreas, 1},
    {L"&Wizards", kWizardAreas, 2},
    {L"&Tools", kToolAreas, 1},
};

// Every item, and the index of the first item of each group (one past the last at the end).
struct Layout {
    std::vector<HostMenuItem> items;
    std::vector<size_t> groupStart;
};

const Layout& MenuLayout() {
    static const Layout layout = [] {
        Layout l;
        for (const MenuGroup& g : kGroups) {
            l.groupStart.push_back(l.items.size());
            for (int a = 0; a < g.areaCount; ++a)
                for (const HostMenuItem& item : g.areas[a]()) l.items.push_back(item);
        }
        l.groupStart.push_back(l.items.size());
        return l;
    }();
    return layout;
}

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
    HMENU host = CreatePopupMenu();
    AppendMenuW(host, MF_STRING, kHostCmdExit, L"E&xit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(host), L"&Host");
    for (size_t g = 0; g < sizeof(kGroups) / sizeof(kGroups[0]); ++g) {
        HMENU pop = CreatePopupMenu();
        for (size_t i = l.groupStart[g]; i < l.groupStart[g + 1]; ++i)
            AppendMenuW(pop, MF_STRING | (l.items[i].run ? 0 : MF_GRAYED), kHostCmdFirst + i, l.items[i].label);
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(pop), kGroups[g].title);
    }
    return bar;
}

bool RunHostMenuCommand(HostSession& session, UINT id) {
    const std::vector<HostMenuItem>& items = HostMenuCommands();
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
