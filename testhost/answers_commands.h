// The test host's side of the external tools: the stored list read as the editor reads it to
// build its Tools menu.
#pragma once
#include <string>
#include <vector>

// The titles of the stored tools; false when the value is missing or damaged.
bool ReadToolTitles(std::vector<std::wstring>* titles);
