/*
 * Puts a list of tools into one binary registry value of the current user and reads that value
 * back as raw bytes. StoreTools writes a leading number and the count, then the tools one after
 * another; StoredToolsValue decodes nothing and returns an empty string when the key or value
 * cannot be read.
 */
#include "harness/stored_tools.h"
#include "common/byte_builder.h"

#include <windows.h>

namespace {
constexpr wchar_t kCommonKey[] = L"Software\\Quorvel\\Tavrix v3\\Common";
}  // namespace

bool StoreTools(const std::vector<StoredTool>& tools) {
    Bytes b;
    b.u32(0x00FF0802).u32(static_cast<uint32_t>(tools.size()));
    for (const StoredTool& t : tools) {
        // The order of these calls is the stored layout, so moving one shifts everything behind
        // it.
        b.s16(t.title).s16(t.command.c_str()).s16(t.arguments.c_str()).s16(t.folder.c_str()).s16(L"").s16(L"");
        b.u32(0xFFFFFFFF).u32(65001).u32(t.outputTo).u32(t.inputFrom);
        b.u8(0).u8(t.capture).u8(1).u8(0).u8(0).u8(t.errorTo).u8(0).u8(0);
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kCommonKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, L"Tools", 0, REG_BINARY, reinterpret_cast<const BYTE*>(b.str().data()),
                                   static_cast<DWORD>(b.size())) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

std::string StoredToolsValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCommonKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD size = 0;
    std::string value;
    // With no buffer, the query reports only the size needed.
    if (RegQueryValueExW(key, L"Tools", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        value.resize(size);
        RegQueryValueExW(key, L"Tools", nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size);
        // Fits the string to the size the second query reported.
        value.resize(size);
    }
    RegCloseKey(key);
    return value;
}
