// Command dialogs and external tools: the editor rereads its tools when the library says they
// changed, and tells its user.
#include "answers_commands.h"
#include "host_answers.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kCommonKey[] = L"Software\\Quorvel\\Tavrix v3\\Common";
constexpr uint32_t kToolsMagic = 0x00FF0802;
constexpr size_t kToolFixedBytes = 24;  // four numbers and eight bytes after the six texts

}  // namespace

// Walks the registry value as a magic number, a tool count, then per tool six length-prefixed
// UTF-16 texts and a fixed tail. A false return can leave titles read before the damage in the
// list, so use them only on true.
bool ReadToolTitles(std::vector<std::wstring>* titles) {
    titles->clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCommonKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    std::vector<uint8_t> value;
    // The first query fetches only the size; 8 bytes are the least that hold magic and count.
    bool read = RegQueryValueExW(key, L"Tools", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size >= 8;
    if (read) {
        value.resize(size);
        read = RegQueryValueExW(key, L"Tools", nullptr, nullptr, value.data(), &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!read) return false;
    size_t at = 0;
    auto u32 = [&](uint32_t* v) {
        // The offset never passes the end, so this subtraction cannot wrap.
        if (value.size() - at < 4) return false;
        memcpy(v, value.data() + at, 4);
        at += 4;
        return true;
    };
    uint32_t magic = 0, count = 0;
    if (!u32(&magic) || magic != kToolsMagic || !u32(&count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        for (int text = 0; text < 6; ++text) {
            uint32_t length = 0;
            // Lengths count characters, not bytes. Dividing the remainder avoids overflow from a
            // huge length: with 10 bytes left, 5 passes and 6 fails.
            if (!u32(&length) || (value.size() - at) / 2 < length) return false;
            if (text == 0) titles->emplace_back(reinterpret_cast<const wchar_t*>(value.data() + at), length);
            at += static_cast<size_t>(length) * 2;
        }
        if (value.size() - at < kToolFixedBytes) return false;
        at += kToolFixedBytes;
    }
    // Leftover bytes after the last tool also count as damage.
    return at == value.size();
}

bool AnswerCommandMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != HM_SETTINGS_CHANGED || wp != static_cast<WPARAM>(SCM_TOOLS) || lp != 0) return false;
    std::vector<std::wstring> titles;
    std::wstring text;
    if (ReadToolTitles(&titles)) {
        text = L"The external tools changed: " + std::to_wstring(titles.size()) + (titles.size() == 1 ? L" tool" : L" tools");
        // Titles A and B give "2 tools (A, B)."; an empty list gives "0 tools."
        for (size_t i = 0; i < titles.size(); ++i) text += (i ? L", " : L" (") + titles[i];
        text += titles.empty() ? L"." : L").";
    } else {
        text = L"The external tools changed, but the stored list cannot be read.";
    }
    host.SetStatus(text.c_str());
    *result = host.settingsChangedAnswer;
    return true;
}
