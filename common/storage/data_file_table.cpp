/*
 * Ties each data file kind to its folder, file stem, magic number and string encoding. The row
 * number is the kind's identity: callers pass it to CDataFile, either as a DataFileKind constant
 * or computed from one. Nothing here runs or changes at run time.
 */
#include "common/storage/data_file_table.h"

// Position matters, because the DataFileKind values are plain indexes into this array: inserting
// or moving a row would pair later kinds with another file and magic. SaveStringList, for example,
// adds its id to kDataStringList0, so id 3 gives row 44 (strlst3, 0xFFB300) and id 7 gives row 48
// (rctchar). No magic occurs twice, which lets a file of one kind be told from another. Rows 0 to
// 22 use UTF-16 strings, rows 23 to 48 UTF-8. The fixed array size rejects a surplus row at
// compile time, but a missing one would leave a zeroed entry with null names.
const DataFileRow DataFileTable[kDataFileKinds] = {
    {L"Common", L"ActiveS", 0xFF2000, 0},   // 0
    {L"Common", L"FileAttr", 0xFF2100, 0},  // 1
    {L"Common", L"Macros", 0xFF2200, 0},    // 2
    {L"Common", L"PlugIns", 0xFF2300, 0},   // 3
    {L"Config", L"Accel", 0xFF2400, 0},     // 4
    {L"Config", L"DevInfo", 0xFF2500, 0},   // 5
    {L"Config", L"PropEx", 0xFF2600, 0},    // 6
    {L"Common", L"FRP", 0xFF2700, 0},       // 7
    {L"Common", L"BRP", 0xFF2800, 0},       // 8
    {L"Common", L"Menu0", 0xFF2900, 0},     // 9
    {L"Common", L"Menu1", 0xFF2A00, 0},     // 10
    {L"Common", L"Menu2", 0xFF2B00, 0},     // 11
    {L"Common", L"Menu3", 0xFF2C00, 0},     // 12
    {L"Common", L"Menu4", 0xFF2D00, 0},     // 13
    {L"Common", L"Menu5", 0xFF2E00, 0},     // 14
    {L"Common", L"Menu6", 0xFF2F00, 0},     // 15
    {L"Common", L"Menu7", 0xFF3000, 0},     // 16
    {L"Common", L"Menu8", 0xFF3100, 0},     // 17
    {L"Common", L"Menu9", 0xFF3200, 0},     // 18
    {L"Common", L"Menu10", 0xFF3300, 0},    // 19
    {L"Common", L"Menu11", 0xFF3400, 0},    // 20
    {L"Common", L"Menu12", 0xFF3500, 0},    // 21
    {L"Common", L"Menu13", 0xFF3600, 0},    // 22
    {L"Config", L"cfg1_", 0xFF3700, 1},     // 23
    {L"Config", L"cfg2_", 0xFF3800, 1},     // 24
    {L"Common", L"cmn", 0xFF3900, 1},       // 25
    {L"Common", L"assoc", 0xFF3A00, 1},     // 26
    {L"Common", L"rebar", 0xFF3B00, 1},     // 27
    {L"Common", L"newcp", 0xFF3C00, 1},     // 28
    {L"Common", L"csv2", 0xFF3E00, 1},      // 29: 0xFF3D00 is not used
    {L"Common", L"lfs", 0xFF3F00, 1},       // 30
    {L"Common", L"uri", 0xFF4000, 1},       // 31
    {L"Common", L"layouts", 0xFF5000, 1},   // 32
    {L"Common", L"fuzzy", 0xFF6000, 1},     // 33
    {L"Common", L"fav", 0xFF7000, 1},       // 34
    {L"Common", L"ail", 0xFF8000, 1},       // 35
    {L"Common", L"pl0", 0xFF9000, 1},       // 36
    {L"Common", L"pl1", 0xFF9100, 1},       // 37
    {L"Common", L"pl2", 0xFF9200, 1},       // 38
    {L"Common", L"pl3", 0xFF9300, 1},       // 39
    {L"Common", L"snip", 0xFFA000, 1},      // 40
    {L"Common", L"strlst0", 0xFFB000, 1},   // 41
    {L"Common", L"strlst1", 0xFFB100, 1},   // 42
    {L"Common", L"strlst2", 0xFFB200, 1},   // 43
    {L"Common", L"strlst3", 0xFFB300, 1},   // 44
    {L"Common", L"strlst4", 0xFFB400, 1},   // 45
    {L"Common", L"strlst5", 0xFFB500, 1},   // 46
    {L"Common", L"strlst6", 0xFFB600, 1},   // 47
    {L"Common", L"rctchar", 0xFFB700, 1},   // 48
};
