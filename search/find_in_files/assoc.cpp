#include "search/find_in_files/assoc.h"
#include "common/formats/file_associations.h"

#include <windows.h>

std::wstring GrepConfigFilePatterns(const std::wstring& configuration) {
    wchar_t patterns[MAX_PATH] = {};
    GetConfigFilePatterns(configuration.c_str(), patterns);
    return patterns[0] ? patterns : L"*.*";
}
