/*
 * Settles on an encoding from the stored setting or, failing that, from the user's answer. A
 * ticked box is written to the same setting, so later calls return before the question is built.
 */
#include "common/formats/batch_encoding.h"
#include "common/boxes/message_box.h"
#include "common/formats/code_pages.h"
#include "common/formats/encoding_value.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"

#include <string>

namespace {

constexpr size_t kCheckTextChars = 100;
constexpr size_t kAnsiNameChars = 257;

}  // namespace

uint32_t AskUtf8ForBatch() {
    const uint16_t row = FindSettingIndex(L"AlwaysUTF8Batch");
    if (row != kNoSettingIndex && GetSchemaValue(row) != 0) return kEncodingUtf8;

    std::wstring check = LoadLocalizedString(IDS_DONT_ASK_AGAIN, kCheckTextChars) + L" (" +
                         LoadLocalizedString(IDS_BATCH_UTF8_ALWAYS, kCheckTextChars) + L")";
    // Two long translations can exceed the limit together; 99 characters remain, which leaves one
    // place for a terminator.
    if (check.size() > kCheckTextChars - 1) check.resize(kCheckTextChars - 1);
    const UINT acp = GetACP();
    wchar_t ansi[kAnsiNameChars];
    GetCodePageName(acp, false, ansi, kAnsiNameChars, false, kNameDescription);
    // When the system page has no name, the button shows the general ANSI text.
    std::wstring ansiName = ansi[0] ? ansi : LoadLocalizedString(IDS_ENCODING_ANSI, kAnsiNameChars);

    BOOL always = FALSE;
    switch (AskRadioChoice(GetActiveWindow(), IDS_BATCH_UTF8_ASK, L"&UTF-8", ansiName.c_str(), 2, &always, check.c_str())) {
        case 1:
            // The tick is stored only with the UTF-8 answer; together with the ANSI answer it has
            // no effect.
            if (always && row != kNoSettingIndex) SetSchemaValue(row, 1);
            return kEncodingUtf8;
        case 2:
            return acp;
        default:
            return 0;
    }
}
