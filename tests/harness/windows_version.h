// For tests of what the library does only on Windows 10 (per-monitor DPI answers, dark mode,
// packaged hosts, virtual desktops): while it lives, the library's version test answers
// Windows 10 of any build, whatever the prefix reports.
#pragma once
#include "common/system/seams.h"

#include <stdint.h>

class CWindows10 {
    SeamOverride<bool (*)(uint32_t)> seam_{GetSeams().isWindows10Build, [](uint32_t) { return true; }};
};
