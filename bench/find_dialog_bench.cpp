// Find dialog: opening until shown and ready against the same template created bare, and the
// library's work per Find Next against a bare SendMessage of the request to the same host.
#include "answers_find.h"
#include "bench_util.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "search/find_dialog_api.h"
#include "search/search_history.h"
#include "common/settings/settings_store.h"
#include "test_host.h"

#include <commctrl.h>


int wmain() {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));
    CTestHost host;
    host.Create(true);
    host.SetText(L"The quick brown fox jumps over the lazy dog.\r\n");
    FindRecord* record = NewHostFindRecord(L"fox", false, false);
    SetHostFindRecord(host, record);

    const int opens = 30;
    double ours = TimeIt(opens, [&](int) {
        FindDlgCreate(host.Frame(), record);
        UpdateWindow(record->dialog);
        PumpMessages();
        DestroyWindow(record->dialog);
        PumpMessages();
    });
    double bare = TimeIt(opens, [&](int) {
        HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FIND), host.Frame(), &BareDialogProc, 0);
        ShowWindow(d, SW_SHOWNORMAL);
        UpdateWindow(d);
        PumpMessages();
        DestroyWindow(d);
        PumpMessages();
    });
    PrintRatio("CreateFindDlg until shown (find template)", opens, ours, bare);

    FindDlgCreate(host.Frame(), record);
    PumpMessages();
    HWND dlg = record->dialog;
    const int commands = 1000;
    ours = TimeIt(commands, [&](int) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_FIND_NEXT, BN_CLICKED), 0); });
    bare = TimeIt(commands, [&](int) { SendMessageW(host.Frame(), HM_FIND_COMMAND, FC_FIND, 0); });
    PrintRatio("Find Next through the dialog", commands, ours, bare);
    // Where the time goes: the two stores every request makes.
    const int parts = 200;
    double history = TimeIt(parts, [&](int) {
        ReadFindTextAndRemember(dlg, GetDlgItem(dlg, IDC_FIND_COMBO), kHistoryFind, false);
    });
    double flag = TimeIt(parts, [&](int) {
        SettingsKey key = OpenCommonKey(kKeyWrite);
        WriteFindFlag(key, false, record->flags);
        CloseSettingsKey(key);
    });
    printf("  of which: find history saved %.2f us, FindFlag written %.2f us\n", history * 1e6 / parts,
           flag * 1e6 / parts);
    DestroyWindow(dlg);
    PumpMessages();

    SetHostFindRecord(host, nullptr);
    DeleteHostFindRecord(record);
    host.Destroy();
    OnProcessDetach();
    return 0;
}
