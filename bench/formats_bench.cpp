// Filling an encoding combo with every code page, and refreshing 200 macro headers, each
// against the bare calls doing the same work in the same run (tools/bench.sh formats_bench).
// It works in INI mode, so what it writes lands beside the
// executable, never in a user's data folder.
#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/formats/encoding_combo.h"
#include "common/formats/macro_header.h"
#include "common/formats/macro_list.h"
#include "common/formats/mlang.h"
#include "common/settings/settings_store.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "bench_util.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

// One timed call holds this many fills; the result is divided by it to give the time of a single
// fill.
constexpr int kFills = 20;
constexpr int kMacros = 200;
constexpr int kRounds = 5;
// BareFill adds these pages first and in this order, then skips them while enumerating the rest,
// so no page gets two rows.
constexpr uint16_t kUserPages[] = {708,   720,   28596, 1256,  28594, 1257,  852,   28592, 1250,  936,
                                   52936, 950,   866,   28595, 20866, 21866, 1251,  28597, 1253,  862,
                                   38598, 28598, 1255,  50932, 51932, 50220, 50221, 50222, 932,   949,
                                   50949, 51949, 50225, 28593, 874,   1254,  1258,  1252};

// The median time of one call of f, in ms.
template <typename F>
double Median(F&& f) {
    // Hands f a dummy 0, which the callers' lambdas ignore; the work is repeated for kRounds
    // rounds.
    return MedianMs(kRounds, [&] { f(0); });
}

// The combo carries IDC_ENCODING_COMBO because LibraryFill is handed only the parent window, while
// BareFill gets the combo itself. Neither window is shown, so painting stays out of the times. The
// caller destroys the parent, and the combo goes with it.
HWND NewComboWindow(HWND* combo) {
    HWND w = CreateWindowExW(0, L"#32770", L"bench", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    *combo = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 380, 300, w,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ENCODING_COMBO)), nullptr, nullptr);
    return w;
}

void AddBareRow(HWND combo, const wchar_t* text, LPARAM value) {
    // CB_ADDSTRING answers with the new row's index, which the next message needs to attach the
    // value to that row.
    LRESULT i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), value);
}

// Builds the text as description, page number and charset: page 1252 with charset windows-1252
// ends in "(1252, windows-1252)". The page number also becomes the row's value.
void AddBarePageRow(HWND combo, const MIMECPINFO& info) {
    std::wstring name = info.wszDescription;
    name += L" (" + std::to_wstring(info.uiCodePage) + L", " + info.wszWebCharset + L")";
    AddBareRow(combo, name.c_str(), info.uiCodePage);
}

// The same rows as a save prompt's fill and forced expansion, built with the calls alone.
void BareFill(HWND combo) {
    // The interface is created and released within each fill, so its cost counts in the bare time.
    IMultiLanguage2* ml = nullptr;
    CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, IID_IMultiLanguage2,
                     reinterpret_cast<void**>(&ml));
    // These rows carry their string id as value, whereas the page rows below carry a code page
    // number.
    const UINT fixed[] = {IDS_ENCODING_ANSI, IDS_ENCODING_UTF16LE, IDS_ENCODING_UTF16BE, IDS_ENCODING_UTF8,
                          IDS_ENCODING_UTF7, IDS_ENCODING_BINARY,  IDS_ENCODING_HEX};
    for (UINT id : fixed) {
        wchar_t text[257];
        LoadStringW(g_hInstLoc, id, text, 257);
        AddBareRow(combo, text, id);
    }
    for (uint16_t page : kUserPages) {
        MIMECPINFO info;
        // A page the system doesn't know, or can't export to, gets no row, so the number of rows
        // depends on the machine.
        if (ml->GetCodePageInfo(page, 1033, &info) == S_OK && (info.dwFlags & MIMECONTF_EXPORT))
            AddBarePageRow(combo, info);
    }
    IEnumCodePage* e = nullptr;
    ml->EnumCodePages(MIMECONTF_VALID, 1033, &e);
    MIMECPINFO batch[32];
    ULONG got = 0;
    // The last batch may be short and then comes without S_OK, which is why got is tested too.
    // With 70 pages the calls give 32, 32 and 6, and a fourth gives 0 and ends the loop.
    while (e->Next(32, batch, &got) == S_OK || got) {
        for (ULONG i = 0; i < got; ++i) {
            const MIMECPINFO& p = batch[i];
            bool listed = false;
            for (uint16_t u : kUserPages) listed |= u == p.uiCodePage;
            // Leaves out pages already added above, those of family 1200 and those without the
            // export flag.
            if (!listed && p.uiFamilyCodePage != 1200 && (p.dwFlags & MIMECONTF_EXPORT)) AddBarePageRow(combo, p);
        }
        if (!got) break;
    }
    e->Release();
    ml->Release();
}

// The fill comes first and the forced expansion second, on the same choice, to arrive at the full
// list that BareFill builds in one go.
void LibraryFill(HWND dialog) {
    EncodingChoice choice;
    choice.encoding = 1252;
    choice.saveMode = 1;
    FillEncodingCombo(dialog, &choice, true, false, false);
    ExpandEncodingCombo(dialog, &choice, true);
}

void BenchCombo() {
    HWND combo = nullptr;
    HWND w = NewComboWindow(&combo);
    int ours = 0, bare = 0;
    const double library = Median([&](int) {
        for (int i = 0; i < kFills; ++i) {
            // Without the reset the rows of earlier fills would pile up, making each fill slower
            // and the count wrong.
            SendMessageW(combo, CB_RESETCONTENT, 0, 0);
            LibraryFill(w);
        }
        ours = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    });
    const double plain = Median([&](int) {
        for (int i = 0; i < kFills; ++i) {
            SendMessageW(combo, CB_RESETCONTENT, 0, 0);
            BareFill(combo);
        }
        bare = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    });
    // Prints both row counts so a reader can see whether the two sides did the same amount of
    // work.
    printf("encoding combo: %d rows (bare %d)\n", ours, bare);
    ReportRow("fill + forced expansion, every code page", library / kFills, plain / kFills);
    DestroyWindow(w);
}

// Writes the macro files once, then lets both sides read the same files, so neither pays for
// creating them. The files stay in dir; the caller removes the folder.
void BenchMacros(const std::wstring& dir) {
    CMacroList list;
    std::vector<std::wstring> paths;
    for (int i = 0; i < kMacros; ++i) {
        std::wstring path = dir + L"\\Macro" + std::to_wstring(i) + L".jsqv";
        // Starts with the three bytes of the UTF-8 byte order mark, which the bare conversion
        // below steps over. The title line holds two texts, each followed by a language number,
        // and more header lines follow.
        std::string text = "\xEF\xBB\xBF#title=\"Makro " + std::to_string(i) + "\",1031,\"Macro " + std::to_string(i) +
                           "\",1033\r\n#tooltip=Runs macro " + std::to_string(i) + "\r\n#icon=i.ico\r\n#status=12\r\n";
        // Filler after the header, so that each file is much longer than the lines to be parsed.
        text.append(8192, 'x');
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written;
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(h);
        MacroEntry e(path.c_str(), 0);
        e.fullPath = path;
        list.entries.push_back(e);
        paths.push_back(path);
    }
    const double library = Median([&](int) {
        for (MacroEntry& e : list.entries) e.RefreshFromHeader();
    });
    // Bare: open, read the head, convert, close.
    std::vector<uint8_t> head(kMacroHeadBytes);
    // As many wide characters as bytes is enough, since UTF-8 never turns into more UTF-16 units
    // than it has bytes. Both buffers are made once, outside the timing.
    std::vector<wchar_t> wide(kMacroHeadBytes);
    const double plain = Median([&](int) {
        for (const std::wstring& p : paths) {
            HANDLE h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD got = 0;
            ReadFile(h, head.data(), static_cast<DWORD>(head.size()), &got, nullptr);
            CloseHandle(h);
            // Skips the byte order mark: the pointer moves on by 3 and the length shrinks by 3.
            MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(head.data()) + 3, static_cast<int>(got) - 3,
                                wide.data(), static_cast<int>(wide.size()));
        }
    });
    // Shows that the refresh really read the headers. Index 199 is the last of the 200 entries, so
    // it has to follow kMacros if that gets smaller.
    printf("macro titles: \"%ls\", \"%ls\"\n", list.entries[0].title.c_str(), list.entries[199].tooltip.c_str());
    ReportRow("refresh 200 macro headers (per header)", library / kMacros, plain / kMacros);

    // The whole list: load with refresh, which also writes it back.
    list.Save();
    CMacroList loaded;
    // Reads back what Save has just written, so the two can't change places. The same object is
    // loaded again in every round.
    const double load = Median([&](int) { loaded.Load(true, true); });
    // Measured against the same bare header read as the row above, so the two ratios can be
    // compared.
    ReportRow("load 200 macros with refresh (per macro)", load / kMacros, plain / kMacros);
}

void RemoveFolder(const wchar_t* path) {
    std::wstring from = path;
    // The shell expects a list of paths closed by an extra null. This adds one, and c_str()
    // supplies the other.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // No question and no error box may appear, as nobody may be there to answer it during a run.
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
}

}  // namespace

// The marker has to exist before OnProcessAttach for the run to work in INI mode, and OLE has to
// be started before BareFill creates its COM object. The end goes the other way: detach, shut OLE
// down, then remove the files.
int wmain() {
    CCleanSettings clean;
    ReportHeader("formats_bench");
    wchar_t marker[MAX_PATH];
    GetAppFilePath(L"qvUseIni.ini", marker, MAX_PATH);
    // Remembers whether the marker was already there, because only a marker made by this run, and
    // the data folder with it, may be deleted at the end.
    const bool ownMarker = !FileExists(marker);
    if (ownMarker) CloseHandle(CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    OleInitialize(nullptr);
    OnProcessAttach(GetModuleHandleW(nullptr));

    BenchCombo();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"qzx-formats-bench";
    CreateDirectoryW(dir.c_str(), nullptr);
    BenchMacros(dir);
    RemoveFolder(dir.c_str());

    OnProcessDetach();
    OleUninitialize();
    if (ownMarker) {
        wchar_t data[kLongPathChars];
        // The folder is asked for while the marker still exists, so it is the INI mode folder that
        // gets removed.
        GetDataFolderLong(data, nullptr, true);
        RemoveFolder(data);
        DeleteFileW(marker);
    }
    return 0;
}
