/*
 * Keeps one shared table of replaceable calls, whose first use fills two entries here and the rest
 * by default.
 */
#include "common/system/seams.h"

#include <shlobj.h>

bool RealIsWindows10Build(uint32_t build);
LONG RealQueryPackageFamilyName();

Seams& GetSeams() {
    static Seams seams{&RealIsWindows10Build, &RealQueryPackageFamilyName};
    return seams;
}

BOOL RealIsUserAnAdmin() { return IsUserAnAdmin(); }
const TIME_ZONE_INFORMATION* RealTimeZone() { return nullptr; }
