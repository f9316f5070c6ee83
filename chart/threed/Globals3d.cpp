// Globals3d.cpp - the globals of the current three-dimensional chart.
#include "chart/threed/Globals3d.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"

AxisRec AxisZ{};

OSErr Init3dGlobals()
{
    // A missing axis 5 reads as its default; a failed read leaves no stale axis of another chart.
    if (GetFormat(-kPartAxis, 5, 0, &AxisZ, sizeof AxisZ) > 0)
        AxisZ = AxisRec{};
    return noErr;
}
