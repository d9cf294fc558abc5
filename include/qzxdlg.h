// Public interface of qzxdlg.dll for the host editor: exports, host messages, records.
// The host sees the library only through this header and the DLL.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stddef.h>

// ---- Host windows -------------------------------------------------------------------------
#define TAVRIX_FRAME_CLASS L"TavrixMainFrame3"
#define TAVRIX_VIEW_CLASS  L"TavrixView"

// ---- Host messages ------------------------------------------------------------------------
enum : UINT {
    HM_IDENTIFY         = 0x828,   // answer HM_IDENTIFY_ANSWER from a host frame
    HM_QUERY            = 0x83A,   // wParam low word: HQ_* code; high word: document number + 1
    HM_SETTINGS_CHANGED = 0x8020,  // wParam: low 32 bits of an SCM_* mask, lParam: high 32 bits
};
enum : LRESULT { HM_IDENTIFY_ANSWER = 0x3DFDA };

// Query codes of HM_QUERY.
enum : WPARAM {
    HQ_DPI  = 356,
    HQ_FONT = 382,
};

// Change masks of HM_SETTINGS_CHANGED (their meaning is the host's).
enum : uint64_t {
    SCM_MULTISEL = 0x4000ull,
    SCM_FUZZY    = 0x2000000000ull,
    SCM_ALL      = 0xFFFFFFFFFFFFFFFFull,
};

// ---- Search dialogs: host messages ----------------------------------------------------------
enum : UINT {
    // (0, 0): length of the selection in characters with the terminator; (capacity, buffer):
    // the selection copied into buffer.
    HM_GET_SELECTED_TEXT = 0x82E,
    // As HM_GET_SELECTED_TEXT, for the word at the caret.
    HM_GET_WORD_AT_CARET = 0x864,
};
// Query codes of HM_QUERY sent by the search dialogs.
enum : WPARAM {
    HQ_LINES_SEARCH_CHANGED = 366,  // the "LinesSearch" setting was changed; lParam 0
};

// ---- Search dialogs: records -----------------------------------------------------------------
// Texts of a batch row: a 32-byte header. Texts of up to 7 units live in the header itself
// (capacity 7); longer ones on the library's heap. Always terminated. The host only reads.
struct BatchText {
    union {
        wchar_t local[8];
        wchar_t* heap;
    } u;
    uint64_t length;    // UTF-16 units without the terminator
    uint64_t capacity;  // units; 7 means the text is in u.local
};
inline const wchar_t* BatchTextChars(const BatchText& t) { return t.capacity == 7 ? t.u.local : t.u.heap; }

// One saved search of a batch list; also the element of the run arrays handed to the host.
struct BatchRow {
    BatchText find;     // text to find, or a file path for a file row
    BatchText replace;
    BatchText title;
    uint64_t flags;     // SearchFlags
    int64_t count;      // matches of the last counting run; -1 unknown; written by the host
};
// A run array: the row count in the 8 bytes before the first row.
inline uint64_t BatchRowArrayCount(const BatchRow* first) {
    return first ? reinterpret_cast<const uint64_t*>(first)[-1] : 0;
}

// Parameter block of the Find/Replace dialog; allocated and owned by the host.
struct FindRecord {
    HWND popupList;                  // history popup of the multi-line fields while it exists
    wchar_t findText[50001];
    wchar_t replaceText[50001];
    wchar_t extractSeparator[10000];
    uint32_t reserved0;
    HWND dialog;                     // the Find/Replace dialog window
    uint64_t flags;                  // SearchFlags of the dialog and of the request
    uint64_t hostFlags;              // options the host supplies with its text
    BatchRow* batchRows;             // during a batch run: the first row; else 0
    wchar_t advancedCaption[40];
    uint32_t batchRowCount;
    uint8_t linesAbove;
    uint8_t linesBelow;
    uint16_t reserved1;
    uint32_t replace;                // non-zero: replace mode
    uint32_t inSelection;            // non-zero: "in selection" checked at opening
    uint64_t reserved2;
    uint32_t batchRunning;           // 1 while the messages of a batch run are sent
    uint8_t reserved3;
    uint8_t applyHostFlags;          // ActivateFindDlg applies hostFlags to the controls
    uint8_t batch;                   // non-zero: batch mode
};

#ifdef __cplusplus
static_assert(sizeof(BatchText) == 32, "BatchText layout");
static_assert(offsetof(BatchText, length) == 16 && offsetof(BatchText, capacity) == 24, "BatchText layout");
static_assert(sizeof(BatchRow) == 112, "BatchRow layout");
static_assert(offsetof(BatchRow, replace) == 32 && offsetof(BatchRow, title) == 64, "BatchRow layout");
static_assert(offsetof(BatchRow, flags) == 96 && offsetof(BatchRow, count) == 104, "BatchRow layout");
static_assert(offsetof(FindRecord, findText) == 8, "FindRecord layout");
static_assert(offsetof(FindRecord, replaceText) == 100010, "FindRecord layout");
static_assert(offsetof(FindRecord, extractSeparator) == 200012, "FindRecord layout");
static_assert(offsetof(FindRecord, dialog) == 220016, "FindRecord layout");
static_assert(offsetof(FindRecord, flags) == 220024, "FindRecord layout");
static_assert(offsetof(FindRecord, hostFlags) == 220032, "FindRecord layout");
static_assert(offsetof(FindRecord, batchRows) == 220040, "FindRecord layout");
static_assert(offsetof(FindRecord, advancedCaption) == 220048, "FindRecord layout");
static_assert(offsetof(FindRecord, batchRowCount) == 220128, "FindRecord layout");
static_assert(offsetof(FindRecord, linesAbove) == 220132, "FindRecord layout");
static_assert(offsetof(FindRecord, linesBelow) == 220133, "FindRecord layout");
static_assert(offsetof(FindRecord, replace) == 220136, "FindRecord layout");
static_assert(offsetof(FindRecord, inSelection) == 220140, "FindRecord layout");
static_assert(offsetof(FindRecord, batchRunning) == 220152, "FindRecord layout");
static_assert(offsetof(FindRecord, applyHostFlags) == 220157, "FindRecord layout");
static_assert(offsetof(FindRecord, batch) == 220158, "FindRecord layout");
static_assert(sizeof(FindRecord) >= 220159, "FindRecord layout");
#endif
// ---- Edit fields: word boundaries and clipboard history -----------------------------------
enum : UINT {
    HM_GET_WORD_BOUNDS       = 0x807F,  // lParam: WordBoundsRequest*; the host fills start and end
    HM_GET_CLIPBOARD_HISTORY = 0x861,   // lParam: ClipboardHistoryRequest*; answer below
};

// Modes of WordBoundsRequest.
enum : int32_t { WB_MODE_WORD = 0, WB_MODE_TO_END = 1, WB_MODE_TO_START = 2 };

struct WordBoundsRequest {
    const wchar_t* text;  // the edit's whole text
    int32_t caret;        // selection start
    int32_t start;        // out
    int32_t end;          // out
    int32_t mode;         // WB_MODE_*
    uint32_t one;         // always 1
    uint32_t zero;        // always 0
};
static_assert(sizeof(WordBoundsRequest) == 32, "WordBoundsRequest is 32 bytes");
static_assert(offsetof(WordBoundsRequest, caret) == 8 && offsetof(WordBoundsRequest, start) == 12 &&
              offsetof(WordBoundsRequest, end) == 16 && offsetof(WordBoundsRequest, mode) == 20 &&
              offsetof(WordBoundsRequest, one) == 24 && offsetof(WordBoundsRequest, zero) == 28,
              "WordBoundsRequest layout");

// Answer: characters needed including the terminator; CLIPBOARD_HISTORY_PAST_END when the
// index is past the last entry.
enum : uint32_t { CLIPBOARD_HISTORY_PAST_END = 0xFFFFFFFFu };
struct ClipboardHistoryRequest {
    uint32_t size;      // 32
    uint32_t reserved1;
    wchar_t* buffer;    // null to measure
    int32_t capacity;   // characters
    int32_t index;
    uint32_t reserved2;
    uint32_t hostState; // returned by the host on each call, passed back on the next
};
static_assert(sizeof(ClipboardHistoryRequest) == 32, "ClipboardHistoryRequest is 32 bytes");
static_assert(offsetof(ClipboardHistoryRequest, buffer) == 8 && offsetof(ClipboardHistoryRequest, capacity) == 16 &&
              offsetof(ClipboardHistoryRequest, index) == 20 && offsetof(ClipboardHistoryRequest, hostState) == 28,
              "ClipboardHistoryRequest layout");

// ---- Find/Replace dialog: requests to the host ---------------------------------------------
enum : UINT {
    HM_RUN_COMMAND      = 0x816,   // wParam: host command number, lParam 0
    HM_CHECK_REGEX      = 0x84B,   // lParam: RegexCheckRequest*; >= 0 valid, else minus an error number
    HM_FIND_CLOSED      = 0x8055,  // posted (0, 0) when the Find/Replace dialog closes
    HM_FIND_COMMAND     = 0x8056,  // wParam: FC_* code; the request is in the FindRecord
    HM_SLOW_SEARCH_TIP  = 0x808D,  // lParam: TipRequest*, sent to the dialog's parent
};
// Commands of HM_FIND_COMMAND.
enum : WPARAM {
    FC_NONE            = 0,   // options and texts kept only; never sent
    FC_FIND            = 1,
    FC_REPLACE         = 2,
    FC_REPLACE_ALL     = 3,
    FC_QUERY_SELECTION = 4,   // lParam 0: before Replace All in a selection, 1: before an extract in place
    FC_STORE_ONLY      = 5,   // texts copied into the record only; never sent
    FC_HIGHLIGHT       = 14,
};
// Replies of HM_FIND_COMMAND with a meaning of their own (compared as signed 32-bit values).
enum : int32_t {
    FIND_REPLY_QUIET        = static_cast<int32_t>(0xA0000010u),  // nothing shown, the dialog stays
    FIND_REPLY_NOT_FOUND    = static_cast<int32_t>(0xA0000012u),  // the dialog says the text was not found
};
// HM_RUN_COMMAND command numbers.
enum : WPARAM { RUN_CMD_CLEAR_HIGHLIGHT = 4206 };

// lParam of HM_CHECK_REGEX, valid for one call.
struct RegexCheckRequest {
    uint64_t size;              // 56
    uint64_t flags;             // SearchFlags without fuzzy; bit 17: the host reports no error
    const wchar_t* pattern;
    const wchar_t* replacement; // always an empty string
    uint64_t reserved[3];
};
// lParam of HM_SLOW_SEARCH_TIP: {0, 15, 1}.
struct TipRequest {
    uint64_t value0;
    uint64_t tipId;
    uint64_t value2;
};
#ifdef __cplusplus
static_assert(sizeof(RegexCheckRequest) == 56, "RegexCheckRequest layout");
static_assert(offsetof(RegexCheckRequest, pattern) == 16 && offsetof(RegexCheckRequest, replacement) == 24,
              "RegexCheckRequest layout");
static_assert(sizeof(TipRequest) == 24, "TipRequest layout");
#endif

// ---- Find in Files: host messages and GrepRecord -----------------------------------------
enum : UINT {
    // lParam: a buffer of HOST_TEXT_BUFFER_CHARS characters; wParam: its capacity. The host
    // writes the configuration name of the current document, terminated, within it.
    HM_GET_CONFIG_NAME = 0x832,
    HM_GREP_CLOSED     = 0x8054,  // posted: wParam 1 closed for a run, 2 closed without one; lParam 0
    HM_GREP_RUN        = 0x8071,  // wParam 0 posted (run the record's tail), 1 sent (batch run)
};
// Query codes of HM_QUERY sent by Find in Files. Beside the code in the low word (and the
// document number + 1 in the high word), bits 32-63 of wParam carry the capacity of the
// lParam buffer in characters.
enum : WPARAM {
    HQ_DOC_PATH   = 279,  // lParam: PathRequest*; the full path of the document
    HQ_DOC_FOLDER = 317,  // lParam: wchar buffer; the folder of the current document, empty when none
};
// The one size of the text buffers the library hands the host with these requests.
enum : uint32_t { HOST_TEXT_BUFFER_CHARS = 32768 };
inline WPARAM HostQueryWithCapacity(WPARAM code, uint32_t capacity) {
    return code | (static_cast<WPARAM>(capacity) << 32);
}

// lParam of HQ_DOC_PATH.
struct PathRequest {
    wchar_t* buffer;
    uint64_t capacity;  // characters, HOST_TEXT_BUFFER_CHARS
};

// Run kinds of GrepRecord::runKind.
enum : uint8_t { GREP_RUN_FIND = 0, GREP_RUN_REPLACE = 1, GREP_RUN_EXTRACT = 2 };
// Close reasons of HM_GREP_CLOSED.
enum : WPARAM { GREP_CLOSED_FOR_RUN = 1, GREP_CLOSED = 2 };

// Parameter block of the Find/Replace in Files dialog; allocated and owned by the host, alive
// until HM_GREP_CLOSED. Texts are NUL-terminated UTF-16.
struct GrepRecord {
    wchar_t ignorePattern[5001];     // file names the run skips ("GrepIgnore")
    wchar_t commandTail[155161];     // the run as a command-line tail
    wchar_t findText[50001];
    wchar_t replaceText[50001];
    wchar_t fileTypes[32768];
    wchar_t folders[82769];          // "|"-separated; after a run the path pattern
    wchar_t backupFolder[260];
    wchar_t hostPath[32768];         // a path from the host: the folder field starts there
    wchar_t documentFolder[32768];   // base of relative folders and of the folder rules
    wchar_t advancedCaption[40];
    wchar_t extractSeparator[10000];
    uint16_t reserved0[3];
    HWND popupList;                  // history popup of the multi-line fields while it exists
    HWND dialog;                     // the dialog window; written at every WM_INITDIALOG
    uint32_t codePage;               // EncodingValue of the run
    uint32_t reserved1;
    uint64_t options;                // SearchFlags
    uint64_t extractOptions;         // SearchFlags bits of extraction
    BatchRow* batchRows;             // during a batch run only
    uint64_t maxMatches;             // 0 = no limit
    uint64_t earliestDate;           // FILETIME, 0 = no bound
    uint64_t latestDate;
    uint32_t batchRowCount;
    uint32_t reserved2;
    uint32_t replace;                // non-zero: the replace modes
    uint32_t startInDocumentFolder;  // non-zero: the folder field starts in the document's folder
    uint32_t batchRunning;           // 1 while a batch run message is sent
    uint8_t linesAbove;              // extract: 0 to 20
    uint8_t linesBelow;
    uint8_t runKind;                 // GREP_RUN_*
    uint8_t batch;                   // non-zero: the batch modes
};

#ifdef __cplusplus
static_assert(sizeof(PathRequest) == 16 && offsetof(PathRequest, capacity) == 8, "PathRequest layout");
static_assert(offsetof(GrepRecord, commandTail) == 10002, "GrepRecord layout");
static_assert(offsetof(GrepRecord, findText) == 320324, "GrepRecord layout");
static_assert(offsetof(GrepRecord, replaceText) == 420326, "GrepRecord layout");
static_assert(offsetof(GrepRecord, fileTypes) == 520328, "GrepRecord layout");
static_assert(offsetof(GrepRecord, folders) == 585864, "GrepRecord layout");
static_assert(offsetof(GrepRecord, backupFolder) == 751402, "GrepRecord layout");
static_assert(offsetof(GrepRecord, hostPath) == 751922, "GrepRecord layout");
static_assert(offsetof(GrepRecord, documentFolder) == 817458, "GrepRecord layout");
static_assert(offsetof(GrepRecord, advancedCaption) == 882994, "GrepRecord layout");
static_assert(offsetof(GrepRecord, extractSeparator) == 883074, "GrepRecord layout");
static_assert(offsetof(GrepRecord, popupList) == 903080, "GrepRecord layout");
static_assert(offsetof(GrepRecord, dialog) == 903088, "GrepRecord layout");
static_assert(offsetof(GrepRecord, codePage) == 903096, "GrepRecord layout");
static_assert(offsetof(GrepRecord, options) == 903104, "GrepRecord layout");
static_assert(offsetof(GrepRecord, extractOptions) == 903112, "GrepRecord layout");
static_assert(offsetof(GrepRecord, batchRows) == 903120, "GrepRecord layout");
static_assert(offsetof(GrepRecord, maxMatches) == 903128, "GrepRecord layout");
static_assert(offsetof(GrepRecord, earliestDate) == 903136, "GrepRecord layout");
static_assert(offsetof(GrepRecord, latestDate) == 903144, "GrepRecord layout");
static_assert(offsetof(GrepRecord, batchRowCount) == 903152, "GrepRecord layout");
static_assert(offsetof(GrepRecord, replace) == 903160, "GrepRecord layout");
static_assert(offsetof(GrepRecord, startInDocumentFolder) == 903164, "GrepRecord layout");
static_assert(offsetof(GrepRecord, batchRunning) == 903168, "GrepRecord layout");
static_assert(offsetof(GrepRecord, linesAbove) == 903172, "GrepRecord layout");
static_assert(offsetof(GrepRecord, linesBelow) == 903173, "GrepRecord layout");
static_assert(offsetof(GrepRecord, runKind) == 903174, "GrepRecord layout");
static_assert(offsetof(GrepRecord, batch) == 903175, "GrepRecord layout");
static_assert(sizeof(GrepRecord) == 903176, "GrepRecord layout");
#endif

// ---- Batch runs: host messages and run records -------------------------------------------
// Batch commands of HM_FIND_COMMAND. During a run FindRecord::batchRows holds the rows (the
// count word in the 8 bytes before the first row), batchRowCount their number and
// batchRunning 1; the host may write each row's count. Find in Files runs its batch with
// HM_GREP_RUN (wParam 1) and GrepRecord's batch fields.
enum : WPARAM {
    FC_BATCH_REPLACE  = 8,   // the batch replace buttons; bit 52 of the word tells the two apart
    FC_BATCH_BOOKMARK = 9,
    FC_BATCH_SELECT   = 10,
    FC_BATCH_COUNT    = 11,  // the counts of the rows, refreshed
    FC_BATCH_MARKER   = 12,  // posted; lParam: "BatchFindMarker" as it now is
    FC_BATCH_BEGIN    = 13,  // sent first, then the run's command
};

// ---- Number ranges and fuzzy options -----------------------------------------------------

// ---- Wizards: combine, split, compare ----------------------------------------------------
// The document queries, HOST_TEXT_BUFFER_CHARS and PathRequest stand with Find in Files above.

// Host messages of the wizards (all sent).
enum : UINT {
    HM_OPEN_FILE       = 0x830,   // wParam: OpenFileRequest*, lParam: the path to open
    HM_SPLIT_RUN       = 0x806A,  // wParam: progress page, lParam: SplitData*; < 0 failed or cancelled
    HM_RUN_PROGRESS    = 0x806B,  // host to the progress page, see below
    HM_EXPAND_TEMPLATE = 0x806C,  // wParam: TemplateExpandRequest*
    HM_COMBINE_RUN     = 0x806D,  // wParam: progress page, lParam: CombineInfo*; < 0 failed or cancelled
};
// HM_RUN_PROGRESS, sent by the host to the progress page during a run: (0, 0) answers 1 when
// the user has confirmed stopping, else 0. Combine: (any, path of the file in work). Split:
// (output folder, name of the piece being written). Those answer 0.

// Query codes of HM_QUERY sent by the combine wizard.
enum : WPARAM {
    HQ_DOC_COUNT = 301,  // the number of open documents
    HQ_DOC_TITLE = 311,  // high word: document number + 1; lParam: buffer; its display name
};

// wParam of HM_EXPAND_TEMPLATE: the host expands the placeholders of a file-name template.
struct TemplateExpandRequest {
    wchar_t* output;         // the expanded text, terminated
    uint64_t capacity;       // characters of output, HOST_TEXT_BUFFER_CHARS
    const wchar_t* pattern;  // the template
    const wchar_t* source;   // combine: the first source; split: the source file (empty: the document)
    uint32_t count;          // combine: the record's count; split: 0
    uint32_t zero;
};
// wParam of HM_OPEN_FILE.
struct OpenFileRequest {
    uint32_t size;           // 32
    uint32_t reserved0;
    uint32_t encoding;       // 0x10300
    uint32_t reserved1[4];
    uint32_t mode;           // 3
};

// Options of CombineInfo (the low byte is kept in the setting "CombineOptions").
enum : uint32_t {
    COMBINE_OPTION_1       = 0x1,   // check box 1712 (documents)
    COMBINE_SAVE_SETTINGS  = 0x2,
    COMBINE_OPTION_4       = 0x4,   // check box 1740 (documents)
    COMBINE_OPTION_8       = 0x8,   // check box 706 (documents)
    COMBINE_FILES          = 0x10,  // files from disk instead of open documents
    COMBINE_CLOSE_WHEN_DONE = 0x20,
    COMBINE_RUN_MACRO      = 0x40,
    COMBINE_MACRO_EACH     = 0x80,
};

// The combine wizard's record; allocated and owned by the host, read after the run.
struct CombineInfo {
    HGLOBAL sourceList;           // files mode: the checked paths, each ending in a NUL, then a NUL
    uint8_t* checked;             // documents mode: per list row, 1 checked
    uint32_t* documentNumbers;    // documents mode: per list row, the 0-based document number
    wchar_t destination[32768];   // the destination template, placeholders unexpanded
    wchar_t macroFile[260];
    wchar_t firstSource[32768];   // the path of the first list row
    uint32_t count;               // documents: entries of the two arrays; files: rows of the list
    uint32_t options;             // COMBINE_*
    uint32_t encoding;            // EncodingValue, low 18 bits
    uint8_t lineEnd;              // LineEndIndex 0-3
};

// Options of SplitData.
enum : uint32_t {
    SPLIT_BY_LINES       = 0x1,    // every N lines instead of the other rule
    SPLIT_FLAG_2         = 0x2,    // cleared by the first page
    SPLIT_CLOSE_WHEN_DONE = 0x20,
    SPLIT_RUN_MACRO      = 0x40,
    SPLIT_MACRO_EACH     = 0x80,
    SPLIT_OPTION_100     = 0x100,  // header page check boxes
    SPLIT_OPTION_200     = 0x200,
    SPLIT_OPTION_400     = 0x400,
    SPLIT_SAVE_SETTINGS  = 0x4000,
};

// The split wizard's block; allocated and owned by the host.
struct SplitData {
    uint8_t hostArea[65536];         // the host's own
    wchar_t folderTemplate[32768];
    wchar_t fileTemplate[32768];
    wchar_t header[10001];
    wchar_t footer[10001];
    wchar_t sourceFile[32768];       // empty: the current document
    wchar_t macroFile[260];
    uint32_t options;                // SPLIT_*
    uint32_t lines;                  // lines per piece
    uint32_t count;                  // from the host: what the other rule would give
};

// Flags of CompareInfo.
enum : uint32_t {
    COMPARE_SWAP          = 0x1,         // file 2 first
    COMPARE_OLDER_FIRST   = 0x2,
    COMPARE_IGNORE_4      = 0x4,
    COMPARE_IGNORE_8      = 0x8,
    COMPARE_IGNORE_10     = 0x10,
    COMPARE_IGNORE_20     = 0x20,
    COMPARE_IGNORE_40     = 0x40,
    COMPARE_IGNORE_80     = 0x80,
    COMPARE_WINDOW_100    = 0x100,
    COMPARE_WINDOW_200    = 0x200,
    COMPARE_WINDOW_400    = 0x400,
    COMPARE_LAYOUT_800    = 0x800,
    COMPARE_LAYOUT_1000   = 0x1000,
    COMPARE_WINDOW_2000   = 0x2000,
    COMPARE_FINISH_4000   = 0x4000,
    COMPARE_IGNORE_8000   = 0x8000,
    COMPARE_WINDOW_10000  = 0x10000,
    COMPARE_REPORT_100000 = 0x100000,
    COMPARE_REPORT        = 0x200000,    // write a report to the report path
    COMPARE_REPORT_400000 = 0x400000,
    COMPARE_REPORT_800000 = 0x800000,
    COMPARE_LEVEL_SHIFT   = 24,
    COMPARE_LEVEL_MASK    = 0x7000000,   // level 1 to 5
    COMPARE_REPORT_10000000 = 0x10000000,
    COMPARE_NO_IGNORE_80  = 0x80000000u, // from the host: check box 1682 is not offered
};
enum : uint8_t { COMPARE_MODE_FULL = 2 };
enum : uint64_t { COMPARE_TIME_UNKNOWN = 0xFFFFFFFFFFFFFFFFull };

// The compare wizard's record (1,581 bytes); allocated and owned by the host.
struct CompareInfo {
    wchar_t file1[260];
    wchar_t file2[260];
    wchar_t reportPath[260];
    uint64_t time1;          // FILETIME (UTC) of file 1, COMPARE_TIME_UNKNOWN
    uint64_t time2;
    uint32_t flags;          // COMPARE_*
    uint8_t mode;            // COMPARE_MODE_FULL: five pages; anything else three
};

#ifdef __cplusplus
static_assert(sizeof(TemplateExpandRequest) == 40, "TemplateExpandRequest layout");
static_assert(offsetof(TemplateExpandRequest, capacity) == 8 && offsetof(TemplateExpandRequest, pattern) == 16 &&
              offsetof(TemplateExpandRequest, source) == 24 && offsetof(TemplateExpandRequest, count) == 32 &&
              offsetof(TemplateExpandRequest, zero) == 36, "TemplateExpandRequest layout");
static_assert(sizeof(OpenFileRequest) == 32 && offsetof(OpenFileRequest, encoding) == 8 &&
              offsetof(OpenFileRequest, reserved1) == 12 && offsetof(OpenFileRequest, mode) == 28,
              "OpenFileRequest layout");
static_assert(offsetof(CombineInfo, checked) == 8 && offsetof(CombineInfo, documentNumbers) == 16, "CombineInfo layout");
static_assert(offsetof(CombineInfo, destination) == 24 && offsetof(CombineInfo, macroFile) == 65560, "CombineInfo layout");
static_assert(offsetof(CombineInfo, firstSource) == 66080 && offsetof(CombineInfo, count) == 131616, "CombineInfo layout");
static_assert(offsetof(CombineInfo, options) == 131620 && offsetof(CombineInfo, encoding) == 131624, "CombineInfo layout");
static_assert(offsetof(CombineInfo, lineEnd) == 131628 && sizeof(CombineInfo) >= 131629, "CombineInfo layout");
static_assert(offsetof(SplitData, folderTemplate) == 0x10000 && offsetof(SplitData, fileTemplate) == 0x20000,
              "SplitData layout");
static_assert(offsetof(SplitData, header) == 0x30000 && offsetof(SplitData, footer) == 0x34E22, "SplitData layout");
static_assert(offsetof(SplitData, sourceFile) == 0x39C44 && offsetof(SplitData, macroFile) == 0x49C44,
              "SplitData layout");
static_assert(offsetof(SplitData, options) == 0x49E4C && offsetof(SplitData, lines) == 0x49E50 &&
              offsetof(SplitData, count) == 0x49E54 && sizeof(SplitData) == 0x49E58, "SplitData layout");
static_assert(offsetof(CompareInfo, file2) == 520 && offsetof(CompareInfo, reportPath) == 1040, "CompareInfo layout");
static_assert(offsetof(CompareInfo, time1) == 1560 && offsetof(CompareInfo, time2) == 1568, "CompareInfo layout");
static_assert(offsetof(CompareInfo, flags) == 1576 && offsetof(CompareInfo, mode) == 1580, "CompareInfo layout");
static_assert(sizeof(CompareInfo) >= 1581, "CompareInfo layout");
#endif

// ---- Settings export and import ----------------------------------------------------------
// Sent to the host frame after an import, in this order: HM_AFTER_IMPORT_1 (0, 0),
// HM_AFTER_IMPORT_2 (0, 0), HM_AFTER_IMPORT_3 (0, 0), HM_SETTINGS_CHANGED with SCM_ALL, and
// HM_AFTER_IMPORT_2 (1, 0); the host reloads its settings. The answers are not used.
enum : UINT {
    HM_AFTER_IMPORT_1 = 0x8052,
    HM_AFTER_IMPORT_2 = 0x801D,
    HM_AFTER_IMPORT_3 = 0x8018,
};

// ---- File prompts, retries, detection result, save all as, workspaces --------------------
#include <mlang.h>  // DetectEncodingInfo, the multi-language service's own record

// DoPromptFileName: modes and results.
enum : uint32_t {
    PROMPT_MODE_OPEN          = 0,  // open one or more files
    PROMPT_MODE_SAVE          = 1,
    PROMPT_MODE_OPEN_EXISTING = 2,  // one existing file, no read-only box
    PROMPT_MODE_OPEN_TITLED   = 3,  // as PROMPT_MODE_OPEN with the library's own title
    PROMPT_MODE_SAVE_TITLED   = 4,  // as PROMPT_MODE_SAVE with the library's own title
};
enum : uint32_t {
    PROMPT_CHOSEN    = 0,
    PROMPT_CANCELLED = 1,  // also: the dialog could not be shown
    // E_FAIL (0x80004005): the dialog or the file-type list could not be made, or the chosen
    // path does not fit the caller's buffer.
};
// Results of DoRetryOpen and DoRetrySave besides the choice 0 to 4.
enum : uint32_t {
    RETRY_CANCELLED = 0xFFFFFFFFu,
    RETRY_NOT_ASKED = 0xFFFFFFFEu,  // the value behind noMore asked not to be asked again
};

// Host messages of the prompts, save all as and workspace saving (all sent unless noted).
enum : UINT {
    HM_GET_WORKSPACE_DATA    = 0x803D,  // (0, base name): block size; (size, buffer): fill, non-zero
    HM_GET_WORKSPACE_DATA_EX = 0x8058,  // the same for the recovery and automatic workspaces
    HM_SAVE_ALL_AS_QUERY     = 0x806E,  // lParam SaveAllAsInfo*: the frame fills it; < 0 nothing to report
    HM_SAVE_ALL_AS_APPLY     = 0x806F,  // lParam SaveAllAsInfo*: save so; < 0 stops the loop
    HM_LONG_PATH_NOTICE      = 0x808F,  // posted: wParam LONG_PATH_NOTICE_FOLDER, lParam 0
};
enum : WPARAM { LONG_PATH_NOTICE_FOLDER = 22 };  // a start folder was too long for the dialog
// Answer of HM_SAVE_ALL_AS_QUERY: the frame's documents lie in different folders.
enum : LRESULT { SAVE_ALL_AS_NO_COMMON_FOLDER = 0x20000011 };
// Encoding of HM_SAVE_ALL_AS_APPLY when the user kept the combo's default entry.
enum : uint32_t { SAVE_ALL_AS_DEFAULT_ENCODING = 0x10304 };

// The record of both save-all-as messages; the library allocates and zeroes it per message.
struct SaveAllAsInfo {
    wchar_t folder[32768];  // query: the frame's documents' folder; apply: the chosen one (empty: none)
    uint32_t encoding;      // EncodingValue: query the frame's; apply the chosen (low 17 bits)
    uint8_t signature;      // 1: with byte-order mark
    uint8_t lineEnd;        // apply: LineEndIndex 0 to 3
    uint8_t reserved[2];
};

// SaveWorkspace: modes (signed) and the file it writes.
enum : int32_t {
    WORKSPACE_MODE_LAST       = 0,   // 0 to 5, 10 and any other: "LastData.bin"
    WORKSPACE_MODE_RECOVERY   = 6,   // 6, 7: "RecoveryData.qvWorkspace"
    WORKSPACE_MODE_PATH       = 8,   // the path given, else one chosen in a save dialog
    WORKSPACE_MODE_SAVE_AS    = 9,   // always a path chosen in a save dialog
    WORKSPACE_MODE_AUTO_FIRST = 11,  // 11 to 13: "AWS-0.qvWorkspace" to "AWS-2.qvWorkspace"
};
// A workspace file: WORKSPACE_MAGIC, the host's header value, the block count, then per block
// its u32 size and its bytes, little-endian, without padding.
enum : uint32_t { WORKSPACE_MAGIC = 0x00FF0A0D, WORKSPACE_NO_HEADER_VALUE = 0xFFFFFFFFu };
// The header value: HM_QUERY with HQ_WORKSPACE_HEADER (lParam the base name) goes to the first
// frame that gave a block; it answers WORKSPACE_HEADER_SUPPLIED | value, anything else gives
// WORKSPACE_NO_HEADER_VALUE.
enum : WPARAM { HQ_WORKSPACE_HEADER = 430 };
enum : uint64_t { WORKSPACE_HEADER_SUPPLIED = 0x100000000ull };

#ifdef __cplusplus
static_assert(sizeof(DetectEncodingInfo) == 16 && offsetof(DetectEncodingInfo, nCodePage) == 4 &&
              offsetof(DetectEncodingInfo, nDocPercent) == 8 && offsetof(DetectEncodingInfo, nConfidence) == 12,
              "DetectEncodingInfo layout");
static_assert(sizeof(SaveAllAsInfo) == 0x10008 && offsetof(SaveAllAsInfo, encoding) == 0x10000 &&
              offsetof(SaveAllAsInfo, signature) == 0x10004 && offsetof(SaveAllAsInfo, lineEnd) == 0x10005,
              "SaveAllAsInfo layout");
#endif


// ---- Command dialogs and external tools --------------------------------------------------
// HM_SETTINGS_CHANGED after the library saved the external tools ("Tools" in the Common key).
enum : uint64_t { SCM_TOOLS = 0x3ull };

// DoNumbering: the caller's buffers for the first value and the increment, in characters
// with the terminator. The dialog copies the texts typed into them as the user types, so
// they hold the last texts also after Cancel.
enum : uint32_t {
    NUMBERING_FIRST_CHARS = 260,
    NUMBERING_INCREMENT_CHARS = 80,
};
// NumberingFlags, in and out of DoNumbering.
enum : uint32_t {
    NUMBERING_LINES_GIVEN = 0x1,    // in, kept: the caller's line count is used (the selected lines)
    NUMBERING_UPPERCASE = 0x2,      // out: hexadecimal digits in capitals
    NUMBERING_SKIP_EMPTY = 0x4,     // out: empty lines get no number (only with NUMBERING_LINES_GIVEN)
    NUMBERING_RIGHT_ALIGN = 0x8,    // out: numbers padded with blanks to one width (likewise)
    NUMBERING_TAB_AFTER = 0x10,     // out: a tab between number and line (likewise)
    NUMBERING_HOST_MASK = 0xE0,     // in, kept: passed through unchanged
    NUMBERING_BASE_MASK = 0x700,    // out: the base
    NUMBERING_BASE_HEX = 0x100,
    NUMBERING_BASE_DECIMAL = 0x0,
    NUMBERING_BASE_OCTAL = 0x200,
    NUMBERING_BASE_BINARY = 0x300,
    NUMBERING_BASE_CHARACTERS = 0x400,  // the first value is a character, the increment a step in code points
};
// DoAutoFill: fill kinds and value kinds.
enum : uint32_t {
    FILL_DOWN = 0,
    FILL_RIGHT = 1,
    FILL_UP = 2,     // a fixed value comes back negated
    FILL_LEFT = 3,   // likewise
    FILL_VALUE_SAME = 0,    // every item gets the starting value
    FILL_VALUE_SERIES = 1,  // each item adds the value to the one before
};
// AdvancedOpenFlags, out of DoAdvancedOpenDlg.
enum : uint32_t {
    ADVANCED_OPEN_NEWLINE_AT_END = 0x1,
    ADVANCED_OPEN_SET_DEFAULT_MACRO = 0x400,
};
// PromptAppExit: the six choices (strings 107 to 112), stored in "AutoWorkspace".
enum : uint32_t { EXIT_CHOICE_COUNT = 6 };

// ---- Records of later dialogs (layouts come with their dialogs) ----------------------------
struct IShellItemArray;

// ---- Exports ------------------------------------------------------------------------------
#ifdef QZXDLG_BUILD
#define QZXAPI extern "C"
#else
#define QZXAPI extern "C" __declspec(dllimport)
#endif

QZXAPI uint64_t CreateFindDlg(HWND host, FindRecord* record);
QZXAPI BOOL     ActivateFindDlg(FindRecord* record, BOOL activate, BOOL replace);
QZXAPI LRESULT  RepeatFindDlg(FindRecord* record, BOOL next);
QZXAPI int32_t  FindDlgShowHide(HWND dialog, FindRecord* record);
QZXAPI void     AddFindReplaceToCombo(HWND dialog, const wchar_t* find, const wchar_t* replace, uint64_t flags);
QZXAPI uint64_t CreateGrepDlg(HWND host, GrepRecord* record);
QZXAPI BOOL     ActivateGrepDlg(HWND dialog, const wchar_t* findText, const wchar_t* folder, uint8_t replace, uint8_t batch);
QZXAPI uint64_t DoFindAdvancedDlg(HWND parent, uint64_t* flags);
QZXAPI uint64_t DoFuzzyOptionsDlg(HWND parent);
QZXAPI HRESULT  CombineWizard(HWND hostWindow, CombineInfo* info);
QZXAPI HRESULT  SplitWizard(HWND hostWindow, SplitData* data);
QZXAPI INT_PTR  CompareWizard(HWND parent, CompareInfo* info);
QZXAPI void     DoImportExport(HWND hostWindow);
QZXAPI uint32_t DoPromptFileName(HWND owner, wchar_t* file, uint32_t cchFile, IShellItemArray** items, uint32_t mode,
                                 uint32_t* readOnly, wchar_t* config, const wchar_t* initialDir, uint32_t* encoding,
                                 uint32_t* lineEnd, uint32_t* bom, const wchar_t* defaultExt, uint32_t ignoreSavedDir,
                                 int32_t legacy);
QZXAPI uint32_t DoRetryOpen(HWND owner, uint32_t encoding, uint32_t messageId, const wchar_t* path, uint32_t* noMore,
                            uint32_t allowNoMore);
QZXAPI uint32_t DoRetrySave(HWND owner, uint32_t encoding, uint32_t messageId, uint8_t signature, const wchar_t* path);
QZXAPI uint32_t DoSaveAllAs(HWND owner);
QZXAPI uint32_t DoAdvancedOpenDlg(HWND owner, uint32_t* flags, uint32_t* charsPerLine, wchar_t* macroPath,
                                  uint32_t cchMacroPath);
QZXAPI uint32_t DoDetectResult(HWND owner, const DetectEncodingInfo* candidates, uint32_t count, const uint8_t* data,
                               uint32_t size);
QZXAPI uint32_t SaveWorkspace(uint32_t mode, wchar_t* path, uint32_t cchPath, uint32_t currentDesktopOnly);
QZXAPI uint32_t PromptAppExit(uint32_t* choice);
QZXAPI uint32_t DoNumbering(HWND owner, wchar_t* first, wchar_t* increment, int64_t* lines, uint32_t* flags,
                            int64_t maxLines);
QZXAPI uint32_t DoAutoFill(HWND parent, int64_t* value, int64_t* count, uint32_t* fillKind, uint32_t* valueKind,
                           uint32_t valueFixed, uint8_t altLabel);
QZXAPI uint32_t DoInsertControl(HWND parent);
QZXAPI uint32_t DoTools(void);
QZXAPI void     DoToolProp(uint64_t ignored, int32_t index);
QZXAPI uint32_t ResetTools(void);
