/*
 * Packs data blocks into one byte image and takes such an image apart again, with thin wrappers
 * that write and read it as a file. Building checks the total size before it touches the output;
 * parsing checks each length against the bytes left before using it.
 */
#include "prompts/workspace_file.h"
#include "common/storage/byte_block.h"
#include "common/storage/whole_file.h"

#include <qzxdlg.h>
#include <string.h>

namespace {

constexpr size_t kHeaderBytes = 12;
constexpr uint64_t kMostBytesOneWrite = 0xFFFFFFFFull;

// Lowest byte first, whatever the machine's order: 0x00FF0A0D is stored as 0D 0A FF 00.
void PutU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.append(b, 4);
}

uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool BuildWorkspaceImage(const WorkspaceBlocks& blocks, uint32_t headerValue, std::string* image) {
    // Summed in 64 bits so large blocks cannot wrap it. Blocks of 5 and 3 bytes give 12 + 9 + 7 =
    // 28.
    uint64_t total = kHeaderBytes;
    for (const WorkspaceBlock& b : blocks) total += 4ull + b.size;
    if (total > kMostBytesOneWrite || blocks.size() > 0xFFFFFFFFull) return false;
    image->clear();
    image->reserve(static_cast<size_t>(total));
    PutU32(*image, WORKSPACE_MAGIC);
    PutU32(*image, headerValue);
    PutU32(*image, static_cast<uint32_t>(blocks.size()));
    for (const WorkspaceBlock& b : blocks) {
        PutU32(*image, b.size);
        image->append(reinterpret_cast<const char*>(b.data.get()), b.size);
    }
    return true;
}

bool WriteWorkspaceFile(const WorkspaceBlocks& blocks, uint32_t headerValue, const wchar_t* path) {
    std::string image;
    return path && path[0] && BuildWorkspaceImage(blocks, headerValue, &image) &&
           WriteWholeFile(path, image.data(), image.size());
}

bool ParseWorkspaceImage(const uint8_t* data, size_t size, WorkspaceContents* out) {
    out->blocks.clear();
    if (!data || size < kHeaderBytes || GetU32(data) != WORKSPACE_MAGIC) return false;
    out->headerValue = GetU32(data + 4);
    const uint32_t count = GetU32(data + 8);
    size_t at = kHeaderBytes;
    for (uint32_t i = 0; i < count; ++i) {
        // at never exceeds size, so the unsigned subtraction cannot wrap; at + n could on a 32-bit
        // build.
        if (size - at < 4) return false;
        const uint32_t n = GetU32(data + at);
        at += 4;
        if (size - at < n) return false;
        out->blocks.emplace_back(reinterpret_cast<const char*>(data + at), n);
        at += n;
    }
    // On false, out may already hold the header value and the blocks read so far.
    return at == size;
}

bool ReadWorkspaceFile(const wchar_t* path, WorkspaceContents* out) {
    CByteBlock bytes;
    uint32_t size = 0;
    if (ReadWholeFile(path, &bytes, &size, nullptr) != kWholeFileRead) return false;
    return ParseWorkspaceImage(bytes.Data(), size, out);
}
