// Unit tests of the common library decide the storage mode again after each clean reset.
#include "common/settings_store.h"
#include "harness/clean_state.h"

namespace {
struct Register {
    Register() { SetAfterResetHook(&InitSettingsStorage); }
} g_register;
}  // namespace
