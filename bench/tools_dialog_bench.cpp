// External tools: opening the tools dialog with 200 stored tools until it is shown and ready
// (the list read from the settings, every icon extracted, the rows filled) against a bare
// dialog of the same template whose list view is filled with the same 200 titles and icons.
#include "bench_util.h"
#include "common/dialogs/dpi.h"
#include "common/system/module_startup.h"
#include "commands/tool_list.h"
#include "commands/tools_dlg.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <commctrl.h>
#include <shellapi.h>
#include <string>
#include <vector>

namespace {

constexpr int kTools = 200;
constexpr wchar_t kIconFile[] = L"%WinDir%\\system32\\shell32.dll";

// The stored list: 200 tools, each with an icon of shell32 when icons is set.
void StoreTools(bool icons, UINT iconCount) {
    ToolList& tools = Tools();
    tools.clear();
    for (int i = 0; i < kTools; ++i) {
        ToolRecord t = NewToolRecord();
        swprintf(t.title, kToolTitleChars, L"Tool number %d", i + 1);
        wcscpy(t.command, L"%WinDir%\\notepad.exe");
        wcscpy(t.arguments, L"\"$(Path)\"");
        if (icons) {
            wcscpy(t.iconFile, kIconFile);
            t.iconIndex = static_cast<int32_t>(static_cast<UINT>(i) % iconCount);
        }
        tools.push_back(t);
    }
    SaveToolList();
}

void OpenOurs(HWND owner) {
    CToolsDlg dlg;
    HWND d = dlg.Create(owner);
    ShowWindow(d, SW_SHOWNORMAL);
    UpdateWindow(d);
    PumpMessages();
    DestroyWindow(d);
    PumpMessages();
}

// What the dialog's work comes down to, done with the bare calls.
void OpenBare(HWND owner, bool icons, UINT iconCount) {
    HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_TOOLS), owner, &BareDialogProc, 0);
    HWND list = GetDlgItem(d, IDC_TOOLS_LIST);
    int size = MulDiv(16, static_cast<int>(GetWindowDpi(d)), 96);
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 32);
    ListView_SetImageList(list, images, LVSIL_SMALL);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    ListView_InsertColumn(list, 0, &column);
    wchar_t path[MAX_PATH];
    ExpandEnvironmentStringsW(kIconFile, path, MAX_PATH);
    for (int i = 0; i < kTools; ++i) {
        int image = 0;
        if (icons) {
            HICON icon = nullptr;
            if (ExtractIconExW(path, static_cast<int>(static_cast<UINT>(i) % iconCount), nullptr, &icon, 1) && icon) {
                image = ImageList_AddIcon(images, icon);
                DestroyIcon(icon);
            }
        }
        wchar_t title[80];
        swprintf(title, 80, L"Tool number %d", i + 1);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = title;
        item.iImage = image;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    ShowWindow(d, SW_SHOWNORMAL);
    UpdateWindow(d);
    PumpMessages();
    DestroyWindow(d);
    ImageList_Destroy(images);
    PumpMessages();
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("tools_dialog_bench");
    {
        CTestHost host;
        host.Create(true);
        wchar_t path[MAX_PATH];
        ExpandEnvironmentStringsW(kIconFile, path, MAX_PATH);
        UINT iconCount = ExtractIconExW(path, -1, nullptr, nullptr, 0);
        if (iconCount == 0 || iconCount == UINT_MAX) iconCount = 1;
        for (bool icons : {true, false}) {
            StoreTools(icons, iconCount);
            const double ours = MedianMs(7, [&] { OpenOurs(host.Frame()); });
            const double bare = MedianMs(7, [&] { OpenBare(host.Frame(), icons, iconCount); });
            ReportRow(icons ? "tools dialog, 200 tools with icons, until shown" : "tools dialog, 200 tools without icons",
                      ours, bare);
        }
    }
    OnProcessDetach();
    return 0;
}
