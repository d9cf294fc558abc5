#include "settings_transfer/setting_names.h"
#include "common/settings/settings_schema.h"

#include <windows.h>
#include <wchar.h>

namespace {

bool Same(const wchar_t* a, const wchar_t* b) { return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL; }

bool StartsWith(const wchar_t* name, const wchar_t* prefix) {
    int n = static_cast<int>(wcslen(prefix));
    return static_cast<int>(wcsnlen(name, n)) == n && CompareStringOrdinal(name, n, prefix, n, TRUE) == CSTR_EQUAL;
}

template <size_t N>
bool OneOf(const wchar_t* name, const wchar_t* const (&names)[N]) {
    for (const wchar_t* n : names)
        if (Same(name, n)) return true;
    return false;
}

template <size_t N>
bool StartsWithOneOf(const wchar_t* name, const wchar_t* const (&prefixes)[N]) {
    for (const wchar_t* p : prefixes)
        if (StartsWith(name, p)) return true;
    return false;
}

const wchar_t* const kQwordNames[] = {
    L"AppTime",          L"LastWriteTime",      L"OpenFilterFlags", L"NewAssocTime",    L"RebarTime",
    L"FilterDefFlags",   L"FindFlag",           L"FilterFlag",      L"DefaultBytesFrom", L"DefaultBytesTo",
    L"DefOpenFilterFlags", L"DetectUTF8Size",   L"ExtractFreqFlag", L"GrepExtractFlag", L"GrepDateMin",
    L"GrepDateMax",      L"NtfBits",            L"NumLines",
};

const wchar_t* const kDwordPrefixes[] = {L"CustomBarWidth", L"Delay-"};
const wchar_t* const kDwordNames[] = {
    L"TrayIcon", L"OldOpenDlg", L"JumpListReset", L"UseUniscribe", L"UseWidthArray", L"FixedWidthFontMonitor",
    L"FixedWidthFontPrint", L"RegexMultilineStrict", L"SystemScrollBar", L"UseXWidth", L"FindSelOnly",
    L"HelpInternet", L"PromptHelp", L"UseCourierNew", L"PromptFailFindTavrix", L"LineNumStyle",
    L"OpenDlgSelectConfig", L"AltNodeImage", L"ReplaceSelOnly", L"SystemTemp", L"TreatAmbiguousFull",
    L"DWOptimizeScroll", L"MaxFindPreview", L"OpenDlgCP", L"DefCustomizePage", L"InitPropPage", L"DefMacrosPage",
    L"UpdateClipboardDelay", L"MaxClipLen", L"DefMarkerPage", L"DisplayItem", L"MaxUndoSize", L"SplitLastRunSerial",
    L"KeymapCategoryWidth", L"KeymapCommandWidth", L"KeymapKeysWidth", L"KeymapDescriptionWidth",
    L"InsertControlFocus", L"DisableCalcColor", L"SDRFNameWidth", L"SDRFFolderWidth", L"SDRFDateWidth",
    L"SDRFTypeWidth", L"SDRFSizeWidth", L"CWFind", L"CWReplace", L"CWFilter", L"CWColumn", L"MaxNameUntitled",
    L"OptionDialogWidth", L"OptionTabWidth", L"OptionNameWidth", L"CellEditHeight", L"MaxOutputLen", L"IconDesign",
    L"LengthyUndoSize", L"LengthyUndoChars", L"AWSNextIndex", L"SyncSettings", L"TrayIconStartup", L"MinimapWidth",
    L"DefFontSize", L"AppVer", L"UpdateChannel", L"MaxReserveBits", L"SortMemoryPercent", L"MaxThreads",
    L"ToolBarVersion", L"CustASType", L"CustASWhen", L"MFIndex", L"PromptRecovery", L"SyncTime", L"MemoryFileMB",
    L"NetworkFileTimeError", L"LocalFileTimeError", L"ValidatorEngine", L"ValidatorColWidth1", L"ValidatorColWidth2",
    L"CPU", L"GrepDlgCP", L"CombineCP", L"CombineCrLf", L"JoinCsvCol1Sel", L"JoinCsvCol2Sel", L"JoinCsvLimit",
    L"NewVerAvailable", L"MaxMemoryMB", L"DlgFontScale", L"PivotRow", L"PivotCol", L"PivotValue", L"PivotFlags",
};

const wchar_t* const kStringNames[] = {
    L"Language", L"MacroFolder", L"PlugInsFolder", L"TempFolder", L"OpenDir", L"DicFolder", L"SplitFile",
    L"SplitDir", L"GrepFixedPath", L"CombineDestPath", L"ModulePath", L"ConfigCopiedFrom", L"ExclusionFolders",
    L"SyncFolder", L"InternalRP", L"ValidatorCustomPath", L"CombineMacroFile", L"SplitMacroFile",
    L"CstMrk0", L"CstMrk1", L"CstMrk2", L"CstMrk3", L"CstMrk4", L"CstMrk5", L"CstMrk6", L"AlphanumericChars",
    L"ComboFontName", L"CRAdded", L"CRBlank", L"CRChange", L"CRDeleted", L"CRDelimiter", L"CRHeader",
    L"CRMiddleCol", L"CRNone", L"DateFormat", L"DefConfig", L"DefOpenFilter", L"DicName", L"DwFontFallback",
    L"ExtractSeparator", L"FileFilter", L"FindInitFixed", L"GrepBackupPath", L"GrepFixedFileType", L"GrepIgnore",
    L"KeymapSearchHist", L"LangFolder", L"LineNumSepDec", L"LineNumSepHex", L"MacroFile", L"NumFirst", L"NumInc",
    L"SortLocaleName", L"SplitFooter", L"SplitHeader", L"TagCol", L"TagFile", L"TagFind", L"TagLine", L"Theme",
    L"TimeFormat", L"ValidatorTranslateURL", L"ValidatorSearchURL", L"CnvtCustomChars", L"ThemeDark",
    L"AOMacroFile", L"SplitColSep", L"BatchSep", L"JoinCsvSep", L"CombineLinesSep", L"CombineColSep",
    L"FilterExtractDelimiter", L"HomeUrl", L"SearchUrl", L"OpenAIModel", L"AISystemMsg", L"MDCharsToEscape",
    L"SortDateFormat", L"SortDateFormat2",
};

const wchar_t* const kBinaryNames[] = {
    L"Accel", L"ClrPreview", L"NW", L"PrintParam", L"Themes", L"Tools", L"QuickMacro", L"RebarSize",
    L"RebarSizeFree", L"RecentChars", L"ClrVar", L"ClrVar2", L"ClrDark", L"Marker", L"NewAssoc",
    L"StatusOrderArray", L"SortInfo", L"RecentFilterList", L"CustomizeDlgFilter",
    // The histories.
    L"Find", L"Replace", L"File", L"Path", L"FBFind", L"FBReplace", L"OpenFilter",
};
const wchar_t* const kBinaryPrefixes[] = {
    L"PIB", L"HW",
    // The menus.
    L"MainMenu", L"ContextMenu", L"TrayMenu1", L"TrayMenu2", L"TabMenu", L"UserMenu1", L"UserMenu2", L"UserMenu3",
    L"UserMenu4", L"UserMenu5", L"UserMenu6", L"UserMenu7", L"UserMenu8", L"JumpListMenu",
};

constexpr uint32_t kCustSize = 6660, kPlacementSize = 44, kColorsSize = 64, kDialogPosSize = 16;
const wchar_t* const kPlacementNames[] = {L"CWP", L"WindowPlacement", L"KeymapPlacement", L"PreviewPlacement"};
const wchar_t* const kDialogPosNames[] = {
    L"ExtractDlgPos", L"JoinDlgPos", L"DeleteDADlgPos", L"InsertControlDlgPos", L"GrepDlgPos", L"MenuPropDlgPos",
    L"MenuDlgPos", L"ConfigDlgPos", L"AssociationDlgPos", L"FontDlgPos", L"FileAssociateDlgPos",
    L"AssociatePropDlgPos", L"DetectResultDlgPos", L"GrepAdvancedDlgPos", L"MacroPromptDlgPos", L"NewConfigDlgPos",
    L"ResetConfigDlgPos", L"PluginDlgPos", L"ToolsDlgPos", L"SelectEventsDlgPos", L"ToolPropDlgPos",
    L"CodePageDlgPos", L"ToolbarsDlgPos", L"SortMultiDlgPos", L"JumpDlgPos", L"AdvancedFilterDlgPos",
    L"StartDlgPos", L"MacroPSPos", L"CustomizePSPos", L"ConfigPSPos", L"UndoHistoryDlgPos", L"CombineWizPos",
    L"SplitWizPos", L"NumberRangeDlgPos", L"ConvertDlgPos", L"RenameDlgPos", L"ExtractFrequentDlgPos",
    L"ExtractOptionsDlgPos", L"MoveColDlgPos", L"MacroErrorDlgPos", L"FindDlgPos", L"BatchFindDlgPos",
    L"CombineLinesDlgPos", L"SplitColDlgPos", L"BatchGrepDlgPos", L"ClipListDlgPos", L"NumberingDlgPos",
    L"MacroTempOptionsDlgPos", L"RepeatCountDlg", L"PivotTableDlgPos", L"UnpivotDlgPos", L"CombineColsDlgPos",
    L"CharRangeDlgPos", L"FuzzyOptionsDlgPos", L"SortColsDlgPos", L"ManageColumnsDlgPos", L"FilterPropSheetDlgPos",
};
static_assert(sizeof(kQwordNames) / sizeof(kQwordNames[0]) == 18, "the 64-bit names");
static_assert(sizeof(kDialogPosNames) / sizeof(kDialogPosNames[0]) == 57, "the dialog placements");

}  // namespace

bool IsQwordSetting(const wchar_t* name) { return name && OneOf(name, kQwordNames); }

bool IsDwordSetting(const wchar_t* name) {
    if (!name) return false;
    return FindSettingIndex(name) != kNoSettingIndex || StartsWithOneOf(name, kDwordPrefixes) || OneOf(name, kDwordNames);
}

bool IsStringSetting(const wchar_t* name) { return name && OneOf(name, kStringNames); }

bool IsBinarySetting(const wchar_t* name) {
    return name && (OneOf(name, kBinaryNames) || StartsWithOneOf(name, kBinaryPrefixes));
}

uint32_t GetStructSettingSize(const wchar_t* name) {
    if (!name) return 0;
    if (Same(name, L"Cust")) return kCustSize;
    if (OneOf(name, kPlacementNames)) return kPlacementSize;
    if (Same(name, L"CustColors")) return kColorsSize;
    if (OneOf(name, kDialogPosNames)) return kDialogPosSize;
    return 0;
}
