/*
 * Expands one list of export names in different ways, as a GetProcAddress lookup and as a null
 * check here, so a name added to the list is loaded and counted with no other change.
 */
#include "host_exports.h"
#include <wchar.h>

bool HostExports::Load() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash) slash[1] = 0;
    wcscat(path, L"qzxdlg.dll");
    module = LoadLibraryW(path);
    if (!module) return false;
#define TAVRIX_EXPORT(n) n = reinterpret_cast<decltype(n)>(reinterpret_cast<void*>(GetProcAddress(module, #n)));
#include "host_export_list.h"
#undef TAVRIX_EXPORT
    // When only an export is missing this gives false with module still set, so callers that test
    // module go on with what was found.
    return MissingCount() == 0;
}

void HostExports::Unload() {
    // The looked-up pointers lead into the library, so they are all reset once it is freed; a
    // second call then finds a null module.
    if (module) FreeLibrary(module);
    *this = HostExports{};
}

int HostExports::MissingCount() const {
    int missing = 0;
#define TAVRIX_EXPORT(n) missing += n == nullptr;
#include "host_export_list.h"
#undef TAVRIX_EXPORT
    return missing;
}
