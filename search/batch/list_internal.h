// What the files of CBatchList share: buffer sizes, the mode radios and the file rows' paths.
// Only the list's own files include it.
#pragma once
#include "search/batch/list.h"
#include "resources/resource_ids.h"

#include <stddef.h>
#include <string>
#include <string_view>

namespace batch_list_parts {

inline constexpr size_t kFileRowChars = 32768;
inline constexpr int kMenuTextChars = 260;
inline constexpr int kCountChars = 64;
inline constexpr wchar_t kEmpty[] = L"";

// The mode radios in the order of the search modes.
inline constexpr int kModeRadios[] = {IDC_MODE_NORMAL, IDC_MODE_REGEX, IDC_MODE_ESCAPE, IDC_MODE_NUMBER_RANGE};

// A file row's path as a full path: in INI mode it is stored relative to the host's folder.
std::wstring ResolvedFileRowPath(std::wstring_view stored);
bool NamesExistingFile(std::wstring_view stored);

}  // namespace batch_list_parts
