#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/files/data_folders.h"
#include "common/storage/whole_file.h"

#include <string.h>
#include <new>

namespace {

constexpr size_t kMaxUtf8StringBytes = 0xFFFF;
constexpr size_t kFontBytes = sizeof(LOGFONTW);

// Decodes well-formed UTF-8; false at the first ill-formed sequence (out is then undefined).
bool DecodeValidUtf8(const uint8_t* p, size_t n, std::wstring* out) {
    out->resize(n);  // never more units than bytes
    wchar_t* o = out->data();
    size_t i = 0, k = 0;
    while (i < n) {
        uint32_t c = p[i];
        if (c < 0x80) {
            o[k++] = static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        size_t len;
        uint32_t min;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, min = 0x80, c &= 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, min = 0x800, c &= 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, min = 0x10000, c &= 0x07;
        } else {
            return false;
        }
        if (n - i < len) return false;
        for (size_t j = 1; j < len; ++j) {
            if ((p[i + j] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[i + j] & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (c >= 0x10000) {
            c -= 0x10000;
            o[k++] = static_cast<wchar_t>(0xD800 + (c >> 10));
            o[k++] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            o[k++] = static_cast<wchar_t>(c);
        }
        i += len;
    }
    out->resize(k);
    return true;
}

// Bounds-checked reads from the loaded image.
class CReader {
public:
    CReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Left() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }
    // True when count items of itemBytes each can still lie in the image; checked before any
    // allocation so that a damaged count cannot ask for more than the file holds.
    bool Fits(uint64_t count, uint64_t itemBytes) const { return count <= Left() / itemBytes; }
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
            if (n == 0) return true;
            uint8_t any = 0;
            for (uint16_t i = 0; i < n; ++i) any |= p[i];
            if (any < 0x80) {  // plain ASCII widens as it is
                out->resize(n);
                wchar_t* o = out->data();
                for (uint16_t i = 0; i < n; ++i) o[i] = p[i];
                return true;
            }
            if (DecodeValidUtf8(p, n, out)) return true;
            // Invalid sequences: the system conversion decides the replacement characters.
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

// Writes the file through one small buffer, so a save never holds a second copy of a big file.
class CWriter {
public:
    static constexpr size_t kChunk = 256 * 1024;  // holds the largest UTF-8 string with its count

    explicit CWriter(CSafeFileWriter& out) : out_(out), buf_(new uint8_t[kChunk]) {}
    // Room for n (at most kChunk) bytes at the current position.
    uint8_t* Reserve(size_t n) {
        if (kChunk - used_ < n) Flush();
        uint8_t* p = buf_.get() + used_;
        used_ += n;
        return p;
    }
    // Hands back the unused end of the last Reserve.
    void Unreserve(size_t n) { used_ -= n; }
    template <typename T>
    void Put(T v) {
        memcpy(Reserve(sizeof(T)), &v, sizeof(T));
    }
    void PutBytes(const void* data, size_t n) {
        if (n <= kChunk - used_) {
            if (n) memcpy(buf_.get() + used_, data, n);
            used_ += n;
            return;
        }
        Flush();
        if (ok_) ok_ = out_.Write(data, n);
    }
    template <typename T>
    void PutArray(const std::vector<T>& v) {
        Put(static_cast<uint32_t>(v.size()));
        PutBytes(v.data(), v.size() * sizeof(T));
    }
    bool Finish() {
        Flush();
        return ok_;
    }

private:
    void Flush() {
        if (used_ && ok_) ok_ = out_.Write(buf_.get(), used_);
        used_ = 0;
    }
    CSafeFileWriter& out_;
    std::unique_ptr<uint8_t[]> buf_;
    size_t used_ = 0;
    bool ok_ = true;
};

// The UTF-8 form of a string of a UTF-8 kind, written to out: at most 65535 bytes, ending
// before the code point that would pass the limit. out holds at least 65535 bytes.
// A lone surrogate becomes U+FFFD, as the system conversion makes it.
size_t EncodeStoredUtf8(const std::wstring& text, uint8_t* out) {
    const wchar_t* p = text.data();
    const wchar_t* end = p + text.size();
    size_t n = 0;
    while (p < end) {
        // Runs of ASCII go byte for byte, as far as the limit allows.
        size_t room = kMaxUtf8StringBytes - n;
        size_t run = static_cast<size_t>(end - p) < room ? static_cast<size_t>(end - p) : room;
        size_t i = 0;
        while (i < run && static_cast<uint16_t>(p[i]) < 0x80) {
            out[n + i] = static_cast<uint8_t>(p[i]);
            ++i;
        }
        n += i;
        p += i;
        if (p == end || n == kMaxUtf8StringBytes) break;
        uint32_t c = static_cast<uint16_t>(*p);
        if (c < 0x80) continue;
        size_t units = 1;
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint16_t>(p[1]) - 0xDC00);
                units = 2;
            } else {
                c = 0xFFFD;
            }
        }
        size_t len = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (n + len > kMaxUtf8StringBytes) break;
        uint8_t* o = out + n;
        if (len == 2) {
            o[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
            o[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else if (len == 3) {
            o[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
            o[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            o[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else {
            o[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
            o[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
            o[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            o[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        }
        n += len;
        p += units;
    }
    return n;
}

// The most a string can take in the file; the exact size is known once it is written
// (each UTF-16 unit gives at most three UTF-8 bytes).
uint64_t StoredBytesBound(bool utf8, const std::wstring& s) {
    if (!utf8) return 4 + 2ull * s.size();
    uint64_t most = 3ull * s.size();
    return 2 + (most < kMaxUtf8StringBytes ? most : kMaxUtf8StringBytes);
}

void PutString(CWriter& w, bool utf8, const std::wstring& s) {
    if (utf8) {
        uint8_t* p = w.Reserve(2 + kMaxUtf8StringBytes);
        uint16_t n = static_cast<uint16_t>(EncodeStoredUtf8(s, p + 2));
        memcpy(p, &n, 2);
        w.Unreserve(kMaxUtf8StringBytes - n);
    } else {
        w.Put(static_cast<uint32_t>(s.size()));
        w.PutBytes(s.data(), s.size() * 2);
    }
}

void PutBits(CWriter& w, const std::vector<bool>& bits) {
    w.Put(static_cast<uint32_t>(bits.size()));
    const size_t total = (bits.size() + 7) / 8;
    for (size_t done = 0; done < total;) {
        size_t n = total - done < CWriter::kChunk / 2 ? total - done : CWriter::kChunk / 2;
        uint8_t* p = w.Reserve(n);
        memset(p, 0, n);
        const size_t first = done * 8, last = (done + n) * 8 < bits.size() ? (done + n) * 8 : bits.size();
        for (size_t i = first; i < last; ++i)
            if (bits[i]) p[(i - first) / 8] |= static_cast<uint8_t>(1u << (i % 8));
        done += n;
    }
}

}  // namespace

CDataFile::CDataFile(int row, bool noCreateFolders) {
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
    b.owned.reset(new (std::nothrow) uint8_t[size ? size : 1]);
    if (!b.owned) return;
    if (size) memcpy(b.owned.get(), data, size);
    b.data = b.owned.get();
    b.size = size;
    blobs.push_back(std::move(b));
}

int CDataFile::Load() {
    Clear();
    if (path_.empty() || !magic_) return kDataLoadFailed;
    int read = ReadWholeFile(path_.c_str(), &image_, &imageSize_, &lastWrite_);
    if (read == kWholeFileUnchanged) return kDataLoadUnchanged;
    if (read != kWholeFileRead) {
        Clear();
        return kDataLoadFailed;
    }
    return ParseImage();
}

int CDataFile::LoadFromMemory(const void* data, size_t size) {
    Clear();
    if (!magic_ || !data || size == 0 || size > 0xFFFFFFFFull) return kDataLoadFailed;
    image_.reset(new (std::nothrow) uint8_t[size]);
    if (!image_) return kDataLoadFailed;
    memcpy(image_.get(), data, size);
    imageSize_ = static_cast<uint32_t>(size);
    return ParseImage();
}

int CDataFile::ParseImage() {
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
        if (!r.Get(&size) || !(b.data = r.Take(size))) return false;
        b.size = size;
    }

    if (!r.GetArray(fonts) || !r.GetArray(dwords2)) return false;

    if (!r.Get(&count) || !r.Fits((static_cast<uint64_t>(count) + 7) / 8, 1)) return false;
    const uint8_t* bitBytes = r.Take((static_cast<size_t>(count) + 7) / 8);
    bits.resize(count);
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
    return r.Get(&endMarker) && r.AtEnd();
}

bool CDataFile::Save() { return SaveSections(strings); }

bool CDataFile::SaveWithStrings(const std::vector<std::wstring>& list) { return SaveSections(list); }

bool CDataFile::SaveSections(const std::vector<std::wstring>& stringSection) {
    bool ok = false;
    try {
        const bool utf8 = utf8_ != 0;
        uint64_t stringBytes = 0;
        for (const std::wstring& s : stringSection) stringBytes += StoredBytesBound(utf8, s);
        for (const auto& [key, value] : stringMap) stringBytes += 2 + StoredBytesBound(utf8, value);

        bool blobsFit = true;
        uint64_t blobBytes = 0;
        for (const DataBlob& b : blobs) {
            blobsFit &= b.size <= 0xFFFFFFFFull;
            blobBytes += 4 + b.size;
        }
        uint64_t bound = 52 + 8ull * qwords.size() + 4ull * (dwords.size() + dwords2.size()) + 2ull * words.size() +
                         bytes.size() + kFontBytes * fonts.size() + blobBytes + (bits.size() + 7) / 8 +
                         stringBytes + 6ull * dwordMap.size();
        // A file the reader could not take back (4 GiB or more) is not written. For UTF-8
        // kinds the size is an upper bound.
        CSafeFileWriter file;
        if (blobsFit && bound <= 0xFFFFFFFFull && !path_.empty() && magic_ && file.Open(path_.c_str())) {
            CWriter w(file);
            w.Put(magic_);
            w.PutArray(qwords);
            w.PutArray(dwords);
            w.PutArray(words);
            w.PutArray(bytes);
            w.Put(static_cast<uint32_t>(stringSection.size()));
            for (const std::wstring& s : stringSection) PutString(w, utf8, s);
            w.Put(static_cast<uint32_t>(blobs.size()));
            for (const DataBlob& b : blobs) {
                w.Put(static_cast<uint32_t>(b.size));
                w.PutBytes(b.data, static_cast<size_t>(b.size));
            }
            w.PutArray(fonts);
            w.PutArray(dwords2);
            PutBits(w, bits);
            w.Put(static_cast<uint32_t>(stringMap.size()));
            for (const auto& [key, value] : stringMap) {
                w.Put(key);
                PutString(w, utf8, value);
            }
            w.Put(static_cast<uint32_t>(dwordMap.size()));
            for (const auto& [key, value] : dwordMap) {
                w.Put(key);
                w.Put(value);
            }
            w.Put(uint32_t{0});
            ok = w.Finish() && file.Commit();
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    Clear();
    return ok;
}

size_t CDataFile::Next(Section s, size_t count) {
    size_t& pos = readPos_[s];
    if (pos >= count) return SIZE_MAX;
    return pos++;
}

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
