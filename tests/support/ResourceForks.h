// ResourceForks.h - resource files made byte by byte for tests: the classic map of given resources, and the
// AppleDouble file in which copying tools keep a file's resource fork beside it ("._name").
#pragma once

#include "toolbox/resources/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_support {

inline void PutBig16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = uint8_t(x >> 8);
    v[at + 1] = uint8_t(x);
}

// The bytes of a resource file holding resources, in the writer's layout.
inline std::vector<uint8_t> ResourceFork(const std::vector<toolbox_resources::StoredResource>& resources)
{
    toolbox_resources::ResourceFileImage image;
    image.resources = resources;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(toolbox_resources::WriteResourceFileImage(image, &bytes), noErr);
    return bytes;
}

// An AppleDouble file holding fork as its resource fork (its one entry, id 2, at offset 38); claimedLength,
// when not 0, is the length the entry gives instead of the fork's own.
inline std::vector<uint8_t> AppleDouble(const std::vector<uint8_t>& fork, uint32_t claimedLength = 0)
{
    std::vector<uint8_t> file = {0x00, 0x05, 0x16, 0x07, 0x00, 0x02, 0x00, 0x00};   // magic, version 2
    file.resize(24, 0);                                                              // filler
    file.insert(file.end(), {0x00, 0x01});                                           // one entry
    const uint32_t offset = 38, length = claimedLength ? claimedLength : uint32_t(fork.size());
    for (uint32_t v : {2u, offset, length})
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(uint8_t(v >> shift));
    file.insert(file.end(), fork.begin(), fork.end());
    return file;
}

}  // namespace test_support
