// The combine, split and compare wizards, opened through their exports the way the editor
// does it, walked through their pages and cancelled (or finished) before any run.
#include "soak_entry.h"
#include "resources/resource_ids.h"
#include "wizard_host.h"

#include <prsht.h>
#include <memory>
#include <vector>

namespace {

// Presses the sheet's buttons one by one from a timer while the wizard's own loop runs.
class CWizardPresser {
public:
    // Starts a 10 ms timer that belongs to no window, so its ticks reach Tick through whatever
    // message loop the thread is running, here the wizard's own. A timer callback gets no pointer
    // to its object, so Tick finds the presser through current_; only one may live at a time.
    explicit CWizardPresser(std::vector<int> buttons) : buttons_(std::move(buttons)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CWizardPresser() {
        // Tick returns at once when current_ is null, so a late tick after this presses nothing.
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    CWizardPresser(const CWizardPresser&) = delete;
    CWizardPresser& operator=(const CWizardPresser&) = delete;

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CWizardPresser* p = current_;
        HWND sheet = GetActiveWindow();
        // A tick that comes before the sheet is up, or after it has gone, finds no current page
        // and leaves next_ alone, so no button of the list is lost.
        if (!p || !sheet || !SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) return;
        // One button per tick, posted so that Tick returns before the page changes. Once the list
        // is used up the ticks do nothing, so a list has to end with a button that closes the
        // sheet.
        if (p->next_ < p->buttons_.size()) PostMessageW(sheet, PSM_PRESSBUTTON, p->buttons_[p->next_++], 0);
    }
    static inline CWizardPresser* current_ = nullptr;
    std::vector<int> buttons_;
    size_t next_ = 0;
    UINT_PTR timer_;
};

// One zeroed record per type, made on first use and kept until exit, so later cycles allocate
// nothing for it. What a cycle leaves in the record is still there for the next, and both compare
// entries share one CompareInfo.
template <class R>
R* Record() {
    static std::unique_ptr<R> record(new R{});
    return record.get();
}

void CompareEveryPage(SoakSession& s) {
    CompareInfo* info = Record<CompareInfo>();
    wcscpy(info->file1, L"C:\\a.txt");
    wcscpy(info->file2, L"C:\\b.txt");
    // Set again in every cycle, because the record still holds what the previous cycle or the
    // short form left.
    info->time1 = info->time2 = COMPARE_TIME_UNKNOWN;
    info->mode = COMPARE_MODE_FULL;
    CWizardPresser press({PSBTN_NEXT, PSBTN_NEXT, PSBTN_NEXT, PSBTN_NEXT, PSBTN_FINISH});
    s.exports.CompareWizard(s.host.Frame(), info);
    PumpMessages();
}

void CompareShortCancel(SoakSession& s) {
    CompareInfo* info = Record<CompareInfo>();
    // The paths are not set here: they are empty, or whatever an earlier compare entry left in the
    // shared record.
    info->mode = 1;
    CWizardPresser press({PSBTN_NEXT, PSBTN_CANCEL});
    s.exports.CompareWizard(s.host.Frame(), info);
    PumpMessages();
}

void SplitUpToTheRun(SoakSession& s) {
    EnsureSampleDocuments(s.host);
    SplitData* data = Record<SplitData>();
    // Clears a name left by an earlier cycle, so that each cycle starts the same.
    data->sourceFile[0] = 0;
    // Three Next presses lead from the first page to the fourth, the save page, where Cancel ends
    // the wizard before it runs.
    CWizardPresser press({PSBTN_NEXT, PSBTN_NEXT, PSBTN_NEXT, PSBTN_CANCEL});
    s.exports.SplitWizard(s.host.Frame(), data);
    PumpMessages();
}

void RunCombine(SoakSession& s, std::vector<int> buttons) {
    EnsureSampleDocuments(s.host);
    static std::vector<uint8_t> checked(8, 1);
    static std::vector<uint32_t> numbers(8, 0);
    CombineInfo* info = Record<CombineInfo>();
    info->checked = checked.data();
    info->documentNumbers = numbers.data();
    info->count = static_cast<uint32_t>(HostDocuments(s.host).documents.size());
    CWizardPresser press(std::move(buttons));
    s.exports.CombineWizard(s.host.Frame(), info);
    PumpMessages();
    // The list is the caller's to free. The pointer is cleared because the record is reused, and
    // the next cycle would otherwise free the same block again.
    if (info->sourceList) GlobalFree(info->sourceList);
    info->sourceList = nullptr;
}

void CombineSourceCancel(SoakSession& s) { RunCombine(s, {PSBTN_CANCEL}); }
// The destination page (encodings, placeholders, preview) and back; nothing is made.
void CombineDestinationAndBack(SoakSession& s) { RunCombine(s, {PSBTN_NEXT, PSBTN_BACK, PSBTN_CANCEL}); }

// Constructing this table adds the entries to the soak's list before wmain runs. The ids have to
// match the pages that the presses open, since the bare dialogs are made from them. A page visited
// twice is listed once: the sheet keeps its window when Back returns to it.
const SoakEntries g_entries{{
    {"compare wizard: every page, finish", &CompareEveryPage,
     {kSoakWizardSheet, IDD_COMPARE_FILES, IDD_COMPARE_IGNORE, IDD_COMPARE_WINDOW, IDD_COMPARE_REPORT,
      IDD_COMPARE_FINISH}},
    {"compare wizard: short form, cancel", &CompareShortCancel,
     {kSoakWizardSheet, IDD_COMPARE_FILES, IDD_COMPARE_WINDOW}},
    {"split wizard: up to the run, cancel", &SplitUpToTheRun,
     {kSoakWizardSheet, IDD_SPLIT_HOW, IDD_SPLIT_FILES, IDD_SPLIT_HEADER, IDD_WIZ_SAVE}},
    {"combine wizard: open documents, cancel", &CombineSourceCancel, {kSoakWizardSheet, IDD_COMBINE_SOURCE}},
    {"combine wizard: destination and back, cancel", &CombineDestinationAndBack,
     {kSoakWizardSheet, IDD_COMBINE_SOURCE, IDD_COMBINE_DEST}},
}};

}  // namespace

