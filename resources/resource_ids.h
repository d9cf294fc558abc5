// Ids of every dialog template, control, menu, command and string in the resource modules,
// shared by the library and the .rc files. Each area keeps its own block.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- Common: version ----------------------------------------------------------------------
#define IDS_PRODUCT_NAME 100

// ---- Common: message boxes and help ----------------------------------------------------------
// Box texts
#define IDS_RUN_FAILED 134              // "%s" = the program or command line
#define IDS_FOLDER_EMPTY 149
#define IDS_FOLDER_CREATE_ASK 151
#define IDS_DONT_ASK_AGAIN 408
#define IDS_CONFIRM_BUTTON 409
#define IDS_CREATE_FOLDER_BUTTON 418
#define IDS_LINK_MESSAGE 444
#define IDS_HELP_SOURCE_ASK 445
#define IDS_HELP_SOURCE_ONLINE 446
#define IDS_HELP_SOURCE_LOCAL 447
#define IDS_YES_NO_ASK 501
#define IDS_YES_LINK 502
#define IDS_NO_LINK 503
#define IDS_INVALID_RANGE_AS_TEXT 542
#define IDS_FOLDER_CREATE_FAILED 1082
#define IDS_SHELL_OPEN_FAILED 1105
// Texts of the library's own result codes (IDS_RESULT_<code>)
#define IDS_RESULT_20000004 439
#define IDS_RESULT_20000005 440
#define IDS_RESULT_20000007 1097
#define IDS_RESULT_2000000C 845
#define IDS_RESULT_2000000F 1180
#define IDS_RESULT_A0000001 512
#define IDS_RESULT_A0000002 513
#define IDS_RESULT_A0000003 514
#define IDS_RESULT_A0000004 515
#define IDS_RESULT_A0000005 516
#define IDS_RESULT_A0000006 517
#define IDS_RESULT_A0000007 518
#define IDS_RESULT_A0000008 388
#define IDS_RESULT_A0000009 224
#define IDS_RESULT_A000000A 520
#define IDS_RESULT_A000000B 471
#define IDS_RESULT_A000000C 472
#define IDS_RESULT_A0000012 1113
#define IDS_RESULT_A0000013 617
#define IDS_RESULT_A0000014 618
#define IDS_RESULT_A0000016 766
#define IDS_RESULT_A0000017 767
#define IDS_RESULT_A0000018 768
#define IDS_RESULT_A0000019 873
#define IDS_RESULT_A0000020 800
#define IDS_RESULT_A0000021 438
#define IDS_RESULT_A0000022 804
#define IDS_RESULT_A0000023 805
#define IDS_RESULT_A0000024 806
#define IDS_RESULT_A0000025 807
#define IDS_RESULT_A0000026 808
#define IDS_RESULT_A0000030 876
#define IDS_RESULT_A0000035 955
#define IDS_RESULT_A0000038 752
#define IDS_INVALID_NUMBER_RANGE 761    // also the text of result 0xA0000039
#define IDS_RESULT_A0000040 470
#define IDS_RESULT_A0000041 1175
#define IDS_RESULT_A0000042 1176
#define IDS_RESULT_A0000044 404
#define IDS_RESULT_A0000045 536
#define IDS_RESULT_A0000046 1220
#define IDS_RESULT_A0000047 1275
#define IDS_RESULT_A0000048 405
#define IDS_RESULT_A0000050 1065
#define IDS_RESULT_A0000051 250
#define IDS_RESULT_A0000052 1301
#define IDS_RESULT_A0000053 1302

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
// Advanced find dialog and the shared regular-expression option group.
#define IDD_FIND_ADVANCED           697
#define IDC_ADV_RESET               1000
#define IDC_ADV_LINES_EDIT          1428
#define IDC_ADV_LINES_SPIN          1430
#define IDC_ADV_DOT_NEWLINE         1431
#define IDC_ADV_1712                1712
#define IDC_ADV_SEPARATE_CRLF       1713
#define IDC_ADV_1714                1714
#define IDC_ADV_EMBEDDED_NEWLINE    1882
#define IDC_ADV_REGEX_ENGINE        1894
#define IDC_ADV_1958                1958
#define IDS_REGEX_ENGINE_DEFAULT    504
// Search text fields and their menus.
#define IDC_MODE_NORMAL             1999
#define IDC_MODE_REGEX              2000
#define IDC_MODE_ESCAPE             2001
#define IDC_MODE_NUMBER_RANGE       2002
#define IDC_FIND_COMBO              1057
#define IDC_REPLACE_COMBO           1060
#define IDC_IN_SELECTION            1106
#define IDC_FIND_MULTILINE          1528
#define IDC_FIND_HISTORY_BUTTON     1529
#define IDC_REPLACE_MULTILINE       1531
#define IDC_REPLACE_HISTORY_BUTTON  1532
#define IDC_FIND_NEXT               1003
#define IDC_FIND_OPTIONS_BUTTON     1371
#define IDC_REPLACE_OPTIONS_BUTTON  1413
#define IDC_BATCH_SAVE_ROW          2061
#define IDS_TEXT_TOO_LONG           572
#define IDM_PLACEHOLDERS            178
#define IDM_FIND_REGEX_SYNTAX       195
#define IDM_REPLACE_REGEX_SYNTAX    196
#define IDM_ESCAPE_SYNTAX           279
#define IDM_NUMBER_RANGE_SYNTAX     711
#define IDS_MENU_SWAP               615
#define IDS_MENU_SYNC_REPLACE       669
#define IDS_MENU_INIT_SEL_OR_WORD   291
#define IDS_MENU_INIT_SELECTION     283
#define IDS_MENU_INIT_WORD          284
#define IDS_MENU_INIT_NOTHING       394
#define IDS_MENU_INIT_FIXED         393
#define IDS_MENU_INIT_SAVE          287
#define IDS_MENU_MULTILINE          304
#define IDS_MENU_FIND_FONT          997
#define IDS_MENU_HIGHLIGHT          1264
#define IDS_MENU_FUZZY              1195
#define IDS_MENU_BATCH_ROWS         858
// Command ids of the text options menus.
#define ID_TEXTMENU_SYNC_REPLACE    89
#define ID_TEXTMENU_SWAP            90
#define ID_TEXTMENU_INIT_SEL_OR_WORD 91
#define ID_TEXTMENU_INIT_SELECTION  92
#define ID_TEXTMENU_INIT_WORD       93
#define ID_TEXTMENU_INIT_NOTHING    94
#define ID_TEXTMENU_INIT_FIXED      95
#define ID_TEXTMENU_INIT_SAVE       98
#define ID_TEXTMENU_HELP            99
#define ID_TEXTMENU_MULTILINE       304
#define ID_TEXTMENU_FIND_FONT       997
#define ID_TEXTMENU_HIGHLIGHT       1264
#define ID_TEXTMENU_FUZZY           1195
#define ID_TEXTMENU_PLACEHOLDER_FIRST 71
#define ID_TEXTMENU_BATCH_ROW_FIRST 1000
#define ID_TEXTMENU_SYNTAX_LAST     88

// ---- Find dialog: templates, menus ------------------------------------------------------------
// Templates of the four modes.
#define IDD_FIND                    143
#define IDD_REPLACE                 144
#define IDD_BATCH_FIND              20702
#define IDD_BATCH_REPLACE           285
// Extract menus (first submenu tracked) and their items.
#define IDM_EXTRACT_FIND            507
#define IDM_EXTRACT_REPLACE         511
#define ID_EXTRACT_DEST_NEW         9
#define ID_EXTRACT_DEST_A           10
#define ID_EXTRACT_DEST_B           11
#define ID_EXTRACT_OPTIONS          99
// Buttons.
#define IDC_FIND_PREVIOUS           1002
#define IDC_BATCH_FIND_PREVIOUS     1004
#define IDC_BATCH_FIND_NEXT         1005
#define IDC_REPLACE                 1006
#define IDC_REPLACE_ALL             1007
#define IDC_ADVANCED                1439
#define IDC_COUNT                   1730
#define IDC_SELECT_ALL              1739
#define IDC_EXTRACT                 1812
#define IDC_BATCH_EXTRACT           1814
#define IDC_BATCH_COUNT             2059
#define IDC_BATCH_REPLACE_ALL       2062
#define IDC_BATCH_BOOKMARK          2065
#define IDC_BATCH_SELECT_ALL        2069
#define IDC_BATCH_REPLACE           2152
#define IDC_FUZZY_OPTIONS           2159
#define IDC_ADD_TO_BATCH            1723
#define IDC_BATCH_IMPORT            660
#define IDC_BATCH_EXPORT            661
#define IDC_BATCH_LIST_MENU         1500
// Mode buttons.
#define IDC_MODE_FIND               1813
#define IDC_MODE_REPLACE            1369
#define IDC_MODE_BATCH_FIND         2054
#define IDC_MODE_BATCH_REPLACE      2055
// Text fields.
#define IDC_FIND_LABEL              20714
#define IDC_REPLACE_LABEL           1530
// Options.
#define IDC_MATCH_CASE              1052
#define IDC_WHOLE_WORD              1114
#define IDC_SEARCH_AROUND           1116
#define IDC_CLOSE_WHEN_DONE         1357
#define IDC_MODE_GROUP              1416
#define IDC_ALL_DOCUMENTS           1518
#define IDC_SEARCH_WHILE_TYPING     1651
#define IDC_SHOW_COUNT              1666
#define IDC_FUZZY                   2148
// Batch list and its check-all box.
#define IDC_BATCH_LIST              119
#define IDC_BATCH_CHECK_ALL         1734
// Messages of the requests (the library's result texts 470, 752 and 1113 serve them too).
#define IDS_FIND_TEXT_TOO_LONG      970
#define IDS_EXTRACT_NEEDS_REPLACE   588
#define IDS_ENABLE_MULTISEL         582
#define IDS_REGEX_ERROR_FIRST       453
#define IDS_REGEX_ERROR_15          465
#define IDS_REGEX_ERROR_17          466
#define IDS_HOST_ERROR_WITHOUT_TEXT 20715

// ---- Common: encodings, macros, associations, formats ------------------------------------
// Encoding combo box 1281 and its checks, in every dialog that offers an encoding
#define IDC_ENCODING_COMBO          1281
#define IDC_ENCODING_SIGNATURE      1287  // save: write a byte-order mark
#define IDC_ENCODING_DETECT_BIT18   1290  // open: detection options, bits 18 to 20 of the value
#define IDC_ENCODING_DETECT_BIT19   1291
#define IDC_ENCODING_DETECT_BIT20   1292
// Encoding names
#define IDS_ENCODING_MORE           396   // shown without its first "&"
#define IDS_ENCODING_DETECT         1199
#define IDS_ENCODING_ANSI           1200
#define IDS_ENCODING_UTF16LE        1201
#define IDS_ENCODING_UTF16BE        1202
#define IDS_ENCODING_UTF8           1203
#define IDS_ENCODING_UTF7           1204
#define IDS_ENCODING_UTF32LE        1206
#define IDS_ENCODING_UTF32BE        1207
#define IDS_ENCODING_WITH_BOM       1208
#define IDS_ENCODING_WITHOUT_BOM    1209
#define IDS_ENCODING_BINARY         1210
#define IDS_ENCODING_HEX            1211
#define IDS_ENCODING_DEFAULT        1212
// The encoding question of batch files without a byte-order mark
#define IDS_BATCH_UTF8_ASK          1021
#define IDS_BATCH_UTF8_ALWAYS       1022
// Built-in separated-values formats: names and extra texts
#define IDS_CSV_COMMA               363
#define IDS_CSV_TAB                 364
#define IDS_CSV_SEMICOLON           365
#define IDS_CSV_BOX_LINE            813
#define IDS_CSV_PIPE                814
#define IDS_CSV_DAT                 894
#define IDS_CSV_COMMA_EXTRA         816
#define IDS_CSV_TAB_EXTRA           817
#define IDS_CSV_SEMICOLON_EXTRA     818
#define IDS_CSV_PIPE_EXTRA          819
#define IDS_CSV_BOX_LINE_EXTRA      820

// ---- Check-box list ----------------------------------------------------------------------
// Context menu (first submenu) and list command ids; CCheckList names the commands too.
#define IDM_CHECKLIST               514
#define ID_CHECKLIST_DELETE         121
#define ID_CHECKLIST_SELECT_ALL     206
#define ID_CHECKLIST_IMPORT         660
#define ID_CHECKLIST_EXPORT         661
#define ID_CHECKLIST_MOVE_UP        1365
#define ID_CHECKLIST_MOVE_DOWN      1366
#define ID_CHECKLIST_MOVE_TOP       1782
#define ID_CHECKLIST_MOVE_BOTTOM    1783
#define ID_CHECKLIST_CUT            4126
#define ID_CHECKLIST_COPY           4127
#define ID_CHECKLIST_PASTE          4129
#define ID_CHECKLIST_RENAME         4427
// The list and the owner's check-all box.
#define IDC_CHECKLIST               119
#define IDC_CHECKLIST_CHECK_ALL     1734
// Strings.
#define IDS_CHECKLIST_IMPORT_REPLACE 223
#define IDS_CHECKLIST_COLUMN        385
#define IDS_CHECK_ALL               583
#define IDS_CHECK_SELECTED          584
#define IDS_CHECKLIST_FILTER        1255
// Key names of the menu's accelerator texts.
#define IDS_KEY_BACKSPACE           897
#define IDS_KEY_TAB                 898
#define IDS_KEY_ENTER               899
#define IDS_KEY_SHIFT               900
#define IDS_KEY_CTRL                901
#define IDS_KEY_ALT                 902
#define IDS_KEY_ESC                 903
#define IDS_KEY_SPACE               904
#define IDS_KEY_PAGE_UP             905
#define IDS_KEY_PAGE_DOWN           906
#define IDS_KEY_END                 907
#define IDS_KEY_HOME                908
#define IDS_KEY_LEFT                909
#define IDS_KEY_UP                  910
#define IDS_KEY_RIGHT               911
#define IDS_KEY_DOWN                912
#define IDS_KEY_INSERT              913
#define IDS_KEY_DELETE              914
#define IDS_KEY_LEFT_WINDOWS        915
#define IDS_KEY_RIGHT_WINDOWS       916
#define IDS_KEY_APPLICATIONS        917
#define IDS_KEY_NUMPAD              918  // its first '0' stands for the key's character
// State images of the third check state (qzxres.dll): the passing image a click turns into
// unchecked, and the third state.
#define IDB_CHECK_TRANSIENT         287
#define IDB_CHECK_THIRD             288
// Test dialog: a list whose owner keeps its rows in a vector.
#define IDD_CHECKLIST_TEST          5940
#define IDC_CLT_LABEL               5941
#define IDC_CLT_COUNT               5942
#define IDS_CLT_TITLE               5943
#define IDS_CLT_COLUMN_NAME         5944
#define IDS_CLT_COLUMN_VALUE        5945
#define IDS_CLT_EMPTY               5946  // "%s" = what the rows are
#define IDS_CLT_COUNT               5947  // before "checked / all"

// ---- Find in Files -----------------------------------------------------------------------
// Templates of the four modes and of the option dialogs.
#define IDD_GREP                    146
#define IDD_GREP_REPLACE            194
#define IDD_BATCH_GREP              20700
#define IDD_BATCH_GREP_REPLACE      20701
#define IDD_GREP_ADVANCED           214
#define IDD_EXTRACT_OPTIONS         508
// Text fields and their menus (the find and replace fields are the Find dialog's ids).
#define IDC_GREP_FILE_TYPES         1058
#define IDC_GREP_FOLDERS            1059
#define IDC_GREP_FILE_TYPE_MENU     1612
#define IDC_GREP_FOLDER_MENU        1005
#define IDC_GREP_FILE_TYPES_LABEL   1568
#define IDC_GREP_FOLDERS_LABEL      1063
#define IDC_GREP_REPLACE_LABEL      1893
// Options.
#define IDC_GREP_SUBFOLDERS         1061
#define IDC_GREP_CLOSE_ON_RUN       1357
#define IDC_GREP_MAX_MATCHES_ON     1712
#define IDC_GREP_MAX_MATCHES        1985
#define IDC_GREP_MAX_MATCHES_SPIN   1986
#define IDC_GREP_ENCODING_LABEL     1285
#define IDC_GREP_ENCODING           1281
#define IDC_GREP_DETECT_1290        1290
#define IDC_GREP_DETECT_1291        1291
#define IDC_GREP_DETECT_1292        1292
#define IDC_GREP_KEEP_ENCODING      1713
#define IDC_GREP_FILE_NAMES         1809
#define IDC_GREP_OUTPUT             1810
#define IDC_GREP_FILE_NAMES_LABEL   1891
#define IDC_GREP_OUTPUT_LABEL       1892
#define IDC_GREP_KEEP_OPEN          1433
#define IDC_GREP_BACKUP             1434
#define IDC_GREP_BACKUP_LABEL       1436
#define IDC_GREP_BACKUP_FOLDER      1089
#define IDC_GREP_BACKUP_BROWSE      1370
// Batch modes: the run buttons beside the batch list.
#define IDC_BATCH_GREP_FIND         2063
#define IDC_BATCH_GREP_EXTRACT      1006
#define IDC_BATCH_GREP_REPLACE      2152
#define IDC_BATCH_GREP_REPLACE_ALL  2062
// Combo items: file-name display, output.
#define IDS_GREP_FILE_NAMES_FIRST   356   // 356 to 361
#define IDS_GREP_FILE_NAMES_GROUPED 1376
#define IDS_GREP_OUTPUT_FIRST       400   // 400 to 403
// File-type menu.
#define IDS_GREP_TYPES_OF_CONFIG    285
#define IDS_GREP_TYPES_FILE_NAME    286
#define IDS_GREP_TYPES_EXTENSION    326
#define IDS_GREP_KEEP_FIELD         394   // "nothing": the field is left as it is
#define IDS_GREP_FIXED_TEXT         393
#define IDS_GREP_WILDCARDS          1337
#define IDS_GREP_REGEX_TYPES        1338
#define IDS_GREP_REMEMBER           287
// Folder menu.
#define IDS_GREP_DOC_FOLDER         226
#define IDS_GREP_PARENT_FOLDER      296
#define IDS_GREP_GRANDPARENT_FOLDER 297
#define IDS_GREP_ROOT_FOLDER        298
#define IDS_GREP_BROWSE             295
#define IDS_GREP_BROWSE_ADD         399
#define ID_GREP_MENU_WILDCARDS      10
#define ID_GREP_MENU_REGEX          11
#define ID_GREP_MENU_ADD_FOLDER     97
#define ID_GREP_MENU_BROWSE         98
#define ID_GREP_MENU_REMEMBER       99
// Messages of the run and of the folder check.
#define IDS_GREP_NO_BACKUP_ASK      1104
#define IDS_GREP_BACKUP_SEARCHED    1106
#define IDS_GREP_BACKUP_INSIDE      1126
#define IDS_GREP_RELATIVE_FOLDER    423
#define IDS_GREP_TAIL_TOO_LONG      20730
#define IDS_GREP_FOLDERS_TOO_LONG   30100
#define IDS_GREP_FOLDER_LIST_FULL   30150  // a folder added to a full folder list (the folder)
// Advanced options.
#define IDC_GREP_ADV_IGNORE         1441
#define IDC_GREP_ADV_IGNORE_PATTERN 1442
#define IDC_GREP_ADV_1740           1740
#define IDC_GREP_ADV_1880           1880
#define IDC_GREP_ADV_ASK_FOLDER     1712
#define IDC_GREP_ADV_1958           1958
#define IDC_GREP_ADV_EARLIEST       2153
#define IDC_GREP_ADV_LATEST         2154
#define IDC_GREP_ADV_EARLIEST_LABEL 664
#define IDC_GREP_ADV_LATEST_LABEL   665
// Extract options.
#define IDC_EXTRACT_FILE_NAMES      1809
#define IDC_EXTRACT_DEST_A_CHECK    1712
#define IDC_EXTRACT_FREQUENCY       1740
#define IDC_EXTRACT_LINES_ABOVE     1894
#define IDC_EXTRACT_LINES_BELOW     1839
#define IDC_EXTRACT_SEPARATOR       1918
#define IDC_EXTRACT_FREQ_LINES      1705
#define IDC_EXTRACT_FREQ_FORMAT     1895
#define IDC_EXTRACT_IGNORE_LIST     119
#define IDC_EXTRACT_IGNORE_ADD      123
#define IDC_EXTRACT_IGNORE_DELETE   121
#define IDC_EXTRACT_RESET           1000
#define IDS_EXTRACT_IGNORE_DAMAGED  20731

// ---- Batch lists and batch options -------------------------------------------------------
// Column titles of the batch lists; 856 also names the title column in the list's menu.
#define IDS_BATCH_COLUMN_TITLE      856
#define IDS_BATCH_COLUMN_FIND       211
#define IDS_BATCH_COLUMN_REPLACE    292
#define IDS_BATCH_COLUMN_OPTIONS    293
#define IDS_BATCH_COLUMN_COUNT      857
// The hint of an empty list ("%s" = the caption of the add button), the questions and filters.
#define IDS_BATCH_EMPTY             855
#define IDS_BATCH_DELETE_ASK        1095
#define IDS_BATCH_IMPORT_REPLACE    223   // the check-box list's question
#define IDS_BATCH_IMPORT_FILTER     1255  // the check-box list's filter
#define IDS_BATCH_EXPORT_FILTER     1257
#define IDS_BATCH_SELECTION_EMPTY   1113  // also the text of result 0xA0000012
// Items the batch lists add to the list's menu; the ids lie in the list's owner range.
#define IDS_BATCH_MENU_NEW_ROW      877
#define IDS_BATCH_MENU_FILE_ROW     1173
#define IDS_BATCH_MENU_OPEN_FILES   4097  // the part after its first line feed
#define IDS_BATCH_MENU_MARKER       139
#define IDS_BATCH_MENU_LIST_FONT    997   // the text fields' "editor font" item
#define ID_BATCH_TITLE_COLUMN       61424
#define ID_BATCH_MARKER             61425
#define ID_BATCH_LIST_FONT          61426
#define ID_BATCH_MATCH_CASE         61427
#define ID_BATCH_WHOLE_WORD         61428
#define ID_BATCH_MODE_NORMAL        61429
#define ID_BATCH_MODE_REGEX         61430
#define ID_BATCH_MODE_ESCAPE        61431
#define ID_BATCH_MODE_NUMBER_RANGE  61432
#define ID_BATCH_FUZZY              61433
#define ID_BATCH_NEW_ROW            61434
#define ID_BATCH_FILE_ROW           61435
#define ID_BATCH_OPEN_FILE_ROWS     61436
// The in-place cell editor, a child of the list while it is open.
#define IDC_BATCH_CELL_EDITOR       123
// Lines of a macro export that stand for a row no macro line can express.
#define IDS_BATCH_MACRO_NUMBER_RANGE 20750
#define IDS_BATCH_MACRO_FUZZY       20751
#define IDS_BATCH_MACRO_FILE_ROW    20752
// The batch options menu of the split run buttons, and the batch options dialog.
#define IDM_BATCH_OPTIONS           771
#define ID_BATCH_OPTIONS_DIALOG     99
#define IDD_BATCH_OPTIONS           768
#define IDC_BATCH_SEP_ON            2070
#define IDC_BATCH_SEP               2051
#define IDC_BATCH_SEP_MENU          1005
#define IDC_BATCH_SEP_RESET         1000

// ---- Number range, fuzzy options, character ranges ---------------------------------------
// Number range dialog.
#define IDD_NUMBER_RANGE            709
#define IDM_DATE_FORMAT_ELEMENTS    849
#define IDC_NR_WHOLE                1958
#define IDC_NR_DECIMAL              2114
#define IDC_NR_ADDRESS              2119
#define IDC_NR_DATE                 2080
#define IDC_NR_LOWER                1997
#define IDC_NR_UPPER                1998
#define IDC_NR_LOWER_INCLUDED       1712
#define IDC_NR_UPPER_INCLUDED       1740
#define IDC_NR_USE_CIDR             1896
#define IDC_NR_CIDR                 2005
#define IDC_NR_USE_STEP             1897
#define IDC_NR_STEP                 2006
#define IDC_NR_PREFIX               2121
#define IDC_NR_SUFFIX               2122
#define IDC_NR_LOCALE_DATE          2097
#define IDC_NR_DATE_FORMAT          1894
#define IDC_NR_DATE_MENU            2125
#define IDC_NR_DATE_PREVIEW         1898
#define IDC_NR_DATE_MARK            2124
#define IDC_NR_LOCALE_DECIMAL       2112
#define IDC_NR_DECIMAL_SEPARATOR    1895
#define IDC_NR_DECIMAL_MARK         2123
#define IDC_NR_LENGTH_MARK          2126   // the expression would not fit the find field
#define IDC_NR_LOCALE_SETTINGS      2104
#define IDC_NR_SKIP                 1880
#define IDC_NR_LOWER_LABEL          662
#define IDC_NR_UPPER_LABEL          663
#define IDC_NR_PREFIX_LABEL         664
#define IDC_NR_SUFFIX_LABEL         1020
#define IDC_NR_DATE_FORMAT_LABEL    665
#define IDC_NR_BOUND_MARK           30300  // a bound is no date of the date format
#define IDS_NR_TEXT_TOO_LONG        30301  // the find text is longer than the dialog takes
// Fuzzy options dialog.
#define IDD_FUZZY_OPTIONS           878
#define IDC_FZ_OPTIONS              1905
#define IDC_FZ_THRESHOLD_ON         2162
#define IDC_FZ_THRESHOLD            2163
#define IDC_FZ_COUNT                2164
#define IDC_FZ_RANGES               119
#define IDC_FZ_ADD                  123
#define IDC_FZ_DELETE               121
#define IDC_FZ_RESET                1000
#define IDC_FZ_SKIP                 1880
#define IDS_FZ_OPTIONS_COLUMN       720
#define IDS_FZ_OPTION_1             378
#define IDS_FZ_OPTION_2             380
#define IDS_FZ_OPTION_3             377
#define IDS_FZ_OPTION_4             1192
#define IDS_FZ_OPTION_5             1193
#define IDS_FZ_OPTION_6             1194
#define IDS_FZ_RANGE_COLUMN         1218
#define IDS_FZ_EXCEPTIONS_COLUMN    1190
#define IDS_FZ_NO_EXCEPTIONS        1189
// The list's request for a new row (the Insert key).
#define ID_FZ_NEW_ROW               204
// Character range editor.
#define IDD_CHAR_RANGE              884
#define IDC_CR_RANGE                2156
#define IDC_CR_STRING               2165
#define IDC_CR_FIRST                1997
#define IDC_CR_LAST                 1998
#define IDC_CR_FIRST_CHAR           2143
#define IDC_CR_LAST_CHAR            2144
#define IDC_CR_CATEGORIES           2145
#define IDC_CR_SCRIPTS              2146
#define IDC_CR_ALL_CATEGORIES       2147
#define IDC_CR_ALL_SCRIPTS          1735
#define IDC_CR_TEXT                 2166
#define IDC_CR_NO_EXCEPTIONS        2167
#define IDC_CR_WITH_EXCEPTIONS      2168
#define IDC_CR_EXCEPTIONS           2160
#define IDC_CR_EXCEPTIONS_SHOWN     2148
#define IDC_CR_EXCEPTIONS_LABEL     2169
#define IDC_CR_FIRST_LABEL          662
#define IDC_CR_LAST_LABEL           663
#define IDC_CR_EDIT_LABEL           664
#define IDS_CR_SCRIPTS_COLUMN       1171
#define IDS_CR_CATEGORIES_COLUMN    1172
// The captions the lists give their check-all boxes (each box its own access key).
#define IDS_CR_ALL_SCRIPTS          20740
#define IDS_CR_SELECTED_SCRIPTS     20741
#define IDS_CR_ALL_CATEGORIES       20742
#define IDS_CR_SELECTED_CATEGORIES  20743
// Item of the number-range syntax menu (IDM_NUMBER_RANGE_SYNTAX) that opens the dialog.
#define ID_TEXTMENU_NUMBER_RANGE    1
// Host command that opens the editor's locale options.
#define RUN_CMD_LOCALE_OPTIONS      9053

// ---- Wizards: templates, placeholder menus, combine, split, compare ----------------------
// Placeholder menu (IDM_PLACEHOLDERS): item id = placeholder index + 1; the three line-break
// items of the newline form.
#define ID_NEWLINE_CRLF             256
#define ID_NEWLINE_CR               257
#define ID_NEWLINE_LF               258
// Pages shared by the combine and split wizards.
#define IDD_WIZ_SAVE                20679
#define IDD_WIZ_PROGRESS            20678
#define IDC_WIZ_SAVE_NOTE           662
#define IDC_WIZ_SAVE_HINT           663
#define IDC_WIZ_SAVE_SETTINGS       1651
#define IDC_WIZ_STATUS              662
#define IDC_WIZ_CURRENT_FILE        1568
#define IDC_WIZ_PROGRESS_BAR        1695
#define IDC_WIZ_PERCENT             1742
#define IDC_WIZ_LINK                1754
// The run options and macro controls of the combine destination and split files pages.
#define IDC_WIZ_CLOSE_WHEN_DONE     2080
#define IDC_WIZ_RUN_MACRO           1880
#define IDC_WIZ_MACRO_EACH          2081
#define IDC_WIZ_MACRO_FILE          1059
#define IDC_WIZ_MACRO_BROWSE        1006
#define ID_RECENT_MACRO_FIRST       9216
// Combine wizard.
#define IDD_COMBINE_SOURCE          20707
#define IDD_COMBINE_DEST            20680
#define IDC_CMB_LIST                119
#define IDC_CMB_ADD                 123
#define IDC_CMB_REMOVE              121
#define IDC_CMB_UP                  1365
#define IDC_CMB_DOWN                1366
#define IDC_CMB_CHECK_ALL           1734
#define IDC_CMB_FILES               1867
#define IDC_CMB_DOCUMENTS           1886
#define IDC_CMB_DEST                1762
#define IDC_CMB_BROWSE              1005
#define IDC_CMB_PREVIEW             1746
#define IDC_CMB_ENCODING            1281
#define IDC_CMB_LINE_END            1282
#define IDC_CMB_OPTION_1            1712
#define IDC_CMB_OPTION_4            1740
#define IDC_CMB_OPTION_8            706
#define ID_CMB_LIST_INSERT          204
// Split wizard.
#define IDD_SPLIT_HOW               20676
#define IDD_SPLIT_FILES             20675
#define IDD_SPLIT_HEADER            20677
#define IDC_SPL_FILE                1867
#define IDC_SPL_CURRENT             1886
#define IDC_SPL_SOURCE              1887
#define IDC_SPL_BROWSE              1005
#define IDC_SPL_BY_LINES            1961
#define IDC_SPL_BY_RULE             1748
#define IDC_SPL_LINES               1749
#define IDC_SPL_COUNT               1750
#define IDC_SPL_FOLDER              1368
#define IDC_SPL_FOLDER_MENU         1373
#define IDC_SPL_FOLDER_PREVIEW      1745
#define IDC_SPL_NAME                1058
#define IDC_SPL_NAME_MENU           1751
#define IDC_SPL_NAME_PREVIEW        1746
#define IDC_SPL_HEADER              1012
#define IDC_SPL_FOOTER              1013
#define IDC_SPL_HEADER_MENU         1371
#define IDC_SPL_FOOTER_MENU         1381
#define IDC_SPL_OPTION_100          1712
#define IDC_SPL_OPTION_200          1740
#define IDC_SPL_OPTION_400          1880
// Compare wizard.
#define IDD_COMPARE_FILES           20660
#define IDD_COMPARE_IGNORE          20661
#define IDD_COMPARE_WINDOW          20662
#define IDD_COMPARE_REPORT          20693
#define IDD_COMPARE_FINISH          20663
#define IDC_CMP_FIRST               1624
#define IDC_CMP_SECOND              1610
#define IDC_CMP_TIME_FIRST          662
#define IDC_CMP_TIME_SECOND         663
#define IDC_CMP_SWAP                1612
#define IDC_CMP_OLDER_FIRST         1651
#define IDC_CMP_IGNORE_4            1651
#define IDC_CMP_IGNORE_8            1666
#define IDC_CMP_IGNORE_10           1676
#define IDC_CMP_IGNORE_20           1677
#define IDC_CMP_IGNORE_40           1680
#define IDC_CMP_IGNORE_80           1682
#define IDC_CMP_IGNORE_8000         1683
#define IDC_CMP_LEVEL               1701
#define IDC_CMP_LEVEL_LABEL         1702
#define IDC_CMP_WINDOW_100          1651
#define IDC_CMP_WINDOW_200          1666
#define IDC_CMP_WINDOW_400          1679
#define IDC_CMP_WINDOW_2000         1681
#define IDC_CMP_WINDOW_10000        1696
#define IDC_CMP_LAYOUT_BOTH         1591
#define IDC_CMP_LAYOUT_800          1592
#define IDC_CMP_LAYOUT_1000         1608
#define IDC_CMP_LAYOUT_NONE         1615
#define IDC_CMP_REPORT              1712
#define IDC_CMP_REPORT_800000       1958
#define IDC_CMP_REPORT_400000       1880
#define IDC_CMP_REPORT_100000       1740
#define IDC_CMP_REPORT_10000000     1896
#define IDC_CMP_REPORT_PATH         1762
#define IDC_CMP_REPORT_BROWSE       1005
#define IDC_CMP_FINISH_4000         1651
// Strings.
#define IDS_CMP_CAPTION_FULL        120
#define IDS_CMP_TIME_FORMAT         122     // date, time and comparison word
#define IDS_CMP_OLDER               123
#define IDS_CMP_NEWER               124
#define IDS_CMP_SAME_TIME           125
#define IDS_CMP_CAPTION_SHORT       274
#define IDS_CMP_FILES_TITLE         305     // "full form|short form"
#define IDS_CMP_IGNORE_TITLE        306
#define IDS_CMP_WINDOW_TITLE        307
#define IDS_WIZ_FINISH_TITLE        308     // the save page and the compare finish page
#define IDS_CMP_REPORT_TITLE        705
#define IDS_CMP_REPORT_FILTER       714
#define IDS_SPL_FILES_TITLE         315
#define IDS_SPL_HEADER_TITLE        316
#define IDS_SPL_HOW_TITLE           317
#define IDS_SPL_CAPTION             318
#define IDS_SPL_PROGRESS_TITLE      319
#define IDS_CMB_COLUMN              320
#define IDS_CMB_CAPTION             322
#define IDS_CMB_SOURCE_TITLE        323
#define IDS_CMB_PROGRESS_TITLE      327
#define IDS_WIZ_CANCELLING          349
#define IDS_FILE_EXISTS_REPLACE     407
#define IDS_WIZ_ASK_CANCEL          559
#define IDS_CMB_DEST_TITLE          995
#define IDS_CMB_LIST_EMPTY          996
#define IDS_WIZ_RUN_FAILED          1141
#define IDS_SPL_DONE                1142
#define IDS_CMB_DONE                1143
#define IDS_MACRO_FILTER            1245
// The library's own messages of the wizards.
#define IDS_CMB_DEST_IS_SOURCE      21600
#define IDS_WIZ_NAME_EMPTY          21601
#define IDS_WIZ_NAME_TOO_LONG       21602
#define IDS_CMB_TOO_MANY_DOCUMENTS  30400   // the host's entries (a number)
#define IDS_CMB_NO_DOCUMENTS        30401

// ---- Settings export and import ----------------------------------------------------------
// The wizard's four pages.
#define IDD_IMPEX_OPERATION         20651
#define IDD_IMPEX_PATH              102
#define IDD_IMPEX_PROGRESS          20665
#define IDD_IMPEX_FINISH            20666
#define IDC_IMPEX_OPERATIONS        119
#define IDC_IMPEX_PATH              1369
#define IDC_IMPEX_PATH_LABEL        1478
#define IDC_IMPEX_BROWSE            1005
#define IDC_IMPEX_PROGRESS          1695
#define IDC_IMPEX_FINISH_TEXT       1028
// The operations' list texts and the page 1 header titles.
#define IDS_IMPEX_OP_EXPORT_REG     181
#define IDS_IMPEX_OP_IMPORT_REG     182
#define IDS_IMPEX_OP_PORTABLE_ALL   231
#define IDS_IMPEX_OP_PORTABLE       232
#define IDS_IMPEX_OP_EXPORT_INI     235
#define IDS_IMPEX_OP_IMPORT_INI     545
#define IDS_IMPEX_CAPTION           281
#define IDS_IMPEX_FAILED            282
#define IDS_IMPEX_OPERATION_TITLE   309
#define IDS_IMPEX_PROGRESS_TITLE    310
#define IDS_IMPEX_FINISH_TITLE      311
#define IDS_IMPEX_FOLDER_TITLE      233
#define IDS_IMPEX_REPLACE_INI       234
#define IDS_IMPEX_ASK_IMPORT        1129
#define IDS_IMPEX_FILTER_REG        1246
#define IDS_IMPEX_FILTER_INI        1250
// Refusals and failures of the operations.
#define IDS_IMPEX_FOREIGN_KEY       21850
#define IDS_IMPEX_NOT_REG_FILE      21851
#define IDS_IMPEX_TOOL_FAILED       21852
#define IDS_IMPEX_TOOL_TIMEOUT      21853
#define IDS_IMPEX_OWN_FOLDER        21854
#define IDS_IMPEX_RESTORED          21855
#define IDS_IMPEX_EXPORT_CUT        30500


// ---- File prompts, retries, detection result, save all as, workspaces --------------------
// The file-type list of the prompts (and of the combine destination prompt).
#define IDS_FILTER_USER             132
#define IDS_FILTER_ALL_FILES        133
// The line endings of combo 1282 (LineEndIndex 0 to 3), shared with the wizards.
#define IDS_LINE_END_FIRST          1230
#define IDS_LINE_END_COUNT          4
#define IDC_LINE_END_COMBO          1282
// Open and save prompts: the older dialogs' templates and every custom control.
#define IDD_OPEN_PROMPT_EXTRA       167
#define IDD_SAVE_PROMPT_EXTRA       168
#define IDC_PROMPT_GROUP_DETECT     1000
#define IDC_PROMPT_GROUP_ENCODING   1001
#define IDC_PROMPT_GROUP_LINE_END   1002
#define IDC_PROMPT_READ_ONLY        1452
#define IDC_PROMPT_MAKE_DEFAULT     1713
#define IDC_PROMPT_LINE_END_LABEL   1283
#define IDC_PROMPT_ENCODING_LABEL   1284
#define IDC_PROMPT_CLASSIC_READ_ONLY 1040  // the older dialog's own read-only box
#define IDS_PROMPT_MAKE_DEFAULT     562
#define IDS_PROMPT_TITLE_OPEN       1052
#define IDS_PROMPT_TITLE_SAVE       1053
#define IDS_PROMPT_TITLE_OPEN_ONE   1066
#define IDS_PROMPT_DETECT_BIT20     1248
#define IDS_PROMPT_DETECT_BIT19     1249
#define IDS_PROMPT_DETECT_BIT18     1251
#define IDS_PROMPT_ENCODING_GROUP   1252
#define IDS_PROMPT_READ_ONLY        1253
#define IDS_PROMPT_DETECT_GROUP     1254
#define IDS_PROMPT_LINE_END_GROUP   1256
// Retry open (246) and retry save (247).
#define IDD_RETRY_OPEN              246
#define IDD_RETRY_SAVE              247
#define IDC_RETRY_MESSAGE           1401
#define IDC_RETRY_ENCODING          1591
#define IDC_RETRY_PATH              1059
#define IDC_RETRY_OPEN_FIRST        1587  // 1587 to 1590: choices 0 to 3
#define IDC_RETRY_OPEN_LAST         1590
#define IDC_RETRY_JUMP_INVALID      1712
#define IDC_RETRY_DONT_ASK          1740
#define IDC_RETRY_SAVE_FIRST        1593  // 1593 to 1597: choices 0 to 4
#define IDC_RETRY_SAVE_LAST         1597
// Messages the host passes to the retry dialogs (its own choice of text).
#define IDS_RETRY_OPEN_INVALID      21700
#define IDS_RETRY_SAVE_UNMAPPABLE   21701
// Encoding detection result (223).
#define IDD_DETECT_RESULT           223
#define IDC_DETECT_LIST             119
#define IDC_DETECT_PREVIEW_LABEL    662
#define IDC_DETECT_PREVIEW          1466
#define IDC_DETECT_SYSTEM_ASCII     1467
#define IDC_DETECT_NAME             1469
#define IDS_DETECT_COLUMN_ENCODING  192
#define IDS_DETECT_COLUMN_DOCUMENT  193
#define IDS_DETECT_COLUMN_CONFIDENCE 194
// Save all as (318).
#define IDD_SAVE_ALL_AS             318
#define IDC_SAVE_ALL_FOLDER         1763
#define IDC_SAVE_ALL_BROWSE         1005
#define IDC_SAVE_ALL_FOLDER_LABEL   1063
#define IDS_SAVE_ALL_NO_ENCODING    324
#define IDS_SAVE_ALL_NO_COMMON_FOLDER 325
// Workspace saving.
#define IDS_WORKSPACE_FILTER        1260

// ---- Command dialogs and external tools --------------------------------------------------
// Insert numbering
#define IDD_NUMBERING               281
#define IDC_NUM_FIRST               1703
#define IDC_NUM_INCREMENT           1704
#define IDC_NUM_LINES               1705
#define IDC_NUM_HEX                 1706  // the five base radios, in NumberingBase order
#define IDC_NUM_DECIMAL             1707
#define IDC_NUM_OCTAL               1708
#define IDC_NUM_BINARY              1709
#define IDC_NUM_CHARACTERS          1710
#define IDC_NUM_UPPERCASE           1712
#define IDC_NUM_SKIP_EMPTY          1740
#define IDC_NUM_RIGHT_ALIGN         1800
#define IDC_NUM_TAB_AFTER           1880
// Auto fill
#define IDD_AUTO_FILL               666
#define IDC_FILL_VALUE_SAME         659   // value kinds 0 and 1
#define IDC_FILL_VALUE_SERIES       660
#define IDC_FILL_VALUE              1704
#define IDC_FILL_COUNT              1705
#define IDC_FILL_DOWN               1952  // fill kinds 0 to 3
#define IDC_FILL_RIGHT              1953
#define IDC_FILL_UP                 1954
#define IDC_FILL_LEFT               1955
#define IDC_FILL_VALUE_LABEL        2021
#define IDS_FILL_LABEL_ALT          831
#define IDS_FILL_LABEL_ACROSS       832   // fill kinds 1 and 3
#define IDS_FILL_LABEL_ALONG        833   // fill kinds 0 and 2
// Insert control character
#define IDD_INSERT_CONTROL          159
#define IDC_CHAR_LIST               119
#define IDC_CHAR_CATEGORY           1020
#define IDC_CHAR_CODE               1284
#define IDC_CHAR_CODE_LABEL         662
#define IDS_CHARS_CONTROL           163   // the four categories, in order
#define IDS_CHARS_LATIN1            164
#define IDS_CHARS_LATIN_EXTENDED    165
#define IDS_CHARS_RECENT            166
// Advanced open
#define IDD_ADVANCED_OPEN           738
#define IDC_AO_MACRO_FILE           1059
#define IDC_AO_MACRO_BUTTON         1005
#define IDC_AO_INSERT_NL            1712
#define IDC_AO_NL_EOF               1741
#define IDC_AO_RUN_MACRO            1880
#define IDC_AO_CHARS_PER_LINE       2049
#define IDC_AO_SET_DEFAULT          2081
#define IDS_AO_NL_EOF               1154
// External tools: the list dialog
#define IDD_TOOLS                   171
#define IDC_TOOLS_LIST              119
#define IDC_TOOLS_DELETE            121
#define IDC_TOOLS_NEW               204
#define IDC_TOOLS_PROPERTIES        205
#define IDC_TOOLS_COPY              286
#define IDC_TOOLS_RESET             1000
#define IDC_TOOLS_UP                1365
#define IDC_TOOLS_DOWN              1366
#define IDS_TOOLS_DAMAGED           1117
#define IDS_TOOLS_SAVE_FAILED       1118
#define IDB_TOOL_GENERIC            238   // qzxres.dll: the image of a tool without an icon
// External tools: the properties dialog
#define IDD_TOOL_PROPERTIES         172
#define IDC_TOOL_ICON_FILE          1004
#define IDC_TOOL_ICONS              1008
#define IDC_TOOL_ENCODING_LABEL     1285
#define IDC_TOOL_TITLE              1363
#define IDC_TOOL_COMMAND            1364
#define IDC_TOOL_ARGUMENTS          1367
#define IDC_TOOL_FOLDER             1368
#define IDC_TOOL_BROWSE_COMMAND     1369
#define IDC_TOOL_ARGUMENTS_MENU     1371
#define IDC_TOOL_BROWSE_ICON        1372
#define IDC_TOOL_FOLDER_MENU        1373
#define IDC_TOOL_1374               1374  // the options the host gives their meaning
#define IDC_TOOL_1494               1494  // enables the console options
#define IDC_TOOL_INPUT_FILE         1602
#define IDC_TOOL_INPUT_FILE_MENU    1612
#define IDC_TOOL_1655               1655
#define IDC_TOOL_1656               1656  // item 3 uses the input file
#define IDC_TOOL_1657               1657
#define IDC_TOOL_1658               1658
#define IDC_TOOL_1684               1684
#define IDC_TOOL_1712               1712  // checked: flag1712Off is 0
#define IDC_TOOL_1740               1740
#define IDC_TOOL_GROUP              662
#define IDC_TOOL_LABEL_1656         663
#define IDC_TOOL_LABEL_1655         664
#define IDC_TOOL_LABEL_1684         665
#define IDS_TOOL_PROGRAM_FILTER     1244  // "|" between the parts
#define IDS_TOOL_ICON_FILTER        2634  // TAB between the parts
#define IDS_TOOL_OUT_NONE           2590  // items of 1655 (to 2596) and of 1684 (to 2597)
#define IDS_TOOL_OUT_NEW            2591
#define IDS_TOOL_OUT_REPLACE_SEL    2592
#define IDS_TOOL_OUT_INSERT         2593
#define IDS_TOOL_OUT_REPLACE_ALL    2594
#define IDS_TOOL_OUT_BAR            2595
#define IDS_TOOL_OUT_CLIPBOARD      2596
#define IDS_TOOL_ERR_WITH_OUTPUT    2597
#define IDS_TOOL_IN_NONE            2600  // items of 1656
#define IDS_TOOL_IN_SELECTION       2601
#define IDS_TOOL_IN_DOCUMENT        2602
#define IDS_TOOL_IN_FILE            2603
#define IDS_TOOL_CHOICE_FIRST       IDS_TOOL_OUT_NONE
#define IDS_TOOL_CHOICE_1655_LAST   IDS_TOOL_OUT_CLIPBOARD
#define IDS_TOOL_CHOICE_1684_LAST   IDS_TOOL_ERR_WITH_OUTPUT
#define IDS_TOOL_INPUT_FIRST        IDS_TOOL_IN_NONE
#define IDS_TOOL_INPUT_LAST         IDS_TOOL_IN_FILE
// External tools: the titles of the default tools
#define IDS_TOOL_EDGE               989
#define IDS_TOOL_POWERSHELL         1020
#define IDS_TOOL_INTERNET_EXPLORER  1098
#define IDS_TOOL_EXPLORER           1099
#define IDS_TOOL_COMMAND_PROMPT     1100
#define IDS_TOOL_OPEN_DOCUMENT      1101
// Exit prompt
#define IDD_EXIT_PROMPT             255
#define IDC_EXIT_CHOICE             1665
#define IDC_EXIT_NO_PROMPT          1578
#define IDS_EXIT_DISCARD            107   // the six choices, in combo order
#define IDS_EXIT_SAVE               108
#define IDS_EXIT_SAVE_RESTORE       109
#define IDS_EXIT_SAVE_CHANGES       110
#define IDS_EXIT_SAVE_ALL           111
#define IDS_EXIT_SAVE_ALL_CHANGES   112
#define IDS_EXIT_CHOICE_FIRST       IDS_EXIT_DISCARD
#define IDS_EXIT_CHOICE_LAST        IDS_EXIT_SAVE_ALL_CHANGES

// ---- Test host and test dialogs ----------------------------------------------------------

// ---- Images (qzxres.dll) --------------------------------------------------------------------
#define IDI_DIALOG_ICON 128          // dialog and wizard icon ("IconDesign" above 0)
#define IDI_DIALOG_ICON_CLASSIC 129  // the same for "IconDesign" 0 and packaged hosts
#define IDI_COMPARE_WIZARD 250       // the compare wizard
#define IDB_IMAGE_STRIP 237          // list images, 16 pixels each (image lists of common/dialogs)
