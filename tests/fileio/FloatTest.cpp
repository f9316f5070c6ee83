// FloatTest.cpp - exact double <-> 80-bit extended conversion and TranslateFloat.
#include "fileio/streams/PlatformConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace QVIO;

namespace {

// Checks the conversion between doubles and 80-bit extended values, in both byte orders, and the
// byte swapping under it. TranslateFloat takes a value from one set of parameters to another:
// kNative is the form in memory, kExtLittle and kExtBig the forms in files. Results are compared
// bit by bit with hand-written bytes, with the starting value after a round trip or, on x86, with
// the processor's own long double.
PdFloat Bytes(std::initializer_list<uint8_t> b)
{
    PdFloat f{};
    std::copy(b.begin(), b.end(), f.bytes);
    return f;
}

bool SameBits(double a, double b)
{
    // Comparing with == would take 0.0 and -0.0 as equal and would fail for NaN.
    return std::memcmp(&a, &b, 8) == 0;
}

const TranslationParams kNative(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
const TranslationParams kExtLittle(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput);
const TranslationParams kExtBig(kEndianBig, kFloatFormatExtended80, kAlign2, kStreamUsageInput);

#if defined(__x86_64__) || defined(__i386__)
// This machine's long double is the same 80-bit format: an independent reference.
PdFloat HardwareExtended(double d)
{
    long double x = d;
    PdFloat f{};
    // A long double takes more than 10 bytes in memory, but only the first 10 carry the value; the
    // rest is padding and must not be compared.
    std::memcpy(f.bytes, &x, 10);
    return f;
}
#endif

}  // namespace

TEST(Float, KnownExtendedBytes)
{
    const double one = 1.0;
    const PdFloat x = QVIO_dtox80(&one);
    // Low byte first: the significand 0x8000000000000000 stands for 1.0, and the sign and exponent
    // word 0x3FFF is the bias 16383, meaning a power of 0.
    EXPECT_EQ(std::memcmp(x.bytes, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}).bytes, 10), 0);
    // The significand 0xC0... is 1.5 and the exponent 0x4000 is one above the bias, so the value
    // is 1.5 * 2 = 3.
    const PdFloat three = Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0x40});
    EXPECT_EQ(QVIO_x80tod(&three), 3.0);
    const double negZero = -0.0;
    const PdFloat nz = QVIO_dtox80(&negZero);
    EXPECT_EQ(std::memcmp(nz.bytes, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}).bytes, 10), 0);

    PdFloat big{};
    TranslateFloat(PdFloatFromDouble(1.0), big, kNative, kExtBig);
    EXPECT_EQ(std::memcmp(big.bytes, Bytes({0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}).bytes, 10), 0);
}

TEST(Float, EveryDoubleSurvivesTheExtendedForm)
{
    // The list takes in both zeros, the limits, infinities and denormals. The denormals matter
    // because the wider exponent of the extended form stores them as normal numbers, which have to
    // become denormal again on the way back.
    const double cases[] = {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3.0, 123456789.123456789, 1234.56789012345678,
                            1e300, -1e300, 2e-300, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                            4.9e-320, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double d : cases) {
        for (const TranslationParams& file : {kExtLittle, kExtBig}) {
            PdFloat stored{}, back{};
            TranslateFloat(PdFloatFromDouble(d), stored, kNative, file);
            TranslateFloat(stored, back, file, kNative);
            EXPECT_TRUE(SameBits(PdFloatToDouble(back), d)) << d;
        }
#if defined(__x86_64__) || defined(__i386__)
        const PdFloat mine = QVIO_dtox80(&d);
        EXPECT_EQ(std::memcmp(mine.bytes, HardwareExtended(d).bytes, 10), 0) << d;
#endif
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PdFloat stored{}, back{};
    TranslateFloat(PdFloatFromDouble(-nan), stored, kNative, kExtBig);
    TranslateFloat(stored, back, kExtBig, kNative);
    // For NaN only its kind and sign are checked, not the remaining bits.
    EXPECT_TRUE(std::isnan(PdFloatToDouble(back)));
    EXPECT_TRUE(std::signbit(PdFloatToDouble(back)));
}

#if defined(__x86_64__) || defined(__i386__)
TEST(Float, ExtendedToDoubleRoundsLikeTheHardware)
{
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 20000; ++i) {
        PdFloat x{};
        // Two cases in three have the top bit forced on, as normal numbers need; the third keeps
        // whatever the generator gave.
        const uint64_t significand = rng() | (i % 3 ? uint64_t{1} << 63 : 0);   // some unnormal/denormal
        // Every fifth exponent is taken from 0 to 0x7FFE, which leaves out infinity and NaN. The
        // others run from 15283 to 17482, that is from 2^-1100 to 2^1099, so they pass both ends
        // of the double range and test underflow, denormal rounding and overflow.
        std::memcpy(x.bytes, &significand, 8);
        const uint16_t exponent = static_cast<uint16_t>(i % 5 == 0 ? rng() % 0x7FFF          // anywhere
                                                       : 16383 - 1100 + rng() % 2200);  // near the double range
        const uint16_t signExp = static_cast<uint16_t>(exponent | ((rng() & 1) << 15));
        std::memcpy(x.bytes + 8, &signExp, 2);
        if (exponent != 0 && !(significand >> 63))
            continue;   // unnormals are invalid operands to the hardware
        long double reference;
        std::memcpy(&reference, x.bytes, 10);
        // The processor's own conversion is the reference, including how it rounds 64 significand
        // bits to 53.
        const double want = static_cast<double>(reference);
        const double got = QVIO_x80tod(&x);
        ASSERT_TRUE(SameBits(got, want)) << "case " << i << " exponent " << exponent;
    }
}
#endif

TEST(Float, ExtendedToExtendedReversesOnlyAcrossByteOrders)
{
    // These bytes have exponent 0x0A09 = 2569, far below the double range. A detour through a
    // double would turn them into zero, so the test passes only if the bytes are copied or
    // reversed as they are.
    const PdFloat x = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    PdFloat same{}, swapped{};
    TranslateFloat(x, same, kExtLittle, kExtLittle);
    TranslateFloat(x, swapped, kExtLittle, kExtBig);
    EXPECT_EQ(std::memcmp(same.bytes, x.bytes, 10), 0);
    EXPECT_EQ(swapped.bytes[0], 10);
    EXPECT_EQ(swapped.bytes[9], 1);
}

TEST(Float, ValuesRoundedOnceStayAsStored)
{
    // Files written with values rounded to 13 significant digits read back as those values.
    const double rounded = 123456789.12346;
    PdFloat stored{}, back{};
    TranslateFloat(PdFloatFromDouble(rounded), stored, kNative, kExtLittle);
    TranslateFloat(stored, back, kExtLittle, kNative);
    // Exact equality is right here: the 64-bit significand holds all 53 bits of a double, so
    // nothing is rounded.
    EXPECT_EQ(PdFloatToDouble(back), rounded);
}

TEST(Float, SwapPrimitives)
{
    const Rect r = PlatformConversionUtils::Swap(Rect{1, 2, 3, 4});
    // Each 16-bit field is swapped in its own place: 1 becomes 0x0100 = 256, and the four fields
    // keep their order.
    EXPECT_EQ(r.top, 256);
    EXPECT_EQ(r.left, 512);
    EXPECT_EQ(r.bottom, 768);
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(PlatformConversionUtils::Swap(int32_t{0x01020304}), 0x04030201);
    EXPECT_EQ(PlatformConversionUtils::Swap(PlatformConversionUtils::Swap(2.5)), 2.5);

    const PdFloat one = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
    PdFloat swapped{};
    swapPdFloatWithCopy(one, swapped);
    EXPECT_EQ(std::memcmp(swapped.bytes, Bytes({0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}).bytes, 10), 0);
    EXPECT_EQ(one.bytes[9], 0x3F) << "the source is not changed";
    // This one works in place, and a second reversal restores the original.
    swapPdFloat(swapped);
    EXPECT_EQ(std::memcmp(swapped.bytes, one.bytes, 10), 0);
}

TEST(Float, ExtendedValuesReadIntoMemoryHaveNoTrailingBytes)
{
    // Memory holds a double and two bytes that carry nothing: a value read back is the value saved.
    PdFloat stored{}, back{};
    const double x = -1234.5;
    TranslateFloat(PdFloatFromDouble(x), stored, kNative, kExtBig);
    TranslateFloat(stored, back, kExtBig, kNative);
    const PdFloat want = PdFloatFromDouble(x);
    // Compares ten bytes, not eight, so that anything left over from the extended form behind the
    // double would be noticed.
    EXPECT_EQ(std::memcmp(back.bytes, want.bytes, 10), 0);
}
