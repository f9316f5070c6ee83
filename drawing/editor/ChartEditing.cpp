// ChartEditing.cpp - the drawing editor's services to chart part editing (see the header).
#include "drawing/editor/ChartEditing.h"

#include "drawing/editor/Selection.h"
#include "drawing/elements/DragFeedback.h"
#include "drawing/elements/ShapeDrawing.h"
#include "toolbox/quartz/CGPath.h"

int16_t SubsSelected(ElementTableHandle table)
{
    int16_t n = 0;
    ForEachLinked(table, [&](int16_t i) { n += (ElementAt(table, i)->flags & kElemFlagSelected) ? 1 : 0; });
    return n;
}

void HilitePoint(const LargePointRec* point, int16_t kind, int16_t erase)
{
    const LargeRectRec at{point->v, point->h, point->v, point->h};
    HiliteLine(&at, kind, erase);
}

int16_t DragARect(DocWindow window, const LargeRectRec* rect, int32_t v, int32_t h, uint8_t noGrid,
                  LargePointRec* offset, LargeRectRec* touched)
{
    const Rect port = ShapePortBounds();
    const LCGRect r = LargeRectToCGRect(window, rect, &port);
    CGMutablePathRef path = CGPathCreateMutable();
    if (!path)
        return 0;
    CGPathAddRect(path, nullptr, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
    const int16_t moved = DragARgn(window, path, v, h, noGrid, offset, touched, 0);
    CGPathRelease(path);
    return moved;
}

int16_t SizeARect(DocWindow, LargeRectRec*, int32_t, int32_t, uint8_t, int16_t)
{
    return 0;
}

int16_t DragElements(DocWindow, ElementTableHandle, int32_t, int32_t)
{
    return 0;
}

int16_t CheckHilited(DocWindow, ElementTableHandle, int32_t, int32_t)
{
    return -1;
}

int16_t CheckForEyeDblClick(DocWindow, Point)
{
    return 0;
}

int16_t DragPieSlice(DocWindow, ElementTableHandle, int16_t, int32_t, int32_t, int16_t)
{
    return 0;
}

void SetPubsAfterChartCalc(DocWindow) {}
