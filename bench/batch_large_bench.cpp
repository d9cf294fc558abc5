// A batch list of 1,000,000 rows in the Find dialog: opening the batch mode over the stored
// rows, a click that selects one row of them, and closing with and without a changed check,
// each against the bare work doing the same in the same run: the rows read from their data
// file into a bare virtual list view, its click, its destruction, and the rows written.
// Run by hand: tools/bench.sh batch_large_bench
#include "answers_find.h"
#include "bench_util.h"
#include "box_catcher.h"
#include "common/storage/data_file_table.h"
#include "common/system/module_startup.h"
#include "search/batch/storage.h"
#include "search/find/api.h"
#include "search/find/dialog.h"
#include "test_host.h"

#include <commctrl.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kRounds = 3;

HWND OpenBatch(CTestHost& host, FindRecord* record) {
    record->batch = 1;
    FindDlgCreate(host.Frame(), record);
    PumpMessages();
    return record->dialog;
}

void Close(HWND dialog) {
    DestroyWindow(dialog);
    PumpMessages();
}

void ClickRow(HWND list, int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM(r.left + 120, (r.top + r.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    PumpMessages();
}

// The bare list: a virtual list view with check boxes over the rows read from the file.
HWND BareList(HWND parent, BatchRowList& rows) {
    rows.clear();
    LoadBatchRowList(rows, kDataBatchRows);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA,
                                0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{LVCF_WIDTH, 0, 300};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
    LVITEMW all{};
    all.stateMask = all.state = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    UpdateWindow(list);
    return list;
}

void SetAll(HWND list, UINT state) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    LVITEMW all{};
    all.stateMask = LVIS_SELECTED;
    all.state = state;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// The median time of timed() over rounds, each after an untimed prepare().
template <typename P, typename F>
double MedianAfter(int rounds, P&& prepare, F&& timed) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        const double start = NowMs();
        timed();
        times.push_back(NowMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    StartDialogBench("batch_large_bench");
    CBoxCatcher boxes(IDOK);
    {
        CTestHost host;
        host.Create(true);
        FindRecord* record = NewHostFindRecord(L"", false, true);
        SetHostFindRecord(host, record);
        BatchRowList rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.emplace_back(L"word " + std::to_wstring(i), L"", i % 3 ? BATCH_ROW_CHECKED : SearchFlags{0}, i % 1000 ? L"" : L"Title");
        SaveBatchRowList(rows, kDataBatchRows);
        BatchRowList bareRows;

        HWND dialog = nullptr, bare = nullptr;
        const double open = MedianMs(kRounds, [&] {
            if (dialog) Close(dialog);
            dialog = OpenBatch(host, record);
        });
        const double bareOpen = MedianMs(kRounds, [&] {
            if (bare) DestroyWindow(bare);
            bare = BareList(host.Frame(), bareRows);
        });
        ReportRow("open batch mode over 1,000,000 stored rows", open, bareOpen);

        // The user's first click after opening: every row selected, one is clicked. The bare
        // list does the same work the quick way: all rows deselected with the painting off.
        const double click = MedianAfter(
            kRounds, [&] { CFindDlg::FromWindow(dialog)->BatchList().SelectAll(); },
            [&] { ClickRow(GetDlgItem(dialog, IDC_BATCH_LIST), 2); });
        const double bareClick = MedianAfter(
            kRounds, [&] { SetAll(bare, LVIS_SELECTED); },
            [&] {
                SetAll(bare, 0);
                ClickRow(bare, 2);
            });
        ReportRow("click one row of 1,000,000 selected", click, bareClick);

        const double close = MedianAfter(
            kRounds, [&] { if (!dialog) dialog = OpenBatch(host, record); },
            [&] {
                Close(dialog);
                dialog = nullptr;
            });
        const double bareClose = MedianAfter(
            kRounds, [&] { if (!bare) bare = BareList(host.Frame(), bareRows); },
            [&] {
                DestroyWindow(bare);
                bare = nullptr;
            });
        ReportRow("close it, rows unchanged", close, bareClose);

        const double closeChanged = MedianAfter(
            kRounds,
            [&] {
                if (!dialog) dialog = OpenBatch(host, record);
                auto& batch = CFindDlg::FromWindow(dialog)->BatchList();
                batch.SetCheck(5, batch.GetCheck(5) ? 0 : 1);
            },
            [&] {
                Close(dialog);
                dialog = nullptr;
            });
        const double bareSave = MedianMs(kRounds, [&] { SaveBatchRowList(bareRows, kDataBatchRows); });
        ReportRow("close it after a check changed: 1,000,000 rows stored", closeChanged, bareSave);

        if (!bare) bare = BareList(host.Frame(), bareRows);
        if (!dialog) dialog = OpenBatch(host, record);
        Close(dialog);
        DestroyWindow(bare);
        SetHostFindRecord(host, nullptr);
        DeleteHostFindRecord(record);
        host.Destroy();
    }
    OnProcessDetach();
    return 0;
}
