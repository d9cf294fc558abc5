// The files a tool names (command, icon file) as the tools dialogs look at them: environment
// variables expanded and made absolute against the host executable's folder, and tested
// without hanging on an unreachable network path.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <utility>
#include <vector>

// False (out empty) when the expanded path does not fit a path buffer of 32,768 characters;
// a path is never cut into the name of another file.
bool ResolveToolPath(const wchar_t* stored, std::wstring* out);
// Network paths ask the path-exists worker, local ones the file system.
bool ToolFileExists(const std::wstring& path);
// ToolFileExists asked once per file: a list of many tools names few icon files, and each
// test asks the drive's kind.
class CToolFileTests {
public:
    bool Exists(const std::wstring& path);

private:
    std::vector<std::pair<std::wstring, bool>> known_;
};
// The icon number index of the file (small or large), or null when the file is missing (as
// tests say) or holds no such icon. The caller destroys it.
HICON ExtractToolIcon(const std::wstring& path, int index, bool small, CToolFileTests& tests);
// The large icons of the file, appended to the image list in the file's order up to the first
// that cannot be read; the number appended.
int AddFileIcons(HIMAGELIST list, const std::wstring& path);
