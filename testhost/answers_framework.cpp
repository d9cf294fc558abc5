/*
 * Answers two requests from edit fields inside the test host: where the word around a caret begins
 * and ends, and what a given clipboard history entry holds. AnswerFrameworkMessage picks the
 * helper by message and returns false for other messages, leaving *result untouched. The history
 * and its state value are function statics, so all hosts share them and entries stay until a
 * caller removes them.
 */
#include "answers_framework.h"
#include "host_answers.h"
#include "test_host.h"
#include <qzxdlg.h>

#include <wctype.h>
#include <wchar.h>

std::vector<std::wstring>& TestClipboardHistory() {
    static std::vector<std::wstring> entries;
    return entries;
}

unsigned& TestClipboardHistoryState() {
    static unsigned state = 0;
    return state;
}

namespace {

bool IsWordChar(wchar_t c) { return iswalnum(c) || c == L'_'; }

// Words are runs of letters, digits and '_'; the spaces next to the caret go with the word.
void AnswerWordBounds(WordBoundsRequest* r) {
    const int length = static_cast<int>(wcslen(r->text));
    int caret = r->caret < 0 ? 0 : (r->caret > length ? length : r->caret);
    // With the caret at 3 in "ab  cd", WB_MODE_TO_START crosses the blank before it and takes
    // "ab", giving 0 to 3.
    int start = caret, end = caret;
    while (start > 0 && !IsWordChar(r->text[start - 1]) && r->mode == WB_MODE_TO_START) --start;
    while (start > 0 && IsWordChar(r->text[start - 1])) --start;
    while (end < length && !IsWordChar(r->text[end]) && r->mode == WB_MODE_TO_END) ++end;
    while (end < length && IsWordChar(r->text[end])) ++end;
    r->start = start;
    r->end = end;
}

LRESULT AnswerClipboardHistory(ClipboardHistoryRequest* r) {
    const auto& entries = TestClipboardHistory();
    unsigned& state = TestClipboardHistoryState();
    // A request starts at 0; within one request the caller must pass the state back.
    if (r->hostState != 0 && r->hostState != state) return 0;
    // Moves on for each accepted call, even one past the end or without a buffer: 0 becomes 7,
    // then 224.
    state = state * 31 + 7;
    r->hostState = state;
    if (r->index < 0 || static_cast<size_t>(r->index) >= entries.size()) return CLIPBOARD_HISTORY_PAST_END;
    const std::wstring& text = entries[static_cast<size_t>(r->index)];
    if (r->buffer && r->capacity > 0) {
        size_t n = text.size() < static_cast<size_t>(r->capacity - 1) ? text.size() : static_cast<size_t>(r->capacity - 1);
        wmemcpy(r->buffer, text.c_str(), n);
        r->buffer[n] = 0;
    }
    // The full length even when the copy was cut: "hello" into 4 characters stores "hel" and
    // returns 6.
    return static_cast<LRESULT>(text.size() + 1);
}

}  // namespace

bool AnswerFrameworkMessage(CTestHost&, HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case HM_GET_WORD_BOUNDS:
        if (lp) AnswerWordBounds(reinterpret_cast<WordBoundsRequest*>(lp));
        *result = 0;
        return true;
    case HM_GET_CLIPBOARD_HISTORY:
        *result = lp ? AnswerClipboardHistory(reinterpret_cast<ClipboardHistoryRequest*>(lp)) : 0;
        return true;
    default:
        return false;
    }
}
