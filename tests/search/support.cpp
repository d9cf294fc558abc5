// The search unit tests: the storage mode is decided again after each clean reset, and the
// resource module is loaded once for the dialogs.
#include "common/module_startup.h"
#include "common/settings_store.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

class ModuleEnvironment : public testing::Environment {
public:
    void SetUp() override { OnProcessAttach(GetModuleHandleW(nullptr)); }
    void TearDown() override { OnProcessDetach(); }
};

struct Register {
    Register() {
        SetAfterResetHook(&InitSettingsStorage);
        testing::AddGlobalTestEnvironment(new ModuleEnvironment);
    }
} g_register;

}  // namespace
