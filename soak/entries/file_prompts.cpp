// The file prompts' dialogs opened and closed through their exports the way the editor does:
// retry open and retry save, the detection result and save all as. The open and save prompts
// are the system's own dialogs, which have no template to weigh them against: bare ones keep
// heap blocks of Wine's every time too (three for the shell dialog, a handle and four for the
// older one), and the prompts one block more (Wine's static label of one more control).
#include "soak_entry.h"
#include "resources/resource_ids.h"

namespace {

void RetryOpen(SoakSession& s) {
    uint32_t noMore = 0;
    CModalCloser closer(IDCANCEL);
    s.exports.DoRetryOpen(s.host.Frame(), 1252, IDS_RETRY_OPEN_INVALID, L"C:\\docs\\letter.txt", &noMore, 1);
    PumpMessages();
}

void RetrySave(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    s.exports.DoRetrySave(s.host.Frame(), 65001, IDS_RETRY_SAVE_UNMAPPABLE, 1, L"C:\\docs\\letter.txt");
    PumpMessages();
}

void DetectResult(SoakSession& s) {
    const DetectEncodingInfo found[] = {{1033, 65001, 100, 80}, {1033, 1252, 100, 20}};
    const char bytes[] = "h\xC3\xA9llo";
    CModalCloser closer(IDCANCEL);
    s.exports.DoDetectResult(s.host.Frame(), found, 2, reinterpret_cast<const uint8_t*>(bytes), 6);
    PumpMessages();
}

void SaveAllAs(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    s.exports.DoSaveAllAs(s.host.Frame());  // the host's document answers with its encoding
    PumpMessages();
}

const SoakEntries g_entries{{
    {"retry open", &RetryOpen, {IDD_RETRY_OPEN}},
    {"retry save", &RetrySave, {IDD_RETRY_SAVE}},
    {"encoding detection result", &DetectResult, {IDD_DETECT_RESULT}},
    {"save all as", &SaveAllAs, {IDD_SAVE_ALL_AS}},
}};

}  // namespace
