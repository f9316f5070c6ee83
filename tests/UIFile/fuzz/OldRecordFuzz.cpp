// OldRecordFuzz.cpp - records of older documents as a damaged file may hold them: 16-byte text and graphic
// attribute records widen in place or from a copy with every colour index moved into the current colour set,
// and a 166-byte axis record's nine extended reals become doubles and back, touching no other byte; converted
// values are stable (converting them again gives the same doubles).
//
// Input: the first 16 bytes the old attribute record, the next 166 bytes the axis record (zeros where the
// input is shorter).
#include "UI_Sources/UIFile/Naturalize.h"
#include "UI_Sources/UIFile/OldFormatBlocks.h"
#include "core/MemReserve.h"
#include "drawing/core/color/ColorEntries.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr int kAxisRecordSize = 166;
constexpr int kAxisReals[] = {38, 48, 58, 70, 96, 106, 120, 146, 156};

bool InReal(int byte)
{
    return std::any_of(std::begin(kAxisReals), std::end(kAxisReals),
                       [byte](int at) { return byte >= at && byte < at + 10; });
}

double RealAt(const uint8_t* record, int at)
{
    double d;
    std::memcpy(&d, record + at, sizeof d);
    return d;
}

void Widen(const uint8_t* old)
{
    // From a copy: the old record is the start of the wider one, what follows it is left or set.
    uint8_t text[30], graphic[30];
    std::memset(text, 0xA5, sizeof text);
    std::memset(graphic, 0xA5, sizeof graphic);
    ExpandTextInfo(old, reinterpret_cast<TextElement*>(text));
    ExpandGraphicInfo(old, reinterpret_cast<GraphicElement*>(graphic));
    for (int i = 0; i < kOldAttributeSize; ++i) {
        if (i != 5 && i != 14)
            Check(text[i] == old[i]);
        if (i < 2 || i > 5)
            Check(graphic[i] == old[i]);
    }
    Check(text[5] != 255 && text[14] != 255);
    for (int i = 2; i <= 5; ++i)
        Check(graphic[i] != 255);
    Check(text[20] == 0xA5 && text[23] == 0xA5 && graphic[22] == 0xA5 && graphic[28] == 0xA5);

    // In place: the old record sits at the start of the buffer the wider one fills.
    uint8_t inPlace[30];
    std::memset(inPlace, 0xA5, sizeof inPlace);
    std::memcpy(inPlace, old, kOldAttributeSize);
    ExpandTextInfo(inPlace, reinterpret_cast<TextElement*>(inPlace));
    Check(std::memcmp(inPlace, text, sizeof text) == 0);
    std::memset(inPlace, 0xA5, sizeof inPlace);
    std::memcpy(inPlace, old, kOldAttributeSize);
    ExpandGraphicInfo(inPlace, reinterpret_cast<GraphicElement*>(inPlace));
    Check(std::memcmp(inPlace, graphic, sizeof graphic) == 0);
}

void Naturalize(const uint8_t* stored)
{
    uint8_t record[kAxisRecordSize];
    std::memcpy(record, stored, sizeof record);
    NaturalizeAxisFormat(record, 1);
    for (int i = 0; i < kAxisRecordSize; ++i)
        if (!InReal(i))
            Check(record[i] == stored[i]);
    for (int at : kAxisReals)   // memory form: a double, the field's last two bytes as they were
        Check(record[at + 8] == stored[at + 8] && record[at + 9] == stored[at + 9]);

    uint8_t again[kAxisRecordSize];
    std::memcpy(again, record, sizeof again);
    NaturalizeAxisFormat(again, 0);
    for (int i = 0; i < kAxisRecordSize; ++i)
        if (!InReal(i))
            Check(again[i] == stored[i]);
    NaturalizeAxisFormat(again, 1);
    for (int at : kAxisReals) {
        const double first = RealAt(record, at), second = RealAt(again, at);
        Check(std::isnan(first) ? std::isnan(second) : std::memcmp(&first, &second, sizeof first) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        Check(OpenApplicationResFile() >= 0);
        InitTheColors();   // the old-to-new colour map
        return true;
    }();
    (void)booted;
    uint8_t input[kOldAttributeSize + kAxisRecordSize] = {};
    std::memcpy(input, data, std::min(size, sizeof input));
    Widen(input);
    Naturalize(input + kOldAttributeSize);
    return 0;
}
