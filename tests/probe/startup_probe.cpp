// startup_probe.exe FILE: runs the library's load and unload steps in this process, closes
// every box they show, and writes what it saw to FILE, so that tests can lay out folders
// beside a copy of it.
#include "box_catcher.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "common/settings/settings_store.h"

#include <commctrl.h>
#include <stdio.h>
#include <string>

namespace {
std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::string report;
    {
        CBoxCatcher catcher(IDOK);
        OnProcessAttach(GetModuleHandleW(nullptr));
        wchar_t found[MAX_PATH];
        bool ok = FindLocalizedModule(found);
        report += "found=" + (ok ? Utf8(found) : std::string()) + "\n";
        report += std::string("loc=") + (g_hInstLoc ? "1" : "0") + "\n";
        report += std::string("res=") + (g_hInstRes ? "1" : "0") + "\n";
        report += std::string("ini=") + (GetSettingsStorage().iniMode ? "1" : "0") + "\n";
        report += "common=" + Utf8(GetSettingsStorage().commonIniPath) + "\n";
        for (const CaughtBox& b : catcher.Boxes()) report += "box=" + Utf8(b.title) + "|" + Utf8(b.text) + "\n";
        OnProcessDetach();
        report += std::string("dark=") + (g_pDarkMode ? "1" : "0") + "\n";
    }
    FILE* f = _wfopen(argv[1], L"wb");
    if (!f) return 3;
    fwrite(report.data(), 1, report.size(), f);
    fclose(f);
    return 0;
}
