// Fills, checks all, moves and exports 100,000 rows of a check-box list, each against the bare
// list-view calls doing the same work on a twin list view of the same dialog in the same run.
// Run by hand: tools/bench.sh check_list_bench (medians of three rounds)
#include "bench_util.h"
#include "common/controls/check_list.h"
#include "common/dialogs/dialog_base.h"
#include "common/system/module_startup.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"

#include <ole2.h>
#include <algorithm>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// The child id of the twin. The code tells the two lists apart by window handle, not by this
// number.
constexpr int kBareListId = 5990;

struct Row {
    std::wstring name, value;
};

// The test dialog with a CCheckList and a bare list view twin; both show the same kind of rows.
class CBenchDlg : public CMyDialogImpl<CBenchDlg> {
public:
    enum { IDD = IDD_CHECKLIST_TEST };
    CCheckList list;
    HWND bare = nullptr;
    // Each list has its own data, because a move swaps entries in place: row i of a list shows
    // entry i of its vector.
    std::vector<Row> rows, bareRows;

    FW_BEGIN_MSG_MAP()
        FW_CHECKLIST_RELAY(list)
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_NOTIFY_CODE_HANDLER(LVN_GETDISPINFOW, OnGetDispInfo)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CBenchDlg>)
    FW_END_MSG_MAP()

    static void Swap(void* context, int a, int b) {
        // Reaches the dialog through the context pointer, since a static function has no this. It
        // swaps only the data behind the CCheckList; BareMoveDown swaps bareRows itself.
        auto& r = static_cast<CBenchDlg*>(context)->rows;
        std::swap(r[static_cast<size_t>(a)], r[static_cast<size_t>(b)]);
    }

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
        // The callback and its context are set before the control is attached. The list is a
        // member of this object, so the pointer stays valid as long as the list exists.
        list.rowSwap = &Swap;
        list.rowSwapContext = this;
        list.SubclassDlgItem(m_hWnd, IDC_CHECKLIST, false);
        list.SetExtendedStyle();
        list.InsertColumns(IDS_CLT_COLUMN_NAME, 120, IDS_CLT_COLUMN_VALUE, 0);
        HWND twin = GetDlgItem(IDC_CHECKLIST);
        RECT r;
        GetWindowRect(twin, &r);
        // GetWindowRect gives screen coordinates, while a child window is placed in client
        // coordinates of its parent. The count 2 converts the rectangle as two corner points.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        // Taking the style and rectangle of the first list makes the twin equal in size and
        // behaviour, so the timings differ by the work and not by the control.
        bare = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", static_cast<DWORD>(GetWindowLongPtrW(twin, GWL_STYLE)),
                               r.left, r.top, r.right - r.left, r.bottom - r.top, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBareListId)), nullptr, nullptr);
        DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_CHECKBOXES;
        SendMessageW(bare, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
        InsertListColumns(bare, IDS_CLT_COLUMN_NAME, 120, IDS_CLT_COLUMN_VALUE, 0);
        // Leaves the message unhandled, so the chained base map gets it too.
        handled = FALSE;
        return 0;
    }

    // Answers for both lists, choosing the data by the window that asks. It runs inside the timed
    // export as well, because fetching the text of a callback item comes back here.
    LRESULT OnGetDispInfo(int, NMHDR* header, BOOL&) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        const std::vector<Row>& source = header->hwndFrom == bare ? bareRows : rows;
        size_t row = static_cast<size_t>(info->item.iItem);
        // Nothing is written when no text is asked for, when the row lies beyond the data, or when
        // the buffer has no room even for the terminator.
        if (!(info->item.mask & LVIF_TEXT) || row >= source.size() || info->item.cchTextMax < 1) return 0;
        const std::wstring& text = info->item.iSubItem == 0 ? source[row].name : source[row].value;
        // Long text is cut to leave a unit for the null: a buffer of 256 takes at most 255
        // characters.
        size_t n = std::min(text.size(), static_cast<size_t>(info->item.cchTextMax - 1));
        wmemcpy(info->item.pszText, text.data(), n);
        info->item.pszText[n] = 0;
        return 0;
    }
};

// Changes only the bits in mask. Row -1 means all rows, which the main loop uses to clear the
// selection and to check everything with one message.
void SetState(HWND list, int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}
// The bits come back unshifted: under the state image mask a checked row gives 0x2000 and an
// unchecked one 0x1000.
UINT GetState(HWND list, int row, UINT mask) {
    return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

// Times a single call with no warming call, unlike MedianMs: each step changes the lists, so the
// main loop has to set up the state again between measurements.
double Ms(const auto& body) {
    double start = NowMs();
    body();
    return NowMs() - start;
}

// Takes a copy, so sorting leaves the caller's times in order. The vector must not be empty; of
// three times the second is returned.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}


// The bare fill: callback texts, then the checks of the checked rows.
void BareFill(HWND list, int count, const std::vector<uint8_t>& checks) {
    // Lives to the end of the function, so it spans the deletion, the inserts and the state
    // changes.
    CNoRedraw off(list);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = LPSTR_TEXTCALLBACKW;
    for (int i = 0; i < count; ++i) {
        item.iItem = i;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // A new row in a check-box list starts unchecked, so only checked rows cost a message: half of
    // them with the caller's pattern.
    for (int i = 0; i < count; ++i)
        if (checks[static_cast<size_t>(i)]) SetState(list, i, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    SetState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

// The bare move: every selected row one down (last first), its data and check swapped with the
// next row's, the selection following, the focus on the row that moved last.
void BareMoveDown(HWND list, std::vector<Row>& rows) {
    CNoRedraw off(list);
    // Collected before anything moves, because each move changes the selection and a search
    // continuing from the old row would find the moved row again.
    std::vector<int> selected;
    for (int i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
         i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
        selected.push_back(i);
    // Last first keeps neighbours from passing each other. With rows 4 and 5 selected, 5 goes to 6
    // and then 4 to 5; the other way round, the first row would be carried on to 6. The last row
    // of the list must not be selected, since b has to exist.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        int a = *it, b = a + 1;
        UINT sa = GetState(list, a, LVIS_STATEIMAGEMASK), sb = GetState(list, b, LVIS_STATEIMAGEMASK);
        std::swap(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
        // Equal checks need no messages. In this program the move follows check all, so both rows
        // normally read 0x2000 and the two calls are skipped.
        if (sa != sb) {
            SetState(list, a, sb, LVIS_STATEIMAGEMASK);
            SetState(list, b, sa, LVIS_STATEIMAGEMASK);
        }
        SetState(list, a, 0, LVIS_SELECTED);
        // The texts are callbacks, so the list view cannot know that the data changed; both rows
        // have to be invalidated explicitly.
        SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(a), b);
        SetState(list, b, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The topmost selected row is handled last and now stands one lower.
    if (!selected.empty()) SetState(list, selected.front() + 1, LVIS_FOCUSED, LVIS_FOCUSED);
}

// The bare export: every row's check and texts into one text, written after the mark.
void BareExport(HWND list, int columns, const wchar_t* path) {
    std::wstring text;
    wchar_t buffer[256];
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        // The shift brings the state image index down: 0x1000 becomes 1, the empty box, and
        // anything else is written as on.
        text += (GetState(list, row, LVIS_STATEIMAGEMASK) >> 12) == 1 ? L"off\t" : L"on\t";
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = buffer;
            item.cchTextMax = 256;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            if (c) text += L'\t';
            // Copied at once, since the next column overwrites the same buffer.
            text += buffer;
        }
        text += L"\r\n";
    }
    HANDLE f = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(f, "\xFF\xFE", 2, &written, nullptr);
    WriteFile(f, text.data(), static_cast<DWORD>(text.size() * 2), &written, nullptr);
    CloseHandle(f);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // The first argument replaces the default row count. It must be at least 2, because the check
    // after the move reads row 1.
    int count = argc > 1 ? _wtoi(argv[1]) : 100000;
    constexpr int kRounds = 3;
    CCleanSettings clean;
    OleInitialize(nullptr);
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("check_list_bench");
    {
        // The inner block ends the dialog object's life before OnProcessDetach and OleUninitialize
        // run.
        CBenchDlg dlg;
        HWND h = dlg.Create(nullptr);
        if (!h) {
            fprintf(stderr, "the dialog cannot be made\n");
            return 1;
        }
        ShowWindow(h, SW_SHOW);
        std::vector<Row> original;
        for (int i = 0; i < count; ++i) original.push_back({L"Row " + std::to_wstring(i), std::to_wstring(i)});
        std::vector<uint8_t> checks(static_cast<size_t>(count));
        // Even rows are checked, so the fill has to deal with both states.
        for (int i = 0; i < count; i += 2) checks[static_cast<size_t>(i)] = 1;
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        std::wstring a = std::wstring(folder) + L"check_list_bench_a.tsv", b = std::wstring(folder) + L"check_list_bench_b.tsv";

        // Both lists filled once first: a fill that grows the process's heap costs more than one
        // that reuses it.
        dlg.rows = dlg.bareRows = original;
        dlg.list.ResetItems(count, checks.data());
        BareFill(dlg.bare, count, checks);
        // In each pair, index 0 holds the times of the CCheckList and index 1 those of the bare
        // list.
        std::vector<double> fill[2], checkAll[2], move[2], save[2];
        for (int round = 0; round < kRounds; ++round) {
            // Undoes the move of the previous round. Without it "Row 1" would stand first, and the
            // test for "Row 0" at index 1 would fail in the second round.
            dlg.rows = dlg.bareRows = original;
            fill[0].push_back(Ms([&] { dlg.list.ResetItems(count, checks.data()); }));
            fill[1].push_back(Ms([&] { BareFill(dlg.bare, count, checks); }));
            // Pending paints are handled between the timed steps, so one step is not charged for
            // the drawing of another.
            PumpMessages();

            // Check all: no row selected, so the command covers every row.
            SetState(dlg.list.m_hWnd, -1, 0, LVIS_SELECTED);
            // BareFill leaves row 0 selected, so the selection has to be cleared in each round.
            SetState(dlg.bare, -1, 0, LVIS_SELECTED);
            // Reset in each round so that ApplyCheckAll starts from the same box state every time.
            CheckDlgButton(h, IDC_CHECKLIST_CHECK_ALL, BST_UNCHECKED);
            checkAll[0].push_back(Ms([&] { dlg.list.ApplyCheckAll(); }));
            checkAll[1].push_back(Ms([&] {
                CNoRedraw off(dlg.bare);
                SetState(dlg.bare, -1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
            }));
            PumpMessages();

            // Every tenth row one down: a gapped block of count / 10 rows.
            for (HWND l : {dlg.list.m_hWnd, dlg.bare})
                for (int i = 0; i < count - 1; i += 10) SetState(l, i, LVIS_SELECTED, LVIS_SELECTED);
            // The selection loop stops before the last row, so each selected row has one below it.
            // With 100,000 rows it picks 0, 10 and so on to 99,990, which makes 10,000 moves.
            move[0].push_back(Ms([&] { dlg.list.MoveSelection(ID_CHECKLIST_MOVE_DOWN); }));
            move[1].push_back(Ms([&] { BareMoveDown(dlg.bare, dlg.bareRows); }));
            // Row 0 was selected, so after one step down its name must stand at index 1 in both
            // vectors. A failure is reported but does not stop the run.
            if (dlg.rows[1].name != L"Row 0" || dlg.bareRows[1].name != L"Row 0") fprintf(stderr, "the rows did not move\n");
            PumpMessages();

            save[0].push_back(Ms([&] { dlg.list.ExportTsvTo(a.c_str()); }));
            save[1].push_back(Ms([&] { BareExport(dlg.bare, 2, b.c_str()); }));
        }
        std::string rows = std::to_string(count) + " rows: ";
        ReportRow((rows + "fill with checks").c_str(), Median(fill[0]), Median(fill[1]));
        ReportRow((rows + "check all").c_str(), Median(checkAll[0]), Median(checkAll[1]));
        ReportRow((rows + "move every tenth row down").c_str(), Median(move[0]), Median(move[1]));
        ReportRow((rows + "export to a text file").c_str(), Median(save[0]), Median(save[1]));
        DeleteFileW(a.c_str());
        DeleteFileW(b.c_str());
        // Destroyed while dlg still exists, because the window's messages are handled by that
        // object.
        DestroyWindow(h);
    }
    OnProcessDetach();
    OleUninitialize();
    return 0;
}
