// MemoryStreamsTest.cpp - handle, counting and buffer streams, linked handles in memory, packed blocks,
// envelopes and linked values.
#include "fileio/lists/LinkValue.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamEnvelope.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace QVIO;
using fileio_test::HandleBytes;

namespace {

// Writes small values through handle, counting, buffer and packed streams and compares sizes,
// markers and exact bytes. ListEntry is the sample record, chosen so that its layout changes with
// the alignment. Linked blocks follow one protocol: the parent writes a link, a sub-stream is
// created for it, the block is written, and Finalize closes it with the same LinkInfo. In memory
// the sub-stream is a separate one, while the counting and packed streams hand back themselves.
// The heap limit and the memory manager are shared by the whole program, so a test that changes
// the limit must lift it again.
TranslationParams In(TranslationParams p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// The stored list entry: a 16-bit id and a 32-bit offset.
struct ListEntry {
    int16_t id = 0;
    int32_t offset = 0;
};

// The 4 is the size of the largest member. With 2-byte alignment offset follows id at position 2
// and the record takes 6 bytes; with wider alignment it moves to position 4 and the record takes
// 8.
QVStream& operator<<(QVStream& s, const ListEntry& e)
{
    s.BeginStructIO(4);
    s << e.id << e.offset;
    s.EndStructIO();
    return s;
}

// Must make the same struct calls as the writer, so that the pad bytes between the two members are
// stepped over.
QVStream& operator>>(QVStream& s, ListEntry& e)
{
    s.BeginStructIO(4);
    s >> e.id >> e.offset;
    s.EndStructIO();
    return s;
}

}  // namespace

TEST(HandleStream, GrowsInStepsAndDetachesTrimmed)
{
    QVHandleStream s(fileio_test::MemParams(), fileio_test::MemVPR());
    s.SetLength(0);   // as a linked sub-stream starts: an empty handle
    const uint8_t ten[10] = {};
    s.WriteBlock(ten, 10);
    // Ten bytes make the handle grow by one whole step of 32768; detaching cuts it back to the ten
    // in use.
    EXPECT_EQ(GetHandleSize(s.GetDataHandle()), 32768);
    const Handle h = s.DetachDataHandle();
    EXPECT_EQ(GetHandleSize(h), 10);
    // The stream has let go of the handle, so disposing it falls to the test.
    EXPECT_EQ(s.GetLength(), 0);
    QVIODisposeHandle(h);
}

TEST(HandleStream, ShortReadIsCutAndReported)
{
    const Handle h = QVIONewHandleClear(4);
    QVHandleStream s(h, In(fileio_test::MemParams()), fileio_test::MemVPR());
    s.SetMarker(2, kStreamFromStart);
    uint8_t buffer[4];
    int32_t count = 4;
    // Two bytes remain behind the marker and four are asked for: GetBytes delivers what is there,
    // lowers count to 2 and returns a code. The extraction operator below throws instead.
    EXPECT_EQ(s.GetBytes(buffer, count), kQVErrReadPastEnd);
    EXPECT_EQ(count, 2);
    int32_t value = 0;
    EXPECT_THROW(s >> value, LException);
}

TEST(HandleStream, WriteBeyondTheHeapIsCutAndReported)
{
    QVHandleStream s(fileio_test::MemParams(), fileio_test::MemVPR());
    s.SetLength(0);
    // With steps of 16, the first int32 leaves a 16-byte handle with 12 bytes free.
    s.SetGrowSize(16);
    s << int32_t{1};
    // One byte above present use, so the handle cannot grow any more, while writes within its
    // present size still work.
    SetHeapLimit(HeapBytesInUse() + 1);
    std::vector<uint8_t> big(64, 1);
    int32_t count = 10;
    EXPECT_EQ(s.PutBytesNoAlignment(big.data(), count), 0) << "the handle's 16 bytes hold it";
    count = 64;
    // 14 + 64 = 78 bytes would need a larger handle. The write is refused whole: count becomes 0
    // and the marker stays at 14, although two bytes were still free.
    EXPECT_EQ(s.PutBytesNoAlignment(big.data(), count), memFullErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(s.GetMarker(), 14);
    // The limit holds for the whole program; left in place, it would make allocations in later
    // tests fail.
    SetHeapLimit(0);
}

TEST(HandleStream, LinkedHandleIsEmbeddedInItsParentRecord)
{
    QVIOMemManager::Instance().Initialize();
    TranslationData td;
    QVHandleStream parent(fileio_test::MemParams(), fileio_test::MemVPR());
    // Puts the link behind a 2-byte value, so its mark is 2 and not 0, and the id is looked for at
    // that offset below.
    parent << int16_t{5};
    LinkInfo link;
    const Handle placeholder = QVIONewHandle(0);
    parent.WriteLinkedHandle(link, placeholder);
    EXPECT_EQ(link.GetMark(), 2);
    QVStream* sub = parent.CreateWriteStreamForHandle(placeholder, link, kBlockColorList, td);
    ASSERT_NE(sub, &parent);
    *sub << int32_t{0x0A0B0C0D};
    // After this the parent's bytes at the link's mark hold the id of the handle written through
    // the sub-stream.
    parent.Finalize(sub, link, kBlockColorList, td);
    const Handle record = parent.DetachDataHandle();
    uint32_t embedded = 0;
    std::memcpy(&embedded, *record + 2, 4);
    const Handle child = Handle::FromId(embedded);
    ASSERT_TRUE(IsValidHandleId(child));
    EXPECT_EQ(HandleBytes(child), (std::vector<uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));

    // Read it back through the protocol: the sub-stream borrows the child and never disposes it.
    QVHandleStream reader(record, In(fileio_test::MemParams()), fileio_test::MemVPR());
    LinkInfo readLink;
    BlockInfo block;
    QVStream* readSub = reader.CreateReadStreamForHandle(child, readLink, block, kBlockColorList, td);
    EXPECT_EQ(block.GetBlockSize(), 4);
    int32_t value = 0;
    *readSub >> value;
    EXPECT_EQ(value, 0x0A0B0C0D);
    reader.Finalize(readSub, readLink, kBlockColorList, td);
    EXPECT_TRUE(IsValidHandleId(child));
    // The id names no live handle, and this is reported by an exception, not by an invalid block.
    EXPECT_THROW(reader.CreateReadStreamForHandle(Handle::FromId(0x3FFFFF), readLink, block, 0, td), LException);
    QVIOMemManager::Instance().CleanUp();
}

TEST(HandleStream, UnsetLinkDisposesTheWrittenHandle)
{
    TranslationData td;
    const int32_t before = LiveHandleCount();
    QVHandleStream parent(fileio_test::MemParams(), fileio_test::MemVPR());
    LinkInfo link;   // never written with WriteLinkedHandle
    QVStream* sub = parent.CreateWriteStreamForHandle(Handle(), link, kBlockColorList, td);
    *sub << int32_t{1};
    // With no link in the parent to hold the id, nobody could reach the new handle, so Finalize
    // disposes it; the live count is back where it was.
    parent.Finalize(sub, link, kBlockColorList, td);
    EXPECT_EQ(LiveHandleCount(), before);
    LinkInfo wrongMode;
    // A file-reading link cannot close a block written in memory. Finalize throws, and the count
    // below shows that the sub-stream's handle is gone in this case too.
    wrongMode.SetMode(LinkInfo::fileRead);
    QVStream* other = parent.CreateWriteStreamForHandle(Handle(), link, kBlockColorList, td);
    EXPECT_THROW(parent.Finalize(other, wrongMode, kBlockColorList, td), LException);
    EXPECT_EQ(LiveHandleCount(), before);
}

TEST(CountingStreams, SizesAndCancelledBlocks)
{
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(ListEntry{}, fileio_test::MemParams(), fileio_test::MemVPR()), 6);
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(ListEntry{}, fileio_test::CommonParams(kStreamUsageOutput),
                                               fileio_test::CommonVPR()), 8);
    EXPECT_EQ(StreamUtils::GetLargestMember(ListEntry{}, fileio_test::MemParams(), fileio_test::MemVPR()), 4);
    // The common form stores this float in the 80-bit extended format, hence 10 bytes.
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(PdFloatFromDouble(1), fileio_test::CommonParams(kStreamUsageOutput),
                                               fileio_test::CommonVPR()), 10);

    QVDummyStream counter(fileio_test::CommonParams(kStreamUsageOutput), fileio_test::CommonVPR());
    TranslationData td;
    counter << int32_t{1};
    LinkInfo link;
    QVStream* sub = counter.CreateWriteStreamForHandle(Handle(), link, kBlockColorList, td);
    // The counter has no separate place for a block; what is written to the sub-stream moves its
    // own marker.
    EXPECT_EQ(sub, &counter);
    *sub << 1.0 << 2.0;
    // Passing kBlockCancel in place of the block's type takes the marker back from behind the two
    // doubles to the 4 bytes counted before.
    counter.Finalize(sub, link, kBlockCancel, td);
    EXPECT_EQ(counter.GetMarker(), 4) << "a cancelled block is not counted";
    LinkInfo unopened;
    EXPECT_THROW(counter.Finalize(&counter, unopened, kBlockColorList, td), LException);
}

TEST(DataStream, SkipsPadPositionsAndRefusesOverruns)
{
    uint8_t buffer[8];
    // The fill makes untouched bytes visible. Positions 2 and 3 keep 0xEE because this stream
    // steps over padding, where a handle stream in the same form writes 0xFB.
    std::memset(buffer, 0xEE, sizeof buffer);
    StreamUtils::CreateTranslatedDataPacket(ListEntry{3, 0x01020304}, buffer, 8,
                                            fileio_test::CommonParams(kStreamUsageOutput), fileio_test::CommonVPR());
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 8), (std::vector<uint8_t>{3, 0, 0xEE, 0xEE, 4, 3, 2, 1}));
    // The buffer belongs to the caller and cannot grow, so four bytes into two must throw.
    QVDataStream small(buffer, 2, fileio_test::MemParams(), fileio_test::MemVPR());
    EXPECT_THROW(small << int32_t{1}, LException);
}

TEST(PackedWrapper, BlocksInLineWithBackPatchedLengths)
{
    TranslationData td;
    QVHandleStream base(fileio_test::MemParams(), fileio_test::MemVPR());
    QVPackedDataStreamWrapper packed(base);
    LinkInfo first, second;
    QVStream* sub = packed.CreateWriteStreamForHandle(Handle(), first, kBlockColorList, td);
    EXPECT_EQ(sub, &packed);
    // Three int16 make a length of 6. The first block therefore takes 4 + 6 bytes and the second
    // block's length starts at offset 10.
    packed << int16_t{1} << int16_t{2} << int16_t{3};
    // The second block patches the first block's length before writing its own placeholder.
    packed.CreateWriteStreamForHandle(Handle(), second, kBlockColorList, td);
    packed << int32_t{9};
    // No further block follows to patch this length, so Finalize has to write the 4.
    packed.Finalize(&packed, second, kBlockColorList, td);
    const std::vector<uint8_t> bytes = HandleBytes(base.DetachDataHandle());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{6, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 9, 0, 0, 0}));

    Handle h = QVIONewHandle(8);
    // The length claims 100 bytes where only four follow. It is refused when the block is opened,
    // before any of its content is read.
    const uint8_t tooLong[8] = {100, 0, 0, 0, 1, 2, 3, 4};
    std::memcpy(*h, tooLong, 8);
    QVHandleStream in(h, In(fileio_test::MemParams()), fileio_test::MemVPR());
    QVPackedDataStreamWrapper reader(in);
    LinkInfo link;
    BlockInfo block;
    EXPECT_THROW(reader.CreateReadStreamForHandle(Handle(), link, block, kBlockColorList, td), LException);
}

TEST(Envelope, SwapsExactlyAsTheWrappedStream)
{
    QVHandleStream big(TranslationParams(kEndianBig, kFloatFormatExtended80, kAlign8, kStreamUsageOutput),
                       fileio_test::CommonVPR());
    {
        QVStreamEnvelope envelope(big);
        envelope.BeginStructIO(4);
        envelope << uint8_t{1} << int32_t{0x01020304} << PdFloatFromDouble(1.0);
        envelope.EndStructIO();
    }
    const std::vector<uint8_t> bytes = HandleBytes(big.DetachDataHandle());
    // The byte is followed by three pads so that the int32 starts at 4; the 10-byte float runs
    // from 8 to 18, and two more bytes round the struct up to 20. Pads inside the struct are 0xFB,
    // those at its end 0xBB. 1.0 is 3F FF 80 and seven zeros.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0xFB, 0xFB, 0xFB, 1, 2, 3, 4, 0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0,
                                           0xBB, 0xBB}));
}

TEST(LinkValue, PatchLandsOnTheAlignedValue)
{
    for (EEndian endian : {kEndianLittle, kEndianBig}) {
        QVHandleStream s(TranslationParams(endian, kFloatFormatExtended80, kAlign8, kStreamUsageOutput),
                         fileio_test::CommonVPR());
        s.BeginStructIO(4);
        s << int16_t{7};
        LinkValue<int32_t> length;
        s << length;
        // The int16 ends at 2, but the value itself lands at 4. The position must be taken after
        // the padding, or the later patch would overwrite pad bytes.
        EXPECT_EQ(length.GetPosition(), 4);
        s << int32_t{-1};
        length.WriteNewValue(1000);
        // The patch goes back to offset 4 and then returns the marker to the end: 4 + 4 + 4 = 12.
        // Otherwise the next write would land in the middle of the struct.
        EXPECT_EQ(s.GetMarker(), 12);
        s.EndStructIO();
        const std::vector<uint8_t> bytes = HandleBytes(s.DetachDataHandle());
        // 1000 is 0x03E8, so the two byte orders give clearly different bytes.
        const std::vector<uint8_t> want = endian == kEndianLittle ? std::vector<uint8_t>{0xE8, 3, 0, 0}
                                                                  : std::vector<uint8_t>{0, 0, 3, 0xE8};
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8), want);
    }
}

TEST(LinkValue, TableIsRewrittenInItsStoredLayout)
{
    QVHandleStream s(fileio_test::CommonParams(kStreamUsageOutput), fileio_test::CommonVPR());
    LinkValueArray<ListEntry> table(3);
    // Writes three entries of 8 bytes to reserve the place; the real values are set only after the
    // 42 has been written behind them.
    s << table;
    s << int32_t{42};
    for (int i = 0; i < 3; ++i)
        table[i] = ListEntry{static_cast<int16_t>(i + 1), 100 * (i + 1)};
    table.RewriteValues();
    // 3 * 8 + 4 = 28: rewriting the table leaves the marker at the end, and the 42 keeps its
    // place.
    EXPECT_EQ(s.GetMarker(), 28);
    const Handle h = s.DetachDataHandle();
    // The last offset, 300, is 0x012C and so appears as 44, 1, 0, 0.
    EXPECT_EQ(HandleBytes(h), (std::vector<uint8_t>{1, 0, 0xFB, 0xFB, 100, 0, 0, 0, 2, 0, 0xFB, 0xFB, 200, 0, 0, 0,
                                                    3, 0, 0xFB, 0xFB, 44, 1, 0, 0, 42, 0, 0, 0}));
    QVHandleStream r(h, In(fileio_test::CommonParams(kStreamUsageOutput)), fileio_test::CommonVPR());
    LinkValueArray<ListEntry> back(3);
    r >> back;
    EXPECT_EQ(back[2].id, 3);
    EXPECT_EQ(back[2].offset, 300);
    LinkValueArray<ListEntry> unwritten(2);
    try {
        // An array that never went through a stream has no position to go back to, so rewriting
        // throws.
        unwritten.RewriteValues();
        FAIL();
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrNotInitialized);
        EXPECT_STREQ(e.what(), "LinkValueArray NOT INITIALIZED");
    }
}
