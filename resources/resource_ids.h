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
#define IDD_FW_TEST            5900  // resizable dialog with the edits (extended template)
#define IDD_FW_TEST_CLASSIC    5901  // classic template with a font block
#define IDD_FW_TEST_NOFONT     5902  // classic template without a font block
#define IDD_FW_TEST_ZEROPOINT  5903  // extended template whose point size is 0
#define IDD_FW_TEST_NOITEMS    5904  // extended template without items
#define IDD_FW_TEST_PAGE       5905  // property page
#define IDC_FW_TEXT            5910  // CEditDD
#define IDC_FW_FIND            5911  // CFindEdit
#define IDC_FW_COMBO           5912  // combo box whose edit is a CComboEditDelete
#define IDC_FW_LIST            5913  // list box filling the dialog
#define IDC_FW_LABEL           5914
#define IDC_FW_HISTORY         5915  // history button of the find edit
#define IDC_FW_GO              5916  // command of the find edit's Enter key
#define IDS_FW_TEST_TITLE      5920

// ---- Search: find dialog, options --------------------------------------------------------------

// ---- Find dialog: templates, menus ------------------------------------------------------------

// ---- Images (qzxres.dll) --------------------------------------------------------------------
#define IDI_DIALOG_ICON 128          // dialog and wizard icon ("IconDesign" above 0)
#define IDI_DIALOG_ICON_CLASSIC 129  // the same for "IconDesign" 0 and packaged hosts
