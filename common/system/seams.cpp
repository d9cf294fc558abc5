#include "common/system/seams.h"

bool RealIsWindows10Build(uint32_t build);
LONG RealQueryPackageFamilyName();

Seams& GetSeams() {
    static Seams seams{&RealIsWindows10Build, &RealQueryPackageFamilyName};
    return seams;
}

const TIME_ZONE_INFORMATION* RealTimeZone() { return nullptr; }
