// Entry of every test executable: a crash ends the process with its exception code (Wine's
// debugger would report success or hang), common controls and OLE are ready, and every test
// starts from a clean settings state.
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <ole2.h>
#include <stdio.h>

namespace {

LONG WINAPI DieOnCrash(EXCEPTION_POINTERS* info) {
    DWORD code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 1;
    fprintf(stderr, "\n*** unhandled exception 0x%08lx at %p\n", static_cast<unsigned long>(code),
            info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionAddress : nullptr);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

class CleanStateListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetSettingsState(); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetUnhandledExceptionFilter(&DieOnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CleanStateListener);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
    return rc;
}
