// Find in Files: the command tail for the largest texts and folder lists against a plain copy
// of the same characters, and opening the dialog until shown against its template created bare.
#include "answers_grep.h"
#include "bench_util.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/api.h"
#include "test_host.h"

#include <commctrl.h>
#include <string>


int wmain() {
    CCleanSettings clean;
    ReportHeader("grep_dialog_bench");
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));

    // The largest run: 50,000-character texts, a full folder list, the ignore pattern.
    std::wstring find(50000, L'f'), replace(50000, L'r'), ignore(5000, L'i'), separator(9999, L'-');
    std::wstring folders;
    while (folders.size() + 40 < 82768) folders += L"C:\\some\\folder\\of\\the\\list\\number|";
    folders += L"*.txt";
    for (size_t i = 0; i < find.size(); i += 7) find[i] = L'\\';  // a backslash now and then
    GrepTailInput in;
    in.kind = GREP_RUN_REPLACE;
    in.flags = GREP_IGNORE_FILES | GREP_BACKUP | FIND_MATCH_CASE | GREP_SUBFOLDERS;
    in.find = find;
    in.replace = replace;
    in.pathPattern = folders;
    in.ignorePattern = ignore;
    in.backupFolder = L"C:\\backup";
    in.codePage = 65001;
    in.extractSeparator = separator;
    const int tails = 200;
    static wchar_t sink[400000];  // room for the plain copy of every text
    size_t length = 0;
    double ours = MedianPerCallMs(5, tails, [&](int) {
        std::wstring tail = BuildGrepTail(in);
        length = tail.size();
        wmemcpy(sink, tail.data(), tail.size() < 400000 ? tail.size() : 400000);
    });
    double bare = MedianPerCallMs(5, tails, [&](int) {
        size_t at = 0;
        for (std::wstring_view part : {in.find, in.replace, in.pathPattern, in.ignorePattern}) {
            wmemcpy(sink + at, part.data(), part.size());
            at += part.size();
        }
        length = at;
    });
    ReportRow("tail of the largest replace run", ours, bare);
    printf("  (%zu characters, a backslash every 7th of the find text)\n", length);
    std::wstring plainFind(50000, L'f');
    in.find = plainFind;
    ours = MedianPerCallMs(5, tails, [&](int) {
        std::wstring tail = BuildGrepTail(in);
        wmemcpy(sink, tail.data(), tail.size() < 400000 ? tail.size() : 400000);
    });
    ReportRow("the same without backslashes", ours, bare);

    CTestHost host;
    host.Create(true);
    GrepRecord* record = NewHostGrepRecord(false, false);
    HostGrep(host).record = record;
    const int opens = 6;
    ours = MedianPerCallMs(5, opens, [&](int) {
        GrepDlgCreate(host.Frame(), record);
        UpdateWindow(record->dialog);
        PumpMessages();
        DestroyWindow(record->dialog);
        PumpMessages();
    });
    bare = MedianPerCallMs(5, opens, [&](int) {
        HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_GREP), host.Frame(), &BareDialogProc, 0);
        ShowWindow(d, SW_SHOWNORMAL);
        UpdateWindow(d);
        PumpMessages();
        DestroyWindow(d);
        PumpMessages();
    });
    ReportRow("CreateGrepDlg until shown (find template)", ours, bare);
    ForgetHostGrep(host);
    DeleteHostGrepRecord(record);
    host.Destroy();
    OnProcessDetach();
    return 0;
}
