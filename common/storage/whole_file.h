// Reading and writing a file in one piece, shared with the host (full sharing, no locks).
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <memory>
#include <string>

class CByteBlock;

// What tells a file's version apart without reading it: its size and last-write time.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    uint64_t lastWrite = 0;  // FILETIME
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file now; a missing or unreadable file gives an empty stamp.
FileStamp GetFileStamp(const wchar_t* path);

enum WholeFileResult : int {
    kWholeFileFailed = 0,
    kWholeFileRead = 1,
    kWholeFileUnchanged = 2,  // not later than *lastWrite; nothing read
};

// Reads the whole file into the first *size bytes of block. An empty file, one of 4 GiB or
// more, or one that cannot be opened or read completely gives kWholeFileFailed and size 0.
// lastWrite (may be null): in, the last-write time of an earlier read (0 = none); out, the
// file's last-write time after a successful read. stamp (may be null): the stamp of the
// file as it was read.
int ReadWholeFile(const wchar_t* path, CByteBlock* block, uint32_t* size, uint64_t* lastWrite,
                  FileStamp* stamp = nullptr);

// Writes the bytes to a new file beside path and puts it in place of path only when every byte
// was written, so a failed write leaves the old file as it was.
bool WriteWholeFile(const wchar_t* path, const void* data, size_t size);

// The same in pieces: Open, Write as often as needed, then Commit. Without a successful
// Commit the new file is removed and the old one stays.
class CSafeFileWriter {
public:
    CSafeFileWriter() = default;
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    bool Open(const wchar_t* path);
    bool Write(const void* data, size_t size);
    bool Commit();
    // The stamp of the file as the last successful Commit left it.
    const FileStamp& Stamp() const { return stamp_; }

private:
    void Abandon();
    std::wstring path_, temp_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool failed_ = false;
    FileStamp stamp_;
};
