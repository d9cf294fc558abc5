// The 64-bit option word shared by both search dialogs, their host records, batch rows and
// the "FindFlag" setting, with the stored masks and the mode helpers.
#pragma once
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include <stdint.h>

using SearchFlags = uint64_t;

enum : SearchFlags {
    FIND_DOWNWARD            = 1ull << 0,
    FIND_MATCH_CASE          = 1ull << 1,
    FIND_ESCAPE_SEQ          = 1ull << 2,
    FIND_IN_SELECTION        = 1ull << 3,
    BATCH_CMD_2062           = 1ull << 4,
    FIND_AUTOMATIC           = 1ull << 5,
    FIND_WHOLE_WORD          = 1ull << 6,
    FIND_OPTION_1116         = 1ull << 7,
    FIND_REGEX               = 1ull << 8,
    FIND_CLOSE_WHEN_DONE     = 1ull << 9,
    GREP_SUBFOLDERS          = 1ull << 10,
    GREP_FILE_NAME_DISPLAY_A = 1ull << 11,
    GREP_SWITCH_KO           = 1ull << 12,
    GREP_BACKUP              = 1ull << 13,
    GREP_IGNORE_FILES        = 1ull << 14,
    FIND_OPTION_1518         = 1ull << 15,
    FIND_DOT_MATCHES_NEWLINE = 1ull << 16,
    FIND_AS_YOU_TYPE         = 1ull << 17,
    GREP_BATCH_BIT_18        = 1ull << 18,
    FIND_COUNT_COLUMN        = 1ull << 19,
    FIND_CMD_1730            = 1ull << 20,
    FIND_CMD_1739            = 1ull << 21,
    GREP_FILE_NAME_DISPLAY_B = 1ull << 23,
    EXTRACT_DEST_A           = 1ull << 24,
    GREP_FILE_NAME_DISPLAY_C = 1ull << 25,
    GREP_KEEP_DIALOG_OPEN    = 1ull << 26,
    FIND_EXTRACT             = 1ull << 27,
    FIND_REQUEST_BIT_28      = 1ull << 28,
    FIND_EMBEDDED_NEWLINE    = 1ull << 29,
    FIND_SEPARATE_CRLF       = 1ull << 32,
    FIND_REGEX_ENGINE_MASK   = 3ull << 33,
    EXTRACT_DEST_B           = 1ull << 36,
    FIND_NUMBER_RANGE        = 1ull << 44,
    GREP_ADV_1958            = 1ull << 45,
    FIND_FUZZY               = 1ull << 48,
    FIND_REQUEST_BIT_50      = 1ull << 50,
    GREP_SWITCH_GCF          = 1ull << 51,
    BATCH_CMD_2152           = 1ull << 52,
    BATCH_ROW_FILE           = 1ull << 53,
    FIND_ADV_1714            = 1ull << 54,
    FIND_ADV_1712            = 1ull << 55,
    FIND_ADV_1958            = 3ull << 57,

    BATCH_ROW_CHECKED        = FIND_DOWNWARD,
};

constexpr unsigned kRegexEngineShift = 33;
constexpr SearchFlags kSearchModeMask = FIND_ESCAPE_SEQ | FIND_REGEX | FIND_NUMBER_RANGE;

constexpr SearchFlags FIND_FLAG_DEFAULT = FIND_OPTION_1116 | GREP_FILE_NAME_DISPLAY_C;  // 0x2000080
constexpr SearchFlags FIND_FLAG_MASK = 0x6C93017278BFFDFull;
constexpr SearchFlags GREP_FLAG_MASK = 0x17008A80ull;
constexpr SearchFlags BATCH_ROW_FLAG_MASK = 0x21100000000146ull;
constexpr SearchFlags ADVANCED_FIND_MASK = 0x6C0000720010000ull;
constexpr SearchFlags ADVANCED_GREP_MASK = 0x200720014080ull;

static_assert(FIND_FLAG_DEFAULT == 0x2000080);
static_assert(GREP_FLAG_MASK == (FIND_OPTION_1116 | FIND_CLOSE_WHEN_DONE | GREP_FILE_NAME_DISPLAY_A | FIND_OPTION_1518 |
                                 EXTRACT_DEST_A | GREP_FILE_NAME_DISPLAY_C | GREP_KEEP_DIALOG_OPEN | FIND_REQUEST_BIT_28));
static_assert(BATCH_ROW_FLAG_MASK == (FIND_MATCH_CASE | FIND_ESCAPE_SEQ | FIND_WHOLE_WORD | FIND_REGEX |
                                      FIND_NUMBER_RANGE | FIND_FUZZY | BATCH_ROW_FILE));
static_assert(ADVANCED_FIND_MASK == (FIND_DOT_MATCHES_NEWLINE | FIND_EMBEDDED_NEWLINE | FIND_SEPARATE_CRLF |
                                     FIND_REGEX_ENGINE_MASK | FIND_ADV_1714 | FIND_ADV_1712 | FIND_ADV_1958));
static_assert(ADVANCED_GREP_MASK == (FIND_OPTION_1116 | GREP_IGNORE_FILES | FIND_DOT_MATCHES_NEWLINE |
                                     FIND_EMBEDDED_NEWLINE | FIND_SEPARATE_CRLF | FIND_REGEX_ENGINE_MASK |
                                     GREP_ADV_1958));

// "FindFlag" of the key AND the stored mask; with grep, the Find in Files bits come from
// "GrepFlag" instead.
SearchFlags ReadFindFlag(SettingsKey key, bool grep);
// Nothing for a null key. With grep, "GrepFlag" takes the Find in Files bits and "FindFlag"
// keeps its own.
void WriteFindFlag(SettingsKey key, bool grep, SearchFlags flags);

enum SearchModeIndex : int {
    kSearchModeNormal = 0,
    kSearchModeRegex = 1,
    kSearchModeEscape = 2,
    kSearchModeNumberRange = 3,
};
// Radio id of the mode, in the precedence number range, regular expression, escapes.
int SearchModeRadioFromFlags(SearchFlags flags);
int SearchModeIndexFromFlags(SearchFlags flags);
inline unsigned RegexEngineFromFlags(SearchFlags f) { return unsigned((f & FIND_REGEX_ENGINE_MASK) >> kRegexEngineShift); }

// Drive the " *" of the Advanced buttons.
bool IsAdvancedFindActive(SearchFlags flags);
bool IsAdvancedGrepActive(SearchFlags flags);
