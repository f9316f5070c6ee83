// StreamBaseTest.cpp - alignment and pad bytes, marker, strings and the typed operators' byte order.
#include "fileio/streams/MemoryStreams.h"

#include "fileio/memory/QVIOMemManager.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace QVIO;
using fileio_test::HandleBytes;

namespace {

// Output parameters in which only byte order and packing vary. Tests that read build their own
// with the input usage.
TranslationParams Params(EEndian endian, EStructAlignment alignment)
{
    return TranslationParams(endian, kFloatFormatExtended80, alignment, kStreamUsageOutput);
}

// Writes {byte, long, short, byte} as one structure at offset 100; answers the stream's bytes from 100.
std::vector<uint8_t> WriteSmallRecord(EStructAlignment alignment)
{
    QVHandleStream s(Params(kEndianLittle, alignment), fileio_test::CommonVPR());
    const std::vector<uint8_t> lead(100, 0);
    // Written outside a structure, so the lead takes exactly 100 bytes and the record starts at a
    // multiple of 4.
    s.WriteBlock(lead.data(), 100);
    s.BeginStructIO(4);
    s << uint8_t{1} << int32_t{0x11223344} << int16_t{0x5566} << uint8_t{7};
    s.EndStructIO();
    std::vector<uint8_t> all = HandleBytes(s.DetachDataHandle());
    // Drops the lead, leaving the record with its pad bytes.
    return std::vector<uint8_t>(all.begin() + 100, all.end());
}

}  // namespace

TEST(StreamBase, RecordLayoutFollowsThePacking)
{
    // The long moves from offset 1 to 4 behind three 0xFB bytes, the short sits at 8 and the last
    // byte at 10, then one 0xBB fills the record to 12. Padding before a value and padding at a
    // structure's end thus have different fill bytes.
    EXPECT_EQ(WriteSmallRecord(kAlign8),
              (std::vector<uint8_t>{1, 0xFB, 0xFB, 0xFB, 0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 7, 0xBB}));
    // Packing to 2 limits the long to an even offset: one pad byte puts it at 2, and the 9 bytes
    // are rounded up to 10.
    EXPECT_EQ(WriteSmallRecord(kAlign2),
              (std::vector<uint8_t>{1, 0xFB, 0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 7, 0xBB}));
    EXPECT_EQ(WriteSmallRecord(kAlignNone), (std::vector<uint8_t>{1, 0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 7}));
}

TEST(StreamBase, ReaderSkipsThePadTheWriterWrote)
{
    QVHandleStream w(Params(kEndianBig, kAlign8), fileio_test::CommonVPR());
    w.BeginStructIO(4);
    w << uint8_t{9} << int32_t{-5} << int16_t{300};
    w.BeginStructIO(4);   // nested at offset 10: two leading 0xBB
    w << int32_t{77};
    w.EndStructIO();
    w << uint8_t{3};
    w.EndStructIO();
    const Handle h = w.DetachDataHandle();
    const std::vector<uint8_t> bytes = HandleBytes(h);
    // The nested long lies at 12 to 15 and the byte 3 at 16, then three pad bytes bring the outer
    // structure to 20.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes[10], 0xBB);
    EXPECT_EQ(bytes[11], 0xBB);

    // Byte order and packing must match the writer's, or the reader would skip the wrong number of
    // pad bytes.
    QVHandleStream r(h, TranslationParams(kEndianBig, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
                     fileio_test::CommonVPR());
    uint8_t a = 0, c = 0;
    int32_t b = 0, d = 0;
    int16_t s = 0;
    r.BeginStructIO(4);
    r >> a >> b >> s;
    // The begin and end calls have to stand where the writer had them, since they are what steps
    // over the structure padding.
    r.BeginStructIO(4);
    r >> d;
    r.EndStructIO();
    r >> c;
    r.EndStructIO();
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, -5);
    EXPECT_EQ(s, 300);
    EXPECT_EQ(d, 77);
    EXPECT_EQ(c, 3);
    // The last value ends at 17, so a marker of 20 shows that the closing pad was skipped as well.
    EXPECT_EQ(r.GetMarker(), 20);
}

TEST(StreamBase, StructureEndPadsToItsUnit)
{
    // 42 bytes round up to 44 for a unit of 4, but under packing to 2 they are already a multiple
    // and get no pad.
    for (auto [alignment, want] : {std::pair{kAlign8, 44}, std::pair{kAlign2, 42}}) {
        QVHandleStream s(Params(kEndianLittle, alignment), fileio_test::CommonVPR());
        s.BeginStructIO(4);
        const std::vector<uint8_t> body(42, 1);
        for (uint8_t byte : body)
            s << byte;
        s.EndStructIO();
        EXPECT_EQ(s.GetMarker(), want);
    }
}

TEST(StreamBase, ValueAtDepthZeroIsNeverPadded)
{
    QVHandleStream s(Params(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    s << uint8_t{1} << 2.5;
    // One byte plus an eight-byte double, with nothing between them.
    EXPECT_EQ(s.GetMarker(), 9);
    // The structure starts at 9 despite its unit of 8, because its start is not padded at depth 0
    // either. Offsets inside it count from there.
    s.BeginStructIO(8);
    s << uint8_t{0};
    const uint8_t three[3] = {1, 2, 3};
    s.WriteBlock(three, 3);   // aligned to 3 at relative offset 1: two pad bytes
    s.EndStructIO();
    const std::vector<uint8_t> bytes = HandleBytes(s.DetachDataHandle());
    // The zero byte is at 9, the pad at 10 and 11, and the block at 12, which is relative offset
    // 3.
    EXPECT_EQ(bytes[10], 0xFB);
    EXPECT_EQ(bytes[11], 0xFB);
    EXPECT_EQ(bytes[12], 1);
}

TEST(StreamBase, SetMarkerClampsToTheStream)
{
    QVHandleStream s(Params(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    s << int32_t{0};
    s.SetMarker(1, kStreamFromStart);
    // From 1, going back 3 would give -2, which is held at 0.
    EXPECT_EQ(s.SetMarker(-3, kStreamFromCurrent), 0);
    // An offset from the end counts backwards: 4 minus 10 is below the start, so the result is 0.
    EXPECT_EQ(s.SetMarker(10, kStreamFromEnd), 0);
    s.SetMarker(2, kStreamFromStart);
    // An unknown origin leaves the marker where it was.
    EXPECT_EQ(s.SetMarker(5, static_cast<EStreamFrom>(7)), 2);
    // The upper limit is the stream's length, 4, so the marker may stand just past the last byte.
    EXPECT_EQ(s.SetMarker(99, kStreamFromStart), 4);
}

TEST(StreamBase, TypedOperatorsSwapOnlyWhenBigEndian)
{
    for (EEndian endian : {kEndianLittle, kEndianBig}) {
        QVHandleStream s(Params(endian, kAlign8), fileio_test::CommonVPR());
        s << int16_t{0x1234} << 'c';
        const std::vector<uint8_t> bytes = HandleBytes(s.DetachDataHandle());
        // The character is a single byte and comes out the same in both orders.
        const std::vector<uint8_t> want = endian == kEndianLittle ? std::vector<uint8_t>{0x34, 0x12, 'c'}
                                                                  : std::vector<uint8_t>{0x12, 0x34, 'c'};
        EXPECT_EQ(bytes, want);
    }
    Handle h = QVIONewHandle(4);
    // Big-endian 256. Read without swapping, these bytes would give 65536.
    const uint8_t big256[4] = {0, 0, 1, 0};
    std::memcpy(*h, big256, 4);
    QVHandleStream r(h, TranslationParams(kEndianBig, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
                     fileio_test::CommonVPR());
    int32_t v = 0;
    r >> v;
    EXPECT_EQ(v, 256);
}

TEST(StreamBase, UnalignedWritesAndPlaceholders)
{
    QVHandleStream s(Params(kEndianBig, kAlign8), fileio_test::CommonVPR());
    s.BeginStructIO(4);
    s << uint8_t{1};
    // Takes offsets 1 to 4, so the next write starts at the odd offset 5.
    s.WriteIntegerNoAlignment(int32_t{0x01020304});   // at the odd mark, no pad
    s.WriteDummyData(8);                              // writes nothing
    // One 0xFB brings it to offset 6, and the zero short then ends the structure at 8, where no
    // closing pad is needed.
    s.WriteDummyData(2);                              // aligned zero short
    s.EndStructIO();
    // A null pointer is written as four 0xFF bytes, while the empty handle after it leaves four
    // zeros.
    s.WritePtr(nullptr);
    LinkInfo link;
    s.WriteLinkedHandle(link, Handle());
    const std::vector<uint8_t> bytes = HandleBytes(s.DetachDataHandle());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 1, 2, 3, 4, 0xFB, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    // The link remembers where its placeholder lies: 8 bytes of structure plus 4 for the pointer.
    EXPECT_EQ(link.GetMark(), 12);
}

TEST(StreamBase, StringsRoundTripAndStoredLengthsAreChecked)
{
    QVHandleStream w(Params(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    const unsigned char pascal[] = "\x05hello";
    w.WritePString(pascal);
    w.WriteCString("");
    w.WriteCString("abc");
    w << int32_t{1000};   // a stored length far beyond the stream
    const Handle h = w.DetachDataHandle();
    QVHandleStream r(h, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
                     fileio_test::CommonVPR());
    unsigned char p[256];
    char c[8];
    // The count includes the length byte: 1 plus 5 characters.
    EXPECT_EQ(r.ReadPString(p), 6);
    EXPECT_EQ(std::memcmp(p, pascal, 6), 0);
    // A C string is stored as a four-byte length and its characters without a null, so an empty
    // one still takes 4 bytes. The reader adds the null itself.
    EXPECT_EQ(r.ReadCString(c, sizeof c), 4);
    EXPECT_STREQ(c, "");
    EXPECT_EQ(r.ReadCString(c, sizeof c), 4 + 3);
    EXPECT_STREQ(c, "abc");
}

TEST(StreamBase, StoredLengthBeyondBufferOrStreamThrows)
{
    QVHandleStream w(Params(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    w.WriteCString("abcdef");
    w << int32_t{1000};
    const Handle h = w.DetachDataHandle();
    QVHandleStream r(h, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
                     fileio_test::CommonVPR());
    char c[4];
    try {
        r.ReadCString(c, sizeof c);
        // Reached only if the read returns normally, which would mean the buffer size was not
        // checked.
        FAIL() << "a 6-character string does not fit 4 bytes";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile);
    }
    // The first string takes 4 plus 6 bytes, so 10 is where the stored 1000 begins.
    r.SetMarker(10, kStreamFromStart);
    // Large enough for 1000 characters, so here it is the end of the stream that makes the read
    // fail.
    char big[2000];
    EXPECT_THROW(r.ReadCString(big, sizeof big), LException);
}

TEST(StreamBase, PackingChangeInsideAStructureThrows)
{
    QVHandleStream s(Params(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    s.BeginStructIO(4, kAlign2);   // at depth 0 the packing may change
    try {
        // The structure opened above is still active, so asking for another packing is refused.
        s.BeginStructIO(4, kAlign8);
        FAIL();
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrPackingConflict);
    }
    // A single end call returns the depth to 0, so the refused begin did not count as a level.
    s.EndStructIO(kAlign8);
    EXPECT_EQ(s.GetDepth(), 0);
}

TEST(StreamBase, HandlesAndPointersAreNeverStreamedDirectly)
{
    // Direct transfer throws even for an empty handle or a null pointer. WriteLinkedHandle and
    // WritePtr are the calls that write placeholders for them.
    QVHandleStream s(Params(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    Handle h;
    char* p = nullptr;
    EXPECT_THROW(s.ReadHandle(h), LException);
    EXPECT_THROW(s.WriteHandle(h), LException);
    EXPECT_THROW(s.ReadPtr(p), LException);
}

TEST(StreamBase, LExceptionMessages)
{
    std::string text(300, 'x');
    LException e(-1, text.c_str());
    // The 300 characters are cut to 254.
    EXPECT_EQ(std::strlen(e.what()), 254u);
    LException copy = e;
    EXPECT_EQ(copy.GetErrorCode(), -1);
    LException empty(-2);
    // Without a text, what() still gives an empty string and not null, so callers can print it
    // unchecked.
    EXPECT_STREQ(empty.what(), "");
}
