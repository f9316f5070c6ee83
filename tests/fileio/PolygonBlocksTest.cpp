// PolygonBlocksTest.cpp - polygons and multi-polygons between memory and the stored forms, in memory and
// through a file: the bytes of the field layout for point counts around the runs the points move in, an item
// that starts where a pad falls, a chart's many small polygons read and written through a compound file's
// windows, (the field-by-field translation, its pad kept), and damaged items failing
// with the code of the check or the read that stops them.
#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/sheetrecords/PolyPoints.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/LException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace QVIO;
using namespace fileio_test;

namespace {

// A stored form: byte order, the wide layout's fillers after a polygon's count, the streams' parameters.
struct Form {
    const char* name;
    bool bigEndian;
    bool fillers;
    TranslationParams (*params)(EStreamUsage);
    VPRInfo vpr;
};

TranslationParams MemoryParams(EStreamUsage usage)
{
    return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, usage);
}

const Form kMemory{"memory", false, false, MemoryParams, MemVPR()};
const Form kStored[] = {
    {"common file", false, true, CommonParams, CommonVPR()},
    {"old big-endian file", true, false, OldBigParams, OldVPR(kPlatformMac)},
};

template <typename T>
void Put(std::vector<uint8_t>& v, T value, bool bigEndian)
{
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (size_t k = 0; k < sizeof value; ++k)
        v.push_back(bytes[bigEndian ? sizeof value - 1 - k : k]);
}

// A polygon of count points with distinct coordinates (seed tells polygons apart), laid out field by field.
void PutPolygon(std::vector<uint8_t>& v, const Form& f, int32_t count, int32_t seed)
{
    Put<uint16_t>(v, uint16_t(count), f.bigEndian);
    if (f.fillers)
        v.insert(v.end(), {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC});
    for (int32_t k = 0; k < count; ++k) {
        Put<int32_t>(v, seed * 65536 + k * 7919, f.bigEndian);
        Put<int32_t>(v, -k - seed - 1, f.bigEndian);
    }
}

std::vector<uint8_t> PolygonBlock(const Form& f, int32_t count)
{
    std::vector<uint8_t> v;
    PutPolygon(v, f, count, 3);
    return v;
}

// The byte size is the memory form's and travels unchanged; 0x01020304 shows its byte order.
std::vector<uint8_t> MultiPolygon(const Form& f, const std::vector<int32_t>& counts)
{
    std::vector<uint8_t> v;
    Put<int32_t>(v, 0x01020304, f.bigEndian);
    Put<int32_t>(v, int32_t(counts.size()), f.bigEndian);
    for (size_t i = 0; i < counts.size(); ++i)
        PutPolygon(v, f, counts[i], int32_t(i));
    return v;
}

Handle BytesHandle(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

using Translator = std::function<void(QVStream&, QVStream&)>;

void TranslatePolygon(QVStream& in, QVStream& out)
{
    TranslationData td;
    PolyPointsClass().Translate(in, out, td);
}

void TranslateMultiPolygon(QVStream& in, QVStream& out)
{
    TranslationData td;
    MultiPolyClass().Translate(in, out, td);
}

enum class Through { memory, file };

struct Result {
    std::vector<uint8_t> bytes;
    int32_t end = 0;   // where reading stopped
};

// input, of form from, translated to form to; the stored side is a file when through says so.
Result Move(const std::vector<uint8_t>& input, const Form& from, const Form& to, Through through,
            const Translator& translate)
{
    Result r;
    test_support::ScratchFile scratch("fileio-polygons");
    if (through == Through::memory || (&from == &kMemory && &to == &kMemory)) {
        QVHandleStream in(BytesHandle(input), from.params(kStreamUsageInput), from.vpr);
        QVHandleStream out(to.params(kStreamUsageOutput), to.vpr);
        translate(in, out);
        r.end = in.GetMarker();
        Handle h = out.DetachDataHandle();
        r.bytes = HandleBytes(h);
        DisposeHandle(h);
    } else if (&from == &kMemory) {
        QVHandleStream in(BytesHandle(input), from.params(kStreamUsageInput), from.vpr);
        WriteFileBytes(scratch.Path(), {});
        QVMTypeFileStream out(FileRef{scratch.Path()}, to.params(kStreamUsageOutput), to.vpr);
        out.OpenDataFork(2);
        translate(in, out);
        out.CloseDataFork();
        r.end = in.GetMarker();
        r.bytes = ReadFileBytes(scratch.Path());
    } else {
        WriteFileBytes(scratch.Path(), input);
        QVMTypeFileStream in(FileRef{scratch.Path()}, from.params(kStreamUsageInput), from.vpr);
        in.OpenDataFork(1);
        QVHandleStream out(to.params(kStreamUsageOutput), to.vpr);
        translate(in, out);
        r.end = in.GetMarker();
        in.CloseDataFork();
        Handle h = out.DetachDataHandle();
        r.bytes = HandleBytes(h);
        DisposeHandle(h);
    }
    return r;
}

// The code a translation fails with; 0 when it does not fail.
int32_t FailureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Point counts around the 512 points (4,096 bytes) the destination's bytes are held in, and the largest.
const std::vector<int32_t> kCounts = {0, 1, 2, 509, 510, 511, 512, 513, 1024, 1025, 65535};

}  // namespace

TEST(PolygonBlocks, EveryCountMakesTheFieldLayoutBothWays)
{
    for (Through through : {Through::memory, Through::file})
        for (const Form& stored : kStored) {
            SCOPED_TRACE(testing::Message() << stored.name << (through == Through::file ? " through a file" : ""));
            for (int32_t count : kCounts) {
                SCOPED_TRACE(testing::Message() << count << " points");
                const std::vector<uint8_t> memory = PolygonBlock(kMemory, count), file = PolygonBlock(stored, count);
                EXPECT_EQ(Move(memory, kMemory, stored, through, TranslatePolygon).bytes, file);
                const Result back = Move(file, stored, kMemory, through, TranslatePolygon);
                EXPECT_EQ(back.bytes, memory);
                EXPECT_EQ(back.end, int32_t(file.size()));
            }
            // Every count in one multi-polygon: heads and points fall on and across the held bytes' edge.
            for (const std::vector<int32_t>& counts : {std::vector<int32_t>{}, std::vector<int32_t>{0}, kCounts}) {
                SCOPED_TRACE(testing::Message() << counts.size() << " polygons");
                const std::vector<uint8_t> memory = MultiPolygon(kMemory, counts), file = MultiPolygon(stored, counts);
                EXPECT_EQ(Move(memory, kMemory, stored, through, TranslateMultiPolygon).bytes, file);
                const Result back = Move(file, stored, kMemory, through, TranslateMultiPolygon);
                EXPECT_EQ(back.bytes, memory);
                EXPECT_EQ(back.end, int32_t(file.size()));
            }
        }
}

// An item whose start a pad must move (a common file's polygon two bytes into a structure) takes its pads as
// the field-by-field translation gives them: the structure's 0xBB in front of the head, none inside.
TEST(PolygonBlocks, ItemWherePadsFallKeepsThem)
{
    const Form& common = kStored[0];
    for (int32_t count : {0, 1, 600}) {
        SCOPED_TRACE(testing::Message() << count << " points");
        auto translate = [](QVStream& in, QVStream& out) {
            out.BeginStructIO(4);
            out << uint16_t{0x4142};
            TranslatePolygon(in, out);
            out.EndStructIO();
        };
        std::vector<uint8_t> expect = {0x42, 0x41, 0xBB, 0xBB};
        const std::vector<uint8_t> polygon = PolygonBlock(common, count);
        expect.insert(expect.end(), polygon.begin(), polygon.end());
        EXPECT_EQ(Move(PolygonBlock(kMemory, count), kMemory, common, Through::file, translate).bytes, expect);
    }
}

// A count that claims more than the item's input holds fails with the count check's code before anything is
// read for it; an input that ends inside a head fails with the read's own code (a file's end of file).
TEST(PolygonBlocks, DamagedItemsFailWithTheirCodes)
{
    struct Damage {
        const char* what;
        std::vector<uint8_t> (*make)(const Form&);   // the damaged item in a little-endian form
        bool multi;
        int32_t memoryCode, fileCode;   // reading memory; reading a file
    };
    const Damage kDamage[] = {
        {"points claimed past the input", [](const Form& f) { auto v = PolygonBlock(f, 40); v.pop_back(); return v; },
         false, kQVErrReadingFile, kQVErrReadingFile},
        {"the largest count and no points", [](const Form& f) { auto v = PolygonBlock(f, 0); v[0] = v[1] = 0xFF; return v; },
         false, kQVErrReadingFile, kQVErrReadingFile},
        {"input ends inside the count", [](const Form&) { return std::vector<uint8_t>{7}; }, false,
         kQVErrReadPastEnd, eofErr},
        {"polygons claimed past the input", [](const Form& f) { auto v = MultiPolygon(f, {1, 2}); v[4] = 100; return v; },
         true, kQVErrReadingFile, kQVErrReadingFile},
        {"a polygon's points past the input",
         [](const Form& f) { auto v = MultiPolygon(f, {1, 2}); v.resize(v.size() - 8); return v; }, true,
         kQVErrReadingFile, kQVErrReadingFile},
        {"input ends inside the head", [](const Form&) { return std::vector<uint8_t>{1, 2, 3, 4, 5}; }, true,
         kQVErrReadPastEnd, eofErr},
    };
    const Form& common = kStored[0];
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.what);
        const Translator translate = d.multi ? Translator(TranslateMultiPolygon) : Translator(TranslatePolygon);
        EXPECT_EQ(FailureOf([&] { Move(d.make(kMemory), kMemory, common, Through::memory, translate); }), d.memoryCode);
        EXPECT_EQ(FailureOf([&] { Move(d.make(common), common, kMemory, Through::memory, translate); }), d.memoryCode);
        EXPECT_EQ(FailureOf([&] { Move(d.make(common), common, kMemory, Through::file, translate); }), d.fileCode);
    }
}

// A multi-polygon read into memory is given room for the byte size its head names before its polygons are
// copied in: a size that is wrong (none, too small, too large, far past the input) still reads the polygons
// the item holds, and the handle is as long as they are.
TEST(PolygonBlocks, AWrongByteSizeInTheHeadChangesNothingRead)
{
    const Form& common = kStored[0];
    const std::vector<int32_t> counts(3000, 4);
    const std::vector<uint8_t> memory = MultiPolygon(kMemory, counts), file = MultiPolygon(common, counts);
    const auto whole = static_cast<uint32_t>(memory.size());
    for (uint32_t size : {0u, 1u, whole / 2, whole, whole + 4096, 4 * whole, 0x7FFFFFFFu, 0xFFFFFFF0u}) {
        SCOPED_TRACE(testing::Message() << "byte size " << size);
        std::vector<uint8_t> damaged = file;
        for (int i = 0; i < 4; ++i)
            damaged[size_t(i)] = uint8_t(size >> (8 * i));
        std::vector<uint8_t> expect = memory;   // the size travels as it was read (little-endian both sides)
        std::copy(damaged.begin(), damaged.begin() + 4, expect.begin());
        for (Through through : {Through::memory, Through::file})
            EXPECT_TRUE(Move(damaged, common, kMemory, through, TranslateMultiPolygon).bytes == expect);
    }
}

// A chart's multi-polygon: tens of thousands of four-point bars, read from a compound file whose read-ahead
// window ends inside polygons and inside heads, and written back to one, give the field layout both ways;
// one polygon's count raised past the input, deep inside the run, still fails with the count check's code.
TEST(PolygonBlocks, ManySmallPolygonsThroughACompoundFile)
{
    const Form& common = kStored[0];
    std::vector<int32_t> counts(9000, 4);
    for (size_t i = 0; i < counts.size(); i += 97)
        counts[i] = int32_t(i % 7);   // some of other sizes, so that the window's end falls anywhere
    const std::vector<uint8_t> memory = MultiPolygon(kMemory, counts), file = MultiPolygon(common, counts);
    ASSERT_GT(file.size(), 4u * 65536);
    test_support::ScratchFile scratch("fileio-polygons-compound");
    auto readBack = [&](const std::vector<uint8_t>& stored) {
        WriteCompoundFile(scratch.Path(), stored);
        QVStructuredStorageStream in(FileRef{scratch.Path()}, CommonParams(kStreamUsageInput), CommonVPR());
        in.OpenDataFork(1);
        QVHandleStream out(MemoryParams(kStreamUsageOutput), MemVPR());
        TranslateMultiPolygon(in, out);
        EXPECT_EQ(in.GetMarker(), int32_t(stored.size()));
        Handle h = out.DetachDataHandle();
        std::vector<uint8_t> bytes = HandleBytes(h);
        DisposeHandle(h);
        return bytes;
    };
    EXPECT_TRUE(readBack(file) == memory);
    {
        QVHandleStream in(BytesHandle(memory), MemoryParams(kStreamUsageInput), MemVPR());
        QVStructuredStorageStream out(FileRef{scratch.Path()}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        TranslateMultiPolygon(in, out);
        out.MarkWriteComplete();
        out.CloseDataFork();
        QVStructuredStorageStream back(FileRef{scratch.Path()}, CommonParams(kStreamUsageInput), CommonVPR());
        back.OpenDataFork(1);
        std::vector<uint8_t> written(file.size());
        int32_t count = int32_t(written.size());
        ASSERT_EQ(back.GetLength(), count);
        ASSERT_EQ(back.GetBytesNoAlignment(written.data(), count), 0);
        EXPECT_TRUE(written == file);
        back.CloseDataFork();
    }
    std::vector<uint8_t> damaged = file;
    damaged.resize(damaged.size() - 8);   // the last polygon claims a point more than is left
    EXPECT_EQ(FailureOf([&] { readBack(damaged); }), kQVErrReadingFile);
}
