// The settings export and import wizard: the operation, the folder or file it works on, the
// run with its progress, and the outcome. Which operations are offered depends on where the
// settings live (registry, INI files, a packaged host).
#pragma once
#include <windows.h>
#include <stdint.h>
#include <vector>

enum ImportExportOp : uint32_t {
    kOpExportReg = 0,
    kOpExportIni = 1,
    kOpImportReg = 2,
    kOpPortable = 3,
    kOpPortableWithSettings = 4,
    kOpImportIni = 5,
    kOpNone = 0xFFFFFFFF,
};

// The operations of the list on the first page, in row order.
std::vector<ImportExportOp> OfferedOperations();
// Runs the wizard modally over host; the sheet's result (-1 when it could not be shown). The
// host comes to the foreground afterwards.
INT_PTR RunImportExportWizard(HWND host);
