// The view's edit answers the search dialogs' requests for the selection and for the word at
// the caret, the way the editor does: (0, 0) asks for the length with the terminator,
// (capacity, buffer) for the text.
#include "host_answers.h"
#include "test_host.h"
#include <qzxdlg.h>

#include <string>
#include <wctype.h>

namespace {

bool IsWordChar(wchar_t c) { return iswalnum(c) || c == L'_'; }

std::wstring WordAt(const std::wstring& text, size_t caret) {
    size_t start = caret < text.size() ? caret : text.size();
    size_t end = start;
    while (start > 0 && IsWordChar(text[start - 1])) --start;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return text.substr(start, end - start);
}

LRESULT Answer(const std::wstring& text, WPARAM capacity, LPARAM buffer) {
    if (!buffer) return static_cast<LRESULT>(text.size() + 1);
    if (capacity == 0) return 0;
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
    text.copy(out, n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

}  // namespace

bool AnswerSearchMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != HM_GET_SELECTED_TEXT && msg != HM_GET_WORD_AT_CARET) return false;
    std::wstring text = host.Text();
    DWORD start = 0, end = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start > text.size()) start = static_cast<DWORD>(text.size());
    if (end > text.size()) end = static_cast<DWORD>(text.size());
    std::wstring answer = msg == HM_GET_SELECTED_TEXT ? text.substr(start, end > start ? end - start : 0)
                                                      : WordAt(text, start);
    *result = Answer(answer, wp, lp);
    return true;
}
