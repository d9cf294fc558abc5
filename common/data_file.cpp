/*
 * Loads and saves a typed data file: a magic number, eleven counted sections in a fixed order, and
 * a four-byte end marker. Load reads the whole file into image_ and Parse copies the sections into
 * the member containers, except blobs, which stay pointers into image_. Callers then take items in
 * stored order through the Read methods, with one cursor per section. Save computes the exact
 * size, fills one buffer in the order Parse expects and clears the object whatever the outcome, so
 * Parse and Save must change together.
 */
#include "common/data_file.h"
#include "common/data_file_table.h"
#include "common/data_folders.h"
#include "common/whole_file.h"

#include <string.h>
#include <new>

namespace {

constexpr size_t kMaxUtf8StringBytes = 0xFFFF;
constexpr size_t kFontBytes = sizeof(LOGFONTW);

// Bounds-checked reads from the loaded image.
class CReader {
public:
    CReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Left() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }
    // True when count items of itemBytes each can still lie in the image; checked before any
    // allocation so that a damaged count cannot ask for more than the file holds.
    bool Fits(uint64_t count, uint64_t itemBytes) const { return count <= Left() / itemBytes; }
    // Returns null and leaves the position alone when fewer than n bytes are left; n is compared
    // with what remains, not added to pos_, so a huge size cannot wrap. The pointer is into the
    // image and lives only as long as it does.
    const uint8_t* Take(size_t n) {
        if (n > Left()) return nullptr;
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    template <typename T>
    bool Get(T* out) {
        const uint8_t* p = Take(sizeof(T));
        if (!p) return false;
        // Copied bytewise because values can lie unaligned after odd-length sections.
        memcpy(out, p, sizeof(T));
        return true;
    }
    // A count followed by count items of T, copied into v.
    template <typename T>
    bool GetArray(std::vector<T>& v) {
        uint32_t count;
        if (!Get(&count) || !Fits(count, sizeof(T))) return false;
        v.resize(count);
        if (count) memcpy(v.data(), Take(count * sizeof(T)), count * sizeof(T));
        return true;
    }
    bool GetString(bool utf8, std::wstring* out) {
        out->clear();
        if (utf8) {
            uint16_t n;
            const uint8_t* p;
            if (!Get(&n) || !(p = Take(n))) return false;
            // MultiByteToWideChar fails on a zero length, so an empty string must return before
            // it.
            if (n == 0) return true;
            const char* s = reinterpret_cast<const char*>(p);
            int wide = MultiByteToWideChar(CP_UTF8, 0, s, n, nullptr, 0);
            if (wide <= 0) return false;
            out->resize(static_cast<size_t>(wide));
            return MultiByteToWideChar(CP_UTF8, 0, s, n, out->data(), wide) == wide;
        }
        uint32_t units;
        if (!Get(&units) || !Fits(units, 2)) return false;
        out->resize(units);
        if (units) memcpy(out->data(), Take(units * 2u), units * 2u);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Fills the save buffer; its size was computed beforehand from the same items.
class CWriter {
public:
    // Writes without bounds checks, so the buffer must hold the total that Save computed.
    explicit CWriter(uint8_t* p) : p_(p) {}
    template <typename T>
    void Put(T v) {
        memcpy(p_, &v, sizeof(T));
        p_ += sizeof(T);
    }
    void PutBytes(const void* data, size_t n) {
        if (n) memcpy(p_, data, n);
        p_ += n;
    }
    template <typename T>
    void PutArray(const std::vector<T>& v) {
        // Each element takes at least one byte, so Save's 4 GiB limit also keeps this count within
        // 32 bits.
        Put(static_cast<uint32_t>(v.size()));
        PutBytes(v.data(), v.size() * sizeof(T));
    }
    // Hands out the next n bytes for the caller to fill.
    uint8_t* Reserve(size_t n) {
        uint8_t* p = p_;
        p_ += n;
        return p;
    }
    uint8_t* Pos() const { return p_; }

private:
    uint8_t* p_;
};

// The UTF-8 form of a string of a UTF-8 kind: at most 65535 bytes, cut before the code point
// that would pass the limit.
std::string ToStoredUtf8(const std::wstring& text) {
    std::string out;
    if (text.empty()) return out;
    // Every unit gives at least one byte, so 65536 units always reach past the limit.
    int units = text.size() > kMaxUtf8StringBytes + 1 ? static_cast<int>(kMaxUtf8StringBytes + 1)
                                                       : static_cast<int>(text.size());
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return out;
    out.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, out.data(), n, nullptr, nullptr);
    if (out.size() > kMaxUtf8StringBytes) {
        // out[cut] is the first byte dropped; while it is a continuation byte the cut moves back
        // to its lead byte. With 40000 two-byte characters, byte 65535 is the second half of a
        // pair, so the cut becomes 65534 and 32767 whole characters stay.
        size_t cut = kMaxUtf8StringBytes;
        while (cut > 0 && (static_cast<uint8_t>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

// Strings in their stored form, made once so that sizing and writing agree.
struct StoredStrings {
    bool utf8;
    std::vector<std::string> forms;  // UTF-8 kinds only
    uint64_t bytes = 0;

    void Add(const std::wstring& s) {
        if (utf8) {
            forms.push_back(ToStoredUtf8(s));
            // Prefix plus text: "abc" takes 2 + 3 = 5 bytes here and 4 + 6 = 10 in the wide form
            // below.
            bytes += 2 + forms.back().size();
        } else {
            bytes += 4 + 2ull * s.size();
        }
    }
};

void PutString(CWriter& w, bool utf8, const std::wstring& s, const std::string* form) {
    if (utf8) {
        w.Put(static_cast<uint16_t>(form->size()));
        w.PutBytes(form->data(), form->size());
    } else {
        w.Put(static_cast<uint32_t>(s.size()));
        w.PutBytes(s.data(), s.size() * 2);
    }
}

}  // namespace

CDataFile::CDataFile(int row, bool noCreateFolders) {
    // On an early return path_ stays empty, and Load and Save then fail without touching a file.
    if (row < 0 || row >= kDataFileKinds) return;
    const DataFileRow& r = DataFileTable[row];
    magic_ = r.magic;
    utf8_ = r.utf8Strings;
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kLongPathChars]);
    if (!path) return;
    path[0] = 0;
    if (noCreateFolders)
        GetDataFilePath(path.get(), r.folder, r.stem);
    else
        EnsureDataFilePath(path.get(), r.folder, r.stem);
    path_ = path.get();
}

CDataFile::~CDataFile() { Clear(); }

// Also frees the image that loaded blobs point into, so pointers from ReadBlob end here.
// lastWrite_ is kept, and the next Load hands it to ReadWholeFile.
void CDataFile::Clear() {
    fonts.clear();
    qwords.clear();
    dwords.clear();
    dwords2.clear();
    words.clear();
    bytes.clear();
    strings.clear();
    blobs.clear();
    bits.clear();
    stringMap.clear();
    dwordMap.clear();
    image_.reset();
    imageSize_ = 0;
    for (size_t& p : readPos_) p = 0;
}

void CDataFile::AddBlob(const void* data, size_t size) {
    DataBlob b;
    // At least one byte is requested, so even an empty blob has an address of its own. If the
    // allocation fails, nothing is added and the caller is not told.
    b.owned.reset(new (std::nothrow) uint8_t[size ? size : 1]);
    if (!b.owned) return;
    if (size) memcpy(b.owned.get(), data, size);
    // Moving b into the vector keeps the heap address, so data stays valid when blobs grows.
    b.data = b.owned.get();
    b.size = size;
    blobs.push_back(std::move(b));
}

int CDataFile::Load() {
    Clear();
    if (path_.empty() || !magic_) return kDataLoadFailed;
    int read = ReadWholeFile(path_.c_str(), &image_, &imageSize_, &lastWrite_);
    // Clear has already run, so an unchanged file leaves the containers empty.
    if (read == kWholeFileUnchanged) return kDataLoadUnchanged;
    if (read != kWholeFileRead) {
        Clear();
        return kDataLoadFailed;
    }
    bool ok;
    try {
        ok = Parse();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        Clear();
        return kDataLoadFailed;
    }
    return kDataLoaded;
}

bool CDataFile::Parse() {
    CReader r(image_.get(), imageSize_);
    const bool utf8 = utf8_ != 0;
    // The smallest stored string is its bare length prefix, which bounds how many strings a count
    // can claim.
    const uint64_t minString = utf8 ? 2 : 4;
    uint32_t magic, count;
    if (!r.Get(&magic) || magic != magic_) return false;
    if (!r.GetArray(qwords) || !r.GetArray(dwords) || !r.GetArray(words) || !r.GetArray(bytes)) return false;

    if (!r.Get(&count) || !r.Fits(count, minString)) return false;
    strings.resize(count);
    for (std::wstring& s : strings)
        if (!r.GetString(utf8, &s)) return false;

    if (!r.Get(&count) || !r.Fits(count, 4)) return false;
    blobs.resize(count);
    for (DataBlob& b : blobs) {
        uint32_t size;
        // The blob is not copied and owned stays empty, so image_ must outlive it.
        if (!r.Get(&size) || !(b.data = r.Take(size))) return false;
        b.size = size;
    }

    if (!r.GetArray(fonts) || !r.GetArray(dwords2)) return false;

    // The sum is made in 64 bits so that a count near 2^32 cannot wrap to a few bytes; 10 bits
    // need (10 + 7) / 8 = 2 bytes.
    if (!r.Get(&count) || !r.Fits((static_cast<uint64_t>(count) + 7) / 8, 1)) return false;
    const uint8_t* bitBytes = r.Take((static_cast<size_t>(count) + 7) / 8);
    bits.resize(count);
    // Lowest bit first: item 9 is bit 1 of byte 1.
    for (uint32_t i = 0; i < count; ++i) bits[i] = (bitBytes[i / 8] >> (i % 8)) & 1;

    if (!r.Get(&count) || !r.Fits(count, 2 + minString)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t key;
        std::wstring value;
        if (!r.Get(&key) || !r.GetString(utf8, &value)) return false;
        stringMap.emplace(key, std::move(value));  // a repeated key keeps its first value
    }

    if (!r.Get(&count) || !r.Fits(count, 6)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t key;
        uint32_t value;
        if (!r.Get(&key) || !r.Get(&value)) return false;
        dwordMap.emplace(key, value);
    }

    uint32_t endMarker;
    // The marker may hold any value, but it must be the last four bytes of the file.
    return r.Get(&endMarker) && r.AtEnd();
}

bool CDataFile::Save() {
    bool ok = false;
    try {
        const bool utf8 = utf8_ != 0;
        StoredStrings list{utf8}, mapValues{utf8};
        for (const std::wstring& s : strings) list.Add(s);
        // Converted in the map's iteration order, which the write loop repeats, so forms[i]
        // belongs to entry i.
        for (const auto& [key, value] : stringMap) mapValues.Add(value);

        bool blobsFit = true;
        uint64_t blobBytes = 0;
        for (const DataBlob& b : blobs) {
            blobsFit &= b.size <= 0xFFFFFFFFull;
            blobBytes += 4 + b.size;
        }
        // 52 is the magic, eleven 4-byte counts and the end marker: 4 + 44 + 4. A new section must
        // be added here as well, since CWriter relies on this total.
        uint64_t total = 52 + 8ull * qwords.size() + 4ull * (dwords.size() + dwords2.size()) + 2ull * words.size() +
                         bytes.size() + kFontBytes * fonts.size() + blobBytes + (bits.size() + 7) / 8 +
                         list.bytes + 2ull * stringMap.size() + mapValues.bytes + 6ull * dwordMap.size();
        // A file the reader could not take back (4 GiB or more) is not written.
        if (blobsFit && total <= 0xFFFFFFFFull && !path_.empty() && magic_) {
            std::unique_ptr<uint8_t[]> buffer(new uint8_t[total]);
            CWriter w(buffer.get());
            w.Put(magic_);
            w.PutArray(qwords);
            w.PutArray(dwords);
            w.PutArray(words);
            w.PutArray(bytes);
            w.Put(static_cast<uint32_t>(strings.size()));
            for (size_t i = 0; i < strings.size(); ++i) PutString(w, utf8, strings[i], utf8 ? &list.forms[i] : nullptr);
            w.Put(static_cast<uint32_t>(blobs.size()));
            for (const DataBlob& b : blobs) {
                w.Put(static_cast<uint32_t>(b.size));
                w.PutBytes(b.data, static_cast<size_t>(b.size));
            }
            w.PutArray(fonts);
            w.PutArray(dwords2);
            w.Put(static_cast<uint32_t>(bits.size()));
            size_t nBitBytes = (bits.size() + 7) / 8;
            uint8_t* bitBytes = w.Reserve(nBitBytes);
            // The buffer starts uninitialised and the loop only sets bits, so the bytes need
            // zeroing first.
            memset(bitBytes, 0, nBitBytes);
            for (size_t i = 0; i < bits.size(); ++i)
                if (bits[i]) bitBytes[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
            w.Put(static_cast<uint32_t>(stringMap.size()));
            size_t i = 0;
            for (const auto& [key, value] : stringMap) {
                w.Put(key);
                PutString(w, utf8, value, utf8 ? &mapValues.forms[i] : nullptr);
                ++i;
            }
            w.Put(static_cast<uint32_t>(dwordMap.size()));
            for (const auto& [key, value] : dwordMap) {
                w.Put(key);
                w.Put(value);
            }
            w.Put(uint32_t{0});
            // The file is written only when the writer ended exactly at the computed total.
            ok = w.Pos() == buffer.get() + total && WriteWholeFile(path_.c_str(), buffer.get(), total);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    Clear();
    return ok;
}

// Returns the section's next index and moves its cursor, or SIZE_MAX at the end without moving.
// The Read methods turn that into zero, an empty string or null, so a stored zero looks the same
// as a missing item.
size_t CDataFile::Next(Section s, size_t count) {
    size_t& pos = readPos_[s];
    if (pos >= count) return SIZE_MAX;
    return pos++;
}

// out may be null, which skips one font; past the end it receives a zeroed LOGFONTW.
bool CDataFile::ReadFont(LOGFONTW* out) {
    size_t i = Next(kFonts, fonts.size());
    if (i == SIZE_MAX) {
        if (out) *out = LOGFONTW{};
        return false;
    }
    if (out) *out = fonts[i];
    return true;
}

uint64_t CDataFile::ReadQword() {
    size_t i = Next(kQwords, qwords.size());
    return i == SIZE_MAX ? 0 : qwords[i];
}

uint32_t CDataFile::ReadDword() {
    size_t i = Next(kDwords, dwords.size());
    return i == SIZE_MAX ? 0 : dwords[i];
}

uint32_t CDataFile::ReadDword2() {
    size_t i = Next(kDwords2, dwords2.size());
    return i == SIZE_MAX ? 0 : dwords2[i];
}

uint16_t CDataFile::ReadWord() {
    size_t i = Next(kWords, words.size());
    return i == SIZE_MAX ? 0 : words[i];
}

uint8_t CDataFile::ReadByte() {
    size_t i = Next(kBytes, bytes.size());
    return i == SIZE_MAX ? 0 : bytes[i];
}

std::wstring CDataFile::ReadString() {
    size_t i = Next(kStrings, strings.size());
    return i == SIZE_MAX ? std::wstring() : strings[i];
}

const DataBlob* CDataFile::ReadBlob() {
    size_t i = Next(kBlobs, blobs.size());
    return i == SIZE_MAX ? nullptr : &blobs[i];
}

bool CDataFile::ReadBit() {
    size_t i = Next(kBits, bits.size());
    return i == SIZE_MAX ? false : bits[i];
}
