// One soak entry opens and closes one dialog through the library's exports, the way the
// editor does, once per cycle. Each area lists its entries in a file of its own under
// soak/entries/, registered with a static table:
//
//     const SoakEntries g_entries{{
//         {"find in files: open and cancel", &OpenAndCancelGrep, {IDD_GREP}},
//     }};
//
// The third field names the templates one cycle opens (up to eight, repeats included). The
// soak opens them as often in bare Wine dialogs without any library code and counts what
// those keep as Wine's own share (Wine's themed static labels keep 24 bytes each), so an
// entry is judged by what the library keeps.
//
// A box the library shows (a task dialog) has no template: kSoakBox in the list stands for one.
//
// A cycle must leave nothing of its own behind (the host's message log is cleared between
// cycles): whatever remains is counted.
#pragma once
#include "host_exports.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <array>
#include <initializer_list>
#include <vector>

struct SoakSession {
    CTestHost& host;
    HostExports& exports;
    FindRecord* findRecord;  // the host's find record, also known to its find answers
};

// In an entry's templates: one wizard sheet (the sheet's own controls, what Wine keeps of a
// property sheet beside its pages); the bare count opens a bare sheet with an empty page.
constexpr int kSoakWizardSheet = -1;
// In an entry's templates: one box (a bare task dialog with one line, for each box a cycle shows).
constexpr int kSoakBox = -2;

struct SoakEntry {
    const char* name;
    void (*cycle)(SoakSession&);
    std::array<int, 8> templates;  // template ids of one cycle; 0 ends the list
};

struct SoakEntries {
    SoakEntries(std::initializer_list<SoakEntry> entries);
};
const std::vector<SoakEntry>& AllSoakEntries();

// Dispatches every waiting message of the thread.
void PumpMessages();
// What a click on the dialog's button does: the button tells its dialog.
void PressButton(HWND dialog, int id);
// While it lives, every dialog box the thread activates (a modal dialog of the library) gets
// WM_COMMAND with the command once its modal loop runs.
class CModalCloser {
public:
    explicit CModalCloser(int command);
    ~CModalCloser();
    CModalCloser(const CModalCloser&) = delete;
    CModalCloser& operator=(const CModalCloser&) = delete;
};
