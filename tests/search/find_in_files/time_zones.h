// Local calendar days in a time zone pinned for one test. The suite runs in UTC, where a
// conversion between local time and UTC that went missing would change no day, so the date
// tests run in a zone ahead of UTC and in one behind it.
#pragma once
#include "common/system/seams.h"
#include <windows.h>
#include <stdint.h>

struct PinnedZone {
    const char* name;
    LONG bias;  // minutes from local time to UTC, as TIME_ZONE_INFORMATION counts them
};
constexpr PinnedZone kZonesAroundUtc[] = {{"UTC+9", -540}, {"UTC-5", 300}};

class CPinnedTimeZone {
public:
    explicit CPinnedTimeZone(const PinnedZone& zone) : seam_(GetSeams().timeZone, &Current) {
        zone_ = TIME_ZONE_INFORMATION{};
        zone_.Bias = zone.bias;
    }
    static const TIME_ZONE_INFORMATION* Current() { return &zone_; }
    // The moment of a local time of the pinned zone.
    static uint64_t Local(WORD year, WORD month, WORD day, WORD hour = 0) {
        SYSTEMTIME local{year, month, 0, day, hour, 0, 0, 0}, utc{};
        FILETIME ft{};
        TzSpecificLocalTimeToSystemTime(&zone_, &local, &utc);
        SystemTimeToFileTime(&utc, &ft);
        return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    }

private:
    static inline TIME_ZONE_INFORMATION zone_{};
    SeamOverride<const TIME_ZONE_INFORMATION* (*)()> seam_;
};
