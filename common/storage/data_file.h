// A per-user binary data file of one kind of DataFileTable: typed sections, read and written
// whole. The file layout (all little-endian, no padding):
//   u32 magic; then count-prefixed sections in this order: qwords (u64), dwords (u32),
//   words (u16), bytes (u8), strings, blobs (u32 size + bytes), fonts (92-byte LOGFONTW),
//   dwords2 (u32), bits (u32 number, ceil(n/8) bytes, LSB first), stringMap (u16 key + string),
//   dwordMap (u16 key + u32); then u32 0 as end marker. The file ends right after it.
//   A string is a u32 count of UTF-16 units plus the units, or for UTF-8 kinds a u16 count of
//   bytes plus the UTF-8 bytes (longer strings are cut at a code-point boundary on save).
//
// Use one object either for one load (then the sequential reads) or for one save; Load and
// Save both leave the object cleared apart from what Load read. A save whose bytes are those
// the library last wrote or read, in a file that has not changed since (size and last-write
// time), writes nothing.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/storage/byte_block.h"
#include "common/storage/whole_file.h"

enum DataFileLoadResult : int {
    kDataLoadFailed = 0,     // missing, damaged or foreign; the object is empty
    kDataLoaded = 1,
    kDataLoadUnchanged = 2,  // not rewritten since this object last loaded it; the object is empty
};

// A byte block: either owned by the entry (added for saving) or pointing into the loaded image.
struct DataBlob {
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    std::unique_ptr<uint8_t[]> owned;
};

// A string of the loaded image, not copied: count UTF-16 units (UTF-16 kinds) or UTF-8 bytes
// (UTF-8 kinds) at data, which need not be aligned. Valid as long as a blob of the image.
struct DataFileString {
    const uint8_t* data = nullptr;
    uint32_t count = 0;
};

class CDataFile {
public:
    // row: an index of DataFileTable. noCreateFolders: build the path without creating the
    // data folders (for readers).
    CDataFile(int row, bool noCreateFolders);
    ~CDataFile();
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    int Load();
    // Parses bytes held in memory as Load parses the file's (never kDataLoadUnchanged); with
    // refs, the string section is left in the copied image as LoadWithStringRefs leaves it.
    int LoadFromMemory(const void* data, size_t size, std::vector<DataFileString>* refs = nullptr);
    // The same with the string section read into *list, as LoadWithStrings reads it.
    int LoadFromMemory(const void* data, size_t size, std::vector<std::wstring>* list);
    // Load with the string section read into *list in place of strings; the strings already
    // in the list lend their buffers, so reading a list again allocates nothing new.
    int LoadWithStrings(std::vector<std::wstring>* list);
    // Load with the string section left in the image, as references (strings stays empty).
    int LoadWithStringRefs(std::vector<DataFileString>* refs);
    // A reference's text (UTF-8 kinds converted as Load converts them); false when it cannot
    // be converted or memory is short.
    bool DecodeString(const DataFileString& ref, std::wstring* out) const;

    bool Save();
    // The bytes Save would write, into *out in place of the file (false when memory is short
    // or the file would reach 4 GiB); the object is cleared as after Save.
    bool SaveToMemory(std::vector<uint8_t>* out);
    bool SaveToMemory(std::vector<uint8_t>* out, std::span<const std::wstring_view> list);
    // Save with list as the string section in place of strings (spares copying a big list).
    bool SaveWithStrings(const std::vector<std::wstring>& list);
    bool SaveWithStrings(std::span<const std::wstring_view> list);
    void Clear();
    // The file's stamp as the last successful Save left it (written or found unchanged).
    const FileStamp& SavedStamp() const { return savedStamp_; }

    const std::wstring& Path() const { return path_; }
    uint32_t Magic() const { return magic_; }
    bool Utf8() const { return utf8_ != 0; }
    // Size of the image of the last successful Load (0 when none).
    uint32_t ImageSize() const { return imageSize_; }

    void AddString(const std::wstring& text) { strings.push_back(text); }
    void AddStringPtr(const wchar_t* text) { strings.emplace_back(text ? text : L""); }
    // Copies the bytes into a block owned by the new entry.
    void AddBlob(const void* data, size_t size);

    // Sequential reads: the item at the section's read position, then the position moves on;
    // past the end they give 0 / an empty string / false / a null block and stay put.
    bool ReadFont(LOGFONTW* out);
    uint64_t ReadQword();
    uint32_t ReadDword();
    uint32_t ReadDword2();
    uint16_t ReadWord();
    uint8_t ReadByte();
    std::wstring ReadString();
    const DataBlob* ReadBlob();
    bool ReadBit();

    // The sections, appended to directly when filling for a save.
    std::vector<LOGFONTW> fonts;
    std::vector<uint64_t> qwords;
    std::vector<uint32_t> dwords;
    std::vector<uint32_t> dwords2;
    std::vector<uint16_t> words;
    std::vector<uint8_t> bytes;
    std::vector<std::wstring> strings;
    std::vector<DataBlob> blobs;
    std::vector<bool> bits;
    std::map<uint16_t, std::wstring> stringMap;
    std::map<uint16_t, uint32_t> dwordMap;

private:
    enum Section { kFonts, kQwords, kDwords, kDwords2, kWords, kBytes, kStrings, kBlobs, kBits, kSectionCount };
    int LoadInto(std::vector<std::wstring>* list, std::vector<DataFileString>* refs);
    int LoadMemoryInto(const void* data, size_t size, std::vector<std::wstring>* list, std::vector<DataFileString>* refs);
    bool ParseImage(std::vector<std::wstring>* list, std::vector<DataFileString>* refs);
    bool Parse(std::vector<std::wstring>* list, std::vector<DataFileString>* refs);
    bool SaveList(const std::vector<std::wstring>& list, std::vector<uint8_t>* memory);
    bool SaveSections(std::span<const std::wstring_view> stringSection, std::vector<uint8_t>* memory);
    size_t Next(Section s, size_t count);

    std::wstring path_;
    CByteBlock image_;
    uint32_t imageSize_ = 0;
    uint64_t lastWrite_ = 0;
    size_t readPos_[kSectionCount] = {};
    int row_ = -1;
    FileStamp savedStamp_;
    uint32_t magic_ = 0;
    uint8_t utf8_ = 0;
};

static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW records are stored as 92 bytes");
