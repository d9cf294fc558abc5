// Find dialog, each row interleaved with its bare side in one run, messages pumped on both:
// - opening until shown against the same template created bare; with a full history (127
//   texts of 50,000 characters, "MaxFindHistory" raised to 127) the bare dialog reads the
//   history file, builds its strings and puts the same texts into its combo (and, for the
//   multi-line fields, into the shown edit);
// - Find Next against the bare send of the same request to the same host: the command
//   (WM_COMMAND) against SendMessage of HM_FIND_COMMAND, and a real button press (BM_CLICK, with
//   its focus change and repaint) against the same press on a bare dialog whose button copies
//   the text into the record and sends the request (the focus stays on the button, as the
//   library leaves it when the press took it out of the find field). Text
//   length and history size are varied apart; one case has a host that answers at once, so the
//   library's own share stands out.
#include "answers_find.h"
#include "bare_data_file.h"
#include "bench_util.h"
#include "box_catcher.h"
#include "common/settings/settings_schema.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/storage/string_history.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "search/core/history.h"
#include "search/find/api.h"
#include "test_host.h"

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

constexpr int kMaxText = 50000;

// Builds letters from a to z that depend only on length and seed, so every run gets the same text.
// With seed 0 the first letters are a, h, o (0, 7, 14); at i = 26 the sum is 182 + 1, which gives
// b, so each stretch of 26 letters starts one letter further on.
std::wstring LongText(size_t length, wchar_t seed) {
    std::wstring s;
    s.reserve(length);
    for (size_t i = 0; s.size() < length; ++i) s += static_cast<wchar_t>(L'a' + (seed + i * 7 + i / 26) % 26);
    return s;
}

// 127 different texts of 50,000 characters, first the one given.
std::vector<std::wstring> FullHistory(const std::wstring& first) {
    std::vector<std::wstring> history{first};
    for (int i = 1; i < 127; ++i) {
        std::wstring text = LongText(kMaxText, static_cast<wchar_t>(i));
        const std::wstring number = L"entry " + std::to_wstring(i) + L" ";
        text.replace(0, number.size(), number);
        history.push_back(text);
    }
    return history;
}

std::string Name(const char* what, const char* part) { return std::string(what) + ": " + part; }

// FindDlgCreate leaves the window in record->dialog. UpdateWindow then forces the pending paint
// and the pump runs whatever was posted, so a timing around this call covers the dialog until it
// is ready.
void Open(CTestHost& host, FindRecord* record) {
    FindDlgCreate(host.Frame(), record);
    UpdateWindow(record->dialog);
    PumpMessages();
}

// The pump clears what the closing left in the queue, so that it isn't charged to the next
// measurement.
void Close(FindRecord* record) {
    DestroyWindow(record->dialog);
    PumpMessages();
}

// The bare dialog's share of a search: what its button does by hand.
struct BareFind {
    HWND host = nullptr;
    FindRecord* record = nullptr;
} g_bare;

INT_PTR CALLBACK BareFindProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && LOWORD(wp) == IDC_FIND_NEXT && HIWORD(wp) == BN_CLICKED) {
        HWND combo = GetDlgItem(dialog, IDC_FIND_COMBO);
        GetWindowTextW(combo, g_bare.record->findText, kMaxText + 1);
        g_bare.record->flags |= FIND_DOWNWARD;
        SendMessageW(g_bare.host, HM_FIND_COMMAND, FC_FIND, 0);
        return TRUE;
    }
    return FALSE;
}

// The bare dialog of the find template holding the texts the library's would show: the find
// text, and the history read from its file when there is one.
HWND CreateBareFind(HWND owner, const std::wstring& find, const std::wstring* historyPath, bool multiline,
                    std::vector<uint8_t>& buffer, std::vector<std::wstring>& history) {
    HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FIND), owner, &BareFindProc, 0);
    HWND combo = GetDlgItem(d, IDC_FIND_COMBO);
    SendMessageW(combo, CB_LIMITTEXT, kMaxText, 0);
    if (historyPath) {
        BareReadStrings(*historyPath, true, buffer, history);
        SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(find.c_str()));
        for (const std::wstring& item : history)
            if (item != find) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    }
    SetWindowTextW(combo, find.c_str());
    if (multiline) {
        HWND edit = GetDlgItem(d, IDC_FIND_MULTILINE);
        SetWindowTextW(edit, find.c_str());
        ShowWindow(combo, SW_HIDE);
        ShowWindow(edit, SW_SHOW);
    }
    ShowWindow(d, SW_SHOWNORMAL);
    return d;
}

void OpenCase(const char* what, CTestHost& host, FindRecord* record, int samples, const std::wstring* historyPath,
              bool multiline) {
    std::vector<uint8_t> buffer;
    std::vector<std::wstring> history;
    const std::wstring find = record->findText;
    const PairTimes t = InterleavedMs(
        samples, 1,
        [&](int) {
            Open(host, record);
            Close(record);
        },
        [&](int) {
            HWND d = CreateBareFind(host.Frame(), find, historyPath, multiline, buffer, history);
            UpdateWindow(d);
            PumpMessages();
            DestroyWindow(d);
            PumpMessages();
        });
    ReportRow(what, t);
}

// Find Next of one text with one history: the command and the button press, each against its
// bare side, and the command's two parts (the request, the posted focus step) apart.
void FindNextCase(const char* what, CTestHost& host, FindRecord* record, const std::wstring& find,
                  const std::vector<std::wstring>& history, int samples, int clicks) {
    SaveStringList(kHistoryFind, history);
    host.SetText((L"Some text before it. " + find + L" And after it.\r\n").c_str());
    wcsncpy(record->findText, find.c_str(), kMaxText);
    Open(host, record);
    HWND dlg = record->dialog;
    std::vector<double> request, posted;
    const PairTimes command = InterleavedMs(
        samples, clicks,
        [&](int) {
            const double a = NowMs();
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_FIND_NEXT, BN_CLICKED), 0);
            const double b = NowMs();
            PumpMessages();
            request.push_back(b - a);
            posted.push_back(NowMs() - b);
        },
        [&](int) {
            SendMessageW(host.Frame(), HM_FIND_COMMAND, FC_FIND, 0);
            PumpMessages();
        });
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    ReportRow(Name(what, "the click").c_str(), command);
    ReportRow(Name(what, "the library's own work").c_str(), command.ours - command.bare, command.bare);
    ReportRow(Name(what, "of it, the request").c_str(), median(request), command.bare);
    ReportRow(Name(what, "of it, the posted focus step").c_str(), median(posted), command.bare);

    std::vector<uint8_t> buffer;
    std::vector<std::wstring> texts;
    g_bare = BareFind{host.Frame(), record};
    HWND bare = CreateBareFind(host.Frame(), find, nullptr, false, buffer, texts);
    HWND ourButton = GetDlgItem(dlg, IDC_FIND_NEXT), bareButton = GetDlgItem(bare, IDC_FIND_NEXT);
    const PairTimes press = InterleavedMs(
        samples, clicks,
        [&](int) {
            SendMessageW(ourButton, BM_CLICK, 0, 0);
            PumpMessages();
        },
        [&](int) {
            SendMessageW(bareButton, BM_CLICK, 0, 0);
            PumpMessages();
        });
    ReportRow(Name(what, "the button press (BM_CLICK)").c_str(), press);
    DestroyWindow(bare);
    Close(record);
    host.ClearMessages();
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    StartDialogBench("find_dialog_bench");
    CBoxCatcher boxes(IDOK);
    {
        CTestHost host;
        host.Create(true);
        host.SetText(L"The quick brown fox jumps over the lazy dog.\r\n");
        FindRecord* record = NewHostFindRecord(L"fox", false, false);
        SetHostFindRecord(host, record);
        SetSchemaValue(kRowMaxFindHistory, 127);

        OpenCase("CreateFindDlg until shown (find template)", host, record, 15, nullptr, false);
        const std::wstring long50k = LongText(kMaxText, 0);
        const std::vector<std::wstring> full = FullHistory(long50k);
        SaveStringList(kHistoryFind, full);
        const std::wstring historyPath = CDataFile(kDataStringList0 + static_cast<int>(kHistoryFind), true).Path();
        wcsncpy(record->findText, long50k.c_str(), kMaxText);
        Open(host, record);
        const LRESULT items = SendDlgItemMessageW(record->dialog, IDC_FIND_COMBO, CB_GETCOUNT, 0, 0);
        Close(record);
        if (items != 127) printf("note: the full history shows %d entries, not 127\n", static_cast<int>(items));
        OpenCase("opening with 127 x 50,000 in the history", host, record, 7, &historyPath, false);
        SetSchemaValue(kRowFindMultiline, 1);
        OpenCase("opening with 127 x 50,000, multi-line fields", host, record, 7, &historyPath, true);
        SetSchemaValue(kRowFindMultiline, 0);

        FindNextCase("Find Next, 3 characters, one-entry history", host, record, L"fox", {L"fox"}, 9, 100);
        const std::wstring long1k = LongText(1000, 3);
        FindNextCase("Find Next, 1,000 characters", host, record, long1k, {long1k}, 9, 50);
        FindNextCase("Find Next, 50,000 characters, 127 x 50,000 history", host, record, long50k, full, 5, 5);
        FindNextCase("Find Next, 50,000 characters, one-entry history", host, record, long50k, {long50k}, 5, 5);
        FindNextCase("Find Next, 3 characters, 127 x 50,000 history", host, record, L"fox", FullHistory(L"fox"), 9, 50);
        host.script = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg != HM_FIND_COMMAND) return false;
            *result = 0;
            return true;
        };
        FindNextCase("Find Next, 3 characters, host answering at once", host, record, L"fox", {L"fox"}, 9, 100);
        host.script = nullptr;
        if (!boxes.Boxes().empty()) printf("note: %zu boxes were shown and closed\n", boxes.Boxes().size());

        SetHostFindRecord(host, nullptr);
        DeleteHostFindRecord(record);
        host.Destroy();
    }
    OnProcessDetach();
    return 0;
}
