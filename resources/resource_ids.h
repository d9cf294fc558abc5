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

// ---- Search: find dialog, options --------------------------------------------------------------

// ---- Images (qzxres.dll) --------------------------------------------------------------------
