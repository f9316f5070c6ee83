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
