// WireFrame3D.cpp - format procedure and part defaults of the 3-D wire-frame chart (see the header).
#include "chart/threed/WireFrame3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/DefaultParts.h"
#include "chart/threed/Parts3D.h"
#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

void Put16(uint8_t* at, int16_t value) { std::memcpy(at, &value, sizeof value); }
void Put32(uint8_t* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

// The neutral graphic, its pen in the new colour set's colour when the chart uses it.
void FrameGraphic(uint8_t* record)
{
    GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
    if (theGeneral.flags & kGeneralFlagSpecialColors)
        record[3] = 112;
}

}  // namespace

OSErr Format3DWireFrameChart()
{
    return Default3dInitParts();
}

OSErr Default3DWireFrameParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    const bool upright = request->series == 5;
    uint8_t record[64] = {};
    size_t size = 0;
    switch (part) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DWireFrame, 0x2004);
    case kPartAxis:
        return Default3DAxis(request, 0x860000, 0x8E0008);   // categories reversed, data on the ticks
    case 48:   // the grid of an axis, as older charts keep it: on every wall for the upright axis
        FrameGraphic(record);
        Put32(record + 30, upright ? 15 : 0);
        size = 36;
        break;
    case 50: case 51:   // the older per-axis tick records
        FrameGraphic(record);
        Put32(record + 36, part == 50 ? 2000 : 1000);
        Put32(record + 32, part == 50 && upright ? 0x1A : 0x10);
        size = 64;
        break;
    case 63: case 87:
        GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
        record[0] = 2;
        size = 30;
        break;
    case 68:
        GetDefaultRampGraphic(reinterpret_cast<GraphicElement*>(record));
        size = 30;
        break;
    case 92:
        Put16(record, kWireFrameFilledDefault);
        size = 2;
        break;
    case 106:
        GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
        size = 30;
        break;
    case 232:   // the colour ramp's settings
        Put32(record + 0, 0);
        Put16(record + 4, 1);
        Put16(record + 10, 1);
        StoreUnaligned(record + 12, 0.0);
        Put16(record + 24, 1);
        size = 26;
        break;
    default:
        return Default3DParts(request);
    }
    return AnswerDefault(request, record, size);
}
