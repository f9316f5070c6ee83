// Line3D.cpp - format procedures and part defaults of the 3-D line and ribbon charts (see the header).
#include "chart/threed/Line3D.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/threed/Parts3D.h"

#include <cstdlib>

OSErr Format3DLineChart()
{
    return Default3dInitParts();
}

OSErr Format3DRibbonChart()
{
    return Default3dInitParts();
}

OSErr Default3DLineParts(FormatRequestRec* request)
{
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DLine, 0x102004);
    case kPartAxis:
        return Default3DAxis(request, 0x820000, 0x840008);   // the data on the ticks of axis 3
    case kPartOptions3dLine: {
        Line3DOptionsRec options{};
        options.depthFraction.value = 0.1;
        return AnswerDefault(request, &options, sizeof options);
    }
    default: {
        const OSErr err = Default3DParts(request);
        return std::abs(int32_t(request->partId)) == 50 && err < 0 ? OSErr(noErr) : err;
    }
    }
}

OSErr Default3DRibbonParts(FormatRequestRec* request)
{
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DRibbon, 0x2004);   // not clipped
    case kPartAxis:
        return Default3DAxis(request, 0x800000, 0x840008);   // the data between the ticks of axis 3
    case kPartOptions3dRibbon: {
        Ribbon3DOptionsRec options{};
        options.depthFraction.value = 0.5;
        options.ribbonThickness = 2560;   // 10 points
        return AnswerDefault(request, &options, sizeof options);
    }
    default:
        return Default3DParts(request);
    }
}
