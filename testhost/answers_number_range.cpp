// Number ranges and fuzzy options, the way the editor answers them: the locale command and the
// fuzzy options' change broadcast show in the status bar. Number-range searches themselves are
// answered with the other find commands (answers_find_modes.cpp, number_range_reader.cpp).
#include "host_answers.h"
#include "test_host.h"
#include <qzxdlg.h>

namespace {

constexpr WPARAM kLocaleCommand = 9053;

}  // namespace

bool AnswerNumberRangeMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case HM_RUN_COMMAND:
        if (wp != kLocaleCommand) return false;
        host.SetStatus(L"Locale settings: the editor would open its sort locale options here");
        *result = 0;
        return true;
    case HM_SETTINGS_CHANGED: {
        const uint64_t mask = static_cast<uint32_t>(wp) | (static_cast<uint64_t>(static_cast<uint32_t>(lp)) << 32);
        if (mask & SCM_FUZZY) host.SetStatus(L"Fuzzy search options changed");
        return false;  // the host's own answer follows
    }
    }
    return false;
}
