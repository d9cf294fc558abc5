// Batch lists: importing and exporting 10,000 rows, and a 1,000-row batch run through the test
// host, each against the bare work doing the same in the same run: a plain parse of the same
// file (and bare list-view rows for the list), one write of the same text, and a bare loop that
// sends the host one request per row.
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

constexpr int kImportRows = 10000;
constexpr int kRunRows = 1000;

struct PlainRow {
    std::wstring state, find, replace, letters, title;
};

std::wstring RowsText(int rows) {
    std::wstring text;
    for (int i = 0; i < rows; ++i)
        text += L"on\tword" + std::to_wstring(i) + L"\treplacement " + std::to_wstring(i) + L"\t C  W  \tTitle " +
                std::to_wstring(i % 97) + L"\r\n";
    return text;
}

std::string Utf16File(const std::wstring& text) {
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

// The bare import: the file read, its UTF-16 split at line ends and TABs into strings.
std::vector<PlainRow> PlainParse(const std::wstring& path) {
    CByteBlock block;
    uint32_t size = 0;
    ReadWholeFile(path.c_str(), &block, &size, nullptr);
    const auto* p = reinterpret_cast<const wchar_t*>(block.Data() + 2);
    const wchar_t* end = p + (size - 2) / 2;
    std::vector<PlainRow> rows;
    while (p < end) {
        PlainRow row;
        std::wstring* fields[] = {&row.state, &row.find, &row.replace, &row.letters, &row.title};
        for (std::wstring* f : fields) {
            const wchar_t* q = p;
            while (q < end && *q != L'\t' && *q != L'\r' && *q != L'\n') ++q;
            f->assign(p, q);
            p = q < end && *q == L'\t' ? q + 1 : q;
        }
        while (p < end && *p != L'\n') ++p;
        ++p;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The bare export: the fields joined and written in one piece.
void PlainExport(const std::wstring& path, const std::vector<PlainRow>& rows) {
    std::wstring text;
    for (const PlainRow& r : rows) text += r.state + L'\t' + r.find + L'\t' + r.replace + L'\t' + r.letters + L'\t' + r.title + L"\r\n";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, "\xFF\xFE", 2, &written, nullptr);
    WriteFile(h, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(h);
}

CFindDlg& OpenBatch(CTestHost& host, FindRecord* record, bool replace) {
    record->replace = replace;
    record->batch = 1;
    FindDlgCreate(host.Frame(), record);
    PumpMessages();
    return *CFindDlg::FromWindow(record->dialog);
}

void Close(FindRecord* record) {
    DestroyWindow(record->dialog);
    PumpMessages();
}

void FileCases(CTestHost& host, FindRecord* record, const std::wstring& dir) {
    const std::wstring file = dir + L"\\rows.tsv", out = dir + L"\\out.tsv", plainOut = dir + L"\\plain.tsv";
    const std::string bytes = Utf16File(RowsText(kImportRows));
    WriteFileBytes(file, bytes.data(), bytes.size());

    const double parse = MedianMs(5, [&] {
        BatchRowList rows;
        ReadBatchRowsFile(rows, file.c_str());
    });
    const double plain = MedianMs(5, [&] { PlainParse(file); });
    ReportRow("import 10,000 rows: read, decode, parse", parse, plain);

    // Into the list of an open batch dialog, against the plain parse and bare list-view rows.
    SaveBatchRowList({}, kDataBatchRows);
    CFindDlg& dlg = OpenBatch(host, record, true);
    const double import = MedianMs(3, [&] {
        dlg.BatchRows().clear();
        dlg.BatchList().FillItems();
        dlg.BatchList().ImportFrom(file.c_str());
    });
    HWND bare = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 300, 200,
                                host.Frame(), nullptr, nullptr, nullptr);
    SendMessageW(bare, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{LVCF_WIDTH, 0, 100};
    for (int c = 0; c < 3; ++c) SendMessageW(bare, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    const double bareImport = MedianMs(3, [&] {
        SendMessageW(bare, LVM_DELETEALLITEMS, 0, 0);
        std::vector<PlainRow> rows = PlainParse(file);
        SendMessageW(bare, WM_SETREDRAW, FALSE, 0);
        SendMessageW(bare, LVM_SETITEMCOUNT, rows.size(), 0);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.pszText = LPSTR_TEXTCALLBACKW;
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        for (size_t i = 0; i < rows.size(); ++i) {
            item.iItem = static_cast<int>(i);
            SendMessageW(bare, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        LVITEMW all{};
        all.stateMask = all.state = LVIS_SELECTED;
        SendMessageW(bare, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
        SendMessageW(bare, WM_SETREDRAW, TRUE, 0);
    });
    ReportRow("import 10,000 rows into the batch list", import, bareImport);
    DestroyWindow(bare);

    const std::vector<PlainRow> plainRows = PlainParse(file);
    const double exportRows = MedianMs(5, [&] { dlg.BatchList().ExportTo(out.c_str(), kBatchExportRows); });
    const double bareExport = MedianMs(5, [&] { PlainExport(plainOut, plainRows); });
    ReportRow("export 10,000 rows as text", exportRows, bareExport);
    const double exportJs = MedianMs(5, [&] { dlg.BatchList().ExportTo(out.c_str(), kBatchExportJavaScript); });
    ReportRow("export 10,000 rows as JavaScript macro lines", exportJs, bareExport);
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
    const double run = MedianMs(5, [&] {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BATCH_COUNT, BN_CLICKED), 0);
        PumpMessages();
    });
    // The same counting, one Count request per row sent by a bare loop (the host answers each
    // as a single count, with its status bar line).
    const uint64_t savedWord = record->flags;
    const uint64_t countWord = savedWord | (1ull << 20) | FIND_DOWNWARD;
    const auto sendEach = [&] {
        for (const CBatchRow& row : dlg.BatchRows()) {
            const std::wstring find(row.Find());
            wmemcpy(record->findText, find.c_str(), find.size() + 1);
            record->flags = countWord;
            SendMessageW(host.Frame(), HM_FIND_COMMAND, FC_FIND, 0);
        }
        record->flags = savedWord;
    };
    const double loop = MedianMs(5, sendEach);
    ReportRow("batch count of 1,000 rows through the test host", run, loop);

    // The library's own share: the host answers at once.
    host.script = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != HM_FIND_COMMAND) return false;
        *result = 0;
        return true;
    };
    const double runOwn = MedianMs(5, [&] {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BATCH_COUNT, BN_CLICKED), 0);
        PumpMessages();
    });
    const double loopOwn = MedianMs(5, sendEach);
    ReportRow("the same, the host answering at once", runOwn, loopOwn);
    host.script = nullptr;
    Close(record);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("batch_bench");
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
