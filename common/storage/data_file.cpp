#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/files/data_folders.h"
#include "common/storage/whole_file.h"
#include "common/settings/settings_store.h"

#include <string.h>
#include <new>

namespace {

constexpr size_t kMaxUtf8StringBytes = 0xFFFF;
constexpr size_t kFontBytes = sizeof(LOGFONTW);
constexpr size_t kMaxFingerprintedLoad = 1u << 20;

// Decodes well-formed UTF-8; false at the first ill-formed sequence (out is then undefined).
bool DecodeValidUtf8(const uint8_t* p, size_t n, std::wstring* out) {
    out->resize(n);  // never more units than bytes
    wchar_t* o = out->data();
    size_t i = 0, k = 0;
    while (i < n) {
        // A run of ASCII widens in one plain loop.
        size_t run = 0;
        uint64_t eight;
        while (n - i - run >= 8 && (memcpy(&eight, p + i + run, 8), (eight & 0x8080808080808080ull) == 0)) run += 8;
        while (i + run < n && p[i + run] < 0x80) ++run;
        for (size_t j = 0; j < run; ++j) o[k + j] = p[i + j];
        i += run;
        k += run;
        if (i == n) break;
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

// The text of a stored string, written over out (its buffer reused when large enough).
bool DecodeStored(bool utf8, const DataFileString& ref, std::wstring* out) {
    const uint8_t* p = ref.data;
    const size_t n = ref.count;
    if (!utf8) {
        out->resize(n);
        if (n) memcpy(out->data(), p, n * 2);
        return true;
    }
    if (DecodeValidUtf8(p, n, out)) return true;
    // Invalid sequences: the system conversion decides the replacement characters.
    const char* s = reinterpret_cast<const char*>(p);
    int wide = MultiByteToWideChar(CP_UTF8, 0, s, static_cast<int>(n), nullptr, 0);
    if (wide <= 0) return false;
    out->resize(static_cast<size_t>(wide));
    return MultiByteToWideChar(CP_UTF8, 0, s, static_cast<int>(n), out->data(), wide) == wide;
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
    // A string read into out, whose buffer is reused when it is large enough.
    bool GetString(bool utf8, std::wstring* out) {
        DataFileString ref;
        return GetStringRef(utf8, &ref) && DecodeStored(utf8, ref, out);
    }
    bool GetStringRef(bool utf8, DataFileString* out) {
        if (utf8) {
            uint16_t n;
            const uint8_t* p;
            if (!Get(&n) || !(p = Take(n))) return false;
            *out = DataFileString{p, n};
            return true;
        }
        uint32_t units;
        if (!Get(&units) || !Fits(units, 2)) return false;
        *out = DataFileString{Take(units * 2u), units};
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Builds the file's bytes in one block. A file that fits the block is written with one call
// once it is whole (or not at all when it is unchanged); a larger one goes out in pieces of
// the block's size as it fills.
class CWriter {
public:
    // Every piece reserved at once is at most this long (the largest UTF-8 string with its count).
    static constexpr size_t kMaxPiece = 2 + kMaxUtf8StringBytes;
    static constexpr size_t kChunk = 4u << 20;

    // bound: the most the file can take; inMemory: the bytes are wanted whole, whatever their
    // size. False when memory is short.
    bool Begin(uint64_t bound, bool inMemory) {
        whole_ = inMemory || bound + kMaxPiece <= CByteBlock::kMaxKept;
        const size_t size = whole_ ? static_cast<size_t>(bound) + kMaxPiece : kChunk;
        if (!block_.Reserve(size)) return false;
        size_ = size;
        return true;
    }
    // The file in pieces: written to out as the block fills.
    void StreamTo(CSafeFileWriter* out) { out_ = out; }
    bool Whole() const { return whole_; }
    const uint8_t* Bytes() const { return block_.Data(); }
    size_t Used() const { return used_; }

    // Room for n (at most kMaxPiece) bytes at the current position.
    uint8_t* Reserve(size_t n) {
        if (size_ - used_ < n) Flush();
        uint8_t* p = block_.Data() + used_;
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
        if (n <= size_ - used_) {
            if (n) memcpy(block_.Data() + used_, data, n);
            used_ += n;
            return;
        }
        Flush();
        if (ok_ && out_) ok_ = out_->Write(data, n);
        else ok_ = false;
    }
    template <typename T>
    void PutArray(const std::vector<T>& v) {
        Put(static_cast<uint32_t>(v.size()));
        PutBytes(v.data(), v.size() * sizeof(T));
    }
    // Streaming: writes what is left. Whole: the bytes stay in the block.
    bool Finish() {
        if (out_) Flush();
        return ok_;
    }

private:
    void Flush() {
        // A whole file never needs it; its bound holds every piece.
        if (!out_) ok_ = false;
        if (used_ && ok_) ok_ = out_->Write(block_.Data(), used_);
        used_ = 0;
    }
    CByteBlock block_;
    CSafeFileWriter* out_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
    bool whole_ = false;
    bool ok_ = true;
};

// The UTF-8 form of a string of a UTF-8 kind, written to out: at most 65535 bytes, ending
// before the code point that would pass the limit. out holds at least 65535 bytes.
// A lone surrogate becomes U+FFFD, as the system conversion makes it.
size_t EncodeStoredUtf8(std::wstring_view text, uint8_t* out) {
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
uint64_t StoredBytesBound(bool utf8, std::wstring_view s) {
    if (!utf8) return 4 + 2ull * s.size();
    uint64_t most = 3ull * s.size();
    return 2 + (most < kMaxUtf8StringBytes ? most : kMaxUtf8StringBytes);
}

void PutString(CWriter& w, bool utf8, std::wstring_view s) {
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
        size_t n = total - done < CWriter::kMaxPiece ? total - done : CWriter::kMaxPiece;
        uint8_t* p = w.Reserve(n);
        memset(p, 0, n);
        const size_t first = done * 8, last = (done + n) * 8 < bits.size() ? (done + n) * 8 : bits.size();
        for (size_t i = first; i < last; ++i)
            if (bits[i]) p[(i - first) / 8] |= static_cast<uint8_t>(1u << (i % 8));
        done += n;
    }
}

// A fingerprint of a file's bytes: equal bytes give equal values, and two different versions of
// one file giving the same value is as unlikely as 64 random bits matching. Eight independent
// lanes keep the multiplier busy.
uint64_t HashBytes(const uint8_t* p, size_t n) {
    constexpr uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
    uint64_t h[8];
    for (int lane = 0; lane < 8; ++lane) h[lane] = k2 * static_cast<uint64_t>(lane + 1) ^ n;
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        uint64_t w[8];
        memcpy(w, p + i, 64);
        for (int lane = 0; lane < 8; ++lane) h[lane] = (h[lane] ^ w[lane]) * k1;
    }
    uint64_t tail[8] = {};
    memcpy(tail, p + i, n - i);
    uint64_t out = n;
    for (int lane = 0; lane < 8; ++lane) {
        uint64_t v = (h[lane] ^ tail[lane]) * k1;
        v ^= v >> 29;
        out = (out ^ v) * k2;
        out = (out << 27) | (out >> 37);
    }
    out ^= out >> 33;
    out *= 0xFF51AFD7ED558CCDull;
    out ^= out >> 33;
    out *= 0xC4CEB9FE1A85EC53ull;
    return out ^ (out >> 33);
}

// Per kind: the path of its file while the settings stay where they are, and the bytes the
// library last wrote or read there with the file's stamp at that time.
struct KindState {
    std::wstring path;
    std::wstring folder;  // the path without its file name
    bool knownBytes = false;
    FileStamp stamp;
    uint64_t hash = 0;
};

struct StorageWhere {
    bool iniMode = false;
    bool packaged = false;
    std::wstring iniDir;
    bool operator==(const StorageWhere&) const = default;
};

SRWLOCK g_kindLock = SRWLOCK_INIT;
StorageWhere g_where;
KindState g_kinds[kDataFileKinds];

StorageWhere CurrentWhere() {
    const SettingsStorage& s = GetSettingsStorage();
    return StorageWhere{s.iniMode, s.packaged, s.iniDir};
}

class CKindLock {
public:
    CKindLock() { AcquireSRWLockExclusive(&g_kindLock); }
    ~CKindLock() { ReleaseSRWLockExclusive(&g_kindLock); }
    CKindLock(const CKindLock&) = delete;
    CKindLock& operator=(const CKindLock&) = delete;
};

// Under the lock: the kinds as they are for the settings' current place.
KindState& Kind(int row) {
    StorageWhere where = CurrentWhere();
    if (!(where == g_where)) {
        g_where = std::move(where);
        for (KindState& k : g_kinds) k = KindState{};
    }
    return g_kinds[row];
}

bool IsFolder(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The data file's path: built once per place of the settings; the folders are made again
// whenever they are missing and wanted.
std::wstring DataPath(int row, bool createFolders) {
    {
        CKindLock lock;
        KindState& k = Kind(row);
        if (!k.path.empty() && (!createFolders || IsFolder(k.folder))) return k.path;
    }
    const DataFileRow& r = DataFileTable[row];
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[kLongPathChars]);
    if (!path) return {};
    path[0] = 0;
    if (createFolders)
        EnsureDataFilePath(path.get(), r.folder, r.stem);
    else
        GetDataFilePath(path.get(), r.folder, r.stem);
    std::wstring built = path.get();
    const size_t slash = built.find_last_of(L'\\');
    if (built.empty() || slash == std::wstring::npos) return built;
    CKindLock lock;
    KindState& k = Kind(row);
    if (k.path != built) {
        k = KindState{};
        k.path = built;
        k.folder = built.substr(0, slash);
    }
    return built;
}

void RememberBytes(int row, const std::wstring& path, const FileStamp& stamp, uint64_t hash) {
    CKindLock lock;
    KindState& k = Kind(row);
    if (k.path != path || !stamp.exists) return;
    k.knownBytes = true;
    k.stamp = stamp;
    k.hash = hash;
}

void ForgetBytes(int row) {
    CKindLock lock;
    Kind(row).knownBytes = false;
}

// True when the file still holds exactly these bytes as the library last wrote or read them.
bool FileHoldsBytes(int row, const std::wstring& path, size_t size, uint64_t hash, FileStamp* held) {
    FileStamp known;
    {
        CKindLock lock;
        const KindState& k = Kind(row);
        if (!k.knownBytes || k.path != path || k.hash != hash || k.stamp.size != size) return false;
        known = k.stamp;
    }
    *held = GetFileStamp(path.c_str());
    return *held == known;
}

std::vector<std::wstring_view> Views(const std::vector<std::wstring>& list) {
    return std::vector<std::wstring_view>(list.begin(), list.end());
}

}  // namespace

CDataFile::CDataFile(int row, bool noCreateFolders) {
    if (row < 0 || row >= kDataFileKinds) return;
    const DataFileRow& r = DataFileTable[row];
    row_ = row;
    magic_ = r.magic;
    utf8_ = r.utf8Strings;
    path_ = DataPath(row, !noCreateFolders);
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
    image_.Release();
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

int CDataFile::Load() { return LoadInto(nullptr, nullptr); }

int CDataFile::LoadWithStrings(std::vector<std::wstring>* list) {
    if (!list) return Load();
    int result = LoadInto(list, nullptr);
    if (result != kDataLoaded) list->clear();
    return result;
}

int CDataFile::LoadWithStringRefs(std::vector<DataFileString>* refs) {
    if (!refs) return Load();
    int result = LoadInto(nullptr, refs);
    if (result != kDataLoaded) refs->clear();
    return result;
}

bool CDataFile::DecodeString(const DataFileString& ref, std::wstring* out) const {
    if (!out) return false;
    try {
        return DecodeStored(utf8_ != 0, ref, out);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int CDataFile::LoadInto(std::vector<std::wstring>* list, std::vector<DataFileString>* refs) {
    Clear();
    if (path_.empty() || !magic_) return kDataLoadFailed;
    FileStamp stamp;
    int read = ReadWholeFile(path_.c_str(), &image_, &imageSize_, &lastWrite_, &stamp);
    if (read == kWholeFileUnchanged) return kDataLoadUnchanged;
    if (read != kWholeFileRead || !ParseImage(list, refs)) {
        Clear();
        return kDataLoadFailed;
    }
    // A large image is not fingerprinted: that would cost a good part of the load, and its
    // readers (the histories) know themselves when they write back what they read.
    if (imageSize_ <= kMaxFingerprintedLoad) RememberBytes(row_, path_, stamp, HashBytes(image_.Data(), imageSize_));
    else ForgetBytes(row_);
    return kDataLoaded;
}

int CDataFile::LoadFromMemory(const void* data, size_t size, std::vector<DataFileString>* refs) {
    return LoadMemoryInto(data, size, nullptr, refs);
}

int CDataFile::LoadFromMemory(const void* data, size_t size, std::vector<std::wstring>* list) {
    return LoadMemoryInto(data, size, list, nullptr);
}

int CDataFile::LoadMemoryInto(const void* data, size_t size, std::vector<std::wstring>* list,
                              std::vector<DataFileString>* refs) {
    Clear();
    if (magic_ && data && size > 0 && size <= 0xFFFFFFFFull && image_.Reserve(size)) {
        memcpy(image_.Data(), data, size);
        imageSize_ = static_cast<uint32_t>(size);
        if (ParseImage(list, refs)) return kDataLoaded;
    }
    Clear();
    if (list) list->clear();
    if (refs) refs->clear();
    return kDataLoadFailed;
}

bool CDataFile::ParseImage(std::vector<std::wstring>* list, std::vector<DataFileString>* refs) {
    try {
        return Parse(list, refs);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CDataFile::Parse(std::vector<std::wstring>* list, std::vector<DataFileString>* refs) {
    CReader r(image_.Data(), imageSize_);
    const bool utf8 = utf8_ != 0;
    const uint64_t minString = utf8 ? 2 : 4;
    uint32_t magic, count;
    if (!r.Get(&magic) || magic != magic_) return false;
    if (!r.GetArray(qwords) || !r.GetArray(dwords) || !r.GetArray(words) || !r.GetArray(bytes)) return false;

    if (!r.Get(&count) || !r.Fits(count, minString)) return false;
    if (refs) {
        refs->resize(count);
        for (DataFileString& ref : *refs)
            if (!r.GetStringRef(utf8, &ref)) return false;
    } else {
        std::vector<std::wstring>& target = list ? *list : strings;
        target.resize(count);
        for (std::wstring& s : target)
            if (!r.GetString(utf8, &s)) return false;
    }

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

bool CDataFile::Save() { return SaveWithStrings(strings); }

bool CDataFile::SaveToMemory(std::vector<uint8_t>* out) { return out && SaveList(strings, out); }

bool CDataFile::SaveToMemory(std::vector<uint8_t>* out, std::span<const std::wstring_view> list) {
    return out && SaveSections(list, out);
}

bool CDataFile::SaveWithStrings(const std::vector<std::wstring>& list) { return SaveList(list, nullptr); }

bool CDataFile::SaveList(const std::vector<std::wstring>& list, std::vector<uint8_t>* memory) {
    std::vector<std::wstring_view> views;
    try {
        views = Views(list);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    return SaveSections(views, memory);
}

bool CDataFile::SaveWithStrings(std::span<const std::wstring_view> list) { return SaveSections(list, nullptr); }

bool CDataFile::SaveSections(std::span<const std::wstring_view> stringSection, std::vector<uint8_t>* memory) {
    bool ok = false;
    savedStamp_ = FileStamp{};
    try {
        const bool utf8 = utf8_ != 0;
        uint64_t stringBytes = 0;
        for (std::wstring_view s : stringSection) stringBytes += StoredBytesBound(utf8, s);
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
        CWriter w;
        if (blobsFit && bound <= 0xFFFFFFFFull && (memory || !path_.empty()) && magic_ && w.Begin(bound, memory != nullptr)) {
            bool opened = true;
            if (!w.Whole()) {
                // Too large to hold whole: written as it is built, and not remembered.
                ForgetBytes(row_);
                opened = file.Open(path_.c_str());
                w.StreamTo(&file);
            }
            if (opened) {
                w.Put(magic_);
                w.PutArray(qwords);
                w.PutArray(dwords);
                w.PutArray(words);
                w.PutArray(bytes);
                w.Put(static_cast<uint32_t>(stringSection.size()));
                for (std::wstring_view s : stringSection) PutString(w, utf8, s);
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
                if (memory) {
                    ok = w.Finish();
                    if (ok) memory->assign(w.Bytes(), w.Bytes() + w.Used());
                } else if (!w.Whole()) {
                    ok = w.Finish() && file.Commit();
                    if (ok) savedStamp_ = file.Stamp();
                } else if (w.Finish()) {
                    const uint64_t hash = HashBytes(w.Bytes(), w.Used());
                    FileStamp held;
                    if (FileHoldsBytes(row_, path_, w.Used(), hash, &held)) {
                        ok = true;  // the file already holds these bytes
                        savedStamp_ = held;
                    } else {
                        ForgetBytes(row_);
                        ok = file.Open(path_.c_str()) && file.Write(w.Bytes(), w.Used()) && file.Commit();
                        if (ok) RememberBytes(row_, path_, file.Stamp(), hash);
                        if (ok) savedStamp_ = file.Stamp();
                    }
                }
            }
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
