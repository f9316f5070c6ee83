// OpaqueDataTest.cpp - opaque values moved as flattened bytes between memory records and file blocks.
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/OpaqueData.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using namespace QVIO;
using namespace fileio_test;

namespace {

// A stand-in object of a system service: an id naming a text.
enum class PageFormat : uint32_t {};

// The map lives in a function-local static, so both tests that build objects share it for the
// whole run. Nothing erases an entry, and the id scheme in NewObject depends on that.
std::map<uint32_t, std::string>& Objects()
{
    static std::map<uint32_t, std::string> objects;
    return objects;
}

PageFormat NewObject(const std::string& text)
{
    // Ids count up from the map's size: the first object gets 100, the next 101. None is 0, which
    // leaves a zero PageFormat free to mean no object.
    const uint32_t id = static_cast<uint32_t>(Objects().size() + 100);
    Objects()[id] = text;
    return static_cast<PageFormat>(id);
}

}  // namespace

// The specialization has to be seen before the first use of OpaqueDataLink<PageFormat>. Flattening
// copies out an object's text, and unflattening registers that text under a new id, so a round
// trip keeps the contents but changes the id.
template <>
struct QVIO::OpaqueTraits<PageFormat> {
    static std::unique_ptr<OpaqueData> Flatten(PageFormat object)
    {
        // at() throws for an id that was never registered, 0 included, so a stray id fails the
        // test instead of adding an empty object.
        const std::string& text = Objects().at(static_cast<uint32_t>(object));
        return std::make_unique<OpaqueData>(text.data(), static_cast<int32_t>(text.size()));
    }
    static PageFormat UnFlatten(const OpaqueData& data)
    {
        return NewObject(std::string(reinterpret_cast<const char*>(data.GetBytePtr()),
                                     static_cast<size_t>(data.GetLength())));
    }
};

namespace {

TranslationParams MemIn()
{
    return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
}

}  // namespace

TEST(OpaqueData, MemoryToFileAndBack)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc");
    WriteFileBytes(path, {});
    const PageFormat original = NewObject("flattened page format bytes");
    TranslationData td;

    // Memory record: the object's id. File: the flag 1, then a type-34 block of the flattened bytes.
    QVHandleStream memory(MemParams(), MemVPR());
    // The record is nothing but the four-byte id. Its handle is then detached and becomes the
    // input of the stream below.
    memory << static_cast<uint32_t>(original);
    {
        QVHandleStream in(memory.DetachDataHandle(), MemIn(), MemVPR());
        QVMTypeFileStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        OpaqueDataLink<PageFormat> link;
        in >> link;
        // Writing the link puts only the four-byte flag in the file; the block with the flattened
        // bytes follows from TranslateOpaqueData, so the two calls must stay in this order.
        out << link;
        link.TranslateOpaqueData(in, out, td, kBlockCarbonPrintData);
        out.CloseDataFork();
    }
    const std::vector<uint8_t> file = ReadFileBytes(path);
    // Four flag bytes, a 16-byte block header and 27 characters make 47. The header fills bytes 4
    // to 19, so its type is at 8, its size at 16, and the text starts at 20.
    ASSERT_EQ(file.size(), 4u + 16u + 27u);
    EXPECT_EQ(file[0], 1);
    EXPECT_EQ(file[8], kBlockCarbonPrintData);
    EXPECT_EQ(file[16], 27) << "block size";
    EXPECT_EQ(std::string(file.begin() + 20, file.end()), "flattened page format bytes");

    QVMTypeFileStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    QVHandleStream out(MemParams(), MemVPR());
    OpaqueDataLink<PageFormat> link;
    in >> link;
    // At this point only the flag has been read, so the record gets its place for the id before
    // the object exists. TranslateOpaqueData then rebuilds the object and the record ends up with
    // its id.
    out << link;
    link.TranslateOpaqueData(in, out, td, kBlockCarbonPrintData);
    in.CloseDataFork();
    uint32_t stored = 0;
    const Handle record = out.DetachDataHandle();
    std::memcpy(&stored, *record, 4);
    EXPECT_EQ(stored, static_cast<uint32_t>(link.GetValue())) << "the record holds the rebuilt object";
    EXPECT_NE(stored, static_cast<uint32_t>(original));
    EXPECT_EQ(Objects().at(stored), "flattened page format bytes");
    DisposeHandle(record);
}

TEST(OpaqueData, FlagWithoutItsBlockLeavesNoObject)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc");
    WriteFileBytes(path, {});
    TranslationData td;
    {
        QVMTypeFileStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        out << uint32_t{1};   // the flag says present, but a block of another type follows
        LinkInfo other;
        out.CreateWriteStreamForHandle(Handle(), other, kBlockColorList, td);
        out << int32_t{5};
        out.Finalize(&out, other, kBlockColorList, td);
        out.CloseDataFork();
    }
    QVMTypeFileStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    QVHandleStream out(MemParams(), MemVPR());
    OpaqueDataLink<PageFormat> link;
    in >> link;
    out << link;
    link.TranslateOpaqueData(in, out, td, kBlockCarbonPrintData);
    EXPECT_EQ(link.GetValue(), PageFormat{});
    // Offset 4 is just past the flag, so looking at the block's type has not consumed any of it.
    EXPECT_EQ(in.GetMarker(), 4) << "the other block is left for its own reader";
    in.CloseDataFork();
    const Handle record = out.DetachDataHandle();
    // Starts at 1 so that the 0 expected below can only have come from the record.
    uint32_t stored = 1;
    std::memcpy(&stored, *record, 4);
    EXPECT_EQ(stored, 0u);
    DisposeHandle(record);
}

TEST(OpaqueData, RawStreamsStayInsideTheirData)
{
    const OpaqueData data("abc", 3);
    CFDataReadStream reader(&data, MemParams(), MemVPR());
    char buffer[8] = {};
    int32_t count = 8;
    // Eight bytes are asked for and three exist: the call still reports success, and the zeroed
    // buffer ends the string after "abc".
    EXPECT_EQ(reader.GetBytesNoAlignment(buffer, count), 0);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(CFDataReadStream().GetLength(), 0);
    int32_t one = 1;
    EXPECT_EQ(reader.GetBytes(buffer, one), kQVErrReadPastEnd) << "aligned reads are refused";
    CFDataWriteStream nowhere(MemParams(), MemVPR());
    int32_t three = 3;
    // With no data object to write to, the bytes go nowhere but the marker still advances by
    // three.
    EXPECT_EQ(nowhere.PutBytesNoAlignment("xyz", three), 0);
    EXPECT_EQ(nowhere.GetMarker(), 3);
    QVHandleStream memory(MemParams(), MemVPR());
    LinkInfo link;
    BlockInfo block;
    TranslationData td;
    EXPECT_THROW(memory.CreateReadStreamForOpaqueDataType(nullptr, link, block, kBlockCarbonPrintData, td), LException);
}
