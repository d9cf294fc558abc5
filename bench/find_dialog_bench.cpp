// Find dialog: opening until shown and ready against the same template created bare (also
// with a full history of long texts), and the library's work per Find Next against a bare
// SendMessage of the same record to the same host: a short text, a 1,000-character text and
// a text of 50,000 characters on top of 127 such entries. Each click is followed by the
// messages the dialog posts, as the host's message loop would run them.
#include "answers_find.h"
#include "bench_util.h"
#include "box_catcher.h"
#include "common/settings/settings_schema.h"
#include "common/storage/string_history.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "search/find/api.h"
#include "search/core/history.h"
#include "test_host.h"

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

std::wstring LongText(size_t length, wchar_t seed) {
    std::wstring s;
    s.reserve(length);
    for (size_t i = 0; s.size() < length; ++i) s += static_cast<wchar_t>(L'a' + (seed + i * 7 + i / 26) % 26);
    return s;
}

// 127 texts of 50,000 characters, first the one given.
std::vector<std::wstring> FullHistory(const std::wstring& first) {
    std::vector<std::wstring> history{first};
    for (int i = 1; i < 127; ++i) history.push_back(LongText(50000, static_cast<wchar_t>(i)));
    return history;
}

void Open(CTestHost& host, FindRecord* record) {
    FindDlgCreate(host.Frame(), record);
    UpdateWindow(record->dialog);
    PumpMessages();
}

void Close(FindRecord* record) {
    DestroyWindow(record->dialog);
    PumpMessages();
}

void OpenCase(const char* what, CTestHost& host, FindRecord* record, int rounds) {
    const double ours = MedianMs(rounds, [&] {
        Open(host, record);
        Close(record);
    });
    const double bare = MedianMs(rounds, [&] {
        HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FIND), host.Frame(), &BareDialogProc, 0);
        ShowWindow(d, SW_SHOWNORMAL);
        UpdateWindow(d);
        PumpMessages();
        DestroyWindow(d);
        PumpMessages();
    });
    ReportRow(what, ours, bare);
}

void FindNextCase(const char* what, CTestHost& host, FindRecord* record, const std::wstring& find,
                  const std::vector<std::wstring>& history, int rounds, int clicks) {
    SaveStringList(kHistoryFind, history);
    host.SetText((L"Some text before it. " + find + L" And after it.\r\n").c_str());
    wcsncpy(record->findText, find.c_str(), 50000);
    Open(host, record);
    HWND dlg = record->dialog;
    // Each round: clicks, each followed by the messages it posted; the two parts timed apart.
    std::vector<double> request, posted, total;
    for (int r = 0; r <= rounds; ++r) {
        double sent = 0, pumped = 0;
        for (int i = 0; i < clicks; ++i) {
            const double a = NowMs();
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_FIND_NEXT, BN_CLICKED), 0);
            const double b = NowMs();
            PumpMessages();
            sent += b - a;
            pumped += NowMs() - b;
        }
        if (r == 0) continue;  // warming up
        request.push_back(sent / clicks);
        posted.push_back(pumped / clicks);
        total.push_back((sent + pumped) / clicks);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double bare = MedianPerCallMs(rounds, clicks, [&](int) { SendMessageW(host.Frame(), HM_FIND_COMMAND, FC_FIND, 0); });
    const double ours = median(total);
    ReportRow((std::string(what) + ": the click").c_str(), ours, bare);
    ReportRow((std::string(what) + ": the library's own work").c_str(), ours - bare, bare);
    ReportRow((std::string(what) + ": of it, the request").c_str(), median(request), bare);
    ReportRow((std::string(what) + ": of it, the posted focus step").c_str(), median(posted), bare);
    Close(record);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("find_dialog_bench");
    CBoxCatcher boxes(IDOK);
    {
        CTestHost host;
        host.Create(true);
        host.SetText(L"The quick brown fox jumps over the lazy dog.\r\n");
        FindRecord* record = NewHostFindRecord(L"fox", false, false);
        SetHostFindRecord(host, record);

        OpenCase("CreateFindDlg until shown (find template)", host, record, 15);
        const std::wstring long50k = LongText(50000, 0);
        const std::vector<std::wstring> full = FullHistory(long50k);
        SaveStringList(kHistoryFind, full);
        wcsncpy(record->findText, long50k.c_str(), 50000);
        OpenCase("opening with 127 x 50,000 in the history", host, record, 5);
        SetSchemaValue(kRowFindMultiline, 1);
        OpenCase("opening with 127 x 50,000, multi-line fields", host, record, 5);
        SetSchemaValue(kRowFindMultiline, 0);

        FindNextCase("Find Next, 3 characters, one-entry history", host, record, L"fox", {L"fox"}, 5, 200);
        const std::wstring long1k = LongText(1000, 3);
        FindNextCase("Find Next, 1,000 characters", host, record, long1k, {long1k}, 5, 100);
        FindNextCase("Find Next, 50,000 characters, 127 x 50,000 history", host, record, long50k, full, 3, 10);
        if (!boxes.Boxes().empty()) printf("note: %zu boxes were shown and closed\n", boxes.Boxes().size());

        SetHostFindRecord(host, nullptr);
        DeleteHostFindRecord(record);
        host.Destroy();
    }
    OnProcessDetach();
    return 0;
}
