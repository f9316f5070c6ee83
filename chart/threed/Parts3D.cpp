// Parts3D.cpp - whether a chart's gathered data changed; the defaults of the three-dimensional frame.
#include "chart/threed/Parts3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "framework/InputUtilities.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int16_t IsChartDataDirty(int16_t chartId)
{
    DirtUpdate(1);   // recorded data changes reach the gather headers first
    const int32_t entry = GetItemOffset(theGatherList, 0, static_cast<int16_t>(-chartId));
    if (entry == 0)
        return 1;
    // The state word sits at offset 2 of the header; a header too short to hold it counts as missing.
    const Ptr header = GetListItemPtr(theGatherList, entry, kGatherHeader, 4);
    if (!header)
        return 1;
    uint16_t state;
    std::memcpy(&state, header + offsetof(GatherHeaderRec, state), sizeof state);
    return (state & kGatherStateDirty) ? 1 : 0;
}

// ---- Defaults of the three-dimensional frame ----------------------------------------------------------

namespace {

constexpr uint8_t kNewSetPenColor = 112;

bool NewColorSet() { return (theGeneral.flags & kGeneralFlagSpecialColors) != 0; }

void Put16(uint8_t* at, int16_t value) { std::memcpy(at, &value, sizeof value); }
void Put32(uint8_t* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

// The neutral graphic (series 0), its pen taking the new set's colour.
void FrameGraphic(uint8_t* record)
{
    GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
    if (NewColorSet())
        record[3] = kNewSetPenColor;
}

// The default text; the new set colours the text (byte 5) and its first extra style byte (16).
void FrameText(uint8_t* record, uint8_t color)
{
    GetDefaultText(reinterpret_cast<TextElement*>(record));
    if (NewColorSet()) {
        record[5] = color;
        record[16] = 111;
    }
}

// The tick lines along whose edges a new chart draws marks and labels: the four vertical edges of axis 5,
// the two bottom edges along Y (axis 1) and the two along X (axis 3).
bool StartsShown(int16_t part, int16_t line)
{
    switch (part) {
    case 263: case 269: return line == 10 || line == 12;
    case 265: case 270: return line == 6 || line == 8;
    case 267: case 271: return line >= 1 && line <= 4;
    default: return false;
    }
}

// Wall masks of the major or minor grid of axis series from the grid record older charts keep (part 48 or
// 49): 0 when converted, 1 when there is none to convert.
int16_t ConvertOldGrid(int16_t source, int16_t series, uint8_t* record)
{
    GridTickRec old{};
    if (GetFormat(int16_t(-source), series, 0, &old, sizeof old) != noErr)
        return 1;
    std::memcpy(record, &old.graphic, sizeof old.graphic);
    const uint32_t bits = old.style;
    int16_t a = 0, b = 0, c = 0;   // east and west, north and south, top and bottom
    auto when = [bits](uint32_t bit, int16_t* mask, int16_t faces) {
        if (bits & bit)
            *mask = int16_t(*mask | faces);
    };
    if (series == 5) {
        when(1, &a, 0x3), when(4, &b, 0x3), when(2, &b, 0xC), when(8, &a, 0xC);
    } else if (series == 3) {
        when(1, &b, 0xC), when(4, &b, 0x30), when(2, &c, 0x30), when(8, &c, 0xC);
    } else {
        when(1, &c, 0x30), when(4, &c, 0x3), when(2, &a, 0x3), when(8, &a, 0x30);
    }
    const int16_t masks[6] = {a, a, b, b, c, c};
    for (int k = 0; k < 6; ++k)
        Put16(record + 34 + 2 * k, masks[k]);
    return 0;
}

void DefaultGrid3d(int16_t part, int16_t series, uint8_t* record)
{
    if (series != 5 && series != 3 && series != 1)
        return;
    if (ConvertOldGrid(part == 254 ? 48 : 49, series, record) == 0)
        return;
    std::memset(record, 0, 46);
    FrameGraphic(record);
    if (part == 254)
        for (int k = 0; k < 6; ++k)
            Put16(record + 34 + 2 * k, 0x3F);
}

void DefaultOptions3d(uint8_t* record)
{
    Put16(record + 0, 40);   // rotation, degrees
    Put16(record + 2, 25);   // elevation
    uint32_t flags = 0x3C0E;
    if (currentPrefs && ((*currentPrefs)->optionFlags & 0x4))
        flags |= 0x60;
    std::memcpy(record + 4, &flags, sizeof flags);
    for (int k = 0; k < 3; ++k)
        Put32(record + 8 + 4 * k, 55296);   // 216 points a side
    Put32(record + 20, 55296);
    Put32(record + 24, 55296);
    Put16(record + 28, 100);   // parallel projection
    // The rotation centre at the middle of each axis, as fractions of its range.
    for (int k = 0; k < 3; ++k)
        StoreUnaligned(record + 90 + 10 * k, 0.5);
    for (int k = 0; k < 6; ++k)
        Put32(record + 120 + 4 * k, 5120);   // 20-point walls
}

// The face style (a series of part 56) of a wall's face.
int16_t FaceStyle(int16_t wall, int16_t face)
{
    static const int16_t styles[3][3] = {{2, 4, 1}, {7, 3, 5}, {9, 8, 6}};
    if (wall < 1 || wall > 6 || face < 1 || face > 6)
        return 0;
    return styles[(wall - 1) / 2][(face - 1) / 2];
}

}  // namespace

int32_t GetVisibleTickLines()
{
    int32_t lines = 0;
    return GetFormat(kPartDrawnTicks3DInfo, 0, 0, &lines, sizeof lines) == noErr ? lines : 0;
}

int16_t GetOldTickStuff(void*, int16_t, int16_t, int16_t)
{
    return 0;
}

OSErr Default3DParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    const int16_t series = request->series;
    // Every default below fits in a cleared work record the caller gets its size's worth of.
    uint8_t record[182] = {};
    size_t size = 0;
    switch (part) {
    case 23: case 24: case 25: case 26: case 27: case 61:
        GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), series);
        record[3] = 1;
        size = 30;
        break;
    case 41: case 56:
        GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
        if (NewColorSet()) {
            record[3] = kNewSetPenColor;
            record[2] = 106;
        } else {
            record[2] = 0;
            record[0] = 2;
        }
        size = 30;
        break;
    case 42: {
        FrameText(record, 108);
        const bool upright = series == 5 || series == 3;
        Put16(record + 34, upright ? -1 : 0);
        Put16(record + 36, upright ? 0 : -1);
        Put16(record + 30, upright ? -1 : 0);
        Put16(record + 32, upright ? 0 : -1);
        record[38] = 0;
        size = 182;
        break;
    }
    case 46:
        GetDefaultText(reinterpret_cast<TextElement*>(record));
        if (NewColorSet())
            record[5] = 121;
        size = 44;
        break;
    case 48: case 49: case 181: case 182: {
        FrameGraphic(record);
        uint32_t flags = 0;
        if (part == 48)
            flags = 15;
        else if (part == 181 && OptKey())
            flags = 8;
        else if (part == 182 && OptKey() && ShiftKey())
            flags = 8;
        std::memcpy(record + 30, &flags, sizeof flags);
        size = 36;
        break;
    }
    case 55:
        DefaultOptions3d(record);
        size = 144;
        break;
    case 253: {
        GetFormat(-56, FaceStyle(series, request->category), 0, record, 30);
        size = 30;
        break;
    }
    case 254: case 255:
        DefaultGrid3d(part, series, record);
        size = 46;
        break;
    case 263: case 264: case 265: case 266: case 267: case 268: {
        const bool major = part == 263 || part == 265 || part == 267;
        const int16_t axis = !major ? 1 : part == 263 ? 3 : part == 265 ? 1 : 5;
        if (GetOldTickStuff(record, major ? 50 : 51, axis, series) != 0)
            return noErr;
        FrameGraphic(record);
        Put32(record + 34, major ? 2000 : 1000);
        uint32_t flags = 0xCC0;
        if (major && StartsShown(part, series))
            flags |= 0x1;
        std::memcpy(record + 30, &flags, sizeof flags);
        size = 38;
        break;
    }
    case 269: case 270: case 271: case 301: case 302: case 303: {
        const bool title = part >= 301;
        FrameText(record, title ? 108 : 110);
        record[4] = 0;
        const uint32_t flags = title || StartsShown(part, series) ? 0x15 : 0;
        std::memcpy(record + 30, &flags, sizeof flags);
        size = title ? 176 : 48;
        break;
    }
    default:
        return DefaultPart(request);
    }
    if (request->buffer && request->size > 0)
        std::memcpy(request->buffer, record, std::min<size_t>(size, size_t(request->size)));
    return noErr;
}

OSErr Default3DAxis(FormatRequestRec* request, uint32_t axis3Flags, uint32_t otherFlags)
{
    AxisRec axis{};
    GetDefaultGraphic(&axis.graphic, 0);
    if (NewColorSet())
        axis.graphic.lineColor = kNewSetPenColor;
    axis.axisOn = 1;
    axis.labelInterval = 1;
    if (request->series == 5) {   // the value axis, upright
        axis.flags = 0x43c04;
        axis.omega.value = 10;
        axis.majorStep.value = 2;
        axis.minorCount = 4;
    } else {
        // Axis 3 and the other: their ranges become their counts when the axes are scaled.
        axis.flags = request->series == 3 ? axis3Flags : otherFlags;
        axis.omega.value = request->series == 3 ? theNumSeries : theNumCategories;
        axis.majorStep.value = 1;
        axis.minorCount = 2;
    }
    return AnswerDefault(request, &axis, sizeof axis);
}

OSErr Default3dInitParts()
{
    struct Needed {
        int16_t part, series;
        int32_t size;
    };
    static constexpr Needed needed[] = {
        {kPartGeneral, 0, 58}, {-kPartAxis, 3, 166}, {-kPartAxis, 1, 166}, {-kPartAxis, 5, 166},
        {kPartOptions3d, 0, 144},
    };
    for (const Needed& n : needed)
        if (OSErr err = InitPartFormat(n.part, n.series, 0, n.size); err != noErr)
            return err;
    return noErr;
}
