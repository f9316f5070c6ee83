// Parts3D.cpp - whether a chart's gathered data changed.
#include "chart/threed/Parts3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"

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
