#include "host_settings.h"

#include <windows.h>

namespace {

constexpr wchar_t kCommonKey[] = L"Software\\Quorvel\\Tavrix v3\\Common";

}  // namespace

bool ReadCommonValue(const wchar_t* name, uint32_t* type, std::vector<uint8_t>* value) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCommonKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    DWORD kind = 0;
    bool ok = RegQueryValueExW(key, name, nullptr, &kind, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        value->resize(size);
        ok = RegQueryValueExW(key, name, nullptr, &kind, value->data(), &size) == ERROR_SUCCESS;
        value->resize(size);
    }
    RegCloseKey(key);
    *type = kind;
    return ok;
}

uint32_t ReadCommonDword(const wchar_t* name, uint32_t fallback) {
    uint32_t type = 0;
    std::vector<uint8_t> value;
    if (!ReadCommonValue(name, &type, &value) || type != REG_DWORD || value.size() != 4) return fallback;
    return static_cast<uint32_t>(value[0] | value[1] << 8 | value[2] << 16 | static_cast<uint32_t>(value[3]) << 24);
}
