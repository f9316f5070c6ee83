// DocumentFileSupport.cpp - builders of small document files of each kind.
#include "DocumentFileSupport.h"

#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/FileHeaders.h"
#include "fileio/streams/MemoryStreams.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

namespace fileio_test {

using namespace QVIO;

// The header goes in before the tag list because both append to one in-memory stream, whose handle
// is then taken out and copied into the result.
std::vector<uint8_t> CommonDocumentBytes(uint32_t versionNumber, bool lastIdentifierByteWrong)
{
    QVHandleStream s(CommonParams(kStreamUsageOutput), CommonVPR());
    CommonFileHeader header;
    header.InitFromData(versionNumber, kVersion7, kPlatformMac, kEndianLittle, kAlignNone, 1, 2);
    header.Write(s);
    QVTagList tags(kTagCount, 0);
    tags.streamOutHeader(s);
    tags.streamOut(s);
    std::vector<uint8_t> bytes = HandleBytes(s.DetachDataHandle());
    // Flipping the lowest bit changes the byte whatever the header writer stored there, so the
    // result differs from a good document in this byte alone.
    if (lastIdentifierByteWrong)
        bytes[41] ^= 1;
    return bytes;
}

void WriteCompoundFile(const std::string& path, const std::vector<uint8_t>& contents)
{
    QVStructuredStorageStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
    out.OpenDataFork(2);
    int32_t count = static_cast<int32_t>(contents.size());
    // ASSERT_EQ returns from this function on failure, so a failed write never reaches
    // MarkWriteComplete.
    ASSERT_EQ(out.PutBytesNoAlignment(contents.data(), count), 0);
    out.MarkWriteComplete();
    out.CloseDataFork();
}

std::vector<uint8_t> CompoundContents(const std::string& path)
{
    QVStructuredStorageStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.GetLength()));
    int32_t count = static_cast<int32_t>(bytes.size());
    // A failed read gives the same empty vector as a stream of length zero; callers cannot tell
    // the two apart.
    if (in.GetBytesNoAlignment(bytes.data(), count) != 0)
        bytes.clear();
    in.CloseDataFork();
    return bytes;
}

std::vector<uint8_t> Windows5DocumentBytes(size_t leadingBytes)
{
    // The filler puts the header at offset leadingBytes: 512 gives 528 bytes, with the header at
    // 512 to 527.
    std::vector<uint8_t> bytes(leadingBytes, 0x11);
    const uint8_t header[16] = {0, 0, 0, 0, 0xEB, 0xFE, 0xEF, 0xBE, 50, 0, 0, 0, 0, 0, 3, 0};
    bytes.insert(bytes.end(), header, header + 16);
    return bytes;
}

std::vector<uint8_t> OldDocumentBytes(bool bigEndian, uint16_t versionCode)
{
    std::vector<uint8_t> bytes(100 + 14, 0);
    // Stores v in the chosen byte order: 0x24 at offset 4 becomes 00 24 big-endian and 24 00
    // little-endian.
    auto put16 = [&](size_t at, uint16_t v) {
        bytes[at + (bigEndian ? 0 : 1)] = static_cast<uint8_t>(v >> 8);
        bytes[at + (bigEndian ? 1 : 0)] = static_cast<uint8_t>(v);
    };
    // The little-endian creator is the same four characters reversed, as a byte-swapped 32-bit
    // value would be.
    const char* creator = bigEndian ? "TCHT" : "THCT";
    std::copy(creator, creator + 4, bytes.begin());
    put16(4, versionCode);
    put16(8, 1);   // one sheet
    std::copy(creator, creator + 4, bytes.begin() + 100);   // an empty block follows the header
    return bytes;
}

}  // namespace fileio_test
