/*
 * Reads a Find in Files tail into a GrepRun and cuts a path pattern into folders and file types.
 * ParseGrepTail has SplitCommandLine break the tail into arguments, then goes through them once,
 * telling switches from plain values by the quoted flag and the leading slash. SplitPathPattern is
 * a separate step for the finished pathPattern. Nothing here touches the disk, so folders are not
 * checked.
 */
#include "grep_tail.h"

#include <stdlib.h>
#include <wchar.h>

std::vector<TailArgument> SplitCommandLine(const std::wstring& line) {
    std::vector<TailArgument> out;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == L' ' || line[i] == L'\t')) ++i;
        if (i >= n) break;
        TailArgument arg;
        bool inQuotes = false;
        while (i < n && (inQuotes || (line[i] != L' ' && line[i] != L'\t'))) {
            if (line[i] == L'\\') {
                size_t run = 0;
                while (i < n && line[i] == L'\\') ++run, ++i;
                // Three backslashes and a quote give one backslash and a literal quote. Four give
                // two backslashes, and the quote is left for the next pass, where it opens or
                // closes the quoted part.
                if (i < n && line[i] == L'"') {
                    arg.text.append(run / 2, L'\\');
                    if (run % 2) {
                        arg.text += L'"';
                        ++i;
                    }
                } else {
                    arg.text.append(run, L'\\');
                }
                continue;
            }
            if (line[i] == L'"') {
                // Quotes switch the mode and are not kept, so a" "b is one argument with a blank
                // inside. A quote that is not closed runs to the end of the line.
                inQuotes = !inQuotes;
                arg.quoted = true;
                ++i;
                continue;
            }
            arg.text += line[i++];
        }
        // Added even when its text is empty, so that "" still holds its place, for instance as an
        // empty find text.
        out.push_back(std::move(arg));
    }
    return out;
}

namespace {

// The comparison is exact, so a switch in capitals counts as unknown.
bool IsSwitch(const TailArgument& a, const wchar_t* name) { return !a.quoted && a.text == name; }

}  // namespace

GrepRun ParseGrepTail(const std::wstring& tail) {
    GrepRun r;
    const std::vector<TailArgument> args = SplitCommandLine(tail);
    size_t i = 0;
    // Takes the next argument as a switch's value and moves i past it, so a value that looks like
    // a switch is not read as one. At the end of the tail it returns false; /cp, /max, /extla and
    // /extlb then fall through to the unknown arguments.
    auto value = [&](std::wstring* out) {
        if (i + 1 >= args.size()) return false;
        *out = args[++i].text;
        return true;
    };
    if (args.empty() || args[0].quoted || (args[0].text != L"/fc" && args[0].text != L"/fi")) {
        r.error = L"the tail does not begin with /fc or /fi";
        return r;
    }
    r.matchCase = args[0].text == L"/fc";
    int positional = 0;
    for (i = 1; i < args.size(); ++i) {
        const TailArgument& a = args[i];
        std::wstring v;
        // The first plain argument is the find text, the second the path pattern, and further ones
        // are unknown. A quoted "/x" is therefore text to find.
        if (a.quoted || a.text.empty() || a.text[0] != L'/') {
            if (positional == 0) r.find = a.text;
            else if (positional == 1) r.pathPattern = a.text;
            else r.unknown.push_back(a.text);
            ++positional;
        } else if (IsSwitch(a, L"/fr")) r.subfolders = true;
        else if (IsSwitch(a, L"/fw")) r.wholeWord = true;
        else if (IsSwitch(a, L"/fcrlf")) r.separateCrLf = true;
        else if (IsSwitch(a, L"/x")) r.regex = true;
        else if (IsSwitch(a, L"/xnr")) r.numberRange = true;
        else if (IsSwitch(a, L"/rboost")) r.engine = L"boost";
        else if (IsSwitch(a, L"/ronigmo")) r.engine = L"onigmo";
        else if (IsSwitch(a, L"/ronigmoperl")) r.engine = L"onigmoperl";
        else if (IsSwitch(a, L"/fn")) r.fileNameDisplay = 1;
        else if (a.text.size() == 4 && a.text.compare(0, 3, L"/fn") == 0 && a.text[3] >= L'2' && a.text[3] <= L'6')
            r.fileNameDisplay = a.text[3] - L'0';
        else if (IsSwitch(a, L"/uob")) r.outputBar = true;
        else if (IsSwitch(a, L"/gib")) r.gib = true;
        else if (IsSwitch(a, L"/gcf")) r.gcf = true;
        else if (IsSwitch(a, L"/ko")) r.keepOpen = true;
        else if (IsSwitch(a, L"/fzy")) r.fuzzy = true;
        else if (IsSwitch(a, L"/fu")) r.ignoreFiles = value(&r.ignorePattern);
        else if (IsSwitch(a, L"/rw")) r.replace = value(&r.replaceWith);
        else if (IsSwitch(a, L"/bk")) r.backup = value(&r.backupFolder);
        else if (IsSwitch(a, L"/ffminmd")) value(&r.minDate);
        else if (IsSwitch(a, L"/ffmaxmd")) value(&r.maxDate);
        else if (IsSwitch(a, L"/extsep")) r.extract = value(&r.separator) || r.extract;
        else if (IsSwitch(a, L"/cp") && value(&v)) r.codePage = static_cast<uint32_t>(wcstoul(v.c_str(), nullptr, 10));
        else if (IsSwitch(a, L"/max") && value(&v)) r.maxMatches = wcstoull(v.c_str(), nullptr, 10);
        else if (IsSwitch(a, L"/extla") && value(&v)) r.extract = true, r.linesAbove = _wtoi(v.c_str());
        else if (IsSwitch(a, L"/extlb") && value(&v)) r.extract = true, r.linesBelow = _wtoi(v.c_str());
        else r.unknown.push_back(a.text);
    }
    // Settled after the loop, since /x or /xnr may come behind the find text.
    r.findForDisplay = !r.regex && !r.numberRange;
    if (positional < 2) {
        r.error = L"the tail has no find text or no path pattern";
        return r;
    }
    // One unknown argument is enough to leave ok false, though the fields read stay filled.
    r.ok = r.unknown.empty();
    if (!r.ok) r.error = L"the tail has arguments the host does not know";
    return r;
}

PathPattern SplitPathPattern(const std::wstring& pattern) {
    PathPattern p;
    // "C:\a|D:\b\*.txt" gives the folders C:\a and D:\b and the type *.txt. Without a backslash
    // the whole pattern is types and there are no folders.
    const size_t slash = pattern.rfind(L'\\');
    std::wstring list = slash == std::wstring::npos ? std::wstring() : pattern.substr(0, slash);
    p.types = slash == std::wstring::npos ? pattern : pattern.substr(slash + 1);
    if (p.types.compare(0, 5, L"(?#<)") == 0) {
        p.regexTypes = true;
        p.types.erase(0, 5);
    }
    size_t start = 0;
    while (start <= list.size()) {
        size_t bar = list.find(L'|', start);
        if (bar == std::wstring::npos) bar = list.size();
        if (bar > start) {
            std::wstring folder = list.substr(start, bar - start);
            // A root keeps its backslash ("C:" was "C:\" before the types were added).
            if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
            p.folders.push_back(folder);
        }
        start = bar + 1;
    }
    return p;
}
