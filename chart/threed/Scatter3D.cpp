// Scatter3D.cpp - format procedures and part defaults of the 3-D scatter charts (see the header).
#include "chart/threed/Scatter3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/threed/Parts3D.h"

#include <cstdlib>

namespace {

// Every axis of a 3-D scatter chart is a value axis from 0 to 10 in steps of 2.
OSErr ScatterAxis(FormatRequestRec* request)
{
    AxisRec axis{};
    GetDefaultGraphic(&axis.graphic, 0);
    if (theGeneral.flags & kGeneralFlagSpecialColors)
        axis.graphic.lineColor = 112;
    axis.flags = 0x1043C04;
    axis.omega.value = 10;
    axis.majorStep.value = 2;
    axis.minorCount = 4;
    axis.axisOn = 1;
    axis.labelInterval = 1;
    return AnswerDefault(request, &axis, sizeof axis);
}

OSErr ScatterParts(FormatRequestRec* request, int16_t chartType)
{
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral:
        return DefaultGeneral(request, chartType, 0x102184);   // 0x80, 0x100: x, y and z columns a series
    case kPartAxis:
        return ScatterAxis(request);
    case kPartSymbol21: {
        // The series' symbol, upright (height along +Z) across +X, dropped to the floor.
        SymbolRec symbol{};
        GetDefaultSymbol(&symbol, request->series);
        symbol.field32[0] = 5;     // symbolAcross: +X
        symbol.field32[1] = 7;     // symbolUp: +Z
        symbol.field32[2] = 0xC;   // dropLineFlags
        return AnswerDefault(request, &symbol, sizeof symbol);
    }
    case kPartLine60:
        if (chartType != kChartType3DScatterLine)
            return Default3DParts(request);
        {
            GraphicElement line{};
            GetDefaultGraphic(&line, request->series);
            line.fillPattern = 1;
            return AnswerDefault(request, &line, sizeof line);
        }
    case kPartBox67: {
        GraphicElement dropLine{};
        GetDefaultGraphic(&dropLine, 0);
        return AnswerDefault(request, &dropLine, sizeof dropLine);
    }
    default:
        return Default3DParts(request);
    }
}

}  // namespace

OSErr Format3DScatterChart()
{
    return Default3dInitParts();
}

OSErr Format3DScatterLineChart()
{
    return Default3dInitParts();
}

OSErr Default3DScatterParts(FormatRequestRec* request)
{
    return ScatterParts(request, kChartType3DScatter);
}

OSErr Default3DScatterLineParts(FormatRequestRec* request)
{
    return ScatterParts(request, kChartType3DScatterLine);
}
