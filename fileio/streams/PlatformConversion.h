// PlatformConversion.h - byte swapping, the 10-byte stored float PdFloat and its translation.
//
// PdFloat layouts (10 bytes):
//   extended form, little-endian     OFFSET SIZE FIELD
//                                       0     8  significand with its explicit integer bit, low byte first
//                                       8     2  bit 15 sign, bits 0-14 exponent biased by 16383
//   extended form, big-endian        the same 10 bytes reversed
//   double form (memory)                0     8  native little-endian IEEE double
//                                       8     2  no value: 0 when converted from the extended form
//
// Conversions between the two forms are exact: every double has an exact extended value, and an
// extended value converts to the nearest double (ties to even; beyond the double range to an
// infinity). Zeros keep their sign; infinities stay infinities; a NaN stays a NaN with the top 52 bits
// of its payload. No value is rounded to a number of decimal digits.
#pragma once

#include "fileio/streams/TranslationParams.h"
#include "toolbox/Types.h"
#include "toolbox/files/Files.h"

#include <cstdint>

namespace QVIO {

struct PdFloat {
    uint8_t bytes[10];
};
static_assert(sizeof(PdFloat) == 10);

// A PdFloat in memory form holding d (the last two bytes zero).
PdFloat PdFloatFromDouble(double d);
// The double of a PdFloat in memory form.
double PdFloatToDouble(const PdFloat& f);

struct PlatformConversionUtils {
    static uint8_t Swap(uint8_t v) { return v; }
    static int8_t Swap(int8_t v) { return v; }
    static uint16_t Swap(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
    static int16_t Swap(int16_t v) { return static_cast<int16_t>(Swap(static_cast<uint16_t>(v))); }
    static uint32_t Swap(uint32_t v) { return __builtin_bswap32(v); }
    static int32_t Swap(int32_t v) { return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(v))); }
    static double Swap(double v);
    static Point Swap(Point p) { return Point{Swap(p.v), Swap(p.h)}; }
    static Rect Swap(Rect r) { return Rect{Swap(r.top), Swap(r.left), Swap(r.bottom), Swap(r.right)}; }
};

}  // namespace QVIO

// The extended-float entry points (C names). Bytes are in the stored little-endian order above.
extern "C" {
QVIO::PdFloat QVIO_dtox80(const double* x);
void QVIO_dtoX80A(QVIO::PdFloat* dst, const double* x);
double QVIO_x80tod(const QVIO::PdFloat* x80);
double* QVIO_x80todA(double* dst, const QVIO::PdFloat* x80);
}

// The reference of the folder that holds the item spec names (for an item at the top of a volume, the
// volume's root folder). Answers the first File Manager error of making the folder's FSSpec and its
// reference, or 0; parentRef is left unchanged on an error.
OSErr GetParentRefFromFSSpec(FSRef* parentRef, const FSSpec* spec);

namespace QVIO {

// The 10 bytes reversed in place (byte i with byte 9 - i): one stored float between the byte orders.
void swapPdFloat(PdFloat& f);
// from reversed into to; from is not changed.
void swapPdFloatWithCopy(const PdFloat& from, PdFloat& to);

// Converts src from the float format and byte order of srcParams to those of dstParams.
void TranslateFloat(const PdFloat& src, PdFloat& dst, const TranslationParams& srcParams,
                    const TranslationParams& dstParams);

// Holds the native parameters (little-endian, doubles, alignment -1, input); one per process.
class FloatConverter {
public:
    FloatConverter();
    const TranslationParams& NativeParams() const { return native_; }
    PdFloat FloatSourceToNative(const PdFloat& value, const TranslationParams& source) const;
    PdFloat FloatNativeToDest(const PdFloat& value, const TranslationParams& destination) const;
    static FloatConverter& Instance();

private:
    TranslationParams native_;
};

}  // namespace QVIO
