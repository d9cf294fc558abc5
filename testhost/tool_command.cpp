/*
 * Turns a tool's settings into a program path, arguments, folder and input file ready to run, or
 * an error text. Each setting has its environment variables expanded first and its $(...)
 * placeholders filled second, so a percent sign in a placeholder's value is not expanded here.
 * Values that land in the arguments are also quoted, so that each stays within one argument.
 */
#include "tool_command.h"
#include "host_document.h"
#include "test_host.h"
#include "wizard_host.h"

#include <shlwapi.h>
#include <algorithm>
#include <wctype.h>

namespace {

std::wstring ExpandEnvironment(const std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos) return text;
    // The first call returns the size needed, terminator included, which is why the result is cut
    // to n - 1. On failure the text is returned unexpanded.
    const DWORD n = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    std::wstring out(n ? n : 1, L'\0');
    if (!n || !ExpandEnvironmentStringsW(text.c_str(), out.data(), n)) return text;
    out.resize(n - 1);
    return out;
}

// Backslashes before a quote are doubled, the quote itself escaped.
std::wstring EscapeInQuotes(const std::wstring& value, bool quoteFollows) {
    std::wstring out;
    size_t slashes = 0;
    for (wchar_t c : value) {
        if (c == L'\\') {
            ++slashes;
            out += c;
            continue;
        }
        // The run's backslashes are already in out, so adding as many again plus one doubles them
        // and escapes the quote: one backslash and a quote become three backslashes and a quote.
        if (c == L'"') out.append(slashes + 1, L'\\');
        slashes = 0;
        out += c;
    }
    if (quoteFollows) out.append(slashes, L'\\');
    return out;
}

bool IsBlankOrQuote(wchar_t c) { return c == L' ' || c == L'\t' || c == L'"' || c == L'\n' || c == L'\r'; }

struct Filled {
    std::wstring text;
    std::wstring unsafe;  // a placeholder whose value cmd.exe would read as more than text
};

// The placeholders of text filled for file; quoted: as arguments of a command line.
Filled Fill(CTestHost& host, const std::wstring& text, const std::wstring& file, bool quoted, bool throughCmd) {
    Filled f;
    // Follows the quotes of the template only; quotes inside filled values do not change it.
    bool inQuotes = false;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, L"$(") == 0) {
            const size_t close = text.find(L')', i + 2);
            std::wstring value;
            const std::wstring name = close == std::wstring::npos ? L"" : text.substr(i + 2, close - i - 2);
            // An unknown name or a missing parenthesis falls through, and the text is copied as it
            // stands.
            if (close != std::wstring::npos && HostPlaceholderValue(host, name, file, TemplateNumbers{}, &value)) {
                if (quoted && throughCmd && value.find_first_of(L"\"%\r\n") != std::wstring::npos) f.unsafe = name;
                if (!quoted) f.text += value;
                else if (inQuotes) f.text += EscapeInQuotes(value, close + 1 < text.size() && text[close + 1] == L'"');
                else f.text += QuoteToolArgument(value);
                i = close + 1;
                continue;
            }
        }
        if (text[i] == L'"') inQuotes = !inQuotes;
        f.text += text[i++];
    }
    return f;
}

bool EndsWith(const std::wstring& s, const wchar_t* tail) {
    const size_t n = wcslen(tail);
    return s.size() >= n && _wcsicmp(s.c_str() + s.size() - n, tail) == 0;
}

// A program named without a folder is looked for as the system looks for it.
std::wstring Located(const std::wstring& program) {
    if (program.find_first_of(L"\\/:") != std::wstring::npos) return program;
    wchar_t found[MAX_PATH] = L"";
    // The .exe is added only to a name without an extension. A name that is not found is returned
    // unchanged, for BuildToolCommand to check.
    if (SearchPathW(nullptr, program.c_str(), L".exe", MAX_PATH, found, nullptr)) return found;
    return program;
}

}  // namespace

std::wstring QuoteToolArgument(const std::wstring& value) {
    // An empty value becomes a pair of quotes, as it would otherwise vanish from the command line.
    if (!value.empty() && std::none_of(value.begin(), value.end(), IsBlankOrQuote)) return value;
    return L"\"" + EscapeInQuotes(value, true) + L"\"";
}

ToolCommand BuildToolCommand(CTestHost& host, const HostTool& tool) {
    ToolCommand c;
    const std::wstring file = CurrentDocumentPath(host);
    // The program comes first: its located path decides throughCmd, which filling the arguments
    // depends on. It is filled unquoted because it is also used as a path; commandLine quotes it.
    c.program = Located(Fill(host, ExpandEnvironment(tool.command), file, false, false).text);
    const std::wstring name = NameOfPath(c.program);
    // Batch files count too, as Windows runs them through the command interpreter.
    c.throughCmd = _wcsicmp(name.c_str(), L"cmd.exe") == 0 || _wcsicmp(name.c_str(), L"cmd") == 0 ||
                   EndsWith(c.program, L".bat") || EndsWith(c.program, L".cmd");
    const Filled arguments = Fill(host, ExpandEnvironment(tool.arguments), file, true, c.throughCmd);
    c.arguments = arguments.text;
    c.folder = Fill(host, ExpandEnvironment(tool.folder), file, false, false).text;
    c.inputFile = Fill(host, ExpandEnvironment(tool.inputFile), file, false, false).text;
    c.commandLine = QuoteToolArgument(c.program) + (c.arguments.empty() ? L"" : L" " + c.arguments);
    // Only the first problem is reported. The other fields are filled in even then, so error has
    // to be looked at before the command is used.
    if (c.program.empty()) c.error = L"Its command is empty once its placeholders are filled.";
    else if (!arguments.unsafe.empty())
        c.error = L"The value of $(" + arguments.unsafe + L") holds a quotation mark, a percent sign or a line break, "
                  L"which the command interpreter would read as part of the command.";
    else if (!PathFileExistsW(c.program.c_str())) c.error = L"Its program does not exist: " + c.program;
    else if (!c.folder.empty() && !PathIsDirectoryW(c.folder.c_str())) c.error = L"Its folder does not exist: " + c.folder;
    return c;
}
