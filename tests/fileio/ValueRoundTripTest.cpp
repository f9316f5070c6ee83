// ValueRoundTripTest.cpp - every value operator through every stream kind and byte order:
// memory form -> common file -> old big- and little-endian files -> compound file -> memory form.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/MemoryStreams.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace QVIO;
using namespace fileio_test;

namespace {

// One record holding every kind of value the operators move.
struct AllValues {
    // The signed and unsigned fields take values whose sign or top bit matters, so a wrong
    // widening shows: 250 read as a signed byte would come back as -6.
    int8_t s8 = -5;
    uint8_t u8 = 250;
    char c = 'q';
    bool flag = true;
    int16_t s16 = -12345;
    // The two bytes differ, so a missed or doubled byte swap shows: 54321 is 0xD431, and swapped
    // it would read 0x31D4, which is 12756.
    uint16_t u16 = 54321;
    int32_t s32 = -123456789;
    uint32_t u32 = 0xDEADBEEF;
    double d = -1.0 / 3.0;
    Point pt{-7, 300};
    Rect r{1, -2, 30000, -32768};
    PdFloat f[12];
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // a, b and c would become part of the escape. The first byte, 3, is the length of the text
    // after it.
    unsigned char pascal[256] = "\x03" "abc";
    char cstr[16] = "hello";
};

// The edge cases of a double: both zeros, two subnormals, both infinities, a NaN, the largest
// value and the smallest normal magnitude, then ordinary fractions. The count must match
// AllValues::f and the loops that run to 12.
const double kSpecials[12] = {0.0,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              -2.5e-310,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::min(),
                              1e300,
                              0.1,
                              123456789.123456789};

AllValues MakeValues()
{
    // The member defaults fill everything but f, which has no initializer and holds nothing usable
    // until the loop has run.
    AllValues v;
    for (int i = 0; i < 12; ++i)
        v.f[i] = PdFloatFromDouble(kSpecials[i]);
    return v;
}

// Read must mirror this exactly, with the same field order, the same struct bracket and the
// strings last; a field added to one has to be added to the other and to ExpectSame.
void Write(QVStream& s, const AllValues& v)
{
    s.BeginStructIO(8);
    s << v.s8 << v.u8 << v.c << v.flag << v.s16 << v.u16 << v.s32 << v.u32 << v.d << v.pt << v.r;
    for (const PdFloat& f : v.f)
        s << f;
    s.WritePString(v.pascal);
    s.WriteCString(v.cstr);
    s.EndStructIO();
}

void Read(QVStream& s, AllValues& v)
{
    s.BeginStructIO(8);
    s >> v.s8 >> v.u8 >> v.c >> v.flag >> v.s16 >> v.u16 >> v.s32 >> v.u32 >> v.d >> v.pt >> v.r;
    for (PdFloat& f : v.f)
        s >> f;
    s.ReadPString(v.pascal);
    // The size passed is the whole array, 16 bytes, of which "hello" and its terminator need 6.
    s.ReadCString(v.cstr, sizeof v.cstr);
    s.EndStructIO();
}

// Compares representations because == would call 0.0 and -0.0 equal and so miss a lost sign.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, 8) == 0;
}

void ExpectSame(const AllValues& a, const AllValues& b, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(a.s8, b.s8);
    EXPECT_EQ(a.u8, b.u8);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.s16, b.s16);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.s32, b.s32);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_TRUE(SameBits(a.d, b.d));
    EXPECT_EQ(std::memcmp(&a.pt, &b.pt, sizeof a.pt), 0);
    EXPECT_EQ(std::memcmp(&a.r, &b.r, sizeof a.r), 0);
    for (int i = 0; i < 12; ++i) {
        const double x = PdFloatToDouble(a.f[i]);
        const double y = PdFloatToDouble(b.f[i]);
        // A NaN only has to stay a NaN; its sign and payload bits may change on the way. Every
        // other value must match bit for bit.
        if (std::isnan(x))
            EXPECT_TRUE(std::isnan(y)) << "float " << i;
        else
            EXPECT_TRUE(SameBits(x, y)) << "float " << i << ": " << x << " became " << y;
    }
    // Compares the length byte and the characters it counts, here 3 + 1 = 4 bytes. What lies
    // behind them in the 256-byte buffer is not compared.
    EXPECT_EQ(std::memcmp(a.pascal, b.pascal, a.pascal[0] + 1u), 0);
    EXPECT_STREQ(a.cstr, b.cstr);
}

// Reads one record from in and writes it to out: one translation step.
void Translate(QVStream& in, QVStream& out)
{
    // A fresh record already holds the expected values through its member defaults, so without the
    // clearing a field that Read skipped would still compare equal.
    AllValues v;
    std::memset(static_cast<void*>(&v), 0, sizeof v);   // every field must come from the stream
    Read(in, v);
    Write(out, v);
}

TranslationParams Input(TranslationParams p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// Translates the memory image into a data-fork file with params, then back into a new memory image.
Handle ThroughDataFork(Handle memory, const std::string& path, const TranslationParams& params, const VPRInfo& vpr)
{
    // Leaves an empty file at path before the output stream opens it.
    WriteFileBytes(path, {});
    {
        // The inner block ends both streams' lives before the same file is opened again for
        // reading.
        QVHandleStream in(memory, Input(MemParams()), MemVPR());
        QVMTypeFileStream out(FileRef{path}, params, vpr);
        out.OpenDataFork(2);
        Translate(in, out);
        out.CloseDataFork();
        // The caller keeps memory and disposes of it after this returns, so the stream must give
        // the handle up first.
        in.DetachDataHandle();
    }
    QVMTypeFileStream in(FileRef{path}, Input(params), vpr);
    in.OpenDataFork(1);
    QVHandleStream out(MemParams(), MemVPR());
    Translate(in, out);
    // Values alone could match while bytes were left over at the end; this also catches a writer
    // and a reader that disagree on the total size.
    EXPECT_EQ(in.GetMarker(), in.GetLength()) << "reader consumed what the writer wrote";
    in.CloseDataFork();
    // The new handle passes to the caller, who disposes of it.
    return out.DetachDataHandle();
}

}  // namespace

TEST(ValueRoundTrip, EveryValueThroughEveryStreamKindAndByteOrder)
{
    ScratchDir dir;
    const AllValues original = MakeValues();
    QVHandleStream memory(MemParams(), MemVPR());
    Write(memory, original);
    Handle image = memory.DetachDataHandle();

    struct Leg { const char* name; TranslationParams params; VPRInfo vpr; };
    // The names double as file names in the scratch directory, and "common file" is read back by
    // that name after the loop.
    const Leg legs[] = {
        {"common file", CommonParams(kStreamUsageOutput), CommonVPR()},
        {"old big-endian file", OldBigParams(kStreamUsageOutput), OldVPR(kPlatformMac)},
        {"old little-endian file", OldLittleParams(kStreamUsageOutput), VPRInfo(kVersion4, kPlatformWin, kRepresentationFile)},
    };
    // The legs are chained: each one starts from the image the previous one returned, so a loss in
    // one form carries into the next and the comparison with original names the first leg that
    // shows it.
    for (const Leg& leg : legs) {
        const Handle next = ThroughDataFork(image, dir.Path(leg.name), leg.params, leg.vpr);
        QVIODisposeHandle(image);
        image = next;
        AllValues back;
    std::memset(static_cast<void*>(&back), 0, sizeof back);
        QVHandleStream reader(image, Input(MemParams()), MemVPR());
        Read(reader, back);
        // The image is still needed as the next leg's input, so the reader lets go of it.
        reader.DetachDataHandle();
        ExpectSame(original, back, leg.name);
    }
    // Saving the image that came back writes the same common file again, byte for byte.
    QVIODisposeHandle(ThroughDataFork(image, dir.Path("again"), CommonParams(kStreamUsageOutput), CommonVPR()));
    // By now the image has passed through all three forms, so equal bytes mean the old files lost
    // nothing the common form stores.
    EXPECT_EQ(ReadFileBytes(dir.Path("again")), ReadFileBytes(dir.Path("common file")));

    // The common file's bytes through a compound file's "Contents" stream.
    const std::vector<uint8_t> common = ReadFileBytes(dir.Path("common file"));
    {
        QVStructuredStorageStream out(FileRef{dir.Path("doc.cfb")}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        int32_t count = static_cast<int32_t>(common.size());
        // The bytes are already in common form, so they go in raw instead of through the value
        // operators.
        ASSERT_EQ(out.PutBytesNoAlignment(common.data(), count), 0);
        out.MarkWriteComplete();
        out.CloseDataFork();
    }
    QVStructuredStorageStream in(FileRef{dir.Path("doc.cfb")}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    QVHandleStream out(MemParams(), MemVPR());
    Translate(in, out);
    in.CloseDataFork();
    AllValues back;
    std::memset(static_cast<void*>(&back), 0, sizeof back);
    // This reader keeps the handle it is given; image is a separate one, left from the last leg
    // and disposed of below.
    QVHandleStream reader(out.DetachDataHandle(), Input(MemParams()), MemVPR());
    Read(reader, back);
    ExpectSame(original, back, "compound file");
    QVIODisposeHandle(image);
}

TEST(ValueRoundTrip, EveryValueReadFromTheWindowsVersion5Form)
{
    // A Windows version-5 file: little-endian, packing 8, and its floats are plain doubles.
    const VPRInfo win5(kVersion5, kPlatformWin, kRepresentationFile);
    const AllValues original = MakeValues();
    QVHandleStream file(TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign8, kStreamUsageOutput), win5);
    Write(file, original);
    // The reader gets the common parameters, not the writer's, but the same version info, win5.
    QVHandleStream in(file.DetachDataHandle(), CommonParams(kStreamUsageInput), win5);
    QVHandleStream memory(MemParams(), MemVPR());
    Translate(in, memory);
    QVHandleStream reader(memory.DetachDataHandle(), Input(MemParams()), MemVPR());
    AllValues back;
    std::memset(static_cast<void*>(&back), 0, sizeof back);
    Read(reader, back);
    ExpectSame(original, back, "Windows version-5 form");
}

TEST(ValueRoundTrip, WindowsVersion5FilesHoldPlainDoubles)
{
    // In a Windows version-5 file a PdFloat is an 8-byte double and two bytes, no conversion.
    const VPRInfo win5(kVersion5, kPlatformWin, kRepresentationFile);
    // The writer is told the double format directly and carries the memory version info; only the
    // reader is told that the data is win5.
    QVHandleStream w(TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign8, kStreamUsageOutput), MemVPR());
    w << PdFloatFromDouble(0.1);
    QVHandleStream r(w.DetachDataHandle(), CommonParams(kStreamUsageInput), win5);
    PdFloat f{};
    r >> f;
    // Exact equality is right here: the same double goes in and must come out without rounding.
    EXPECT_EQ(PdFloatToDouble(f), 0.1);
}
