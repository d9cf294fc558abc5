// The framework tests load the resource modules once, as the library does at load, and decide
// the storage mode again after each clean reset.
#include "common/module_startup.h"
#include "common/settings_store.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

class ResourceEnvironment : public testing::Environment {
public:
    void SetUp() override { OnProcessAttach(GetModuleHandleW(nullptr)); }
    void TearDown() override { OnProcessDetach(); }
};

struct Register {
    Register() {
        SetAfterResetHook(&InitSettingsStorage);
        testing::AddGlobalTestEnvironment(new ResourceEnvironment);
    }
} g_register;

}  // namespace
