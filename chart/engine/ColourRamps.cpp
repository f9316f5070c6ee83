// ColourRamps.cpp - symbol centring and colour ramps.
#include "chart/engine/ColourRamps.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/TickLists.h"
#include "chart/threed/Globals3d.h"
#include "core/SparseList.h"
#include "drawing/elements/LabelText.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Measures where the ink of a symbol character lies and picks the fill of contour bands from the
// axis-5 tick list. For symbols, GetSymbolOffset draws one character into a one-bit off-screen
// world and GetOffsetPoint scans the pixels for their bounding box. For ramps, SetupRampFormat
// caches the tick count and split index in the caller's RampStateRec, then turns a band number
// into end colours or a shade step. Bands of one build therefore share one state record, and its
// first band must arrive with reload set. GetTickIndex supplies the split index.
constexpr OSErr kNoImage = 2000;
constexpr int16_t kAxisZ = 5;

// The axis-5 tick array of theTickList: the offset of its item (0: none) and its entry count, bounded by
// the item's size and by the int16 band numbers.
int32_t ZTicks(int32_t* count)
{
    const int32_t offset = TickArrayAt(kAxisZ, count);
    *count = std::min<int32_t>(*count, INT16_MAX - 1);
    // The cap of 32766 leaves room for the band above the last level, whose number, count + 1,
    // must still fit an int16.
    return offset;
}

double LevelAt(int32_t offset, int32_t index)
{
    return TickAt(offset, index).value.value;
}

void SetTextPort(const TextElement& text)
{
    TextFont(text.font);
    TextSize(text.size > 0 ? text.size : 0);
    TextFace(text.style);
}

}  // namespace

OSErr GetSymbolOffset(int16_t index, LargePointRec* offset)
{
    if (!theEHH || index < 0 || index >= (*theEHH)->capacity)
        return kNoImage;
    const TextElement text = ElementAt(theEHH, index)->attr.text;
    uint8_t code;
    std::memcpy(&code, reinterpret_cast<const uint8_t*>(&text) + 8, 1);
    const std::string character =
        toolbox_intl::UTF8FromUTF16(std::u16string(1, toolbox_intl::MacRomanToUnicode(code)));

    int32_t width = 0, height = 0;
    const int16_t descent = CalcTextSize(character, &text, &width, &height);
    // Large coordinates hold 256 units to the pixel, so the division gives whole pixels for the
    // image.
    const int16_t w = int16_t(width / 256), h = int16_t(height / 256);

    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    // The box is one pixel larger each way than the measured character. GetOffsetPoint accepts a
    // right edge only below the box width, so the spare column lets ink in column w itself count.
    const Rect box = {0, 0, int16_t(h + 1), int16_t(w + 1)};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 1, &box, nullptr, nullptr, 0) != noErr || !world)
        return kNoImage;
    SetGWorld(world, nullptr);
    PixMapHandle pixels = GetGWorldPixMap(world);
    LockPixels(pixels);
    EraseRect(&box);
    SetTextPort(text);
    MoveTo(0, int16_t(h - descent));
    DrawChar(code);
    const BitMap map = {GetPixBaseAddr(pixels), int16_t(GetPixRowBytes(pixels)), box};
    // The map points straight into the world's pixels, so the scan must run before they are
    // unlocked and the world is disposed of.
    const OSErr result = GetOffsetPoint(&map, offset);
    UnlockPixels(pixels);
    // The caller's port comes back before the world goes, otherwise the current port would be one
    // that no longer exists.
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return result;
}

int16_t GetOffsetPoint(const BitMap* map, LargePointRec* offset)
{
    // The top two bits of rowBytes are flags, not length. Left in, they would throw off the row
    // stride.
    const int32_t rowBytes = map->rowBytes & 0x3FFF;
    const int32_t rows = map->bounds.bottom - map->bounds.top;
    const int32_t edge = map->bounds.right - map->bounds.left;
    const auto* base = reinterpret_cast<const uint8_t*>(map->baseAddr);
    // The extremes start inverted, so the first inked byte replaces them and a blank image still
    // has bottom below top at the end.
    int32_t top = INT32_MAX, bottom = -1, left = INT32_MAX, right = -1;
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* row = base + y * rowBytes;
        for (int32_t k = 0; k < rowBytes; ++k) {
            const uint8_t bits = row[k];
            if (bits == 0)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // Columns count from 1 at the most significant bit of byte 0; padding past the edge is no ink.
            left = std::min(left, k * 8 + std::countl_zero(bits) + 1);
            // For byte 1 holding 0x18, three leading and three trailing zeros give a first column
            // of 8 + 3 + 1 = 12 and a last of 8 + 8 - 3 = 13.
            const int32_t last = k * 8 + 8 - std::countr_zero(bits);
            if (last < edge)
                right = std::max(right, last);
        }
    }
    if (bottom < top || right < left)
        return 1;
    // Rows count from 0 and columns from 1, hence the opposite half-pixel corrections. Rows 2 to 5
    // give 7 * 128 + 128 = 1024, and columns 3 to 6 give 9 * 128 - 128 = 1024, both 4 pixels from
    // the top-left corner.
    offset->v = (top + bottom) * 256 / 2 + 128;
    offset->h = (left + right) * 256 / 2 - 128;
    return 0;
}

OSErr GetDefaultRampGraphic(GraphicElement* graphic)
{
    *graphic = GraphicElement{};
    GetDefaultGraphic(graphic, 0);
    graphic->fillPattern = 3;
    graphic->linePattern = 1;
    graphic->fillColor = 1;
    graphic->fillBackColor = 0;
    return noErr;
}

int16_t GetTickIndex(double value)
{
    int32_t n;
    const int32_t at = ZTicks(&n);
    if (at == 0 || n == 0)
        return 1;
    const int32_t last = n - 1;
    // The guess from the Z axis only saves steps: the walks below find the band whatever it is.
    const double guess = last * (value - AxisZ.alpha.value) / (AxisZ.omega.value - AxisZ.alpha.value);
    // An axis of zero length makes the guess infinite or NaN, and the search then starts at 0.
    // Clamping before the cast keeps a far-off value from overflowing the integer.
    int32_t i = std::isfinite(guess) ? int32_t(std::clamp(guess, 0.0, double(last))) : 0;
    // Walks down while the value is clearly below the level. Only one of the two walks moves more
    // than the guess was wrong by.
    for (;;) {
        const double level = LevelAt(at, i);
        if (!(value < level) || IsClose(value, level))
            break;
        if (i == 0)
            return -1;
        --i;
    }
    // Walks up while the next level is still reached. With levels 10, 20, 30 and an axis from 0 to
    // 40, the value 35 guesses 1.75, starts at index 1 and climbs to 2.
    while (i < last) {
        const double next = LevelAt(at, i + 1);
        if (!(value > next) && !IsClose(value, next))
            break;
        ++i;
    }
    return int16_t(i);
}

void SetupRampFormat(int16_t partId, GraphicElement* graphic, const ContourRampRec* ramp, int16_t band,
                     RampStateRec* state, int16_t reset)
{
    if (reset)
        GetDefaultRampGraphic(graphic);
    // Without a tick list the return leaves reload set, so the next band tries again.
    if (state->reload != 0) {
        int32_t n;
        if (ZTicks(&n) == 0)
            return;
        state->tickCount = int16_t(n);
        // The index becomes a 1-based level number: a split at index 3 gives 4. A split value
        // below the first level gives -1 + 1 = 0, and no band falls in the lower run.
        state->split = (ramp->flags & kRampTwoRuns) ? int16_t(GetTickIndex(ramp->split.value) + 1) : 0;
        state->reload = 0;
    }
    const int16_t n = state->tickCount;
    const int16_t s = state->split;
    // The open-ended bands take one flat colour and leave before the exception test, so a range
    // exception has no effect on them.
    if (band <= 1 || band > n) {
        const auto colour = uint8_t(band <= 1 ? ramp->colourBelow : ramp->colourAbove);
        graphic->fillColor = colour;
        graphic->fillBackColor = colour;
        return;
    }
    // The exception works on a copy, which replaces the caller's graphic only when one applies.
    ElementAttributes attributes = {};
    attributes.graphic = *graphic;
    if (SetValueRangeException(&attributes, band, partId)) {
        *graphic = attributes.graphic;
        if (partId == kPartSymbol21)
            state->reload = -1;
        return;
    }
    graphic->fillFlags |= 0x1;
    // The lower run covers bands 2 to s and the upper one s + 1 to n. With n = 7 and s = 4, bands
    // 2, 3, 4 get levels 0, 1, 2 of 2 in the secondary colours, and bands 5, 6, 7 get 0, 1, 2 of 2
    // in the primary ones.
    if ((ramp->flags & kRampTwoRuns) && band - 1 < s) {
        graphic->fillColor = uint8_t(ramp->secondaryFill);
        graphic->fillBackColor = uint8_t(ramp->secondaryBack);
        graphic->shadeLevels = uint8_t(s - 2);
        graphic->shadeLevel = uint8_t(band - 2);
    } else {
        graphic->fillColor = uint8_t(ramp->primaryFill);
        graphic->fillBackColor = uint8_t(ramp->primaryBack);
        graphic->shadeLevels = uint8_t(n - s - 1);
        graphic->shadeLevel = uint8_t(band - 1 - s);
    }
}
