// ColumnFaces3D.cpp - the elements the faces of 3-D columns become (see the header).
#include "chart/threed/ColumnFaces3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Column3D.h"
#include "core/ListErrors.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cstring>

namespace {

// Elements kept free for what the chart's front adds after the columns (axis lines, labels).
constexpr int32_t kFrontReserve = 2000;

// State shared by the functions below from StartFaceRuns to EndColumnFaces. packed is fixed for
// the whole build; the other fields describe one run and count while open is true. item is the
// list item that collects the polygons, and bounds grows with their points.
struct FaceRun {
    bool packed = false;       // this build's columns use multi-polygons
    bool open = false;
    GraphicElement graphic{};
    ChartInfoRec tag{};
    int32_t item = -1;
    LargeRectRec bounds{};
};
FaceRun gRun;

// The most faces a column of the shape shows (a box: a cap and two sides; a pyramid: four sides and its
// base; a monument: both).
int32_t FacesPerColumn(int16_t shape)
{
    switch (shape) {
    case kColumnBox: return 3;
    case kColumnPyramid: return 5;
    case kColumnMonument: return 8;
    // Other shapes count no faces, so they are packed just when the room left is already below
    // zero.
    default: return 0;
    }
}

// The part is not compared: two sides of one column with byte-equal graphics share an element,
// which then carries the tag of the first face.
bool SameRun(const GraphicElement* graphic, const ChartInfoRec* tag)
{
    return gRun.open && std::memcmp(&gRun.graphic, graphic, sizeof *graphic) == 0 && gRun.tag.series == tag->series
        && gRun.tag.category == tag->category;
}

}  // namespace

void StartColumnFaces()
{
    Column3DOptionsRec options{};
    GetFormat(kPartOptions3dColumn, 0, 0, &options, sizeof options);
    // Widened to 64 bits before multiplying. 100 series by 100 categories of boxes make 30,000
    // faces; with 500 elements in a table of 32,000, 29,500 are free after the reserve, so the
    // build is packed.
    StartFaceRuns(int64_t(theNumSeries) * theNumCategories * FacesPerColumn(options.columnShape));
}

void StartFaceRuns(int64_t faces)
{
    gRun = FaceRun{};
    const int64_t room = int64_t(kMaxElements) - (theEHH ? (*theEHH)->count : 0) - kFrontReserve;
    gRun.packed = faces > room;
}

void EndColumnFaces()
{
    FlushColumnFaces();
    gRun = FaceRun{};
}

OSErr FlushColumnFaces()
{
    if (!gRun.open)
        return noErr;
    // Cleared before the element is made, so after a failure the flush in EndColumnFaces does not
    // try the same item again.
    gRun.open = false;
    const int16_t index = BuildMultiPolyElement(&gRun.graphic, &gRun.tag, gRun.item, 1);
    if (index < 0)
        return kListNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->bounds = e->defRect = gRun.bounds;
    return noErr;
}

OSErr Build3dColumnFace(const GraphicElement* graphic, const ChartInfoRec* tag, const LargePointRec* points, int16_t n)
{
    // Points beyond kMaxFacePoints are dropped, which keeps the copy below within the polygon
    // buffer.
    const uint16_t count = uint16_t(std::clamp<int16_t>(n, 0, kMaxFacePoints));
    if (!gRun.packed && count > 4) {
        const int32_t item = OpenPolyListItem();
        if (item < 0)
            return kListNoMemory;
        for (uint16_t i = 0; i < count; ++i)
            if (AddPolyListItem(points[i].v, points[i].h) != 0) {
                ClosePolyListItem();
                return kListNoMemory;
            }
        if (ClosePolyListItem() == 0)
            return noErr;
        return BuildPolyElement(graphic, tag, item, 1) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
    }
    if (!gRun.packed) {
        const int16_t made = Build4Poly(graphic, tag, &points[0], &points[1], n > 2 ? &points[2] : nullptr,
                                        n > 3 ? &points[3] : nullptr);
        return made < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
    }
    if (!SameRun(graphic, tag)) {
        // The earlier run becomes an element before a new one starts, which keeps the painter's
        // order.
        if (OSErr err = FlushColumnFaces())
            return err;
        gRun.item = StartMultiPoly();
        if (gRun.item < 0)
            return kListNoMemory;
        gRun.open = true;
        gRun.graphic = *graphic;
        gRun.tag = *tag;
        // Starts from the first point, since a zero rectangle would pull the origin into the
        // union.
        gRun.bounds = LargeRectRec{points[0].v, points[0].h, points[0].v, points[0].h};
    }
    // One polygon as AddOnePoly is given it: a 16-bit point count followed directly by the points.
    uint8_t polygon[2 + kMaxFacePoints * sizeof(LargePointRec)];
    std::memcpy(polygon, &count, sizeof count);
    std::memcpy(polygon + 2, points, count * sizeof(LargePointRec));
    for (uint16_t i = 0; i < count; ++i)
        UnionPtLRect(points[i].v, points[i].h, &gRun.bounds);
    return AddOnePoly(polygon, gRun.item) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}
