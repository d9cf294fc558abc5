// The check-box list's text files and pasted text: an input is a file (byte-order mark, then
// UTF-16 rows). Its lines hold no line break and give the text back with their separators;
// each row's fields give the line back. A live list imports the file's bytes as the dialogs
// import a file (one input in a few hundred through the file itself), exports them, and the
// export imported again gives the same rows and the same bytes.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/controls/check_list.h"
#include "common/controls/check_list_text.h"

#include <string.h>
#include <algorithm>

namespace {

constexpr int kColumns = 2;
constexpr int kListId = 119;
// The live round trip only for files of a size a user's list has, and for one input in
// kLiveEvery (filling a list view is most of the time the target takes) and those that go
// through the file.
constexpr size_t kMaxLiveLines = 400;
constexpr uint32_t kLiveEvery = 32;

bool LiveInput(FuzzInput in) {
    uint32_t h = 0x9E3779B9u ^ static_cast<uint32_t>(in.size);
    for (size_t i = 0; i < in.size && i < 4096; ++i) h = (h ^ in.data[i]) * 0x01000193u;
    return ThroughFile(in) || (h >> 12) % kLiveEvery == 0;
}

// The defaulted comparison covers the texts and the check, which is what the round trip compares.
struct Row {
    std::vector<std::wstring> columns;  // kColumns of them
    bool checked;
    bool operator==(const Row&) const = default;
};

// An owner that keeps its rows as the dialogs do: the columns the list has, a check.
struct COwner {
    HWND window = nullptr;
    CCheckList list;
    std::vector<Row> rows;

    // Items and rows are matched by index alone, so both sides are always emptied together.
    void Clear() {
        SendMessageW(list.m_hWnd, LVM_DELETEALLITEMS, 0, 0);
        rows.clear();
    }
    // The rows as the list shows them: a column's text ends at a NUL.
    std::vector<Row> Shown() const {
        std::vector<Row> out = rows;
        for (size_t i = 0; i < out.size(); ++i) {
            // The check is taken from the list control, not from the stored row, so the comparison
            // sees what the control really holds.
            out[i].checked = list.GetCheck(static_cast<int>(i)) == kChecked;
            // A stored text of "a", NUL, "b" counts as "a", because the control takes the text as
            // a string that ends at the first NUL.
            for (std::wstring& c : out[i].columns) c.resize(wcsnlen(c.c_str(), c.size()));
        }
        return out;
    }
    // Answers the list's request to add one parsed row, in the rows and in the control.
    LRESULT Insert(const CheckListRowText& request) {
        CheckListRowFields f = ParseCheckListRow(request.first, request.end, request.tabbed != 0, list.checkBoxes != 0);
        // A missing check field, given as -1, leaves the row unchecked, just as 0 does.
        Row row{f.columns, f.check == 1};
        // Brings the row to exactly two columns: a third is dropped, a missing one becomes empty.
        // Text relies on this when it indexes the columns.
        row.columns.resize(kColumns);
        const int at = std::clamp(request.index, 0, static_cast<int>(rows.size()));
        // The row is stored before the item is inserted, because the item has no text of its own
        // and the control asks for it by index through LVN_GETDISPINFOW.
        rows.insert(rows.begin() + at, row);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = LPSTR_TEXTCALLBACKW;
        const int index = static_cast<int>(SendMessageW(list.m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (index >= 0) list.SetCheck(index, row.checked ? kChecked : kUnchecked);
        return 1;
    }
    void Text(NMLVDISPINFOW* info) const {
        const size_t row = static_cast<size_t>(info->item.iItem), column = static_cast<size_t>(info->item.iSubItem);
        // A negative index turns into a huge one by the cast and is refused here too. A buffer
        // size below 1 must leave before cchTextMax - 1 is made unsigned.
        if (!(info->item.mask & LVIF_TEXT) || row >= rows.size() || column >= kColumns || info->item.cchTextMax < 1) return;
        const std::wstring& s = rows[row].columns[column];
        // One unit is kept for the closing zero: with room for 4, "hello" is shown as "hel".
        const size_t n = std::min(s.size(), static_cast<size_t>(info->item.cchTextMax - 1));
        wmemcpy(info->item.pszText, s.data(), n);
        info->item.pszText[n] = 0;
    }
};

// One owner serves all inputs and is never freed. It stays null until the first call of Owner, and
// the window procedure checks for that.
COwner* g_owner = nullptr;

LRESULT CALLBACK OwnerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    // The list sees each message first and may finish it. The handle test skips this while the
    // list is not attached yet, as messages already arrive during the creation of the windows.
    if (g_owner && g_owner->list.m_hWnd && g_owner->list.RelayOwnerMessage(msg, wp, lp, &result)) return result;
    if (g_owner && msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == LVN_GETDISPINFOW) {
        g_owner->Text(reinterpret_cast<NMLVDISPINFOW*>(lp));
        return 0;
    }
    // Row insertion is the one request from the list that is carried out here; the other
    // WM_CHECKLIST_PARENT requests get 0.
    if (g_owner && msg == WM_CHECKLIST_PARENT && wp == CLN_INSERTROW)
        return g_owner->Insert(*reinterpret_cast<const CheckListRowText*>(lp));
    if (msg == WM_CHECKLIST_PARENT) return 0;
    return DefWindowProcW(h, msg, wp, lp);
}

// Builds the window and its list on the first call and returns the same pair later, so callers
// must Clear it before use. The windows lack WS_VISIBLE and stay hidden. The list is attached
// before its columns are added, since those go through its handle.
COwner& Owner() {
    if (g_owner) return *g_owner;
    g_owner = new COwner;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TavrixFuzzCheckListOwner";
    RegisterClassW(&wc);
    g_owner->window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, wc.hInstance, nullptr);
    CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 400, 300, g_owner->window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), wc.hInstance, nullptr);
    g_owner->list.importAllowed = g_owner->list.exportAllowed = 1;
    g_owner->list.checkAllId = 0;
    g_owner->list.SubclassDlgItem(g_owner->window, kListId, true);
    g_owner->list.SetExtendedStyle();
    for (int i = 0; i < kColumns; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = 150;
        SendMessageW(g_owner->list.m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    g_owner->list.columnCount = kColumns;
    return *g_owner;
}

bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The lines against the text they came from; the number of lines, or -1 after a failure.
long CheckLines(const wchar_t* first, const wchar_t* end, FuzzResult& r) {
    const wchar_t* expected = first;  // where the next line must start
    bool ok = true;
    const size_t n = ForEachTextLine(first, end, [&](const wchar_t* a, const wchar_t* b) {
        // Each line must start exactly where the last separator ended and hold no break itself.
        // Returning false ends the walk, and ok keeps the reason.
        if (a != expected || b < a || b > end || std::find_if(a, b, IsBreak) != b) return ok = false;
        if (b == end) {
            expected = end;
            return true;
        }
        // CR LF counts as one separator, any other break as one unit. In "a", CR, LF, "b" the
        // first line ends at 1 and the next starts at 3; LF followed by CR would be two separators
        // with an empty line between.
        expected = b + (*b == L'\r' && b + 1 < end && b[1] == L'\n' ? 2 : 1);
        return true;
    });
    if (!ok) return r.Fail("a line that is not the text between its separators"), -1;
    // A separator at the very end also brings expected to end, so text that closes with a break
    // passes. Empty text passes without any line.
    if (expected != end) return r.Fail("text after the last line"), -1;
    if (n) {
        size_t stopped = 0;
        // The callback says stop on its first call, as 1 < 1 is false. The walk must then have
        // made one call and must report one line.
        if (ForEachTextLine(first, end, [&](const wchar_t*, const wchar_t*) { return ++stopped < 1; }) != 1 || stopped != 1)
            return r.Fail("a walk told to stop after one line went on"), -1;
    }
    return static_cast<long>(n);
}

// A row's fields give its line back: the check field, then the columns joined by TAB.
void CheckRow(const wchar_t* a, const wchar_t* b, bool tabbed, bool checkBoxes, FuzzResult& r) {
    const CheckListRowFields f = ParseCheckListRow(a, b, tabbed, checkBoxes);
    // Rebuilds the prefix with its TAB. A line that is only "on" can therefore pass only if it was
    // kept as a column and not read as a check.
    std::wstring joined = f.check < 0 ? L"" : f.check ? L"on\t" : L"off\t";
    for (size_t i = 0; i < f.columns.size(); ++i) {
        if (tabbed && f.columns[i].find(L'\t') != std::wstring::npos) return r.Fail("a tabbed column with a TAB");
        if (i) joined += L'\t';
        joined += f.columns[i];
    }
    // A check field is allowed only in tabbed text for a list with check boxes, and its value is
    // then 0 or 1.
    if (f.check > 1 || (f.check >= 0 && (!tabbed || !checkBoxes))) return r.Fail("a check field where none is read");
    if (f.columns.empty() || joined != std::wstring(a, b)) r.Fail("a row's fields do not give its line back: " + Describe(std::wstring(a, b)));
}

// The list's two doors for a file's bytes: its file (ImportTsvFrom, ExportTsvTo) and the same
// steps on bytes in memory.
struct CListDoor {
    bool throughFile;
    std::wstring file = FuzzFolder() + L"exported.tsv";

    bool Import(CCheckList& list, const uint8_t* data, size_t size) const {
        if (throughFile) return WriteFileRaw(file, data, size) && list.ImportTsvFrom(file.c_str()) >= 0;
        std::vector<wchar_t> aligned(size / 2 + 1);
        memcpy(aligned.data(), data, size);
        const wchar_t *first = nullptr, *end = nullptr;
        return CheckListFileChars(aligned.data(), size, &first, &end) &&
               list.InsertRowsFromText(first, end, 0) >= 0;  // the list is empty, as after Clear
    }
    bool Export(CCheckList& list, std::vector<uint8_t>* bytes) const {
        if (throughFile) {
            if (!list.ExportTsvTo(file.c_str())) return false;
            *bytes = ReadFileRaw(file);
            return true;
        }
        std::wstring text;
        if (!list.GetItemsText(&text, true, false)) return false;
        const std::string b = CheckListFileBytes(text);
        bytes->assign(b.begin(), b.end());
        return true;
    }
};

void LiveRoundTrip(const FuzzInput& in, bool anyTabInUntabbed, FuzzResult& r) {
    COwner& o = Owner();
    const CListDoor door{ThroughFile(in)};
    o.Clear();
    if (!door.Import(o.list, in.data, in.size)) return r.Fail("a file with its mark was not imported");
    const std::vector<Row> imported = o.Shown();
    std::vector<uint8_t> first, second;
    if (!door.Export(o.list, &first)) return r.Fail("the rows could not be exported");
    o.Clear();
    if (!door.Import(o.list, first.data(), first.size())) return r.Fail("an exported file was not imported");
    // A first line without TAB makes every line one column; TABs in those columns then split.
    if (anyTabInUntabbed) return;
    if (o.Shown() != imported) return r.Fail("exported rows imported again differ");
    if (!door.Export(o.list, &second)) return r.Fail("the rows could not be exported again");
    if (second != first) r.Fail("an export imported and exported again has other bytes");
}

void Run(FuzzInput in, FuzzResult& r) {
    std::vector<wchar_t> aligned(in.size / 2 + 1);  // the list reads its files into aligned blocks
    memcpy(aligned.data(), in.data, in.size);
    const wchar_t *first = nullptr, *end = nullptr;
    if (!CheckListFileChars(aligned.data(), in.size, &first, &end)) {
        if (first || end) r.Fail("a file without its mark set the characters");
        return;
    }
    if (first != aligned.data() + 1 || end != aligned.data() + in.size / 2) return r.Fail("the characters are not the file's after its mark");
    r.Accept();
    const std::wstring text(first, end);
    const std::string bytes = CheckListFileBytes(text);
    std::vector<wchar_t> again(bytes.size() / 2 + 1);
    const wchar_t *a = nullptr, *b = nullptr;
    memcpy(again.data(), bytes.data(), bytes.size());
    if (!CheckListFileChars(again.data(), bytes.size(), &a, &b) || std::wstring(a, b) != text)
        return r.Fail("the file written from its text reads back as another");

    const long lines = CheckLines(first, end, r);
    if (lines < 0) return;
    bool decided = false, tabbed = false, tabInUntabbed = false;
    ForEachTextLine(first, end, [&](const wchar_t* lineFirst, const wchar_t* lineEnd) {
        const bool hasTab = std::find(lineFirst, lineEnd, L'\t') != lineEnd;
        if (!decided) tabbed = hasTab, decided = true;
        if (!tabbed && hasTab) tabInUntabbed = true;
        for (bool t : {false, true})
            for (bool boxes : {false, true}) CheckRow(lineFirst, lineEnd, t, boxes, r);
        return true;
    });
    if (static_cast<size_t>(lines) <= kMaxLiveLines && r.Failure().empty() && LiveInput(in))
        LiveRoundTrip(in, tabInUntabbed, r);
}

void Seeds(FuzzSeeds& seeds) {
    for (const wchar_t* text : {L"on\tRow 0\t0\r\noff\tRow 2\t20\r\n", L"plain line\r\nsecond\nthird\rlast", L"",
                                L"off\ton\t\r\n\t\r\non\r\n", L"a\tb\tc\td\r\n\r\n\r\n", L"caf\u00e9\t\xD83D\xDE00\r\n"}) {
        // The seeds go through the list's own writer, which puts the mark in front; Run turns away
        // input without it.
        const std::string bytes = CheckListFileBytes(text);
        seeds.Add(bytes.data(), bytes.size());
    }
    for (const wchar_t* t : {L"on\t", L"off\t", L"\t", L"\r\n", L"\r", L"\n"}) seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"check_list_text", "check-box list text files and pasted text", &Seeds, &Run}};

}  // namespace
