/*
 * Copies the names out of the loaded format list, keeping its order and indices.
 */
#include "search/find_in_files/extract_formats.h"
#include "common/formats/csv_formats.h"

std::vector<std::wstring> CsvFormatNames() {
    CsvFormatList formats;
    LoadCsvFormats(&formats);
    std::vector<std::wstring> names;
    for (const CsvFormat& f : formats) names.emplace_back(f.name);
    return names;
}
