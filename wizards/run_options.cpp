/*
 * Maps three check boxes to bits of a flags word in both directions through one table, and enables
 * the dependent controls as a chain. A page sets the boxes first and calls UpdateRunOptionControls
 * afterwards, since that reads the boxes.
 */
#include "wizards/run_options.h"
#include "wizards/util.h"
#include "resources/resource_ids.h"

namespace {
constexpr uint32_t kOpenWhenDone = 0x20, kRunMacro = 0x40, kMacroEach = 0x80;
struct Box {
    int id;
    uint32_t bit;
};
constexpr Box kBoxes[] = {
    {IDC_WIZ_CLOSE_WHEN_DONE, kOpenWhenDone}, {IDC_WIZ_RUN_MACRO, kRunMacro}, {IDC_WIZ_MACRO_EACH, kMacroEach}};
constexpr int kMacroControls[] = {IDC_WIZ_MACRO_FILE, IDC_WIZ_MACRO_BROWSE, IDC_WIZ_MACRO_EACH};
}  // namespace

void RunOptionChecksFromFlags(HWND page, uint32_t flags) {
    for (const Box& b : kBoxes) SetCheck(page, b.id, (flags & b.bit) != 0);
}

void RunOptionFlagsFromChecks(HWND page, uint32_t& flags) {
    for (const Box& b : kBoxes) BitFromCheck(flags, b.bit, page, b.id);
}

void UpdateRunOptionControls(HWND page) {
    const bool open = IsChecked(page, IDC_WIZ_CLOSE_WHEN_DONE);
    EnableWindow(GetDlgItem(page, IDC_WIZ_RUN_MACRO), open);
    // A ticked macro box counts only while the first box is ticked as well.
    const bool macro = open && IsChecked(page, IDC_WIZ_RUN_MACRO);
    for (int id : kMacroControls) EnableWindow(GetDlgItem(page, id), macro);
}

bool IsRunOptionSwitch(WORD code, WORD id) {
    // The third box is left out because no other control depends on it.
    return code == BN_CLICKED && (id == IDC_WIZ_CLOSE_WHEN_DONE || id == IDC_WIZ_RUN_MACRO);
}
