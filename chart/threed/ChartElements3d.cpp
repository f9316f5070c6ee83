// ChartElements3d.cpp - chart elements from large-coordinate geometry (see the header).
#include "chart/threed/ChartElements3d.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"

int16_t BuildRectElement(const GraphicElement* attributes, const ChartInfoRec* info, const LargeRectRec* rect)
{
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = *rect;
    e->attr.graphic = *attributes;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, info->partId, info->series, info->category);
    return index;
}

int16_t BuildPolyLineElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item)
{
    if (ClosePolyListItem() == 0)
        return 0;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(theEHH, index);
    e->polyOffset = item;
    e->subTable = (*theEHH)->polyList;
    e->attr.graphic = *attributes;
    e->flags |= kElemFlagPolyList;
    CSetPolyBounds(theEHH, index);
    SetChartInfo(index, info->partId, info->series, info->category);
    return index;
}
