// Tools menu: the command dialogs and the external tools, with what the editor does with
// their answers in its view.
#include "command_edits.h"
#include "host_document.h"
#include "host_encoding.h"
#include "host_exports.h"
#include "host_menu.h"
#include "host_tools.h"
#include "menu/menu_commands.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <commdlg.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

// The most lines Numbering lets the dialog ask for when nothing is selected; with a selection the
// limit is its own line count.
constexpr int64_t kMaxNewLines = 100000;

// What the editor keeps between two uses of a command.
struct CommandMemory {
    int64_t numberingLines = 10;
    int64_t fillStep = 1;
    int64_t fillCount = 5;
    uint32_t fillKind = FILL_DOWN;
    // Counted from zero: RunExitPrompt adds 1 for the status line, so this default reads as choice
    // 2.
    uint32_t exitChoice = 1;
};
// One instance for the whole run. The commands write to it only after their dialog was accepted,
// so a cancelled one leaves the earlier values.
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
    // Zero means accepted here, unlike DoAutoFill and the other dialogs that answer with IDOK.
    if (result != 0) {
        Status(s, L"Insert Numbering was cancelled.");
        return;
    }
    std::vector<std::wstring> view = SplitViewLines(s.host.Text());
    std::vector<std::wstring> numbers = NumberingTexts(first, increment, lines, flags);
    // The flags went to the dialog by address, so its answer decides between the two ways, not the
    // selection it started from.
    if (flags & NUMBERING_LINES_GIVEN) {
        NumberViewLines(&view, sel.firstLine, numbers, flags);
    } else {
        // Kept only for inserted lines; the count of a selection says nothing about the next
        // insertion.
        Memory().numberingLines = lines;
        // The new lines go in before the caret's line, which moves down.
        view.insert(view.begin() + static_cast<ptrdiff_t>(sel.firstLine), numbers.begin(), numbers.end());
    }
    s.host.SetText(JoinViewLines(view).c_str());
    wchar_t text[96];
    swprintf(text, 96, (flags & NUMBERING_LINES_GIVEN) ? L"Numbered %lld lines." : L"Inserted %lld numbered lines.",
             static_cast<long long>(lines));
    Status(s, text);
}

// Fills from the line where the selection starts, with that line's text as the seed. The edit is
// made on a split copy of the view, which then replaces the whole text.
void AutoFill(HostSession& s) {
    ViewSelection sel = GetViewSelection(s.host.Edit());
    std::vector<std::wstring> view = SplitViewLines(s.host.Text());
    // A first line beyond the split lines gives an empty seed instead of a read past the end.
    const std::wstring seed = sel.firstLine < view.size() ? view[sel.firstLine] : std::wstring();
    int64_t number = 0;
    CommandMemory& m = Memory();
    // The dialog works on copies, so cancelling cannot change the remembered values.
    int64_t value = m.fillStep, count = m.fillCount;
    uint32_t fillKind = m.fillKind;
    // A seed that is a whole number proposes a series, any other the same value again. This is
    // worked out anew each time and not remembered; number is there only because the check needs
    // somewhere to put its result.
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
    // Indexed by fillKind, so the order has to follow the FILL_ values; a kind above 3 is reported
    // as "nowhere".
    static const wchar_t* const kDirections[] = {L"down", L"right", L"up", L"left"};
    wchar_t text[96];
    swprintf(text, 96, L"Filled %lld items %ls from line %llu.", static_cast<long long>(count),
             fillKind < 4 ? kDirections[fillKind] : L"nowhere", static_cast<unsigned long long>(sel.firstLine + 1));
    Status(s, text);
}

void InsertControl(HostSession& s) {
    uint32_t cp = s.exports.DoInsertControl(s.host.Frame());
    // All ones marks the cancel; it cannot be mistaken for a character because code points end at
    // 0x10FFFF.
    if (cp == 0xFFFFFFFF) {
        Status(s, L"Insert Control Character was cancelled.");
        return;
    }
    std::wstring text = CodePointString(cp);
    // Replaces the selection, or inserts at the caret when there is none. TRUE lets the user undo
    // it.
    SendMessageW(s.host.Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    wchar_t status[64];
    swprintf(status, 64, L"Inserted U+%04X at the caret.", cp);
    Status(s, status);
}

void ExternalTools(HostSession& s) {
    uint32_t result = s.exports.DoTools();
    // On OK the library has told every frame, and this one has shown the new list.
    if (result == IDOK) return;
    // A result that is neither IDOK nor IDCANCEL is reported as a failure to open.
    Status(s, result == IDCANCEL ? L"External Tools was cancelled." : L"External Tools could not be opened.");
}

void FirstToolProperties(HostSession& s) {
    std::vector<HostTool> tools;
    if (!ReadHostTools(&tools) || tools.empty()) {
        Status(s, L"There are no external tools to show; Reset Tools stores the default ones.");
        return;
    }
    s.host.SetStatus(L"");
    s.exports.DoToolProp(0, 0);
    if (s.host.Status().empty()) Status(s, L"The external tool " + tools[0].title + L" was left as it was.");
}

// The defaults take the place of the user's tools only when the user says so.
void ResetExternalTools(HostSession& s) {
    std::vector<HostTool> tools;
    const bool intact = ReadHostTools(&tools);
    if (!tools.empty() || !intact) {
        std::wstring text = L"Reset Tools replaces your external tools by the default ones:";
        for (size_t i = 0; i < tools.size() && i < 10; ++i) text += (i ? L", " : L" ") + tools[i].title;
        if (tools.size() > 10) text += L", ...";
        if (tools.empty()) text += L" the stored list cannot be read";
        text += L".\n\nReplace them?";
        if (MessageBoxW(s.host.Frame(), text.c_str(), L"Tavrix test host", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            Status(s, L"Reset Tools: your external tools were kept.");
            return;
        }
    }
    uint32_t saved = s.exports.ResetTools();
    RefreshHostToolsMenu(s.host.Frame());
    Status(s, saved ? L"The default external tools are stored." : L"The default external tools could not be stored.");
}

// Lines longer than the limit broken after every limit characters.
void BreakLongLines(std::vector<std::wstring>* lines, size_t limit) {
    // The limit must be above zero, or the loop below would never advance; RunAdvancedOpen skips
    // the call for 0.
    std::vector<std::wstring> broken;
    for (const std::wstring& line : *lines) {
        if (line.size() <= limit) {
            broken.push_back(line);
            continue;
        }
        // A line of 10 characters with a limit of 4 becomes pieces of 4, 4 and 2; substr shortens
        // the last one by itself.
        for (size_t at = 0; at < line.size(); at += limit) broken.push_back(line.substr(at, limit));
    }
    *lines = std::move(broken);
}

}  // namespace

void RunAdvancedOpen(HostSession& s) {
    uint32_t flags = 0, charsPerLine = 0;
    wchar_t macro[MAX_PATH] = L"";
    if (s.exports.DoAdvancedOpenDlg(s.host.Frame(), &flags, &charsPerLine, macro, MAX_PATH) != IDOK) {
        Status(s, L"Advanced Open was cancelled.");
        return;
    }
    wchar_t path[MAX_PATH] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = s.host.Frame();
    ofn.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn)) {
        Status(s, L"Advanced Open: no file was chosen.");
        return;
    }
    if (!OpenHostDocument(s.host, path, kHostDetect)) {
        Status(s, std::wstring(L"Advanced Open: cannot read ") + path);
        return;
    }
    const std::wstring text = s.host.Text();
    std::vector<std::wstring> lines = SplitViewLines(text);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (charsPerLine) BreakLongLines(&lines, charsPerLine);
    std::wstring shown = JoinViewLines(lines);
    if ((flags & ADVANCED_OPEN_NEWLINE_AT_END) || (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')))
        shown += L"\r\n";
    s.host.SetText(shown.c_str());
    std::wstring status = std::wstring(L"Opened ") + path;
    if (charsPerLine) status += L", lines broken after " + std::to_wstring(charsPerLine) + L" characters";
    if (macro[0]) status += std::wstring(L", macro ") + macro + L" would run" +
                            ((flags & ADVANCED_OPEN_SET_DEFAULT_MACRO) ? L" (now the default)" : L"");
    Status(s, status + L".");
}

// The prompt starts on the choice accepted last time, and only IDOK replaces it. The editor itself
// stays open whatever the answer.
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

// RunAdvancedOpen and RunExitPrompt are left out because the File menu lists them. The access keys
// differ from one another, which a new item should keep up.
std::vector<HostMenuItem> CommandMenuItems() {
    return {
        {L"DoNumbering", L"Insert &Numbering...", &Numbering},
        {L"DoAutoFill", L"&Auto Fill...", &AutoFill},
        {L"DoInsertControl", L"Insert &Control Character...", &InsertControl},
        {L"DoTools", L"External &Tools...", &ExternalTools},
        {L"DoToolProp", L"&Properties of the First Tool...", &FirstToolProperties},
        {L"ResetTools", L"&Reset Tools", &ResetExternalTools},
    };
}
