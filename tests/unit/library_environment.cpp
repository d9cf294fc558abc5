// Unit-test executables run the library's load steps once in their own process, so that
// dialogs and boxes find the resource modules, and decide the storage mode again after each
// clean reset.
#include "common/system/module_startup.h"
#include "common/settings/settings_store.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

class LibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { OnProcessAttach(GetModuleHandleW(nullptr)); }
    void TearDown() override { OnProcessDetach(); }
};

struct Register {
    Register() {
        SetAfterResetHook(&InitSettingsStorage);
        ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);
    }
} g_register;

}  // namespace
