// File prompts and workspaces. The save prompt until shown and ready against the shell save
// dialog set up by hand the same way (file types, start folder, the encoding and line-ending
// controls with the names of the same encodings, an event sink); a 100-document workspace save
// against a bare write of its bytes, and against the same save done by hand (frames found and
// asked, the file built and written in the workspace folder, the setting cleared). Samples of
// both sides are taken in turn; the dialogs pump their own messages.
#include "bench_util.h"
#include "common/files/data_folders.h"
#include "common/formats/code_pages.h"
#include "common/formats/encoding_rows.h"
#include "common/system/com_helpers.h"
#include "common/system/host_windows.h"
#include "common/system/module_startup.h"
#include "prompts/file_prompt.h"
#include "prompts/save_workspace.h"
#include "prompts/shell_file_dialogs.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <commctrl.h>
#include <mlang.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Closes the file dialog as soon as it stands shown, noting when that was.
struct Closer {
    // Set by Tick and read by Run after the prompt has closed. Both are static because a timer
    // callback takes no pointer of its own.
    static inline double shownAt = 0;
    static inline HWND before = nullptr;
    // Runs from the message loop of the open dialog, every few milliseconds. It does nothing until
    // a new window is active, visible and has the expected control; then it notes the time, stops
    // the timer and closes the dialog.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND active = GetActiveWindow();
        if (!active || active == before || !IsWindowVisible(active) || !GetDlgItem(active, 1152)) return;
        shownAt = NowMs();
        // The timer belongs to no window, so the system chose its id, and the one passed in is
        // what stops it.
        KillTimer(nullptr, id);
        // Posted, not sent, so that Tick returns before the dialog begins to close. Cancel makes
        // sure nothing is saved.
        PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
    }
    // Works only with a show function that blocks until its dialog is closed, as shownAt is read
    // right after it. The timer must be set before, since nothing else here runs while the dialog
    // is open. Its shortest period is 10 ms, so single results are no finer than that.
    static double Run(HWND owner, void (*show)(HWND)) {
        before = GetActiveWindow();
        SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Tick);
        const double start = NowMs();
        show(owner);
        return shownAt - start;
    }
};

// Filled in wmain before the first prompt, because OursSavePrompt builds its proposed path from
// it.
std::wstring g_folder;

void OursSavePrompt(HWND owner) {
    // The buffer brings in the proposed name and has room for a long path; its size is passed
    // along with it.
    std::vector<wchar_t> file(32768, L'\0');
    wcscpy(file.data(), (g_folder + L"\\proposed.txt").c_str());
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = 65001, lineEnd = 1, bom = 1;
    PromptFileName({owner, file.data(), 32768, nullptr, PROMPT_MODE_SAVE, &readOnly, config, nullptr, &encoding, &lineEnd,
                    &bom, L"txt", 0, 0});
}

std::wstring String(UINT id) {
    wchar_t text[260] = {};
    LoadStringW(g_hInstLoc, id, text, 260);
    return text;
}

// The name of an encoding as the multi-language service gives it.
std::wstring ServiceName(IMultiLanguage2* mlang, uint32_t page) {
    MIMECPINFO info{};
    if (!mlang || FAILED(mlang->GetCodePageInfo(page, GetUserDefaultUILanguage(), &info))) return std::to_wstring(page);
    return info.wszDescription;
}

// The same save prompt set up by hand: its file types (the user filter and all files), the
// folder of the proposed name, the encoding combo with the same encodings named by the
// service (and the more-encodings entry after a look at the other pages), the line endings.
void BareSavePrompt(HWND owner) {
    CComPtrLite<IFileSaveDialog> d;
    CComPtrLite<IFileDialogCustomize> c;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_ALL, IID_IFileSaveDialog, reinterpret_cast<void**>(&d.p))) ||
        FAILED(d->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&c.p))))
        return;
    d->SetFileName(L"proposed.txt");
    d->SetOptions(FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_OVERWRITEPROMPT);
    d->SetDefaultExtension(L"txt");
    const std::wstring userName = String(IDS_FILTER_USER) + L" (*.txt;*.ini)", allName = String(IDS_FILTER_ALL_FILES);
    const COMDLG_FILTERSPEC types[] = {{userName.c_str(), L"*.txt;*.ini"}, {allName.c_str(), L"*.*"}};
    d->SetFileTypes(2, types);
    d->SetFileTypeIndex(2);
    CComPtrLite<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(g_folder.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&folder.p))))
        d->SetFolder(folder.p);

    CComPtrLite<IMultiLanguage2> mlang;
    CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, IID_IMultiLanguage2, reinterpret_cast<void**>(&mlang.p));
    c->StartVisualGroup(IDC_PROMPT_GROUP_ENCODING, String(IDS_PROMPT_ENCODING_GROUP).c_str());
    c->AddComboBox(IDC_ENCODING_COMBO);
    CodePageList pages;
    LoadCodePageList(&pages);
    std::vector<uint32_t> items{kEncodingAnsi};
    for (int i = 1; i < FixedEncodingRowCount(true, true, false); ++i) items.push_back(FixedEncodingRow(i, true));
    for (uint16_t p : pages) items.push_back(p);
    for (uint32_t item : items) {
        const uint32_t page = item & kEncodingPageMask;
        const uint32_t named = page == kEncodingUtf16Le ? 1200 : page == kEncodingUtf16Be ? 1201 : page;
        c->AddControlItem(IDC_ENCODING_COMBO, item, ServiceName(mlang.p, named).c_str());
    }
    if (mlang.p) {
        CComPtrLite<IEnumCodePage> all;
        if (SUCCEEDED(mlang->EnumCodePages(MIMECONTF_VALID, GetUserDefaultUILanguage(), &all.p)) && all.p) {
            MIMECPINFO info[32];
            ULONG got = 0;
            while (SUCCEEDED(all->Next(32, info, &got)) && got) {}
        }
        c->AddControlItem(IDC_ENCODING_COMBO, kEncodingMoreItem, String(IDS_ENCODING_MORE).c_str());
    }
    c->EndVisualGroup();
    c->MakeProminent(IDC_PROMPT_GROUP_ENCODING);
    c->StartVisualGroup(IDC_PROMPT_GROUP_LINE_END, String(IDS_PROMPT_LINE_END_GROUP).c_str());
    c->AddComboBox(IDC_LINE_END_COMBO);
    for (DWORD i = 0; i < 4; ++i) c->AddControlItem(IDC_LINE_END_COMBO, i + 1, String(IDS_LINE_END_FIRST + i).c_str());
    c->EndVisualGroup();
    c->SetSelectedControlItem(IDC_LINE_END_COMBO, 2);
    c->SetSelectedControlItem(IDC_ENCODING_COMBO, 65001 | kEncodingSignature);
    CShellFileDialog events;  // an event sink that does nothing, as the bare caller's
    DWORD cookie = 0;
    d->Advise(static_cast<IFileDialogEvents*>(&events), &cookie);
    d->Show(owner);
    d->Unadvise(cookie);
}

// The workspace save by hand: the visible frames of this process found by their class (and
// their answer to HM_IDENTIFY, as windows of that class that are no frame are left out), each
// asked for its block's size and then for the block, the header value asked of the first,
// the file built in one buffer and written in the workspace folder (made when missing, the
// previous workspace's folder removed), "PromptRecovery" cleared.
void BareWorkspaceSave() {
    std::vector<HWND> frames;
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            wchar_t cls[64];
            DWORD pid = 0;
            if (GetClassNameW(w, cls, 64) && wcscmp(cls, TAVRIX_FRAME_CLASS) == 0 &&
                SendMessageW(w, HM_IDENTIFY, 0, 0) == HM_IDENTIFY_ANSWER && IsWindowVisible(w) &&
                GetWindowThreadProcessId(w, &pid) && pid == GetCurrentProcessId())
                reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&frames));
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    std::vector<uint32_t> sizes;
    HWND first = nullptr;
    uint64_t total = 12;
    for (HWND f : frames) {
        const auto n = static_cast<uint32_t>(SendMessageW(f, HM_GET_WORKSPACE_DATA, 0, reinterpret_cast<LPARAM>(L"LastData")));
        if (!n) continue;
        std::unique_ptr<uint8_t[]> b(new uint8_t[n]);
        if (!SendMessageW(f, HM_GET_WORKSPACE_DATA, n, reinterpret_cast<LPARAM>(b.get()))) continue;
        if (!first) first = f;
        blocks.push_back(std::move(b));
        sizes.push_back(n);
        total += 4 + n;
    }
    const uint32_t header =
        static_cast<uint32_t>(SendMessageW(first, HM_QUERY, HQ_WORKSPACE_HEADER, reinterpret_cast<LPARAM>(L"LastData")));
    std::string image;
    image.reserve(static_cast<size_t>(total));
    auto u32 = [&](uint32_t v) { image.append(reinterpret_cast<const char*>(&v), 4); };
    u32(WORKSPACE_MAGIC);
    u32(header);
    u32(static_cast<uint32_t>(blocks.size()));
    for (size_t i = 0; i < blocks.size(); ++i) {
        u32(sizes[i]);
        image.append(reinterpret_cast<const char*>(blocks[i].get()), sizes[i]);
    }
    PWSTR local = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) return;
    std::wstring folder = local;
    CoTaskMemFree(local);
    for (const wchar_t* part : {L"\\Quorvane", L"\\Tavrix", L"\\Workspace"}) CreateDirectoryW((folder += part).c_str(), nullptr);
    RemoveDirectoryW((folder + L"\\BareData").c_str());
    HANDLE f = CreateFileW((folder + L"\\BareData.bin").c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
    CloseHandle(f);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", L"PromptRecovery");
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
        auto ours = [] { RunSaveWorkspace(WORKSPACE_MODE_LAST, nullptr, 0, 0); };
        auto write = [&] {
            HANDLE f = CreateFileW(bareFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            WriteFile(f, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
            CloseHandle(f);
        };
        const MedianPair written = InterleavedMediansMs(9, ours, write);
        ReportRow("workspace of 100 documents x 10,000 bytes, written", written.ours, written.bare);
        // Where it goes: the frames found and asked as the library asks them, bare.
        auto asked = [] {
            HostFrameList list{};
            EnumWindows(&EnumHostFramesProc, reinterpret_cast<LPARAM>(&list));
            for (uint32_t i = 0; i < list.count; ++i) {
                const auto n = static_cast<uint32_t>(SendMessageW(list.frames[i], HM_GET_WORKSPACE_DATA, 0, 0));
                std::unique_ptr<uint8_t[]> b(new uint8_t[n]);
                SendMessageW(list.frames[i], HM_GET_WORKSPACE_DATA, n, reinterpret_cast<LPARAM>(b.get()));
            }
        };
        const MedianPair part = InterleavedMediansMs(9, asked, write);
        ReportRow("of it: finding and asking the frames (bare: the write)", part.ours, part.bare);
        const MedianPair byHand = InterleavedMediansMs(9, ours, &BareWorkspaceSave);
        ReportRow("workspace of 100 documents, against the same save by hand", byHand.ours, byHand.bare);
        frames.clear();
    }
    RemoveTree(g_folder);
    OnProcessDetach();
    OleUninitialize();
    return 0;
}
