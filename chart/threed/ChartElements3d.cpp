// ChartElements3d.cpp - chart elements from large-coordinate and 3-D geometry (see the header).
#include "chart/threed/ChartElements3d.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Globals3d.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"

#include <cstring>
#include <vector>

namespace {

// Shared first half of the three poly-list builders below: it ties a new element to points already
// in the poly list but sets neither bounds nor chart tag, which are left to the caller. A negative
// index from NewChartElement becomes -1 before any record is touched.
int16_t NewPolyElement(int16_t type, const GraphicElement* attributes, int32_t item, int16_t closed)
{
    const int16_t index = NewChartElement(type);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(theEHH, index);
    e->polyOffset = item;
    e->subTable = (*theEHH)->polyList;
    e->attr.graphic = *attributes;
    // OR-ing keeps whatever flags NewChartElement gave the entry; any non-zero closed sets the
    // closed flag, not just 1.
    e->flags |= kElemFlagPolyList | (closed ? uint32_t(kElemFlagClosed) : 0u);
    return index;
}

}  // namespace

int16_t BuildRectElement(const GraphicElement* attributes, const ChartInfoRec* info, const LargeRectRec* rect)
{
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = *rect;
    e->attr.graphic = *attributes;
    // SetRectBounds receives only the table and the index, so the rectangle and attributes have to
    // be in the record before this call.
    SetRectBounds(theEHH, index);
    SetChartInfo(index, info->partId, info->series, info->category);
    return index;
}

int16_t BuildPolyLineElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item)
{
    // An empty item counts as nothing to draw, not as a failure: the 0 passes a caller's test for
    // a negative index, whereas Build4Poly answers -1 for the same case.
    if (ClosePolyListItem() == 0)
        return 0;
    const int16_t index = NewPolyElement(kDrawingTypeCPolyLine, attributes, item, 0);
    if (index < 0)
        return -1;
    CSetPolyBounds(theEHH, index);
    SetChartInfo(index, info->partId, info->series, info->category);
    return index;
}

int16_t BuildALine(const LargePointRec* start, const LargePointRec* end, const ChartInfoRec* info,
                   const GraphicElement* attributes)
{
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(theEHH, index);
    // The ends are not sorted, so the line keeps its direction: from v 300, h 100 to v 200, h 400
    // the record holds top 300 above bottom 200. Code reading defRect of a line can't assume top
    // <= bottom.
    e->defRect = LargeRectRec{start->v, start->h, end->v, end->h};
    e->attr.graphic = *attributes;
    SetLineBounds(theEHH, index);
    SetChartInfo(index, info->partId, info->series, info->category);
    return index;
}

int16_t Build3dLine(const Point3dRec* start, const Point3dRec* end, const ChartInfoRec* info,
                    const GraphicElement* attributes)
{
    LargePointRec a, b;
    User3dToLarge(start, &a);
    User3dToLarge(end, &b);
    return BuildALine(&a, &b, info, attributes);
}


int16_t BuildPolyElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item, int16_t closed)
{
    const int16_t index = NewPolyElement(kDrawingTypeCPoly, attributes, item, closed);
    if (index < 0)
        return -1;
    CSetPolyBounds(theEHH, index);
    SetChartInfo(index, info->partId, info->series, info->category);
    // NewPolyElement hands back only an index, so the record is looked up again here. Build4Poly
    // and Build3d4Poly get this flag through this call; the polyline and multi-polygon builders
    // don't set it.
    ElementAt(theEHH, index)->flags |= kElemFlagDataPart;
    return index;
}

int16_t BuildMultiPolyElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item,
                              int16_t closed)
{
    const int16_t index = NewPolyElement(kDrawingTypeCMultiPoly, attributes, item, closed);
    if (index < 0)
        return -1;
    // No bounds step runs before the tag is set, unlike in BuildPolyElement, because the caller
    // supplies them.
    SetChartInfo(index, info->partId, info->series, info->category);
    return index;
}

int16_t Build4Poly(const GraphicElement* attributes, const ChartInfoRec* info, const LargePointRec* p1,
                   const LargePointRec* p2, const LargePointRec* p3, const LargePointRec* p4)
{
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return -1;
    // Null points are skipped, so a triangle is made by passing null for p4: three points are
    // added and the closed flag joins the last to the first.
    for (const LargePointRec* p : {p1, p2, p3, p4})
        if (p && AddPolyListItem(p->v, p->h) != 0)
            return -1;
    // The item must be closed before BuildPolyElement, which takes a finished item and doesn't
    // close it itself.
    if (ClosePolyListItem() == 0)
        return -1;
    return BuildPolyElement(attributes, info, item, 1);
}

int16_t Build3d4Poly(const GraphicElement* attributes, const ChartInfoRec* info, const Point3dRec* p1,
                     const Point3dRec* p2, const Point3dRec* p3, const Point3dRec* p4)
{
    LargePointRec q[4];
    User3dToLarge(p1, &q[0]);
    User3dToLarge(p2, &q[1]);
    User3dToLarge(p3, &q[2]);
    User3dToLarge(p4, &q[3]);
    // These addresses are never null, so four points are always added; a triangle has to go
    // through Build4Poly with projected points.
    return Build4Poly(attributes, info, &q[0], &q[1], &q[2], &q[3]);
}

int32_t Add3dPolyListItem(const Point3dRec* point)
{
    LargePointRec p;
    User3dToLarge(point, &p);
    return AddPolyListItem(p.v, p.h);
}

// When the second point fails, the first stays in the open item; the caller gets the status and
// decides what becomes of the item.
int32_t AddTwoPolyListItems(int32_t v1, int32_t h1, int32_t v2, int32_t h2)
{
    if (const int32_t first = AddPolyListItem(v1, h1); first != 0)
        return first;
    return AddPolyListItem(v2, h2);
}

// Works in two passes: the first finds and measures all three lists, the second copies them, so a
// missing list is noticed before the first store. Both passes index kAxes and sizes by the same k.
OSErr Set3dTickListInfo()
{
    static constexpr int16_t kAxes[3] = {5, 3, 1};
    int32_t sizes[3];
    for (int k = 0; k < 3; ++k) {
        const int32_t offset = theTickList ? GetItemOffset(theTickList, 0, kAxes[k]) : 0;
        if (offset == 0)
            return theTickList ? OSErr(ListError) : OSErr(kListNoItem);
        uint16_t count = 0;
        if (GetListItem(theTickList, 0, kAxes[k], &count, sizeof count) != noErr)
            return ListError;
        // The item is a 2-byte count followed by its entries, so a count of 3 gives three entries
        // plus 2 bytes and a count of 0 gives 2. The unsigned count keeps the size from going
        // negative.
        sizes[k] = int32_t(count) * int32_t(sizeof(TickEntryRec)) + 2;
    }
    for (int k = 0; k < 3; ++k) {
        // The list's item may be shorter than its count says (a damaged count): what is copied is its
        // count's worth, the bytes past the item read as zeros.
        std::vector<char> copy(size_t(sizes[k]), 0);
        if (GetListItem(theTickList, 0, kAxes[k], copy.data(), sizes[k]) != noErr)
            return ListError;
        const OSErr err = SetFormat(int16_t(-kPartTickListItem), kAxes[k], 0, copy.data(), sizes[k]);
        // Only a positive status stops the loop. If axis 3 fails, the copy already stored for axis
        // 5 stays and axis 1 is not attempted.
        if (err > 0)
            return err;
    }
    return noErr;
}
