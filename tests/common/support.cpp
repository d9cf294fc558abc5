// Unit tests of the common library decide the storage mode again after each clean reset, and
// load the resource modules once so that boxes find their texts.
#include "common/module_startup.h"
#include "common/settings_store.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>

namespace {

class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override { OnProcessAttach(GetModuleHandleW(nullptr)); }
    void TearDown() override { OnProcessDetach(); }
};

struct Register {
    Register() {
        SetAfterResetHook(&InitSettingsStorage);
        ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);
    }
} g_register;

}  // namespace
