/*
 * Reads and writes settings by their row in SettingsSchema, which supplies each one's name and
 * default. A value equal to the default is deleted instead of stored, and a later read gets it
 * back from the table. Rows out of range read as 0 and are ignored on writes.
 */
#include "common/settings/settings_schema.h"

namespace {
// The row is taken as a signed 16-bit number on reads and an unsigned one on writes.
bool ReadableRow(int row) {
    // Only the low 16 bits count: 65539 is taken as row 3, while 65535 becomes -1 and is refused.
    int16_t r = static_cast<int16_t>(row);
    return r >= 0 && r < kSettingsSchemaRows;
}
bool WritableRow(unsigned row) { return static_cast<uint16_t>(row) < kSettingsSchemaRows; }
}  // namespace

uint32_t GetSchemaValue(int row) {
    if (!ReadableRow(row)) return 0;
    const SettingsSchemaRow& r = SettingsSchema[static_cast<int16_t>(row)];
    return GetCommonDword(r.key, r.defaultValue);
}

uint32_t GetSchemaValueFromKey(SettingsKey key, int row) {
    if (!ReadableRow(row)) return 0;
    const SettingsSchemaRow& r = SettingsSchema[static_cast<int16_t>(row)];
    return ReadSettingDword(key, r.key, r.defaultValue);
}

void SetSchemaValue(unsigned row, uint32_t value) {
    if (!WritableRow(row)) return;
    const SettingsSchemaRow& r = SettingsSchema[static_cast<uint16_t>(row)];
    if (value == r.defaultValue) DeleteCommonValue(r.key);
    else SetCommonDword(r.key, value);
}

void SetSchemaValueInKey(SettingsKey key, unsigned row, uint32_t value) {
    if (!WritableRow(row)) return;
    const SettingsSchemaRow& r = SettingsSchema[static_cast<uint16_t>(row)];
    if (value == r.defaultValue) DeleteSettingValue(key, r.key);
    else WriteSettingDword(key, r.key, value);
}

// Binary search for the first key not less than the one given, so the table must stay sorted by
// ordinal order without regard to case. With 5 rows the first probe is row 2; if that is less,
// rows 3 and 4 remain.
uint16_t FindSettingIndex(const wchar_t* key) {
    if (!key) return kNoSettingIndex;
    unsigned lo = 0, count = kSettingsSchemaRows;
    while (count > 0) {
        unsigned half = count / 2, mid = lo + half;
        if (CompareStringOrdinal(SettingsSchema[mid].key, -1, key, -1, TRUE) == CSTR_LESS_THAN) {
            lo = mid + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (lo < kSettingsSchemaRows && CompareStringOrdinal(SettingsSchema[lo].key, -1, key, -1, TRUE) == CSTR_EQUAL)
        return static_cast<uint16_t>(lo);
    return kNoSettingIndex;
}
