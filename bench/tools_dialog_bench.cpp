// External tools: opening the tools dialog with 200 stored tools until it is shown and ready
// (the list read from the settings, every icon extracted, the rows filled) against a bare
// dialog of the same template filled by hand the same way: the stored value read and walked,
// the generic tool image and each tool's icon (its file's variables expanded and the file
// tested first) in the image list, one row per title. Samples of both sides are taken in turn,
// each side showing, painting and pumping its dialog before destroying it.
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

struct BareTool {
    std::wstring title, iconFile;
    int32_t iconIndex;
};

// The stored "Tools" value walked as a caller reads it: the title and the icon file and number
// of every entry.
std::vector<BareTool> ReadStoredTools() {
    std::vector<BareTool> tools;
    DWORD size = 0;
    const wchar_t* key = L"Software\\Quorvel\\Tavrix v3\\Common";
    if (RegGetValueW(HKEY_CURRENT_USER, key, L"Tools", RRF_RT_REG_BINARY, nullptr, nullptr, &size) != ERROR_SUCCESS) return tools;
    std::vector<uint8_t> v(size);
    if (RegGetValueW(HKEY_CURRENT_USER, key, L"Tools", RRF_RT_REG_BINARY, nullptr, v.data(), &size) != ERROR_SUCCESS) return tools;
    size_t at = 8;
    auto u32 = [&] {
        uint32_t x = 0;
        if (at + 4 <= v.size()) memcpy(&x, v.data() + at, 4);
        at += 4;
        return x;
    };
    auto text = [&] {
        const uint32_t n = u32();
        std::wstring t(reinterpret_cast<const wchar_t*>(v.data() + at), at + 2ull * n <= v.size() ? n : 0);
        at += 2ull * n;
        return t;
    };
    while (at < v.size()) {
        BareTool t;
        t.title = text();
        for (int i = 0; i < 3; ++i) text();  // command, arguments, folder
        t.iconFile = text();
        text();  // input file
        t.iconIndex = static_cast<int32_t>(u32());
        at += 12 + 8;  // encoding, two choices, eight flags
        tools.push_back(std::move(t));
    }
    return tools;
}

// What the dialog's work comes down to, done with the bare calls.
void OpenBare(HWND owner) {
    HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_TOOLS), owner, &BareDialogProc, 0);
    HWND list = GetDlgItem(d, IDC_TOOLS_LIST);
    int size = MulDiv(16, static_cast<int>(GetWindowDpi(d)), 96);
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 32);
    ListView_SetImageList(list, images, LVSIL_SMALL);
    if (HBITMAP generic = static_cast<HBITMAP>(
            LoadImageW(g_hInstRes, MAKEINTRESOURCEW(IDB_TOOL_GENERIC), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        ImageList_AddMasked(images, generic, RGB(255, 0, 255));
        DeleteObject(generic);
    }
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    ListView_InsertColumn(list, 0, &column);
    const std::vector<BareTool> tools = ReadStoredTools();
    for (size_t i = 0; i < tools.size(); ++i) {
        int image = 0;
        wchar_t path[MAX_PATH];
        if (!tools[i].iconFile.empty() && ExpandEnvironmentStringsW(tools[i].iconFile.c_str(), path, MAX_PATH) &&
            GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
            HICON icon = nullptr;
            if (ExtractIconExW(path, tools[i].iconIndex, nullptr, &icon, 1) && icon) {
                image = ImageList_AddIcon(images, icon);
                DestroyIcon(icon);
            }
        }
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(tools[i].title.c_str());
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
    StartDialogBench("tools_dialog_bench");
    {
        CTestHost host;
        host.Create(true);
        wchar_t path[MAX_PATH];
        ExpandEnvironmentStringsW(kIconFile, path, MAX_PATH);
        UINT iconCount = ExtractIconExW(path, -1, nullptr, nullptr, 0);
        if (iconCount == 0 || iconCount == UINT_MAX) iconCount = 1;
        for (bool icons : {true, false}) {
            StoreTools(icons, iconCount);
            const MedianPair m = InterleavedMediansMs(7, [&] { OpenOurs(host.Frame()); }, [&] { OpenBare(host.Frame()); });
            ReportRow(icons ? "tools dialog, 200 tools with icons, until shown" : "tools dialog, 200 tools without icons",
                      m.ours, m.bare);
        }
    }
    OnProcessDetach();
    return 0;
}
