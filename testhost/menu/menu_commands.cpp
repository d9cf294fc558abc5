// Tools menu: the command dialogs and the external tools, with what the editor does with
// their answers in its view.
#include "command_edits.h"
#include "host_exports.h"
#include "host_menu.h"
#include "menu/menu_commands.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMaxNewLines = 100000;

// What the editor keeps between two uses of a command.
struct CommandMemory {
    int64_t numberingLines = 10;
    int64_t fillStep = 1;
    int64_t fillCount = 5;
    uint32_t fillKind = FILL_DOWN;
    uint32_t exitChoice = 1;
};
CommandMemory& Memory() {
    static CommandMemory memory;
    return memory;
}

void Status(HostSession& s, const std::wstring& text) { s.host.SetStatus(text.c_str()); }

struct ViewSelection {
    DWORD start = 0, end = 0;
    size_t firstLine = 0, lastLine = 0;  // lines the selection touches
    bool lines = false;                  // a selection of whole or partial lines, not empty
};

ViewSelection GetViewSelection(HWND edit) {
    ViewSelection v;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&v.start), reinterpret_cast<LPARAM>(&v.end));
    v.firstLine = static_cast<size_t>(SendMessageW(edit, EM_LINEFROMCHAR, v.start, 0));
    v.lastLine = static_cast<size_t>(SendMessageW(edit, EM_LINEFROMCHAR, v.end, 0));
    // A selection that ends at the start of a line does not take that line.
    if (v.end > v.start && v.lastLine > v.firstLine &&
        static_cast<DWORD>(SendMessageW(edit, EM_LINEINDEX, v.lastLine, 0)) == v.end)
        --v.lastLine;
    v.lines = v.end > v.start;
    return v;
}

void Numbering(HostSession& s) {
    ViewSelection sel = GetViewSelection(s.host.Edit());
    wchar_t first[NUMBERING_FIRST_CHARS] = L"";
    wchar_t increment[NUMBERING_INCREMENT_CHARS] = L"";
    uint32_t flags = sel.lines ? uint32_t{NUMBERING_LINES_GIVEN} : 0u;
    int64_t lines = sel.lines ? static_cast<int64_t>(sel.lastLine - sel.firstLine + 1) : Memory().numberingLines;
    int64_t maxLines = sel.lines ? lines : kMaxNewLines;
    uint32_t result = s.exports.DoNumbering(s.host.Frame(), first, increment, &lines, &flags, maxLines);
    if (result != 0) {
        Status(s, L"Insert Numbering was cancelled.");
        return;
    }
    std::vector<std::wstring> view = SplitViewLines(s.host.Text());
    std::vector<std::wstring> numbers = NumberingTexts(first, increment, lines, flags);
    if (flags & NUMBERING_LINES_GIVEN) {
        NumberViewLines(&view, sel.firstLine, numbers, flags);
    } else {
        Memory().numberingLines = lines;
        view.insert(view.begin() + static_cast<ptrdiff_t>(sel.firstLine), numbers.begin(), numbers.end());
    }
    s.host.SetText(JoinViewLines(view).c_str());
    wchar_t text[96];
    swprintf(text, 96, (flags & NUMBERING_LINES_GIVEN) ? L"Numbered %lld lines." : L"Inserted %lld numbered lines.",
             static_cast<long long>(lines));
    Status(s, text);
}

void AutoFill(HostSession& s) {
    ViewSelection sel = GetViewSelection(s.host.Edit());
    std::vector<std::wstring> view = SplitViewLines(s.host.Text());
    const std::wstring seed = sel.firstLine < view.size() ? view[sel.firstLine] : std::wstring();
    int64_t number = 0;
    CommandMemory& m = Memory();
    int64_t value = m.fillStep, count = m.fillCount;
    uint32_t fillKind = m.fillKind;
    uint32_t valueKind = IsWholeNumber(seed, &number) ? FILL_VALUE_SERIES : FILL_VALUE_SAME;
    uint32_t result = s.exports.DoAutoFill(s.host.Frame(), &value, &count, &fillKind, &valueKind, 0, 0);
    if (result != IDOK) {
        Status(s, L"Auto Fill was cancelled.");
        return;
    }
    m.fillStep = value;
    m.fillCount = count;
    m.fillKind = fillKind;
    FillViewLines(&view, sel.firstLine, FillItems(seed, value, count, valueKind), fillKind);
    s.host.SetText(JoinViewLines(view).c_str());
    static const wchar_t* const kDirections[] = {L"down", L"right", L"up", L"left"};
    wchar_t text[96];
    swprintf(text, 96, L"Filled %lld items %ls from line %llu.", static_cast<long long>(count),
             fillKind < 4 ? kDirections[fillKind] : L"nowhere", static_cast<unsigned long long>(sel.firstLine + 1));
    Status(s, text);
}

void InsertControl(HostSession& s) {
    uint32_t cp = s.exports.DoInsertControl(s.host.Frame());
    if (cp == 0xFFFFFFFF) {
        Status(s, L"Insert Control Character was cancelled.");
        return;
    }
    std::wstring text = CodePointString(cp);
    SendMessageW(s.host.Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    wchar_t status[64];
    swprintf(status, 64, L"Inserted U+%04X at the caret.", cp);
    Status(s, status);
}

void ResetExternalTools(HostSession& s) {
    uint32_t saved = s.exports.ResetTools();
    Status(s, saved ? L"The default external tools are stored." : L"The default external tools could not be stored.");
}

}  // namespace

void RunExitPrompt(HostSession& s) {
    uint32_t choice = Memory().exitChoice;
    uint32_t result = s.exports.PromptAppExit(&choice);
    if (result != IDOK) {
        Status(s, L"The exit prompt was cancelled: Tavrix would not exit.");
        return;
    }
    Memory().exitChoice = choice;
    wchar_t text[96];
    swprintf(text, 96, L"Tavrix would exit with workspace choice %u.", choice + 1);
    Status(s, text);
}

std::vector<HostMenuItem> CommandMenuItems() {
    return {
        {L"DoNumbering", L"Insert &Numbering...", &Numbering},
        {L"DoAutoFill", L"&Auto Fill...", &AutoFill},
        {L"DoInsertControl", L"Insert &Control Character...", &InsertControl},
        {L"DoTools", L"External &Tools...", nullptr},
        {L"DoToolProp", L"Tool &Properties...", nullptr},
        {L"ResetTools", L"&Reset Tools", &ResetExternalTools},
    };
}
