// Naturalize.cpp - stored real fields of older documents (see the header's status table).
#include "UI_Sources/UIFile/Naturalize.h"

#include "fileio/streams/PlatformConversion.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kAxisRealOffsets[] = {48, 38, 58, 70, 96, 106, 120, 146, 156};

// The extended form holds more digits than a double: values written as decimals (0.1, 2.5e-3) come back
// as their nearest 13-digit decimal, so that they compare equal to the same decimals typed today.
double RoundTo13Digits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.12e", value);
    return std::strtod(text, nullptr);
}

}  // namespace

void NaturalizeAxisFormat(void* axisRecord, int16_t toHost)
{
    uint8_t* bytes = static_cast<uint8_t*>(axisRecord);
    for (int offset : kAxisRealOffsets) {
        QVIO::PdFloat field;
        std::memcpy(&field, bytes + offset, sizeof field);
        if (toHost) {
            const double value = RoundTo13Digits(QVIO_x80tod(&field));
            field = QVIO::PdFloatFromDouble(value);
        } else {
            double value;
            std::memcpy(&value, field.bytes, sizeof value);
            QVIO_dtoX80A(&field, &value);
        }
        std::memcpy(bytes + offset, &field, sizeof field);
    }
}

void NaturalizePreferences(void* record, int16_t toHost)
{
    // The drawing grid lies at 1784; its two reals at 10 and 20 within it.
    constexpr int kGridRealOffsets[] = {1784 + 10, 1784 + 20};
    uint8_t* bytes = static_cast<uint8_t*>(record);
    for (int offset : kGridRealOffsets) {
        uint8_t* slot = bytes + offset;
        QVIO::PdFloat extended{};
        if (toHost) {
            // Stored big-endian: the little-endian extended form is the same 10 bytes reversed.
            for (int i = 0; i < 10; ++i)
                extended.bytes[i] = slot[9 - i];
            const double value = QVIO_x80tod(&extended);
            std::memset(slot, 0, 10);
            std::memcpy(slot, &value, sizeof value);
        } else {
            double value;
            std::memcpy(&value, slot, sizeof value);
            extended = QVIO_dtox80(&value);
            for (int i = 0; i < 10; ++i)
                slot[i] = extended.bytes[9 - i];
        }
    }
}
