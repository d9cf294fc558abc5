// Settings export and import: the notifications after an import. The editor reloads its
// settings on the last one; the test host says so in its status bar.
#include "host_answers.h"
#include "test_host.h"

#include <qzxdlg.h>

bool AnswerSettingsIoMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    switch (msg) {
    case HM_AFTER_IMPORT_1:
    case HM_AFTER_IMPORT_3:
        *result = 0;
        return true;
    case HM_AFTER_IMPORT_2:
        if (wp == 1) host.SetStatus(L"Settings imported: all settings reloaded");
        *result = 0;
        return true;
    default:
        return false;
    }
}
