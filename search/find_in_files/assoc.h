// The file patterns of a configuration, for the file-type rule of the current document.
#pragma once
#include <string>

// "*.*" when the configuration has none.
std::wstring GrepConfigFilePatterns(const std::wstring& configuration);
