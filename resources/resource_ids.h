// Ids of every dialog template, control, menu, command and string in the resource modules,
// shared by the library and the .rc files. Each area keeps its own block.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- Common: version ----------------------------------------------------------------------
#define IDS_PRODUCT_NAME 100

// ---- Common: message boxes and help ----------------------------------------------------------

// ---- Framework: test dialog --------------------------------------------------------------------

// ---- Search: find dialog, options --------------------------------------------------------------

// ---- Find dialog: templates, menus ------------------------------------------------------------

// ---- Images (qzxres.dll) --------------------------------------------------------------------
#define IDI_DIALOG_ICON 128          // dialog and wizard icon ("IconDesign" above 0)
#define IDI_DIALOG_ICON_CLASSIC 129  // the same for "IconDesign" 0 and packaged hosts
