// Find in Files, interleaved with the bare work in one run: the command tail for the largest
// texts and folder lists against the same tail built by hand (the same parts in the same order,
// each argument quoted character by character), and opening the dialog until shown against its
// template created bare.
#include "answers_grep.h"
#include "bench_util.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/api.h"
#include "test_host.h"

#include <commctrl.h>
#include <string>
#include <string_view>


namespace {

// An argument quoted by hand, character by character: a quote gets a backslash, and the
// backslashes before a quote or the end are doubled.
void AppendQuoted(std::wstring& out, std::wstring_view text) {
    out += L" \"";
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    out += L'"';
}

// The tail of a replace run built by hand with the same parts in the same order.
std::wstring BareReplaceTail(const GrepTailInput& in) {
    std::wstring t;
    t.reserve(in.find.size() + in.replace.size() + in.pathPattern.size() + in.ignorePattern.size() + 256);
    t += L" /fc";
    AppendQuoted(t, in.find);
    t += L" /fr /fu";
    AppendQuoted(t, in.ignorePattern);
    t += L" /cp " + std::to_wstring(in.codePage);
    AppendQuoted(t, in.pathPattern);
    t += L" /rw";
    AppendQuoted(t, in.replace);
    t += L"  /bk";
    AppendQuoted(t, in.backupFolder);
    t += L" /max " + std::to_wstring(in.maxMatches);
    return t;
}

void OpenAndClose(HWND d) {
    UpdateWindow(d);
    PumpMessages();
    DestroyWindow(d);
    PumpMessages();
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    ReportHeader("grep_dialog_bench");
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));

    // The largest run: 50,000-character texts, a full folder list, the ignore pattern.
    std::wstring find(50000, L'f'), replace(50000, L'r'), ignore(5000, L'i');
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
    const int tails = 50;
    size_t length = 0, bareLength = 0;
    const auto bare = [&](int) { bareLength = BareReplaceTail(in).size(); };
    ReportRow("tail of the largest replace run", InterleavedMs(7, tails, [&](int) { length = BuildGrepTail(in).size(); }, bare));
    printf("  (%zu characters, by hand %zu, a backslash every 7th of the find text)\n", length, bareLength);
    if (BuildGrepTail(in) != BareReplaceTail(in)) printf("  the tail built by hand DIFFERS\n");
    std::wstring plainFind(50000, L'f');
    in.find = plainFind;
    ReportRow("the same without backslashes", InterleavedMs(7, tails, [&](int) { BuildGrepTail(in); }, bare));

    CTestHost host;
    host.Create(true);
    GrepRecord* record = NewHostGrepRecord(false, false);
    HostGrep(host).record = record;
    ReportRow("CreateGrepDlg until shown (find template)", InterleavedMs(7, 3, [&](int) {
                  GrepDlgCreate(host.Frame(), record);
                  OpenAndClose(record->dialog);
              }, [&](int) {
                  HWND d = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_GREP), host.Frame(), &BareDialogProc, 0);
                  ShowWindow(d, SW_SHOWNORMAL);
                  OpenAndClose(d);
              }));
    ForgetHostGrep(host);
    DeleteHostGrepRecord(record);
    host.Destroy();
    OnProcessDetach();
    return 0;
}
