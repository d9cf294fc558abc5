#include "search/core/requests.h"
#include "common/boxes/message_box.h"
#include "common/settings/settings_schema.h"
#include "resources/resource_ids.h"
#include "search/number_range/parser.h"
#include "search/core/text.h"
#include <qzxdlg.h>

#include <wchar.h>

namespace {

constexpr UINT kBoxError = MB_ICONERROR;          // 0x10
constexpr UINT kBoxWarning = MB_ICONEXCLAMATION;  // 0x30
constexpr UINT kBoxPlain = 0;

// Regular-expression error numbers with messages of their own: 2..13, 15, 17..20.
constexpr int32_t kRegexFirstRun = 2, kRegexFirstRunLast = 13;
constexpr int32_t kRegexSingle = 15;
constexpr int32_t kRegexSecondRun = 17, kRegexSecondRunLast = 20;

bool LongerThanRequest(const wchar_t* text) { return text && wcsnlen(text, kMaxRequestText + 1) > kMaxRequestText; }

bool EmptyText(const wchar_t* text) { return !text || !*text; }

void FocusField(HWND dialog, HWND field) {
    if (dialog && field) PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
}

// The extract of the replace modes: in place of the selection (destination B) asks the host
// first; every other destination needs a replacement and a pattern language.
uint32_t CheckExtractInReplaceMode(HWND dialog, HWND host, const wchar_t* replace, SearchFlags flags,
                                   uint32_t command) {
    const bool patterns = (flags & (FIND_REGEX | FIND_NUMBER_RANGE)) != 0;
    const bool destB = (flags & EXTRACT_DEST_B) && !(flags & (EXTRACT_DEST_A | FIND_REQUEST_BIT_28));
    if (destB) {
        if (!EmptyText(replace) && !patterns) {
            ShowMessageById(dialog, IDS_RESULT_A0000038, kBoxError);
            return 0;
        }
        if (SendMessageW(host, HM_FIND_COMMAND, FC_QUERY_SELECTION, 1) != 0) return FC_REPLACE_ALL;
        ShowMessageById(dialog, IDS_RESULT_A0000038, kBoxError);
        return 0;
    }
    if (EmptyText(replace) || !patterns) {
        ShowMessageById(dialog, IDS_EXTRACT_NEEDS_REPLACE, kBoxError);
        return 0;
    }
    return command;
}

// The question whether CR and LF are to be matched separately: IDYES, IDNO or anything else.
int AskSeparateCrLf(HWND host, const wchar_t* find) {
    BOOL noMore = FALSE;
    int answer = AskYesNoWithCheck(host, &noMore, find);
    if (noMore) SetSchemaValue(kRowPromptSeparateCRLF, 0);
    return answer;
}

// The error box for a host's negative reply. A code the system has no text for (a host that
// answers -1) still gets a box, with the code, so the failure is not taken for a success.
void ShowHostError(HWND host, uint32_t code) {
    if (wchar_t* text = GetErrorText(code, nullptr)) {
        LocalFree(text);
        ShowErrorMessage(host, code, nullptr, kBoxWarning);
        return;
    }
    wchar_t hex[] = L"0x00000000";
    for (int i = 0; i < 8; ++i) hex[9 - i] = L"0123456789ABCDEF"[(code >> (4 * i)) & 0xF];
    ShowMessageBox(host, BoxId(IDS_HOST_ERROR_WITHOUT_TEXT), hex, nullptr, kBoxWarning, nullptr, 0);
}

}  // namespace

bool CheckFindTextLength(HWND owner, const wchar_t* find, const wchar_t* replace) {
    if (!LongerThanRequest(find) && !LongerThanRequest(replace)) return true;
    ShowMessageById(owner, IDS_FIND_TEXT_TOO_LONG, kBoxError);
    return false;
}

UINT RegexErrorMessageId(int32_t number) {
    if (number < 1) return 0;
    if (number >= kRegexFirstRun && number <= kRegexFirstRunLast)
        return IDS_REGEX_ERROR_FIRST + static_cast<UINT>(number - kRegexFirstRun);
    if (number == kRegexSingle) return IDS_REGEX_ERROR_15;
    if (number >= kRegexSecondRun && number <= kRegexSecondRunLast)
        return IDS_REGEX_ERROR_17 + static_cast<UINT>(number - kRegexSecondRun);
    return IDS_RESULT_A0000040;
}

bool CheckRegexWithHost(HWND host, const wchar_t* pattern, SearchFlags flags) {
    if (EmptyText(pattern)) return true;
    static const wchar_t kNoReplacement[] = L"";
    RegexCheckRequest request{};
    request.size = sizeof(request);
    request.flags = flags & ~FIND_FUZZY;
    request.pattern = pattern;
    request.replacement = kNoReplacement;
    const int32_t result = static_cast<int32_t>(SendMessageW(host, HM_CHECK_REGEX, 0, reinterpret_cast<LPARAM>(&request)));
    if (result >= 0) return true;
    if (!(flags & FIND_AS_YOU_TYPE)) {
        // -INT32_MIN has no positive form; it is an unknown error like any large number.
        const int32_t number = result == INT32_MIN ? INT32_MAX : -result;
        ShowMessageBox(host, BoxId(RegexErrorMessageId(number)), pattern, nullptr, kBoxPlain, nullptr, 0);
    }
    return false;
}

uint32_t PreSearchChecks(HWND dialog, HWND host, const wchar_t* find, const wchar_t* replace, SearchFlags* flags,
                         bool replaceMode, bool automatic, uint32_t command, HWND focusField, bool* modeChanged) {
    if (modeChanged) *modeChanged = false;
    if (!CheckFindTextLength(dialog, find, replace)) return 0;
    if (replace && (*flags & FIND_EXTRACT)) {
        command = CheckExtractInReplaceMode(dialog, host, replace, *flags, command);
        if (!command) return 0;
    }
    // An invalid number range is reported for automatic requests too: the host could not
    // search for it either. An empty text, like an empty pattern, is nothing to check.
    if (*flags & FIND_NUMBER_RANGE) {
        NumberRangeContext context;
        NumberRangeLocale locale;
        LoadNumberRangeLocale(locale);
        if (!EmptyText(find) && CheckNumberRange(context, find, locale) == kRangeInvalid) {
            if (ShowInvalidNumberRange(dialog, find) && modeChanged) *modeChanged = true;
            FocusField(dialog, focusField);
            return 0;
        }
    } else if (*flags & FIND_REGEX) {
        SearchFlags check = automatic ? (*flags | FIND_AS_YOU_TYPE) : (*flags & ~FIND_AS_YOU_TYPE);
        if (!CheckRegexWithHost(host, find, check)) {
            if (!automatic) FocusField(dialog, focusField);
            return 0;
        }
    }
    if (automatic) return command;
    const bool patterns = (*flags & (FIND_REGEX | FIND_ESCAPE_SEQ)) != 0;
    if (patterns && !(*flags & FIND_SEPARATE_CRLF) && find && FindTextHasCR(find) &&
        GetSchemaValue(kRowPromptSeparateCRLF) != 0) {
        switch (AskSeparateCrLf(host, find)) {
        case IDYES: *flags |= FIND_SEPARATE_CRLF; break;
        case IDNO: break;
        default: return 0;
        }
    }
    return command;
}

FindReply ClassifyFindReply(LRESULT reply) {
    const int32_t code = static_cast<int32_t>(static_cast<uint32_t>(reply));
    if (code == FIND_REPLY_QUIET) return FindReply::Quiet;
    if (code == FIND_REPLY_NOT_FOUND) return FindReply::NotFound;
    return code < 0 ? FindReply::Error : FindReply::Done;
}

FindReply ShowFindReply(HWND host, LRESULT reply) {
    FindReply kind = ClassifyFindReply(reply);
    switch (kind) {
    case FindReply::NotFound:
        ShowMessageById(host, IDS_RESULT_A0000012, kBoxWarning);
        break;
    case FindReply::Error:
        ShowHostError(host, static_cast<uint32_t>(reply));
        break;
    default:
        break;
    }
    return kind;
}
