// TextRecordsTest.cpp - packed text between memory and file layouts: its parts, the records carried
// unchanged, the text engine's own packed form, bullet rulers and font entries.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamUtils.h"
#include "text/TextEngine.h"

#include "FileioTestSupport.h"
#include "PackedTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();
const TranslationParams kOldBig = fileio_test::OldBigParams(kStreamUsageOutput);
const VPRInfo kOldVPR = fileio_test::OldVPR(kPlatformMac);

TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

using RunFn = std::function<void(QVStream&, QVStream&, TranslationData&)>;

Bytes Through(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR, const TranslationParams& to,
              const VPRInfo& toVPR, const RunFn& run)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(source.size()));
    if (!source.empty())
        std::memcpy(*h, source.data(), source.size());
    QVHandleStream in(h, In(from), fromVPR);
    QVHandleStream out(to, toVPR);
    TranslationData td;
    run(in, out, td);
    EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(source.size())) << "the source was not consumed whole";
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

RunFn Packed(const Bytes& source)
{
    const int32_t size = static_cast<int32_t>(source.size());
    return [size](QVStream& in, QVStream& out, TranslationData& td) { TxPackedRecordClass().Translate(in, out, size, td); };
}

Bytes ToCommonAndBack(const Bytes& mem, Bytes* commonOut = nullptr)
{
    const Bytes common = Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, Packed(mem));
    if (commonOut)
        *commonOut = common;
    return Through(common, kCommon, kCommonVPR, kMem, kMemVPR, Packed(common));
}

int32_t ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

int32_t Get32(const Bytes& b, size_t at)
{
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A packed text in memory form, written through the records' own operators.
struct PackedText {
    uint8_t version = 4;
    int32_t rulerExtra = 0;    // bytes after the ruler's records, inside its part
    int32_t formatExtra = 0;   // the same for the format runs
    int32_t textLength = 5;    // the record copy's own count
    bool extraTextByte = true;
    std::vector<FmtRecordClass::data> runs;

    Bytes Build() const
    {
        TranslationData td;
        QVHandleStream out(kMem, kMemVPR);
        TxPackedRecordClass::Head h;
        h.version = version;
        h.height = 0x1234;
        h.rulerSize.SetValue(12 * 2 + 22 + 6 * 2 + rulerExtra);   // not used by the writer: set below
        h.textSize = 5;
        h.record.flags = 0x0002;
        h.record.textLength = textLength;
        h.record.lineCount = 1;
        h.record.formatCount = static_cast<int16_t>(runs.size());
        h.record.rects.frame = {1, 2, 3, 4};
        h.record.selection.end = 5;
        const int32_t ruler = 22 + 2 * 6 + rulerExtra;
        h.rulerSize.SetValue(ruler);
        h.formatSize.SetValue(static_cast<int32_t>(24 * runs.size()) + formatExtra);
        h.lineSize.SetValue(2 * 14);
        h.optionalSize.SetValue(version >= 3 ? 108 : 0);
        out.BeginStructIO(4);
        TxPackedRecordClass writer;
        writer.WriteBaseData(h, out, td);
        // Ruler: five values, two tabs, then the extra bytes.
        RulerHead rh;
        rh.values[1] = 256;
        rh.tabCount = 2;
        out.BeginStructIO(4);
        WriteRulerHead(rh, out);
        out << TabRecordClass::data{1000, 1, 2} << TabRecordClass::data{2000, 3, 4};
        out.EndStructIO();
        for (int32_t i = 0; i < rulerExtra; ++i)
            out << static_cast<uint8_t>(0xA0 + i);
        for (const FmtRecordClass::data& r : runs)
            out << r;
        for (int32_t i = 0; i < formatExtra; ++i)
            out << static_cast<uint8_t>(0xC0 + i);
        out << LnRecordClass::data{{0, 5, 4096}, {1, 2}} << LnRecordClass::data{{5, 5, 4096}, {3, 4}};
        if (version >= 3) {
            TxRotationInfoClass::data rotation;
            rotation.flags = 7;
            const double angle = 30.0;
            rotation.angles[0] = PdFloatFromDouble(angle);
            out << rotation;
        }
        out.EndStructIO();
        for (char c : std::string("Hello"))
            out << static_cast<uint8_t>(c);
        if (extraTextByte)
            out << uint8_t{0};
        Bytes b = fileio_test::HandleBytes(out.DetachDataHandle());
        b[0] = version;   // the writer keeps no version 4 in memory; a packed text may still carry it
        return b;
    }
};

FmtRecordClass::data FormatRun(int32_t start, uint8_t style)
{
    FmtRecordClass::data r;
    r.start = start;
    r.font = 21;
    r.size = 12;
    r.style = style;
    return r;
}

}  // namespace

TEST(TextRecords, PackedTextPartsBetweenMemoryAndCommonFiles)
{
    PackedText text;
    text.runs = {FormatRun(0, 0x01), FormatRun(3, 0x02)};
    const Bytes mem = text.Build();
    ASSERT_EQ(mem[0], 4);
    Bytes common;
    const Bytes back = ToCommonAndBack(mem, &common);
    // Version 4 is kept in common files and written as 3 to memory; all else comes back.
    EXPECT_EQ(common[0], 4);
    Bytes want = mem;
    want[0] = 3;
    EXPECT_EQ(back, want);
    // The text and its extra byte close both forms unchanged.
    EXPECT_EQ(Bytes(common.end() - 6, common.end()), Bytes(mem.end() - 6, mem.end()));
}

TEST(TextRecords, PartsLongerThanTheirRecordsAndRecordsOutOfStep)
{
    PackedText text;
    text.runs = {FormatRun(0, 0x41)};
    text.rulerExtra = 4;
    text.formatExtra = 6;
    text.textLength = 9;
    const Bytes mem = text.Build();
    const Bytes back = ToCommonAndBack(mem);
    // The ruler keeps its 4 extra bytes and counts them; the format part drops its 6 and its size says so;
    // style bit 0x40 is cleared; the record's text length becomes the header's text size.
    ASSERT_EQ(back.size(), mem.size() - 6);
    EXPECT_EQ(Get32(back, 6), Get32(mem, 6));
    EXPECT_EQ(Get32(back, 10), 24);
    EXPECT_EQ(Get32(back, 26 + 70), 5);
    const size_t formatAt = 128 + static_cast<size_t>(Get32(mem, 6));
    EXPECT_EQ(back[formatAt + 8], 0x01);
}

TEST(TextRecords, ShortAndOverrunningRecordsAreCarriedWithinOneByteOrder)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes overrun = PackedText{.version = 3, .runs = {FormatRun(0, 0)}}.Build();
    overrun[25] = 0x7F;        // a text size far past the stored size,
    overrun[26 + 70 + 3] = 0x7F;   // and the record's own count with it
    const Case cases[] = {
        {"under 162 bytes", Bytes(161, 0x5A)},
        {"parts past the stored size", overrun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes back = ToCommonAndBack(c.bytes);
        EXPECT_EQ(back, c.bytes);
        EXPECT_EQ(ErrorOf([&] { Through(c.bytes, kMem, kMemVPR, kOldBig, kOldVPR, Packed(c.bytes)); }),
                  kQVErrReadingFile)
            << "bytes carried unchanged across byte orders";
    }
    EXPECT_TRUE(Through({}, kMem, kMemVPR, kCommon, kCommonVPR, Packed({})).empty());
    EXPECT_EQ(ErrorOf([] {
        Through(Bytes(4), kMem, kMemVPR, kCommon, kCommonVPR,
                [](QVStream& in, QVStream& out, TranslationData& td) { TxPackedRecordClass().Translate(in, out, td); });
    }), kQVErrHandleStreamed);
}

namespace {

// A styled text as the engine packs it: three runs (a bold one in the middle), two tab stops, a selection and a
// rotation record.
Bytes EnginePacking()
{
    const LargeRectRec rects[2] = {{0, 0, 4096, 51200}, {256, 512, 2560, 51200}};
    TXHandle record = TXNew(0, rects, nullptr, nullptr);
    EXPECT_TRUE(record && TXSet(record, "Styled\ttext", 11));
    RuleRecord ruler = TXDefaultRuler();
    ruler.tabCount = 2;
    uint8_t bytes[sizeof ruler + 2 * sizeof(TabRecord)];
    const TabRecord tabs[2] = {{18432, 0, 0}, {36864, 3, 0}};
    std::memcpy(bytes, &ruler, sizeof ruler);
    std::memcpy(bytes + sizeof ruler, tabs, sizeof tabs);
    EXPECT_EQ(TXSetRuler(record, bytes, int32_t(sizeof bytes)), noErr);
    (**record).selStart = 2;
    (**record).selEnd = 4;
    FmtRecord bold{};
    TXModFormat(record, &bold, kTXModBold);
    (**record).hRotation = NewHandleClear(sizeof(TxRotationInfo));
    TxRotationInfo turned{};
    turned.angle = 30;
    turned.sine = 0.5;
    turned.cosine = 0.8660254037844386;
    turned.width = 51200;
    std::memcpy(*(**record).hRotation, &turned, sizeof turned);
    Handle packed = TXPack(record);
    EXPECT_TRUE(packed);
    const Bytes out = fileio_test::HandleBytes(packed);
    DisposeHandle(packed);
    TXDispose(record);
    return out;
}

uint32_t Get32BE(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

uint16_t Get16BE(const Bytes& b, size_t at)
{
    return uint16_t(b[at] << 8 | b[at + 1]);
}

}  // namespace

// The engine's packing goes through a common file and through an old Macintosh file and comes back byte for
// byte; the old file holds the header, the record, the ruler, the lines and the rotation record at their
// memory places, most significant byte first, and its runs with the 4-byte text shadow of those files.
TEST(TextRecords, TheEnginesPackedTextTranslatesAcrossByteOrders)
{
    const Bytes mem = EnginePacking();
    ASSERT_GT(mem.size(), 128u);
    EXPECT_EQ(ToCommonAndBack(mem), mem);
    const Bytes old = Through(mem, kMem, kMemVPR, kOldBig, kOldVPR, Packed(mem));
    EXPECT_EQ(Through(old, kOldBig, kOldVPR, kMem, kMemVPR, Packed(old)), mem);

    EXPECT_EQ(old[0], 3);
    const int32_t ruler = Get32(mem, 6), formats = Get32(mem, 10), lines = Get32(mem, 14);
    ASSERT_EQ(old.size(), mem.size() - 4 * 4) << "each run's shadow 4 bytes shorter";
    EXPECT_EQ(ruler, 22 + 2 * 6);
    EXPECT_EQ(formats, 4 * 24) << "the bold run splits the text in three, then the closing run";
    EXPECT_EQ(Get32(mem, 18), 108);
    EXPECT_EQ(Get32BE(old, 6), uint32_t(ruler));
    EXPECT_EQ(Get32BE(old, 10), 4u * 20) << "four runs of 20 bytes";
    EXPECT_EQ(Get32BE(old, 22), 12u) << "the text size: 11 bytes and the closing space";
    EXPECT_EQ(Get32BE(old, 26 + 40), 2u) << "selStart";
    EXPECT_EQ(Get32BE(old, 26 + 70), 12u) << "textLength";
    EXPECT_EQ(Get16BE(old, 26 + 84), 4u) << "formatCount";
    EXPECT_EQ(Get32BE(old, 26 + 74), 0u) << "no handle is stored";
    const size_t rulerAt = 128, runsAt = rulerAt + size_t(ruler), linesAt = runsAt + 4 * 20;
    EXPECT_EQ(Get16BE(old, rulerAt + 20), 2u) << "tabCount";
    EXPECT_EQ(Get32BE(old, rulerAt + 22 + 6), 36864u) << "the second stop's position";
    EXPECT_EQ(old[rulerAt + 22 + 6 + 4], 3) << "a decimal stop";
    EXPECT_EQ(Get32BE(old, runsAt + 20), 2u) << "the bold run's start";
    EXPECT_EQ(old[runsAt + 20 + 8], 1) << "its face";
    EXPECT_EQ(Get32BE(old, linesAt + 14 * size_t(Get16BE(old, 26 + 78))), 12u) << "the closing line record";
    const size_t rotationAt = linesAt + size_t(lines);
    EXPECT_EQ(Get16BE(old, rotationAt + 16), 30u) << "the angle";
    EXPECT_EQ(Get32BE(old, rotationAt + 100), 51200u) << "the width";
    EXPECT_EQ(Bytes(old.end() - 12, old.end()), Bytes(mem.end() - 12, mem.end())) << "the text's bytes";
}

// The packing of the build before this engine (a header, a 40-byte record, its text and ruler) is carried
// unchanged within one byte order, as any packing whose parts do not add up.
TEST(TextRecords, TheEarlierPackingIsCarriedWithinOneByteOrder)
{
    Bytes earlier(128 + 40 + 8 + 6 + 22, 0);
    earlier[0] = 3;
    const int32_t record = 40 + 8 + 6 + 22, text = 6, rulerLength = 22;
    std::memcpy(earlier.data() + 4, &record, 4);
    std::memcpy(earlier.data() + 128 + 40, &text, 4);
    std::memcpy(earlier.data() + 128 + 44, &rulerLength, 4);
    std::memcpy(earlier.data() + 128 + 48, "Item  ", 6);
    EXPECT_EQ(ToCommonAndBack(earlier), earlier);
}

TEST(TextRecords, BulletRulersAndFontEntries)
{
    const RunFn bullets = [](QVStream& in, QVStream& out, TranslationData& td) {
        BulletRuleRecordClass().Translate(in, out, td);
    };
    // A bullet ruler in memory: ruler head, bullet data head of 360 bytes, two bullets.
    auto build = [](int16_t kind, int16_t index, int32_t pictoSize) {
        QVHandleStream out(kMem, kMemVPR);
        TranslationData td;
        out.BeginStructIO(4);
        RulerHead rh;
        rh.values[0] = 77;
        WriteRulerHead(rh, out);
        ABulletDataClass::Head h;
        h.bulletCount = 2;
        h.levels[1].values[2] = 4096;
        h.levels[1].shorts[0] = 3;
        h.levels[2].style.kind = 5;
        h.pictos.sizes[static_cast<size_t>(index < 0 ? 0 : index % 5)] = pictoSize;
        h.value2 = 9;
        h.shorts[0] = 11;
        h.shorts[1] = 12;
        out.BeginStructIO(4);
        ABulletDataClass().WriteBaseData(h, out, td);
        out.BeginArrayIO(2);
        ABulletClass::data b1;
        b1.value = 1;
        b1.style.kind = kind;
        b1.style.index = index;
        ABulletClass::data b2;
        b2.value = 2;
        out << b1 << b2;
        out.EndArrayIO();
        out.EndStructIO();
        out.EndStructIO();
        return fileio_test::HandleBytes(out.DetachDataHandle());
    };
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(LevelInfoClass::data{}, kMem, kMemVPR), 58);
    const Bytes plain = build(0, 0, 0);
    EXPECT_EQ(plain.size(), 22u + 360u + 2u * 10u);
    const Bytes common = Through(plain, kMem, kMemVPR, kCommon, kCommonVPR, bullets);
    EXPECT_EQ(Through(common, kCommon, kCommonVPR, kMem, kMemVPR, bullets), plain);

    // A bullet of kind -2 at index 5 is no pictograph: the table's sizes name nothing to translate.
    const Bytes notPicto = build(-2, 5, 40);
    EXPECT_EQ(ErrorOf([&] { Through(notPicto, kMem, kMemVPR, kCommon, kCommonVPR, bullets); }), 0);

    // Font entries are 68 bytes in every form; common files keep 62 name bytes and a zero short.
    FileFontListClass::data font;
    for (int i = 0; i < 64; ++i)
        font.name[i] = static_cast<int8_t>('A' + i % 26);
    font.values[0] = 3;
    font.values[1] = 4;
    QVHandleStream fontOut(kMem, kMemVPR);
    fontOut << font;
    const Bytes fontMem = fileio_test::HandleBytes(fontOut.DetachDataHandle());
    const RunFn fonts = [](QVStream& in, QVStream& out, TranslationData& td) { FileFontListClass().Translate(in, out, td); };
    const Bytes fontCommon = Through(fontMem, kMem, kMemVPR, kCommon, kCommonVPR, fonts);
    ASSERT_EQ(fontMem.size(), 68u);
    ASSERT_EQ(fontCommon.size(), 68u);
    EXPECT_EQ(fontCommon[62], 0);
    EXPECT_EQ(fontCommon[63], 0);
    Bytes want = fontMem;
    want[62] = want[63] = 0;
    EXPECT_EQ(Through(fontCommon, kCommon, kCommonVPR, kMem, kMemVPR, fonts), want);
}

namespace {

// The pictograph table of a bulleted packed text, read back from its stored form.
PictoOffsetsClass::data PictosOf(const Bytes& text, const TranslationParams& params, const VPRInfo& vpr)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(text.size()));
    std::memcpy(*h, text.data(), text.size());
    QVHandleStream in(h, In(params), vpr);
    TranslationData td;
    in.BeginStructIO(4);
    TxPackedRecordClass::Head head;
    TxPackedRecordClass().ReadBaseData(head, in, td);
    in.BeginStructIO(4);
    RulerHead ruler;
    ReadRulerHead(ruler, in);
    in.BeginStructIO(4);
    ABulletDataClass::Head bullets;
    ABulletDataClass().ReadBaseData(bullets, in, td);
    return bullets.pictos;
}

// Memory offsets of the pictograph table's offsets and sizes in BulletedText: header 128, ruler head 22, the
// bullet head's two bytes and five levels of 58, the table's first long.
constexpr size_t kMemPictoOffsets = 128 + 22 + 2 + 5 * 58 + 4;
constexpr size_t kMemPictoSizes = kMemPictoOffsets + 20;

void Set32(Bytes& b, size_t at, int32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

}  // namespace

// Pictograph bullets at indexes 0 and 2: each pictograph's table is translated into the destination's form
// (a common file's table is larger), the destination's offsets and sizes say where each one lies, and the
// text comes back to memory byte for byte, from an old big-endian file too. The first table's two slots leave the second one's length on a long that is not on an 8-byte
// boundary of the common file's structure.
TEST(TextRecords, PictographBulletsTranslateTheirTables)
{
    const fileio_test::BulletedText text{0, 2,
                                         {fileio_test::ShapeTable(kDrawingTypeRect, {256, 512, 2048, 4096}, 2),
                                          fileio_test::ShapeTable(kDrawingTypeOval, {0, 0, 1024, 1024})}};
    const Bytes mem = text.Build();
    const PictoOffsetsClass::data memPictos = PictosOf(mem, kMem, kMemVPR);
    ASSERT_EQ(Get32(mem, kMemPictoSizes), memPictos.sizes[0]);
    ASSERT_GT(memPictos.sizes[0], 0);
    ASSERT_GT(memPictos.sizes[2], 0);

    Bytes common;
    const Bytes back = ToCommonAndBack(mem, &common);
    const PictoOffsetsClass::data commonPictos = PictosOf(common, kCommon, kCommonVPR);
    EXPECT_GT(commonPictos.sizes[0], memPictos.sizes[0]) << "the table in its common-file form";
    EXPECT_GT(commonPictos.sizes[2], memPictos.sizes[2]);
    EXPECT_EQ(commonPictos.sizes[1], 0);
    EXPECT_EQ(commonPictos.offsets[0], 0);
    EXPECT_EQ(commonPictos.offsets[1], commonPictos.sizes[0]) << "where a pictograph after the first would begin";
    EXPECT_EQ(commonPictos.offsets[2], commonPictos.sizes[0]);
    EXPECT_EQ(commonPictos.offsets[3], commonPictos.offsets[2] + commonPictos.sizes[2]);
    const PictoOffsetsClass::data backPictos = PictosOf(back, kMem, kMemVPR);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(backPictos.sizes[k], memPictos.sizes[k]) << k;
        if (memPictos.sizes[k] != 0) {
            EXPECT_EQ(backPictos.offsets[k], memPictos.offsets[k]) << k;
        }
    }
    EXPECT_EQ(back, mem);

    const Bytes old = Through(mem, kMem, kMemVPR, kOldBig, kOldVPR, Packed(mem));
    EXPECT_EQ(Through(old, kOldBig, kOldVPR, kMem, kMemVPR, Packed(old)), mem);
    for (Handle h : text.tables)
        DisposeHandle(h);
}

// Stored pictograph offsets and sizes are checked before they are followed; a table that does not start at its
// first pictograph is carried unchanged (within one byte order only).
TEST(TextRecords, DamagedPictographTables)
{
    const fileio_test::BulletedText text{0, 2,
                                         {fileio_test::ShapeTable(kDrawingTypeRect, {256, 512, 2048, 4096}),
                                          fileio_test::ShapeTable(kDrawingTypeOval, {0, 0, 1024, 1024})}};
    const Bytes mem = text.Build();
    const int32_t size0 = Get32(mem, kMemPictoSizes);
    struct Case {
        const char* name;
        size_t at;
        int32_t value;
    };
    const Case refused[] = {
        {"a size smaller than its table", kMemPictoSizes, size0 - 8},
        {"a pictograph inside the one before it", kMemPictoOffsets + 8, size0 - 4},
        {"an offset past the text", kMemPictoOffsets + 8, 0x10000},
        {"a negative size", kMemPictoSizes + 8, -4},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Bytes damaged = mem;
        Set32(damaged, c.at, c.value);
        EXPECT_EQ(ErrorOf([&] { Through(damaged, kMem, kMemVPR, kCommon, kCommonVPR, Packed(damaged)); }),
                  kQVErrReadingFile);
    }
    Bytes unplaced = mem;
    Set32(unplaced, kMemPictoOffsets, 4);
    EXPECT_EQ(ToCommonAndBack(unplaced), unplaced);
    EXPECT_EQ(ErrorOf([&] { Through(unplaced, kMem, kMemVPR, kOldBig, kOldVPR, Packed(unplaced)); }),
              kQVErrReadingFile);
    for (Handle h : text.tables)
        DisposeHandle(h);
}
