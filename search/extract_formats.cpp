#include "search/extract_formats.h"

// The separated-values formats come with the common format list; until then the choice
// offers none and the stored index is kept.
std::vector<std::wstring> CsvFormatNames() { return {}; }
