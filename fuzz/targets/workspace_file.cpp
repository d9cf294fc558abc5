// Workspace files as SaveWorkspace writes them and the detection preview of a host's bytes.
#include "prompts/detect_preview.h"
#include "prompts/workspace_file.h"
#include "fuzz_target.h"

#include <string.h>

namespace {

WorkspaceBlocks Blocks(const std::vector<std::string>& texts) {
    WorkspaceBlocks blocks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        blocks[i].size = static_cast<uint32_t>(texts[i].size());
        // The extra byte keeps the allocation above zero for an empty text; it is not counted in
        // size and stays unset.
        blocks[i].data.reset(new uint8_t[texts[i].size() + 1]);
        memcpy(blocks[i].data.get(), texts[i].data(), texts[i].size());
    }
    return blocks;
}

void WorkspaceSeeds(FuzzSeeds& seeds) {
    // No blocks at all, then blocks of 8 and 0 bytes, then 300 and 1, where 300 needs a second
    // byte of the size field.
    for (const auto& texts : {std::vector<std::string>{}, std::vector<std::string>{"C:\\a.txt", ""},
                              std::vector<std::string>{std::string(300, 'x'), "y"}}) {
        std::string image;
        BuildWorkspaceImage(Blocks(texts), 1, &image);
        seeds.Add(image.data(), image.size());
    }
    // The length is given because the token ends in a NUL. These bytes are WORKSPACE_MAGIC in
    // little-endian order.
    seeds.AddToken(std::string("\x0D\x0A\xFF\x00", 4));
    seeds.AddToken(std::string("\xFF\xFF\xFF\xFF", 4));
}

// A file that loads is written back byte for byte.
void WorkspaceRun(FuzzInput in, FuzzResult& r) {
    WorkspaceContents c;
    // A refused input is no failure; only accepted ones must survive the round trip.
    if (!ParseWorkspaceImage(in.data, in.size, &c)) return;
    r.Accept();
    std::string again;
    if (!BuildWorkspaceImage(Blocks(c.blocks), c.headerValue, &again)) return r.Fail("a loaded file cannot be built");
    // The sizes are compared first, so memcmp never reads past the shorter image.
    if (again.size() != in.size || memcmp(again.data(), in.data, in.size) != 0) r.Fail("round trip differs");
}

void PreviewSeeds(FuzzSeeds& seeds) {
    seeds.Add("h\xC3\xA9llo", 6);
    // Five bytes: a UTF-16 byte-order mark, one whole character and half of another.
    seeds.Add("\xFF\xFEh\0i", 5);
}

// Each view reads only the bytes given and has the length its rule says.
void PreviewRun(FuzzInput in, FuzzResult& r) {
    r.Accept();
    // The views cover at most kPreviewBytes, so longer inputs are measured by that limit.
    const size_t n = in.size < kPreviewBytes ? in.size : kPreviewBytes;
    if (PreviewText(nullptr, 0x10003, in.data, in.size).size() != n) r.Fail("binary view length");
    // Three characters per byte and two more per full 16 bytes: 20 bytes give 60 + 2 = 62.
    if (PreviewText(nullptr, 0x10004, in.data, in.size).size() != 3 * n + 2 * (n / 16)) r.Fail("hex view length");
    // An odd last byte yields no character: 5 bytes give 2.
    if (PreviewText(nullptr, 1200, in.data, in.size).size() != n / 2) r.Fail("UTF-16 view length");
    if (PreviewText(nullptr, 1201, in.data, in.size).size() != n / 2) r.Fail("UTF-16 BE view length");
}

const FuzzTargetRegistration g_workspace{{"workspace_file", "workspace files", &WorkspaceSeeds, &WorkspaceRun}};
const FuzzTargetRegistration g_preview{{"detect_preview", "detection preview of a host's bytes", &PreviewSeeds, &PreviewRun}};

}  // namespace
