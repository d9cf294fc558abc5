/*
 * Converts the ignore list between a vector of entries and UTF-16LE bytes, and moves those bytes
 * from and to disk. ReadIgnoreList hands the file's content to ParseIgnoreList, WriteIgnoreList
 * writes what FormatIgnoreList builds, and both get the path from IgnoreListPath. Parsing keeps
 * what it can and reports damage beside it.
 */
#include "search/find_in_files/extract_ignore_list.h"
#include "common/files/data_folders.h"
#include "common/storage/byte_block.h"
#include "common/storage/whole_file.h"

#include <memory>

namespace {

constexpr wchar_t kBom = 0xFEFF;
constexpr wchar_t kFileName[] = L"\\ExtIgnr.bin";
constexpr wchar_t kFolder[] = L"Spell";

}  // namespace

IgnoreListRead ParseIgnoreList(std::string_view bytes, std::vector<std::wstring>* entries) {
    entries->clear();
    if (bytes.empty()) return IgnoreListRead::Missing;
    // An odd last byte has no partner and the division below drops it: 7 bytes give 3 characters
    // and Damaged.
    bool damaged = bytes.size() % 2 != 0;
    std::wstring text(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<wchar_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    std::wstring_view rest(text);
    if (!rest.empty() && rest.front() == kBom) rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == L'\n') rest.remove_suffix(1);
    while (!rest.empty()) {
        size_t lf = rest.find(L'\n');
        std::wstring_view line = rest.substr(0, lf);
        rest = lf == std::wstring_view::npos ? std::wstring_view() : rest.substr(lf + 1);
        if (line.empty()) continue;
        // A line of 259 characters passes; one of 260 is left out whole, not cut.
        if (line.find(L'\0') != std::wstring_view::npos || line.size() > kExtractIgnoreEntryMax) {
            damaged = true;
            continue;
        }
        entries->emplace_back(line);
    }
    return damaged ? IgnoreListRead::Damaged : IgnoreListRead::Read;
}

std::string FormatIgnoreList(const std::vector<std::wstring>& entries) {
    // An empty list still gives the bytes FF FE, which parse as Read with no entries, not as
    // Missing.
    std::wstring text(1, kBom);
    for (const std::wstring& e : entries) text += e + L'\n';
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

std::wstring IgnoreListPath(bool createFolder) {
    std::wstring path(kLongPathChars, L'\0');
    if (createFolder) EnsureDataFolderLong(path.data(), kFolder, true);
    else GetDataFolderLong(path.data(), kFolder, true);
    // Cut at the first NUL, or the file name would land behind the padding, where c_str() never
    // reaches.
    path.resize(wcslen(path.c_str()));
    return path + kFileName;
}

IgnoreListRead ReadIgnoreList(std::vector<std::wstring>* entries) {
    CByteBlock data;
    uint32_t size = 0;
    entries->clear();
    if (ReadWholeFile(IgnoreListPath(false).c_str(), &data, &size, nullptr) != kWholeFileRead)
        return IgnoreListRead::Missing;
    return ParseIgnoreList(std::string_view(reinterpret_cast<const char*>(data.Data()), size), entries);
}

bool WriteIgnoreList(const std::vector<std::wstring>& entries) {
    const std::string bytes = FormatIgnoreList(entries);
    return WriteWholeFile(IgnoreListPath(true).c_str(), bytes.data(), bytes.size());
}
