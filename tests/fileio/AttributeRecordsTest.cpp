// AttributeRecordsTest.cpp - the shared attribute records between memory, old Macintosh and common files.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamUtils.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// Each layout is a pair: the params give byte order, float format and alignment, the VPR gives
// version, platform and representation.
const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();
const TranslationParams kOldMac = fileio_test::OldBigParams(kStreamUsageOutput);
const VPRInfo kOldMacVPR = fileio_test::OldVPR(kPlatformMac);
// Used together with kCommon, so that only the VPR differs from a common file.
const VPRInfo kWin5VPR(kVersion5, kPlatformWin, kRepresentationFile);

TranslationParams AsInput(const TranslationParams& p)
{
    // Only the usage changes, which lets constants declared for output describe a source stream as
    // well.
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// Runs translator T from bytes in (params, vpr) to a new stream of (outParams, outVPR); answers its bytes.
template <typename T>
Bytes Translate(const Bytes& source, const TranslationParams& params, const VPRInfo& vpr,
                const TranslationParams& outParams, const VPRInfo& outVPR)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(source.size()));
    std::memcpy(*h, source.data(), source.size());
    QVHandleStream in(h, AsInput(params), vpr);
    QVHandleStream out(outParams, outVPR);
    TranslationData td;
    T translator;
    translator.Translate(in, out, td);
    // A translator that stops short or reads too far fails here even when its output looks right.
    EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(source.size())) << "the record was not consumed whole";
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// Stores a record straight from its data struct, without a source stream or translator.
template <typename D>
Bytes Write(const D& d, const TranslationParams& params, const VPRInfo& vpr)
{
    QVHandleStream out(params, vpr);
    out << d;
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// A destination that takes no data (as a measuring pass over a skipped block does).
class SilentStream : public QVHandleStream {
public:
    SilentStream() : QVHandleStream(kCommon, kCommonVPR) {}
    // Translators still run against this stream, but its marker must stay at 0.
    bool DataOutput() override { return false; }
};

Bytes Counting(size_t n)
{
    // Byte i holds i + 1, so a byte found in the output tells which offset it came from. For the
    // sizes used here no byte is 0, so a zero in a result was put there by the translation.
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i + 1);
    return b;
}

}  // namespace

TEST(AttributeRecordsTest, StoredSizesFollowTheLayoutOfEachStreamKind)
{
    struct Sizes {
        const char* name;
        long mem, oldMac, common;
        long (*measure)(const TranslationParams&, const VPRInfo&);
    };
    // The argument supplies only its type. The inner lambda captures nothing, since decltype does
    // not evaluate d, and so converts to the plain function pointer that Sizes holds.
    auto size = [](auto d) {
        return [](const TranslationParams& p, const VPRInfo& v) -> long {
            return StreamUtils::GetSizeForAlignment(decltype(d){}, p, v);
        };
    };
    // The columns are memory, old Macintosh and common sizes. The translation tests below rely on
    // them: GraphicElement takes 30, 26 and 32 bytes, TextElement 32 in a common file and 30 in
    // memory.
    const Sizes table[] = {
        {"AColor", 16, 16, 16, size(AColorClass::data{})},
        {"ASheetToken", 4, 4, 4, size(ASheetTokenClass::data{})},
        {"LargePoint", 8, 8, 8, size(LargePointClass::data{})},
        {"LargeRect", 16, 16, 16, size(LargeRectClass::data{})},
        {"RulerRec", 30, 30, 48, size(RulerRecClass::data{})},
        {"Point3d", 30, 30, 48, size(Point3dClass::data{})},
        {"tFillHandleControl", 24, 24, 24, size(tFillHandleControlClass::data{})},
        {"TextShadowRec", 8, 4, 8, size(TextShadowRecClass::data{})},
        {"TextElement", 30, 26, 32, size(TextElementClass::data{})},
        {"ShadowRec", 8, 6, 8, size(ShadowRecClass::data{})},
        {"GraphicElement", 30, 26, 32, size(GraphicElementClass::data{})},
    };
    for (const Sizes& s : table) {
        EXPECT_EQ(s.measure(kMem, kMemVPR), s.mem) << s.name;
        EXPECT_EQ(s.measure(kOldMac, kOldMacVPR), s.oldMac) << s.name;
        EXPECT_EQ(s.measure(kCommon, kCommonVPR), s.common) << s.name;
    }
}

TEST(AttributeRecordsTest, GraphicAttributesFromAnOldFileGetTheMemoryFillers)
{
    const Bytes file = Counting(26);
    const Bytes mem = Translate<GraphicElementClass>(file, kOldMac, kOldMacVPR, kMem, kMemVPR);
    ASSERT_EQ(mem.size(), 30u);
    // Values 0-5, then the pen width (big-endian in the file, little in memory), bytes, point.
    EXPECT_EQ(Bytes(mem.begin(), mem.begin() + 6), Bytes(file.begin(), file.begin() + 6));
    // File offsets 6 and 7 hold 7 and 8, which is 0x0708 big-endian; little-endian memory stores
    // the low byte 8 first.
    EXPECT_EQ(mem[6], 8);
    EXPECT_EQ(mem[7], 7);
    // The old file has no bytes for this gap. Its offsets 22 to 25 therefore land at 24 to 27 in
    // memory, and two zero bytes after them bring 26 up to 30.
    EXPECT_EQ(mem[22], 0xCC);
    EXPECT_EQ(mem[23], 0xCC);
    EXPECT_EQ(Bytes(mem.begin() + 24, mem.begin() + 28), Bytes(file.begin() + 22, file.begin() + 26));
    EXPECT_EQ(mem[28], 0);
    EXPECT_EQ(mem[29], 0);

    // Memory to a common file and back to memory gives the same record.
    const Bytes common = Translate<GraphicElementClass>(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    ASSERT_EQ(common.size(), 32u);
    // The four bytes at memory offset 10 move to offset 16 in the common layout and are followed
    // by four zero bytes.
    EXPECT_EQ(Bytes(common.begin() + 16, common.begin() + 24), (Bytes{mem[10], mem[11], mem[12], mem[13], 0, 0, 0, 0}));
    // Comparing the whole record also proves that the 0xCC fillers are put back when a common file
    // is read.
    EXPECT_EQ(Translate<GraphicElementClass>(common, kCommon, kCommonVPR, kMem, kMemVPR), mem);
}

TEST(AttributeRecordsTest, TextAttributesKeepTheByteAfterValues24To28InEveryLayout)
{
    Bytes common = Counting(32);
    const Bytes mem = Translate<TextElementClass>(common, kCommon, kCommonVPR, kMem, kMemVPR);
    ASSERT_EQ(mem.size(), 30u);
    EXPECT_EQ(mem[29], common[29]);                                            // value 29 from the wide copy
    // The fields change order between the layouts: common bytes 12 to 15 come to memory offset 10,
    // while common byte 10 goes behind them to offset 14.
    EXPECT_EQ(Bytes(mem.begin() + 10, mem.begin() + 14), Bytes(common.begin() + 12, common.begin() + 16));
    EXPECT_EQ(mem[14], common[10]);
    const Bytes back = Translate<TextElementClass>(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    ASSERT_EQ(back.size(), 32u);
    EXPECT_EQ(back[29], common[29]);
    EXPECT_EQ(back[30], 0);   // the wide-only value does not survive memory
    EXPECT_EQ(back[31], 0);
    // With the two lost bytes cleared in the expected record, the comparison shows that the other
    // 30 survive the round trip.
    common[30] = common[31] = 0;
    EXPECT_EQ(back, common);
}

TEST(AttributeRecordsTest, ColoursFromWindowsFilesArrivePlainAndListsCheckTheirCount)
{
    Bytes entry = Counting(16);
    entry[14] = 0x00;
    entry[15] = 0xF0;   // spot colour
    EXPECT_EQ(Translate<AColorClass>(entry, kCommon, kCommonVPR, kMem, kMemVPR), entry);
    // The bytes and params are the same as in the call above; only the VPR differs, so it alone
    // causes the last two bytes to be cleared.
    const Bytes fromWin = Translate<AColorClass>(entry, kCommon, kWin5VPR, kMem, kMemVPR);
    EXPECT_EQ(fromWin[14], 0);
    EXPECT_EQ(fromWin[15], 0);

    // A list: count 2, two entries.
    Bytes list = {2, 0};
    // The list is 2 + 2 * 16 = 34 bytes. The count and the colours have the same form in memory
    // and in a common file, so the output must equal the input.
    list.insert(list.end(), entry.begin(), entry.end());
    list.insert(list.end(), entry.begin(), entry.end());
    EXPECT_EQ(Translate<AColorListClass>(list, kMem, kMemVPR, kCommon, kCommonVPR), list);
    // Zero and negative counts translate no entry.
    EXPECT_EQ(Translate<AColorListClass>(Bytes{0, 0}, kMem, kMemVPR, kCommon, kCommonVPR), (Bytes{0, 0}));
    // 0xFFFF is -1 as a signed 16-bit count. It is copied as it stands, and Translate also checks
    // that the marker stops after these two bytes.
    EXPECT_EQ(Translate<AColorListClass>(Bytes{0xFF, 0xFF}, kMem, kMemVPR, kCommon, kCommonVPR),
              (Bytes{0xFF, 0xFF}));

    // A count beyond the bytes there fails before any entry is read.
    Handle h = QVIONewHandle(18);
    // There is room for the count and one 16-byte entry, while 10,000 entries would need 160,000
    // bytes.
    std::memset(*h, 0, 18);
    (*h)[0] = 0x10;
    (*h)[1] = 0x27;   // 10,000 entries
    QVHandleStream in(h, AsInput(kMem), kMemVPR);
    QVHandleStream out(kCommon, kCommonVPR);
    TranslationData td;
    AColorListClass translator;
    try {
        translator.Translate(in, out, td);
        ADD_FAILURE() << "an overlong colour list was read";
    } catch (const LException& e) {
        // The code is compared so that an LException raised for some other reason does not pass.
        EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile);
    }
}

TEST(AttributeRecordsTest, NeverSavedHandlesAndSilentStreams)
{
    // A fill handle is stored as 4 zero bytes and read back as null; ZeroIfZero keeps presence only.
    tFillHandleControlClass::data fill{};
    // A non-null id shows that the zeros in the file come from the writer and not from an empty
    // field.
    fill.fill.handle = Handle::FromId(1234);
    fill.value[4] = 5;
    const Bytes stored = Write(fill, kCommon, kCommonVPR);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), (Bytes{0, 0, 0, 0}));
    Bytes withJunk = stored;
    // Junk in the handle's place must not reach memory, where it would be taken for a live handle.
    withJunk[0] = 0x55;
    const Bytes mem = Translate<tFillHandleControlClass>(withJunk, kCommon, kCommonVPR, kMem, kMemVPR);
    EXPECT_EQ(Bytes(mem.begin(), mem.begin() + 4), (Bytes{0, 0, 0, 0}));
    // value[4] lies at 4 + 4 * 4 = 20, after the handle and four 4-byte values; its low byte comes
    // first.
    EXPECT_EQ(mem[20], 5);

    for (uint32_t storedId : {0u, 1u, 0x12345678u}) {
        Handle h = QVIONewHandle(4);
        std::memcpy(*h, &storedId, 4);
        QVHandleStream in(h, AsInput(kMem), kMemVPR);
        NoSaveHandle<ZeroIfZero> field;
        in >> field;
        // Ids 1 and 0x12345678 both become kPresent, so a stored id can be tested for presence but
        // never used as a handle.
        EXPECT_EQ(field.handle.Id(), storedId == 0 ? 0u : ZeroIfZero::kPresent);
    }

    // A stream that takes no data writes nothing, while its reader still consumes the whole record.
    SilentStream silent;
    // 32 is the common size of TextElement in the table above, so a marker of 32 means the whole
    // record was read.
    const Bytes text = Counting(32);
    Handle h = QVIONewHandle(32);
    std::memcpy(*h, text.data(), 32);
    QVHandleStream in(h, AsInput(kCommon), kCommonVPR);
    TranslationData td;
    TextElementClass translator;
    translator.Translate(in, silent, td);
    EXPECT_EQ(in.GetMarker(), 32);
    EXPECT_EQ(silent.GetMarker(), 0);
}

TEST(AttributeRecordsTest, UnalignedIntegersAndDataRects)
{
    Handle h = QVIONewHandle(6);
    const uint8_t bytes[6] = {0xAA, 1, 2, 3, 4, 0xBB};
    std::memcpy(*h, bytes, 6);
    QVHandleStream in(h, AsInput(kOldMac), kOldMacVPR);
    in.BeginStructIO(4);
    uint8_t first = 0;
    in >> first;
    // The first byte leaves the marker at offset 1, and the integer must come from offsets 1 to 4.
    // Skipping even one pad byte would pull in the 0xBB and give 0x020304BB.
    EXPECT_EQ(ReadIntegerNoAlignment(in), 0x01020304u);   // big-endian, no pad bytes skipped
    in.EndStructIO();

    // The second and fourth members are left and right. Their negative values show that the sign
    // survives storing and reading.
    tagDataRect r{1, -2, 3, -4};
    const Bytes stored = Write(r, kCommon, kCommonVPR);
    ASSERT_EQ(stored.size(), 16u);
    Handle back = QVIONewHandle(16);
    std::memcpy(*back, stored.data(), 16);
    QVHandleStream rin(back, AsInput(kCommon), kCommonVPR);
    tagDataRect read;
    rin >> read;
    EXPECT_EQ(read.left, -2);
    EXPECT_EQ(read.right, -4);
}
