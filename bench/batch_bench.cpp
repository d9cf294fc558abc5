// Batch lists: importing and exporting 10,000 rows, and a 1,000-row batch count through the test
// host, each interleaved with the bare work doing the same in the same run: a plain parse of
// the same file (and bare list-view rows for the list), one safe write of the same text or of
// the same macro calls, and one batch request made by hand (the checked rows copied into a run array, the host's two
// requests, the counts taken back, a list of the same rows repainted).
// Run by hand: tools/bench.sh batch_bench (medians of several rounds)
#include "answers_find.h"
#include "bench_util.h"
#include "box_catcher.h"
#include "common/storage/byte_block.h"
#include "common/storage/data_file_table.h"
#include "common/storage/whole_file.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "search/batch/storage.h"
#include "search/batch/text.h"
#include "search/find/dialog.h"
#include "search/find/api.h"
#include "test_host.h"

#include <commctrl.h>
#include <string>
#include <vector>
#include <wchar.h>

namespace {

// The labels passed to ReportRow spell out "10,000" and "1,000" as text, so a change to either
// count needs the labels changed with it.
constexpr int kImportRows = 10000;
constexpr int kRunRows = 1000;

struct PlainRow {
    std::wstring state, find, replace, letters, title;
};

// Every row has five TAB-separated fields and ends in CR LF. Row 100 reads: on, word100,
// replacement 100, the letters C and W between spaces, and "Title 3", since 100 % 97 is 3.
std::wstring RowsText(int rows) {
    std::wstring text;
    for (int i = 0; i < rows; ++i)
        text += L"on\tword" + std::to_wstring(i) + L"\treplacement " + std::to_wstring(i) + L"\t C  W  \tTitle " +
                std::to_wstring(i % 97) + L"\r\n";
    return text;
}

std::string Utf16File(const std::wstring& text) {
    std::string bytes("\xFF\xFE", 2);
    // wchar_t is a two-byte little-endian unit on Windows, so the raw bytes of the string are
    // already the UTF-16 that the FF FE mark announces.
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

// The bare import: the file read, its UTF-16 split at line ends and TABs into strings.
std::vector<PlainRow> PlainParse(const std::wstring& path) {
    CByteBlock block;
    uint32_t size = 0;
    ReadWholeFile(path.c_str(), &block, &size, nullptr);
    // The first two bytes are the mark. What follows is counted in two-byte units, so a file of
    // 102 bytes gives 50 characters.
    const auto* p = reinterpret_cast<const wchar_t*>(block.Data() + 2);
    const wchar_t* end = p + (size - 2) / 2;
    std::vector<PlainRow> rows;
    while (p < end) {
        PlainRow row;
        std::wstring* fields[] = {&row.state, &row.find, &row.replace, &row.letters, &row.title};
        // A field ends at a TAB, CR or LF, but only a TAB is stepped over. On a short line such as
        // "on", TAB, "word5", CR LF, p stays at the CR after the second field, and the other three
        // fields come out empty instead of taking text from the next line.
        for (std::wstring* f : fields) {
            const wchar_t* q = p;
            while (q < end && *q != L'\t' && *q != L'\r' && *q != L'\n') ++q;
            f->assign(p, q);
            p = q < end && *q == L'\t' ? q + 1 : q;
        }
        while (p < end && *p != L'\n') ++p;
        // Steps over the LF. After a last line without one, p passes end, and the test p < end
        // still stops the loop.
        ++p;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A UTF-16 text file written in one piece beside the file, then renamed over it, as a safe
// save does.
void WriteTextBesideAndRename(const std::wstring& path, const std::wstring& text) {
    const std::wstring temp = path + L".tmp";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, "\xFF\xFE", 2, &written, nullptr);
    WriteFile(h, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(h);
    MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The bare export: the fields joined and written safely.
void PlainExport(const std::wstring& path, const std::vector<PlainRow>& rows) {
    std::wstring text;
    for (const PlainRow& r : rows) text += r.state + L'\t' + r.find + L'\t' + r.replace + L'\t' + r.letters + L'\t' + r.title + L"\r\n";
    WriteTextBesideAndRename(path, text);
}

// A text as a script string by hand: a plain text's backslashes doubled for the macro's escape
// sequences, then quotes, backslashes and control characters escaped.
void AppendScriptString(std::wstring& out, const std::wstring& text) {
    out += L'"';
    for (wchar_t c : text) {
        if (c == L'\\') out += L"\\\\\\\\";
        else if (c == L'"' || c == L'\'') out += L'\\', out += c;
        else if (c < 0x20) out += L"\\x", out += L"0123456789abcdef"[c >> 4], out += L"0123456789abcdef"[c & 0xF];
        else out += c;
    }
    out += L'"';
}

// The bare macro export: a replace call per row with its texts and its options' names, written
// safely.
void PlainMacroExport(const std::wstring& path, const std::vector<PlainRow>& rows) {
    std::wstring text;
    for (const PlainRow& r : rows) {
        text += L"document.selection.Replace(";
        AppendScriptString(text, r.find);
        text += L',';
        AppendScriptString(text, r.replace);
        text += L",qvReplaceAll | qvFindReplaceEscSeq | qvFindReplaceQuiet";
        if (r.letters.find(L'C') != std::wstring::npos) text += L" | qvFindReplaceCase";
        if (r.letters.find(L'W') != std::wstring::npos) text += L" | qvFindReplaceOnlyWord";
        text += L",0);\r\n";
    }
    WriteTextBesideAndRename(path, text);
}

// The record's fields are set before FindDlgCreate gets it, and its dialog handle is read only
// afterwards. Pumping here keeps the messages of opening out of the first timed round. The
// reference is for use until Close destroys the window.
CFindDlg& OpenBatch(CTestHost& host, FindRecord* record, bool replace) {
    record->replace = replace;
    record->batch = 1;
    FindDlgCreate(host.Frame(), record);
    PumpMessages();
    return *CFindDlg::FromWindow(record->dialog);
}

// The same record serves the next OpenBatch, so messages left by the destruction are dispatched
// before that dialog is made.
void Close(FindRecord* record) {
    DestroyWindow(record->dialog);
    PumpMessages();
}

// A run array built by hand, as a caller would hand the host its rows: the count word, then
// one record per row with its own copies of the texts.
void CopyText(BatchText& to, std::wstring_view from) {
    to.length = from.size();
    if (from.size() <= 7) {
        to.capacity = 7;
        wmemcpy(to.u.local, from.data(), from.size());
        to.u.local[from.size()] = 0;
    } else {
        to.capacity = from.size();
        to.u.heap = new wchar_t[from.size() + 1];
        wmemcpy(to.u.heap, from.data(), from.size());
        to.u.heap[from.size()] = 0;
    }
}

void FreeText(BatchText& t) {
    if (t.capacity != 7) delete[] t.u.heap;
}

// The bare work of one batch count: the checked rows into a run array, the two requests, the
// counts back into the rows, the array freed and the list repainted.
void BareBatchCount(HWND host, FindRecord* record, const BatchRowList& rows, std::vector<int64_t>& counts, HWND list) {
    std::vector<size_t> sent;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].flags & BATCH_ROW_CHECKED) sent.push_back(i);
    auto* block = new uint8_t[sizeof(uint64_t) + sent.size() * sizeof(BatchRow)];
    *reinterpret_cast<uint64_t*>(block) = sent.size();
    auto* first = reinterpret_cast<BatchRow*>(block + sizeof(uint64_t));
    const uint64_t saved = record->flags;
    const uint64_t word = (saved & ~BATCH_ROW_FLAG_MASK) | FIND_CMD_1730;
    for (size_t k = 0; k < sent.size(); ++k) {
        const CBatchRow& row = rows[sent[k]];
        CopyText(first[k].find, row.Find());
        CopyText(first[k].replace, row.Replace());
        CopyText(first[k].title, row.Title());
        first[k].flags = (row.flags & ~BATCH_ROW_CHECKED) | word;
        first[k].count = -1;
    }
    record->flags = word;
    record->batchRows = first;
    record->batchRowCount = static_cast<uint32_t>(sent.size());
    record->batchRunning = 1;
    SendMessageW(host, HM_FIND_COMMAND, FC_BATCH_BEGIN, 0);
    SendMessageW(host, HM_FIND_COMMAND, FC_FIND, 0);
    record->flags = saved;
    record->batchRunning = 0;
    counts.assign(rows.size(), -1);
    for (size_t k = 0; k < sent.size(); ++k) {
        counts[sent[k]] = first[k].count;
        FreeText(first[k].find);
        FreeText(first[k].replace);
        FreeText(first[k].title);
    }
    delete[] block;
    record->batchRows = nullptr;
    record->batchRowCount = 0;
    InvalidateRect(list, nullptr, TRUE);
    PumpMessages();
}

// A bare list view of the batch list's size, shown, with the same rows' texts.
HWND BareBatchList(HWND owner, HWND like, const BatchRowList& rows) {
    RECT r;
    GetWindowRect(like, &r);
    HWND frame = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, r.right - r.left,
                                r.bottom - r.top, frame, nullptr, nullptr, nullptr);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{LVCF_WIDTH, 0, 100};
    for (int c = 0; c < 3; ++c) SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    for (size_t i = 0; i < rows.size(); ++i) {
        std::wstring find(rows[i].Find());
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = find.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        ListView_SetCheckState(list, static_cast<int>(i), TRUE);
    }
    UpdateWindow(frame);
    return list;
}

void FileCases(CTestHost& host, FindRecord* record, const std::wstring& dir) {
    const std::wstring file = dir + L"\\rows.tsv", out = dir + L"\\out.tsv", plainOut = dir + L"\\plain.tsv";
    const std::string bytes = Utf16File(RowsText(kImportRows));
    WriteFileBytes(file, bytes.data(), bytes.size());

    ReportRow("import 10,000 rows: read, decode, parse", InterleavedMs(7, 1, [&](int) {
                  BatchRowList rows;
                  ReadBatchRowsFile(rows, file.c_str());
              }, [&](int) { PlainParse(file); }));

    // Into the list of an open batch dialog, against the plain parse and bare list-view rows.
    SaveBatchRowList({}, kDataBatchRows);
    CFindDlg& dlg = OpenBatch(host, record, true);
    HWND bare = BareBatchList(host.Frame(), dlg.GetDlgItem(IDC_BATCH_LIST), {});
    const auto importOurs = [&](int) {
        dlg.BatchRows().clear();
        dlg.BatchList().FillItems();
        dlg.BatchList().ImportFrom(file.c_str());
        PumpMessages();
    };
    const auto importBare = [&](int) {
        SendMessageW(bare, LVM_DELETEALLITEMS, 0, 0);
        std::vector<PlainRow> rows = PlainParse(file);
        SendMessageW(bare, WM_SETREDRAW, FALSE, 0);
        SendMessageW(bare, LVM_SETITEMCOUNT, rows.size(), 0);
        LVITEMW item{};
        // Each row checked and selected as it goes in, the last one focused, as the import leaves them.
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.pszText = LPSTR_TEXTCALLBACKW;
        item.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED;
        item.state = INDEXTOSTATEIMAGEMASK(2) | LVIS_SELECTED;
        for (size_t i = 0; i < rows.size(); ++i) {
            item.iItem = static_cast<int>(i);
            SendMessageW(bare, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        ListView_SetItemState(bare, static_cast<int>(rows.size()) - 1, LVIS_FOCUSED, LVIS_FOCUSED);
        SendMessageW(bare, WM_SETREDRAW, TRUE, 0);
        PumpMessages();
    };
    ReportRow("import 10,000 rows into the batch list", InterleavedMs(5, 1, importOurs, importBare));
    DestroyWindow(GetParent(bare));

    const std::vector<PlainRow> plainRows = PlainParse(file);
    const auto bareExport = [&](int) { PlainExport(plainOut, plainRows); };
    ReportRow("export 10,000 rows as text",
              InterleavedMs(7, 1, [&](int) { dlg.BatchList().ExportTo(out.c_str(), kBatchExportRows); }, bareExport));
    ReportRow("export 10,000 rows as JavaScript macro lines",
              InterleavedMs(7, 1, [&](int) { dlg.BatchList().ExportTo(out.c_str(), kBatchExportJavaScript); },
                            [&](int) { PlainMacroExport(plainOut, plainRows); }));
    dlg.BatchRows().clear();
    dlg.BatchList().FillItems();
    Close(record);
}

void RunCases(CTestHost& host, FindRecord* record) {
    std::wstring view;
    for (int line = 0; line < 40; ++line) view += L"The quick brown fox jumps over the lazy dog " + std::to_wstring(line) + L".\r\n";
    host.SetText(view.c_str());
    BatchRowList rows;
    for (int i = 0; i < kRunRows; ++i) rows.emplace_back(i % 2 ? L"fox" : L"dog " + std::to_wstring(i % 40), L"", BATCH_ROW_CHECKED, L"");
    SaveBatchRowList(rows, kDataBatchRows);
    CFindDlg& dlg = OpenBatch(host, record, false);
    CheckDlgButton(record->dialog, IDC_SHOW_COUNT, BST_CHECKED);
    HWND dialog = record->dialog;
    HWND bareList = BareBatchList(host.Frame(), dlg.GetDlgItem(IDC_BATCH_LIST), dlg.BatchRows());
    std::vector<int64_t> counts;
    const auto ours = [&](int) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BATCH_COUNT, BN_CLICKED), 0);
        PumpMessages();
    };
    const auto bare = [&](int) { BareBatchCount(host.Frame(), record, dlg.BatchRows(), counts, bareList); };
    ReportRow("batch count of 1,000 rows through the test host", InterleavedMs(7, 1, ours, bare));

    // The library's own share: the host answers at once.
    host.script = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != HM_FIND_COMMAND) return false;
        *result = 0;
        return true;
    };
    ReportRow("the same, the host answering at once", InterleavedMs(9, 1, ours, bare));
    host.script = nullptr;
    DestroyWindow(GetParent(bareList));
    Close(record);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    StartDialogBench("batch_bench");
    CBoxCatcher boxes(IDOK);
    {
        CTestHost host;
        host.Create(true);
        FindRecord* record = NewHostFindRecord(L"", false, true);
        SetHostFindRecord(host, record);
        const std::wstring dir = MakeTempDir(L"bbench");
        FileCases(host, record, dir);
        RunCases(host, record);
        RemoveTree(dir);
        if (!boxes.Boxes().empty()) printf("note: %zu boxes were shown and closed\n", boxes.Boxes().size());
        SetHostFindRecord(host, nullptr);
        DeleteHostFindRecord(record);
        host.Destroy();
    }
    OnProcessDetach();
    return 0;
}
