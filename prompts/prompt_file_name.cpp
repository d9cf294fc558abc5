#include "common/files/data_folders.h"
#include "common/files/file_tests.h"
#include "common/settings/settings_store.h"
#include "prompts/file_prompt.h"

uint32_t PromptFileName(const FilePromptArgs& args) {
    HWND owner = args.owner ? GetLastActivePopup(args.owner) : nullptr;
    if (owner) SetForegroundWindow(owner);
    const uint32_t result = args.legacy ? RunLegacyPrompt(owner, args) : RunShellPrompt(owner, args);
    if (args.config && !GetCommonDword(L"OpenDlgSelectConfig", 0)) args.config[0] = 0;
    // The dialogs may have moved the current directory; the host expects its own folder.
    LongBuffer folder = NewLongBuffer();
    if (folder) {
        DWORD n = GetModuleFileNameW(nullptr, folder.get(), kLongPathChars);
        if (n && n < kLongPathChars) {
            GetPathFolder(folder.get(), kLongPathChars);
            SetCurrentDirectoryW(folder.get());
        }
    }
    return result;
}
