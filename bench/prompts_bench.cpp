// File prompts and workspaces: the save prompt until it is shown and ready against the bare
// shell save dialog, and a 100-document workspace save against a bare write of the same bytes.
#include "bench_util.h"
#include "common/files/data_folders.h"
#include "common/system/com_helpers.h"
#include "common/system/host_windows.h"
#include "common/system/module_startup.h"
#include "prompts/file_prompt.h"
#include "prompts/save_workspace.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <commctrl.h>
#include <shobjidl.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Closes the file dialog as soon as it stands shown, noting when that was.
struct Closer {
    static inline double shownAt = 0;
    static inline HWND before = nullptr;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND active = GetActiveWindow();
        if (!active || active == before || !IsWindowVisible(active) || !GetDlgItem(active, 1152)) return;
        shownAt = NowMs();
        KillTimer(nullptr, id);
        PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
    }
    static double Run(HWND owner, void (*show)(HWND)) {
        before = GetActiveWindow();
        SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Tick);
        const double start = NowMs();
        show(owner);
        return shownAt - start;
    }
};

std::wstring g_folder;

void OursSavePrompt(HWND owner) {
    std::vector<wchar_t> file(32768, L'\0');
    wcscpy(file.data(), (g_folder + L"\\proposed.txt").c_str());
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = 65001, lineEnd = 1, bom = 1;
    PromptFileName({owner, file.data(), 32768, nullptr, PROMPT_MODE_SAVE, &readOnly, config, nullptr, &encoding, &lineEnd,
                    &bom, L"txt", 0, 0});
}

void BareSavePrompt(HWND owner) {
    CComPtrLite<IFileSaveDialog> d;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_ALL, IID_IFileSaveDialog, reinterpret_cast<void**>(&d.p))))
        return;
    d->SetFileName(L"proposed.txt");
    d->SetOptions(FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_OVERWRITEPROMPT);
    d->Show(owner);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("prompts_bench");
    g_folder = MakeTempDir(L"bench-prompts");
    {
        CTestHost host;
        host.Create(true);
        std::vector<double> ours, bare;
        for (int i = 0; i < 9; ++i) {
            ours.push_back(Closer::Run(host.Frame(), &OursSavePrompt));
            bare.push_back(Closer::Run(host.Frame(), &BareSavePrompt));
        }
        std::sort(ours.begin(), ours.end());
        std::sort(bare.begin(), bare.end());
        ReportRow("save prompt until shown and ready (encoding, line ending)", ours[4], bare[4]);
        host.Destroy();
    }
    {
        // 100 frames, each with a document block of 10,000 bytes.
        const std::string block(10000, 'w');
        std::vector<std::unique_ptr<CTestHost>> frames;
        for (int i = 0; i < 100; ++i) {
            auto h = std::make_unique<CTestHost>();
            h->Create(true);
            h->script = [&block](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
                if (msg != HM_GET_WORKSPACE_DATA) return false;
                if (wp == 0) *result = static_cast<LRESULT>(block.size());
                else memcpy(reinterpret_cast<void*>(lp), block.data(), wp), *result = 1;
                return true;
            };
            frames.push_back(std::move(h));
        }
        std::string image(12, '\0');
        for (int i = 0; i < 100; ++i) image += std::string(4, '\0') + block;
        const std::wstring bareFile = g_folder + L"\\bare.bin";
        const double ours = MedianMs(9, [] { RunSaveWorkspace(WORKSPACE_MODE_LAST, nullptr, 0, 0); });
        const double bare = MedianMs(9, [&] {
            HANDLE f = CreateFileW(bareFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            WriteFile(f, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
            CloseHandle(f);
        });
        ReportRow("workspace of 100 documents x 10,000 bytes, written", ours, bare);
        // Where it goes: the frames found and asked as the library asks them, bare.
        const double asked = MedianMs(9, [&] {
            HostFrameList list{};
            EnumWindows(&EnumHostFramesProc, reinterpret_cast<LPARAM>(&list));
            for (uint32_t i = 0; i < list.count; ++i) {
                const auto n = static_cast<uint32_t>(SendMessageW(list.frames[i], HM_GET_WORKSPACE_DATA, 0, 0));
                std::unique_ptr<uint8_t[]> b(new uint8_t[n]);
                SendMessageW(list.frames[i], HM_GET_WORKSPACE_DATA, n, reinterpret_cast<LPARAM>(b.get()));
            }
        });
        ReportRow("of it: finding and asking the frames (bare: the write)", asked, bare);
        frames.clear();
    }
    RemoveTree(g_folder);
    OnProcessDetach();
    OleUninitialize();
    return 0;
}
