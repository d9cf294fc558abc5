// The Find in Files command tail: an input is a run (kind, options word, texts of any
// characters, numbers, dates) made into a tail and read back with the test host's own
// command-line parser. Every text must come back whole, every number and switch as the run
// had it, and nothing the host does not know may appear.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "grep_tail.h"
#include "search/find_in_files/command_tail.h"

#include <algorithm>

namespace {

// A text as a dialog field holds it: anything but NUL.
std::wstring FieldText(CRecipe& rc, size_t most) {
    // A drawn byte of 0 to 249 asks for the limit 64, and only the six values from 250 up ask for
    // the caller's own limit, so long texts stay rare.
    std::wstring s = rc.Text(rc.U8() < 250 ? 64 : most);
    s.erase(std::remove(s.begin(), s.end(), L'\0'), s.end());
    return s;
}

uint64_t Date(CRecipe& rc) {
    // Remainder 0 gives a zero date and 1 any 64-bit value; 2 and 3 both give whole seconds in
    // FILETIME ticks of 100 ns. A drawn 86400 becomes 116444736000000000 + 864000000000, which is
    // 2 January 1970.
    switch (rc.U8() % 4) {
    case 0: return 0;
    case 1: return rc.U64();
    default: return 116444736000000000ull + (rc.U64() % (200ull * 365 * 24 * 3600)) * 10000000ull;  // 1970 to 2170
    }
}

// A mismatch does not end the run: Run goes on to compare the remaining fields.
void Text(const char* what, const std::wstring& got, const std::wstring& want, FuzzResult& r) {
    if (got != want) r.Fail(std::string(what) + " " + Describe(want) + " comes back as " + Describe(got));
}

// Callers pass masks such as f & FIND_REGEX. Turning them into bool makes every nonzero mask true,
// whichever bit it is, where a narrower integer could drop a high bit.
void Switch(const char* word, bool got, bool want, FuzzResult& r) {
    if (got != want) r.Fail(std::string(word) + (want ? " is missing" : " appears unasked"));
}

// The name is empty without FIND_REGEX, and also for an engine number outside 1 to 3.
const wchar_t* EngineName(SearchFlags f) {
    if (!(f & FIND_REGEX)) return L"";
    switch (RegexEngineFromFlags(f)) {
    case 1: return L"boost";
    case 2: return L"onigmo";
    case 3: return L"onigmoperl";
    default: return L"";
    }
}

void Run(FuzzInput in, FuzzResult& r) {
    CRecipe rc(in);
    GrepTailInput t;
    t.kind = static_cast<uint8_t>(rc.U8() % 3);
    t.flags = rc.U64();
    // Declarators are initialised from left to right, so the order of the draws is fixed. Changing
    // it gives stored inputs and the seeds another meaning.
    const std::wstring find = FieldText(rc, 50000), replace = FieldText(rc, 50000), path = FieldText(rc, 2000),
                       ignore = FieldText(rc, 5000), backup = FieldText(rc, 260), separator = FieldText(rc, 200);
    t.find = find;
    t.replace = replace;
    t.pathPattern = path;
    t.ignorePattern = ignore;
    t.backupFolder = backup;
    t.extractSeparator = separator;
    t.codePage = rc.U32();
    t.maxMatches = rc.U64();
    t.earliestDate = Date(rc);
    t.latestDate = Date(rc);
    t.linesAbove = rc.U8();
    t.linesBelow = rc.U8();

    const std::wstring tail = BuildGrepTail(t);
    if (tail.empty() || tail[0] != L' ') return r.Fail("the tail does not begin with a blank");
    const GrepRun run = ParseGrepTail(tail);
    // Without a parsed run there is nothing to compare, so this ends the input before it counts as
    // accepted.
    if (!run.ok) return r.Fail("the host cannot read the tail: " + Describe(run.error) + " in " + Describe(tail));
    r.Accept();
    const SearchFlags f = t.flags;
    const bool replacing = t.kind == GREP_RUN_REPLACE, extracting = t.kind == GREP_RUN_EXTRACT;
    Text("the find text", run.find, find, r);
    Text("the path pattern", run.pathPattern, path, r);
    Switch("/fc", run.matchCase, f & FIND_MATCH_CASE, r);
    Switch("/fr", run.subfolders, f & GREP_SUBFOLDERS, r);
    Switch("/fw", run.wholeWord, f & FIND_WHOLE_WORD, r);
    Switch("/fcrlf", run.separateCrLf, f & FIND_SEPARATE_CRLF, r);
    Switch("/xnr", run.numberRange, f & FIND_NUMBER_RANGE, r);
    // The number range wins over the plain regex switch: with both bits set, /xnr is expected and
    // /x is not. The engine name is still expected then, because EngineName looks at FIND_REGEX
    // alone.
    Switch("/x", run.regex, (f & FIND_REGEX) && !(f & FIND_NUMBER_RANGE), r);
    Text("the engine", run.engine, EngineName(f), r);
    if (run.fileNameDisplay != (replacing ? 0 : FileNameDisplayIndex(f))) r.Fail("another file-name display");
    Switch("/uob", run.outputBar, !replacing && (f & EXTRACT_DEST_A), r);
    Switch("/gib", run.gib, f & FIND_OPTION_1116, r);
    Switch("/gcf", run.gcf, !replacing && (f & GREP_SWITCH_GCF), r);
    Switch("/fu", run.ignoreFiles, f & GREP_IGNORE_FILES, r);
    if (f & GREP_IGNORE_FILES) Text("the ignore pattern", run.ignorePattern, ignore, r);
    if (run.codePage != t.codePage) r.Fail("code page " + Num(t.codePage) + " comes back as " + Num(run.codePage));
    if (run.maxMatches != t.maxMatches) r.Fail("the most matches " + Num(t.maxMatches) + " come back as " + Num(run.maxMatches));
    // The parser hands dates back as text, so the drawn numbers are formatted before they are
    // compared.
    Text("the earliest date", run.minDate, FormatFileDateOption(t.earliestDate, L""), r);
    Text("the latest date", run.maxDate, FormatFileDateOption(t.latestDate, L""), r);
    Switch("/rw", run.replace, replacing, r);
    if (replacing) Text("the replacement", run.replaceWith, replace, r);
    Switch("/ko", run.keepOpen, replacing && (f & GREP_SWITCH_KO), r);
    // Keeping open rules out the backup: with both bits set in a replace run, /ko is expected, /bk
    // is not, and the folder is not compared.
    const bool backingUp = replacing && (f & GREP_BACKUP) && !(f & GREP_SWITCH_KO);
    Switch("/bk", run.backup, backingUp, r);
    if (backingUp) Text("the backup folder", run.backupFolder, backup, r);
    Switch("/extsep", run.extract, extracting, r);
    if (extracting) {
        Text("the extract separator", run.separator, separator, r);
        if (run.linesAbove != t.linesAbove || run.linesBelow != t.linesBelow) r.Fail("other numbers of lines to extract");
    }
    Switch("/fzy", run.fuzzy, f & FIND_FUZZY, r);
}

void Seeds(FuzzSeeds& seeds) {
    // A few runs of each kind; the texts come from the bytes after the numbers.
    for (uint8_t kind = 0; kind < 3; ++kind)
        for (const char* texts : {"abc", "\x90\x01\x90\x03\x90\x04 \\\\\"", "C:\\dir\\ *.txt \"quoted\" \\\\"}) {
            std::vector<uint8_t> s{kind};
            // These eight bytes stand where Run draws the flags, and are the same in every seed.
            // The cast keeps the low byte: for i = 7, 0x5A ^ 259 is 0x159, stored as 0x59.
            for (int i = 0; i < 8; ++i) s.push_back(static_cast<uint8_t>(0x5A ^ (i * 37)));
            for (int field = 0; field < 6; ++field) {
                // 8 is below 250, so FieldText takes its short limit.
                s.push_back(8);
                for (const char* c = texts; *c; ++c) s.push_back(static_cast<uint8_t>(*c));
            }
            seeds.Add(s.data(), s.size());
        }
    // Backslashes and quotes come alone and joined because the usual Windows argument rules read
    // backslashes differently before a quote: two and a quote give one backslash and end the
    // quoted part.
    for (const char* t : {"\\", "\"", "\\\"", "\\\\\"", " ", "\t", "/"}) seeds.AddToken(std::string(t));
}

// Seeds and Run are local to this file and are reached only through the addresses stored here.
const FuzzTargetRegistration g_target{{"grep_tail", "the Find in Files command tail against the host's parser", &Seeds, &Run}};

}  // namespace
