// PlatformConversion.cpp - swaps, exact double <-> 80-bit extended conversion, TranslateFloat.
#include "fileio/streams/PlatformConversion.h"

#include <loki/Singleton.h>

#include <algorithm>
#include <cstring>

namespace QVIO {

namespace {

constexpr uint64_t kMant52 = (uint64_t{1} << 52) - 1;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

uint64_t DoubleBits(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}

double BitsDouble(uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

void ReverseBytes(uint8_t* p, int n)
{
    std::reverse(p, p + n);
}

void StoreExtended(PdFloat& out, uint64_t significand, uint16_t signAndExponent)
{
    // Little-endian: the significand's bytes, then the sign and exponent.
    const uint8_t bytes[10] = {uint8_t(significand),       uint8_t(significand >> 8),  uint8_t(significand >> 16),
                               uint8_t(significand >> 24), uint8_t(significand >> 32), uint8_t(significand >> 40),
                               uint8_t(significand >> 48), uint8_t(significand >> 56), uint8_t(signAndExponent),
                               uint8_t(signAndExponent >> 8)};
    std::memcpy(out.bytes, bytes, sizeof bytes);
}

// Rounds significand >> shift to nearest, ties to even (shift 1..64; 0 handled by the caller).
uint64_t ShiftRoundEven(uint64_t significand, int shift)
{
    if (shift >= 65)
        return 0;   // below half the smallest unit
    const unsigned __int128 wide = significand;
    const uint64_t kept = shift == 64 ? 0 : static_cast<uint64_t>(wide >> shift);
    const unsigned __int128 rest = wide & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1)))
        return kept + 1;
    return kept;
}

double ExtendedToDouble(const PdFloat& x)
{
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)   // compilers make this one load on a little-endian machine
        significand = significand << 8 | x.bytes[i];
    const uint16_t signExp = static_cast<uint16_t>(x.bytes[8] | (x.bytes[9] << 8));
    const uint64_t sign = static_cast<uint64_t>(signExp >> 15) << 63;
    int32_t exponent = signExp & 0x7FFF;

    if (exponent == 0x7FFF) {
        if ((significand << 1) == 0)
            return BitsDouble(sign | (uint64_t{0x7FF} << 52));   // infinity
        uint64_t payload = (significand >> 11) & kMant52;
        if (payload == 0)
            payload = uint64_t{1} << 51;                        // keep it a NaN
        return BitsDouble(sign | (uint64_t{0x7FF} << 52) | payload);
    }
    if (significand == 0)
        return BitsDouble(sign);                                 // signed zero
    if (exponent == 0)
        exponent = 1;                                            // denormal: exponent of 1, no integer bit
    const int lead = __builtin_clzll(significand);
    significand <<= lead;
    exponent -= lead;
    // value = significand * 2^(exponent - 16383 - 63), significand's top bit set.
    int32_t biased = exponent - 16383 + 1023;
    if (biased >= 0x7FF)
        return BitsDouble(sign | (uint64_t{0x7FF} << 52));
    if (biased >= 1) {
        uint64_t mantissa = ShiftRoundEven(significand, 11);
        if (mantissa >> 53) {   // rounding carried into a new bit
            mantissa >>= 1;
            ++biased;
            if (biased >= 0x7FF)
                return BitsDouble(sign | (uint64_t{0x7FF} << 52));
        }
        return BitsDouble(sign | (static_cast<uint64_t>(biased) << 52) | (mantissa & kMant52));
    }
    // Denormal double: units of 2^-1074. A carry into bit 52 is the smallest normal, as encoded.
    const uint64_t units = ShiftRoundEven(significand, 12 - biased);
    return BitsDouble(sign | units);
}

PdFloat DoubleToExtended(double d)
{
    const uint64_t bits = DoubleBits(d);
    const uint16_t sign = static_cast<uint16_t>((bits >> 63) << 15);
    const uint32_t exponent = static_cast<uint32_t>((bits >> 52) & 0x7FF);
    const uint64_t mantissa = bits & kMant52;
    PdFloat out{};
    if (exponent == 0x7FF) {
        StoreExtended(out, kIntegerBit | (mantissa << 11), static_cast<uint16_t>(sign | 0x7FFF));
    } else if (exponent == 0 && mantissa == 0) {
        StoreExtended(out, 0, sign);
    } else if (exponent == 0) {
        const int lead = __builtin_clzll(mantissa);
        StoreExtended(out, mantissa << lead, static_cast<uint16_t>(sign | (15372 - lead)));
    } else {
        StoreExtended(out, kIntegerBit | (mantissa << 11), static_cast<uint16_t>(sign | (exponent - 1023 + 16383)));
    }
    return out;
}

}  // namespace

PdFloat PdFloatFromDouble(double d)
{
    PdFloat f{};
    std::memcpy(f.bytes, &d, 8);
    return f;
}

double PdFloatToDouble(const PdFloat& f)
{
    double d;
    std::memcpy(&d, f.bytes, 8);
    return d;
}

double PlatformConversionUtils::Swap(double v)
{
    return BitsDouble(__builtin_bswap64(DoubleBits(v)));
}

void swapPdFloat(PdFloat& f)
{
    ReverseBytes(f.bytes, 10);
}

void swapPdFloatWithCopy(const PdFloat& from, PdFloat& to)
{
    to = from;
    swapPdFloat(to);
}

void TranslateFloat(const PdFloat& src, PdFloat& dst, const TranslationParams& srcParams,
                    const TranslationParams& dstParams)
{
    const bool srcLittle = srcParams.GetEndian() == kEndianLittle;
    const bool dstLittle = dstParams.GetEndian() == kEndianLittle;
    const bool srcExtended = srcParams.GetFloatFormat() == kFloatFormatExtended80;
    const bool dstExtended = dstParams.GetFloatFormat() == kFloatFormatExtended80;
    PdFloat work = src;
    if (srcExtended && dstExtended) {
        if (srcLittle != dstLittle)
            swapPdFloat(work);
        dst = work;
    } else if (srcExtended) {
        if (!srcLittle)
            ReverseBytes(work.bytes, 10);
        // Bytes 8-9 carry no value in the double form: written 0, as every memory producer writes
        // them, so that a value read back from a file is the memory value that was saved.
        dst = PdFloatFromDouble(ExtendedToDouble(work));
    } else if (dstExtended) {
        work = DoubleToExtended(PdFloatToDouble(src));
        if (!dstLittle)
            ReverseBytes(work.bytes, 10);
        dst = work;
    } else {
        dst = src;
    }
}

FloatConverter::FloatConverter()
    : native_(kEndianLittle, kFloatFormatDouble, static_cast<EStructAlignment>(-1), kStreamUsageInput) {}

PdFloat FloatConverter::FloatSourceToNative(const PdFloat& value, const TranslationParams& source) const
{
    PdFloat result{};
    TranslateFloat(value, result, source, native_);
    return result;
}

PdFloat FloatConverter::FloatNativeToDest(const PdFloat& value, const TranslationParams& destination) const
{
    PdFloat result{};
    TranslateFloat(value, result, native_, destination);
    return result;
}

FloatConverter& FloatConverter::Instance()
{
    return Loki::SingletonHolder<FloatConverter, Loki::CreateStatic>::Instance();
}

}  // namespace QVIO

extern "C" {

QVIO::PdFloat QVIO_dtox80(const double* x)
{
    return QVIO::DoubleToExtended(*x);
}

void QVIO_dtoX80A(QVIO::PdFloat* dst, const double* x)
{
    *dst = QVIO::DoubleToExtended(*x);
}

double QVIO_x80tod(const QVIO::PdFloat* x80)
{
    return QVIO::ExtendedToDouble(*x80);
}

double* QVIO_x80todA(double* dst, const QVIO::PdFloat* x80)
{
    *dst = QVIO::ExtendedToDouble(*x80);
    return dst;
}

}

OSErr GetParentRefFromFSSpec(FSRef* parentRef, const FSSpec* spec)
{
    if (!parentRef || !spec)
        return paramErr;
    // The folder spec->parID is named by its own name inside its parent folder; the File Manager here
    // gives no FSSpec for a folder from its id and an empty name, so its catalog entry supplies both.
    Str63 folderName{};
    CInfoPBRec pb{};
    pb.dirInfo.ioNamePtr = folderName;
    pb.dirInfo.ioVRefNum = spec->vRefNum;
    pb.dirInfo.ioFDirIndex = -1;
    pb.dirInfo.ioDrDirID = spec->parID;
    OSErr err = PBGetCatInfoSync(&pb);
    if (err != noErr)
        return err;
    FSSpec folder{};
    err = FSMakeFSSpec(spec->vRefNum, pb.dirInfo.ioDrParID, folderName, &folder);
    if (err != noErr)
        return err;
    FSRef ref{};
    err = FSpMakeFSRef(&folder, &ref);
    if (err != noErr)
        return err;
    *parentRef = ref;
    return noErr;
}
