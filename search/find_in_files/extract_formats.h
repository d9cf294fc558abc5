// The names of the separated-values formats the frequency result of an extraction can take.
#pragma once
#include <string>
#include <vector>

std::vector<std::wstring> CsvFormatNames();
