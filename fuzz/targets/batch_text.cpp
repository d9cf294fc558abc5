// Batch lists as text files and pasted text: an input is an imported file's bytes, read and
// decoded as the import does it (the encoding question answered "UTF-8" by the setting) and
// parsed into rows. The rows must keep the fields' limits, come back the same from their own
// export, and each give one macro line in both languages.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/settings/settings_schema.h"
#include "search/batch/text.h"

#include <string.h>

namespace {

// Sizes are compared first, so indexing both lists by one i stays in bounds. The count field is
// not compared, and the message shows the wanted Find text even when the Replace text or the title
// is what differs.
std::string RowDifference(const BatchRowList& want, const BatchRowList& got) {
    if (want.size() != got.size()) return Num(want.size()) + " rows come back as " + Num(got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const CBatchRow &a = want[i], &b = got[i];
        if (a.Find() != b.Find() || a.Replace() != b.Replace() || a.Title() != b.Title())
            return "row " + Num(i) + " texts: " + Describe(std::wstring(b.Find()));
        if (a.flags != b.flags) return "row " + Num(i) + " flags";
    }
    return {};
}

void CheckRows(const BatchRowList& rows, FuzzResult& r) {
    // The checked bit is added to the row flag mask; a bit outside both fails the row.
    constexpr SearchFlags kReadable = BATCH_ROW_FLAG_MASK | BATCH_ROW_CHECKED;
    for (const CBatchRow& row : rows) {
        if (row.Find().size() > kBatchFieldMaxChars || row.Replace().size() > kBatchFieldMaxChars ||
            row.Title().size() > kBatchTitleMaxChars)
            return r.Fail("a field longer than its limit");
        if (row.flags & ~kReadable) return r.Fail("bits no letter stands for");
        // A list's text carries no count, so each parsed row must still hold -1.
        if (row.count != -1) return r.Fail("a count read from the text");
        for (bool js : {true, false}) {
            for (bool replace : {true, false}) {
                const std::wstring line = BuildBatchMacroLine(row, js, replace);
                // The size test comes first because size() - 2 would wrap on a shorter line. The
                // first CR or LF must then sit exactly two from the end: "ab\r\n" has it at 2 of 4
                // and passes, "a\nb\r\n" has it at 1 instead of 3 and fails.
                if (line.size() < 2 || line.compare(line.size() - 2, 2, L"\r\n") != 0 ||
                    line.find_first_of(L"\r\n") != line.size() - 2)
                    return r.Fail("a macro line that is not one line: " + Describe(line));
            }
        }
    }
}

void Run(FuzzInput in, FuzzResult& r) {
    // The static initializer sets the option once per process, on the first run and before any
    // file is read; the comma expression only gives the variable its value.
    static const bool utf8 = (SetSchemaValue(kRowAlwaysUTF8Batch, 1), true);
    (void)utf8;
    const std::wstring path = FuzzFolder() + L"import.tsv";
    if (!WriteFileRaw(path, in.data, in.size)) return r.Fail("the input file could not be written");
    BatchRowList rows;
    const HRESULT read = ReadBatchRowsFile(rows, path.c_str());
    if (in.size == 0 && SUCCEEDED(read)) r.Fail("an empty file read");
    // Input that gives no rows is not a failure, but it is not counted as accepted either.
    if (rows.empty()) return;
    r.Accept();
    CheckRows(rows, r);
    // The export of the rows reads back into the same rows.
    const std::wstring text = BuildBatchExportText(rows, kBatchExportRows, true);
    BatchRowList back;
    // The length is passed explicitly, so the parser gets the whole export, whatever characters it
    // holds.
    ParseBatchRowsText(back, text.data(), static_cast<ptrdiff_t>(text.size()));
    const std::string diff = RowDifference(rows, back);
    if (!diff.empty()) r.Fail("exported rows read back differently: " + diff);
}

void Seeds(FuzzSeeds& seeds) {
    BatchRowList rows;
    rows.emplace_back(L"fox", L"cat", FIND_MATCH_CASE | BATCH_ROW_CHECKED, L"animals");
    rows.emplace_back(L"C:\\list.txt", L"", BATCH_ROW_FILE | FIND_FUZZY, L"");
    rows.emplace_back(L"a\\tb", L"\"q\"", FIND_REGEX | FIND_ESCAPE_SEQ | FIND_WHOLE_WORD | FIND_NUMBER_RANGE, L"t");
    const std::wstring text = BuildBatchExportText(rows, kBatchExportRows, true);
    std::string utf16("\xFF\xFE", 2), utf16be("\xFE\xFF", 2), utf8("\xEF\xBB\xBF");
    for (wchar_t c : text) {
        // Each unit is split by hand, low byte first here and high byte first below: 'f' (U+0066)
        // becomes 66 00 and then 00 66.
        utf16 += static_cast<char>(c & 0xFF), utf16 += static_cast<char>(c >> 8);
        utf16be += static_cast<char>(c >> 8), utf16be += static_cast<char>(c & 0xFF);
        // One byte per character is valid UTF-8 only while the rows above stay ASCII.
        utf8 += static_cast<char>(c);  // ASCII only
    }
    seeds.Add(utf16.data(), utf16.size());
    seeds.Add(utf16be.data(), utf16be.size());
    seeds.Add(utf8.data(), utf8.size());
    // Skipping the three mark bytes gives the same UTF-8 text without a mark.
    seeds.Add(utf8.data() + 3, utf8.size() - 3);
    // A two-byte UTF-8 letter without a mark, which the ASCII rows above do not cover.
    const std::string high = "on\tcaf\xC3\xA9\t\t\t\r\n";
    seeds.Add(high.data(), high.size());
    for (const char* t : {"on\t", "off\t", "\t", "\r\n", "\n", "\r", "#CREWF@", "\xEF\xBB\xBF", "\xFF\xFE"})
        seeds.AddToken(std::string(t));
}

const FuzzTargetRegistration g_target{{"batch_text", "imported and pasted batch lists as text", &Seeds, &Run, "its loader reads its file alone"}};

}  // namespace
