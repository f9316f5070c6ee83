// Column3D.cpp - format procedure and part defaults of the three-dimensional column chart (see the header).
#include "chart/threed/Column3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/threed/Parts3D.h"

#include <cstdlib>

OSErr Format3DColumnChart()
{
    return Default3dInitParts();
}

OSErr Default3DColumnParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DColumn, 0x102004);
    case kPartAxis:
        return Default3DAxis(request, 0x840000, 0x840008);
    case 10: case 11: case 12: case 13: case 14: {
        GraphicElement face{};
        GetDefaultGraphic(&face, request->series);
        face.lineColor = 1;
        return AnswerDefault(request, &face, sizeof face);
    }
    case 15: {
        GraphicElement face{};
        GetDefaultGraphic(&face, 0);
        face.fillPattern = 64;
        face.fillColor = 1;
        face.lineColor = 1;
        return AnswerDefault(request, &face, sizeof face);
    }
    case kPartOptions3dColumn: {
        Column3DOptionsRec options{};
        options.widthFraction.value = 0.5;
        options.depthFraction.value = 0.5;
        options.capHeight = 4608;   // 18 points
        return AnswerDefault(request, &options, sizeof options);
    }
    case 173: case 174: case 175: case 176: {
        // The second set of side faces starts as a copy of the first: 173-176 of 10, 11, 13, 12.
        static const int16_t source[4] = {10, 11, 13, 12};
        uint8_t face[32] = {};
        const OSErr err = GetFormat(int16_t(-source[part - 173]), request->series, request->category, face, 32);
        AnswerDefault(request, face, sizeof face);
        return err > 0 ? err : OSErr(noErr);
    }
    default:
        return Default3DParts(request);
    }
}
