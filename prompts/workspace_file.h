// The workspace file: the frames' data blocks behind a small header, little-endian without
// padding: u32 magic 0x00FF0A0D, u32 the host's header value (0xFFFFFFFF: none), u32 the block
// count, then per block a u32 size and that many bytes. One reader and one writer.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <memory>
#include <string>
#include <vector>

struct WorkspaceBlock {
    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
};
using WorkspaceBlocks = std::vector<WorkspaceBlock>;

// The file's bytes; false (nothing built) when they would not fit one write of the system's.
bool BuildWorkspaceImage(const WorkspaceBlocks& blocks, uint32_t headerValue, std::string* image);
// Writes the file whole through a temporary file that replaces the old one only when every
// byte was written; false otherwise (the old file is then left as it was).
bool WriteWorkspaceFile(const WorkspaceBlocks& blocks, uint32_t headerValue, const wchar_t* path);

struct WorkspaceContents {
    uint32_t headerValue = 0;
    std::vector<std::string> blocks;
};
// False for anything but a whole, well-formed file: wrong magic, a count or size running past
// the end, bytes left over.
bool ParseWorkspaceImage(const uint8_t* data, size_t size, WorkspaceContents* out);
bool ReadWorkspaceFile(const wchar_t* path, WorkspaceContents* out);
