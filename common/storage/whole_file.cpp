/*
 * Reads a file into memory in one piece and replaces a file through a temporary one beside it. A
 * save goes through Open, Write and Commit in that order; the target keeps its old content until
 * Commit renames the finished temporary over it. Any failure before that ends in Abandon, which
 * removes the temporary. Stamps of size and last-write time let callers notice later changes.
 */
#include "common/storage/whole_file.h"
#include "common/storage/byte_block.h"

#include <stdio.h>
#include <wchar.h>
#include <new>
#include <string>

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Closes its handle on every return path; copying is disabled so that no handle is closed twice.
class CFileHandle {
public:
    explicit CFileHandle(HANDLE h) : h_(h) {}
    ~CFileHandle() { Close(); }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    void Close() {
        if (Valid()) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_;
};

uint64_t ToU64(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// WriteFile takes at most 4 GiB - 1 per call.
bool WriteAll(HANDLE h, const uint8_t* data, size_t size) {
    while (size) {
        // Writes in steps of at most 1 GiB, so 2.5 GiB takes three calls: 1, 1 and 0.5 GiB. A
        // short write counts as failure.
        DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(h, data, chunk, &written, nullptr) || written != chunk) return false;
        data += chunk;
        size -= chunk;
    }
    return true;
}

// A name beside path that no other writer uses: path + ".<pid><counter>.tmp".
HANDLE CreateTempBeside(const wchar_t* path, std::wstring* tempPath) {
    // Shared by all threads of the process, hence the interlocked increment. Process id 0x1a2c
    // with counter 1 gives the suffix ".1a2c1.tmp".
    static volatile LONG counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        wchar_t suffix[40];
        swprintf(suffix, 40, L".%lx%lx.tmp", GetCurrentProcessId(), static_cast<unsigned long>(InterlockedIncrement(&counter)));
        *tempPath = path;
        *tempPath += suffix;
        HANDLE h = CreateFileW(tempPath->c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        // Only a name that is already taken is worth another try; other errors return at once with
        // the last error intact.
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

FileStamp GetFileStamp(const wchar_t* path) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA attr;
    if (!path || !GetFileAttributesExW(path, GetFileExInfoStandard, &attr)) return stamp;
    stamp.exists = true;
    stamp.size = (static_cast<uint64_t>(attr.nFileSizeHigh) << 32) | attr.nFileSizeLow;
    stamp.lastWrite = ToU64(attr.ftLastWriteTime);
    return stamp;
}

int ReadWholeFile(const wchar_t* path, CByteBlock* block, uint32_t* size, uint64_t* lastWrite, FileStamp* stamp) {
    if (size) *size = 0;
    if (stamp) *stamp = FileStamp{};
    if (!path || !block) return kWholeFileFailed;
    WIN32_FILE_ATTRIBUTE_DATA attr;
    // A nonzero *lastWrite is the time of an earlier read. If the file is no newer, it is not
    // opened, the block stays untouched and *size stays 0.
    if (lastWrite && *lastWrite && GetFileAttributesExW(path, GetFileExInfoStandard, &attr) &&
        ToU64(attr.ftLastWriteTime) <= *lastWrite)
        return kWholeFileUnchanged;

    CFileHandle file(CreateFileW(path, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return kWholeFileFailed;
    // The size and time by their own queries: the one that gives both is far slower under Wine.
    LARGE_INTEGER length;
    // An empty file counts as a failure, and the upper limit keeps the length within the DWORD
    // that ReadFile takes.
    if (!GetFileSizeEx(file.Get(), &length) || length.QuadPart <= 0 || length.QuadPart > 0xFFFFFFFFLL)
        return kWholeFileFailed;
    FILETIME time{};
    const bool haveTime = GetFileTime(file.Get(), nullptr, nullptr, &time) != FALSE;
    const DWORD bytes = static_cast<DWORD>(length.QuadPart);
    if (!block->Reserve(bytes)) return kWholeFileFailed;
    DWORD got = 0;
    if (!ReadFile(file.Get(), block->Data(), bytes, &got, nullptr) || got != bytes) return kWholeFileFailed;
    file.Close();
    const uint64_t written = ToU64(time);
    // Set only after a complete read, so a failed one leaves the caller's earlier time in place.
    // The time was queried before reading, so it does not cover a later write.
    if (lastWrite && haveTime) *lastWrite = written;
    if (stamp && haveTime) *stamp = FileStamp{true, bytes, written};
    if (size) *size = bytes;
    return kWholeFileRead;
}

bool WriteWholeFile(const wchar_t* path, const void* data, size_t size) {
    if (!data && size) return false;
    CSafeFileWriter writer;
    return writer.Open(path) && writer.Write(data, size) && writer.Commit();
}

CSafeFileWriter::~CSafeFileWriter() { Abandon(); }

bool CSafeFileWriter::Open(const wchar_t* path) {
    Abandon();
    failed_ = false;
    stamp_ = FileStamp{};
    if (!path || !path[0]) return false;
    path_ = path;
    file_ = CreateTempBeside(path, &temp_);
    return file_ != INVALID_HANDLE_VALUE;
}

bool CSafeFileWriter::Write(const void* data, size_t size) {
    if (file_ == INVALID_HANDLE_VALUE || failed_) return false;
    // The failure sticks: later Write calls are refused and Commit discards the temporary.
    if (!WriteAll(file_, static_cast<const uint8_t*>(data), size)) failed_ = true;
    return !failed_;
}

bool CSafeFileWriter::Commit() {
    if (file_ == INVALID_HANDLE_VALUE || failed_) {
        Abandon();
        return false;
    }
    // Closed before the rename, so the target name never refers to a file still being written
    // here.
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!MoveFileExW(temp_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        // Kept across the cleanup, since DeleteFileW may overwrite the error that the caller
        // wants.
        DWORD err = GetLastError();
        DeleteFileW(temp_.c_str());
        temp_.clear();
        SetLastError(err);
        return false;
    }
    // With the name cleared, a later Abandon has nothing to delete.
    temp_.clear();
    stamp_ = GetFileStamp(path_.c_str());
    return true;
}

// Works in any state, including after Commit or when nothing was opened, so the destructor and
// Open call it unconditionally.
void CSafeFileWriter::Abandon() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!temp_.empty()) {
        DWORD err = GetLastError();
        DeleteFileW(temp_.c_str());
        SetLastError(err);
    }
    temp_.clear();
}
