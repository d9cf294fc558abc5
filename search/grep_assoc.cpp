#include "search/grep_assoc.h"

// The file-type associations come with the common association list; until then every
// configuration searches all files.
std::wstring GrepConfigFilePatterns(const std::wstring&) { return L"*.*"; }
