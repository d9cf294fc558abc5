/*
 * Sets up the library's process-wide state at attach and frees it at detach. The settings storage
 * comes first because the search for the localized module reads the language choice from it; that
 * module is then handed to the framework as its resource source. A failed load or allocation
 * leaves its global null, so OnProcessDetach tests each one before freeing it.
 */
#include "common/system/module_startup.h"
#include "common/dialogs/dark_mode.h"
#include "common/system/resource_modules.h"
#include "common/settings/settings_store.h"
#include "framework/module.h"

#include <commctrl.h>
#include <stdlib.h>
#include <new>

HMODULE g_hInstLoc = nullptr;
HMODULE g_hInstRes = nullptr;
DarkModeSupport* g_pDarkMode = nullptr;

namespace {
// Bounded string functions that get bad arguments then fail with an error code instead of
// ending the host process.
void IgnoreInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t) {}
}  // namespace

void OnProcessAttach(HINSTANCE self) {
    fw::Module().SetInstance(self);
    _set_invalid_parameter_handler(&IgnoreInvalidParameter);
    InitSettingsStorage();
    g_hInstLoc = LoadLocalizedResourceModule();
    g_hInstRes = LoadImageResourceModule();
    // With a null module here, LoadLocalizedString returns empty strings.
    fw::Module().SetResourceInstance(g_hInstLoc);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    g_pDarkMode = new (std::nothrow) DarkModeSupport();
}

void OnProcessDetach() {
    if (g_hInstLoc) FreeLibrary(g_hInstLoc);
    if (g_hInstRes) FreeLibrary(g_hInstRes);
    if (g_pDarkMode) {
        g_pDarkMode->Release();
        delete g_pDarkMode;
    }
    g_pDarkMode = nullptr;
}
