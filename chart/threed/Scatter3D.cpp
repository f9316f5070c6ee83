// Scatter3D.cpp - format procedures and part defaults of the 3-D scatter charts (see the header).
#include "chart/threed/Scatter3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/DataPass.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/LabelText.h"
#include "toolbox/intl/UTF8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

namespace {

// Every axis of a 3-D scatter chart is a value axis from 0 to 10 in steps of 2.
OSErr ScatterAxis(FormatRequestRec* request)
{
    // The braces zero the record, so the axis start stays 0 without being set. With end 10 and
    // step 2 the major ticks fall at 0, 2, 4, 6, 8 and 10.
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
    // The sign of the part id is dropped, so -21 and 21 get the same defaults. Widening to 32 bits
    // first keeps abs defined even for -32768.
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
        // Of these bits Build3dDropLine acts on 0x4 alone, since 0xC & 0x7 is 4: the line runs
        // along Z to that axis's start.
        symbol.field32[2] = 0xC;   // dropLineFlags
        return AnswerDefault(request, &symbol, sizeof symbol);
    }
    case kPartLine60:
        // Only the line variant has a default of its own for part 60; for the plain scatter chart
        // the request goes to the shared 3-D defaults.
        if (chartType != kChartType3DScatterLine)
            return Default3DParts(request);
        {
            GraphicElement line{};
            GetDefaultGraphic(&line, request->series);
            line.fillPattern = 1;
            return AnswerDefault(request, &line, sizeof line);
        }
    case kPartBox67: {
        // Drop lines take graphic 0 whatever the series, so by default they look alike across the
        // chart, unlike symbols and connecting lines, which pass the series number on.
        GraphicElement dropLine{};
        GetDefaultGraphic(&dropLine, 0);
        return AnswerDefault(request, &dropLine, sizeof dropLine);
    }
    default:
        return Default3DParts(request);
    }
}

}  // namespace

// Both scatter types start from the same shared set-up. They differ in the part defaults they
// answer with and in the builder they hand to Build3dChartOver.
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

// ---- The builds --------------------------------------------------------------------------------------------

namespace {

constexpr int16_t kPartLines = 60;
constexpr int16_t kPartDropLines = 67;

// The three readers of a series' x, y and z.
struct PointReaders {
    DataCursorRec x{}, y{}, z{};
};

// Must succeed before ReadPoint is called for this series. The cursors are tied to one series, so
// the builds make a fresh PointReaders for the next one. The first failing status is returned and
// the remaining cursors are then left unstarted.
OSErr StartReaders(PointReaders* readers, int16_t series)
{
    if (OSErr err = InitGetValue(&readers->x, kDataKindX, series, &AxisX))
        return err;
    if (OSErr err = InitGetValue(&readers->y, kDataKindValues, series, &AxisY))
        return err;
    return InitGetValue(&readers->z, kDataKindZ, series, &AxisZ);
}

// The point of a category when all three of its values are numbers.
bool ReadPoint(PointReaders* readers, int16_t category, Point3dRec* point)
{
    // One cell serves the three reads because its content is not used: the coordinates come from
    // the cursors' plotted fields. A plotted value that is infinite or not a number counts as
    // missing, and point is written only once x, y and z have passed.
    CellValueRec cell{};
    for (DataCursorRec* reader : {&readers->x, &readers->y, &readers->z})
        if (GetValue(reader, category, &cell) != noErr || !std::isfinite(reader->plotted))
            return false;
    *point = Point3d(readers->x.plotted, readers->y.plotted, readers->z.plotted);
    return true;
}

// Both builds ask this, but act on it differently: the symbol build leaves out points beyond the
// axis ranges, while the line build cuts its segments at them.
bool Clipped()
{
    return (theGeneral.flags & kGeneralFlagClipBroken) != 0;
}

LargePointRec Projected(const Point3dRec& p)
{
    LargePointRec out{};
    User3dToLarge(&p, &out);
    return out;
}

// Each axis has two codes, 3 apart: 5 and 8 for X, 6 and 9 for Y, 7 and 10 for Z. Choosing the
// sort axis depends on the line a symbol lies along, not on which way it points, so both codes
// count alike.
bool IsXDirection(int16_t code) { return code == 5 || code == 8; }
bool IsYDirection(int16_t code) { return code == 6 || code == 9; }
bool IsZDirection(int16_t code) { return code == 7 || code == 10; }

}  // namespace

// Chooses the one axis along which GetScatterOrder sorts. The format of series 1, category 0
// decides for the whole chart, even if other series turn their symbols differently. With the
// defaults (across 5, up 7, flags 0xC) the X test fails because 5 is an X direction; no direction
// is Y and bit 0x2 is clear, so the answer is 1. A positive status from the format read gives 1 as
// well.
int16_t GetScatterSortAxis()
{
    SymbolRec symbol{};
    if (GetFormat(-kPartSymbol21, 1, 0, &symbol, sizeof symbol) > 0)
        return 1;
    const int16_t a = symbol.field32[0], u = symbol.field32[1], f = symbol.field32[2];
    if (!IsXDirection(a) && !IsXDirection(u) && !(f & 0x1))
        return 3;
    if (!IsYDirection(a) && !IsYDirection(u) && !(f & 0x2))
        return 1;
    if (!IsZDirection(a) && !IsZDirection(u) && !(f & 0x4))
        return 5;
    return !(f & 0x2) ? 1 : !(f & 0x1) ? 3 : 5;
}

// Gathers the drawable points of the whole chart, not series by series, so that points of
// different series can cover one another by depth. Missing points are left out, as are those
// beyond the axes when clipping. On failure the status is kListNoMemory, whatever the reader or
// the allocation reported.
OSErr GetScatterOrder(std::vector<ScatterOrderRec>* order, int16_t axis)
{
    order->clear();
    // Multiplied in 64 bits, since the product of two counts can exceed what either count's own
    // type holds.
    const int64_t count = int64_t(theNumCategories) * int64_t(theNumSeries);
    if (MemCheck(Size(count * 44)) != 0)
        return kListNoMemory;
    try {
        order->reserve(size_t(std::max<int64_t>(count, 0)));
        const bool clip = Clipped();
        const double eye = Point3dCoordinate(&userEye, axis);
        for (int16_t s = 1; s <= theNumSeries; ++s) {
            PointReaders readers;
            if (StartReaders(&readers, s) != noErr)
                return kListNoMemory;
            // A 32-bit counter, so that a category count of 32767 still ends the loop; a 16-bit
            // one could not step past it.
            for (int32_t category = 1; category <= theNumCategories; ++category) {
                const int16_t k = int16_t(category);
                Point3dRec p;
                if (!ReadPoint(&readers, k, &p) || (clip && Point3dVolumeFlags(&p) != 0))
                    continue;
                ScatterOrderRec entry{};
                entry.sortKey = Point3dCoordinate(&p, axis);
                entry.sideFlag = entry.sortKey < eye ? 2 : 0;
                entry.category = k;
                entry.series = s;
                entry.point = p;
                order->push_back(entry);
            }
        }
        // Points at or beyond the eye's coordinate first, farthest first; then those before it, farthest
        // first. Equal keys keep the order they were gathered in.
        std::stable_sort(order->begin(), order->end(), [](const ScatterOrderRec& a, const ScatterOrderRec& b) {
            // With the eye at 12 and keys 3, 15, 20 and 8, the keys 15 and 20 get flag 0 and come
            // first, descending; 3 and 8 get flag 2 and follow, ascending. The order is 20, 15, 3,
            // 8, so on either side of the eye the nearer point is drawn later.
            if (a.sideFlag != b.sideFlag)
                return a.sideFlag < b.sideFlag;
            return a.sideFlag == 2 ? a.sortKey < b.sortKey : a.sortKey > b.sortKey;
        });
    } catch (const std::bad_alloc&) {
        order->clear();
        return kListNoMemory;
    }
    return noErr;
}

// Draws at most one line per point, from the point to the start of one axis. When several of the
// three low bits are set, 0x4 (Z) wins over 0x1 (Y), and 0x1 over 0x2 (X). BuildPackedRun repeats
// this choice, so a change here must be made there too, or charts with many points would drop
// their lines differently.
OSErr Build3dDropLine(const SymbolRec* symbol, const ChartInfoRec* tag, const Point3dRec* point)
{
    const int16_t f = symbol->field32[2];
    if (!(f & 0x7))
        return noErr;
    AreaPartRec record{};
    if (OSErr err = GetFormat(-kPartDropLines, tag->series, tag->category, &record, sizeof record); err > 0)
        return err;
    Point3dRec end = *point;
    if (f & 0x4)
        end.z = AxisZ.alpha.value;
    else if (f & 0x1)
        end.y = AxisY.alpha.value;
    else
        end.x = AxisX.alpha.value;
    const ChartInfoRec info{-kPartDropLines, tag->series, tag->category};
    return Build3dLine(point, &end, &info, &record.graphic) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

OSErr Build3dSymbol(const SymbolRec* symbol, const Point3dRec* point, const ChartInfoRec* tag)
{
    // A text id of -1 means no symbol. That is not an error, and the drop line built before it
    // stays.
    if (symbol->text.labelTextId == -1)
        return noErr;
    const int16_t index = NewChartElement(kDrawingTypeSymbol);
    if (index < 0)
        return kListNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = symbol->text;
    e->attr.text.labelTable = theEHH;
    e->flags |= 0x420;
    SetChartInfo(index, tag->partId, tag->series, tag->category);
    const uint8_t character = uint8_t(symbol->text.labelTextId & 0xFF);
    std::string text;
    toolbox_intl::AppendUTF8FromLatin1(&character, 1, text);
    int32_t width = 0, height = 0;
    const int16_t descent = CalcTextSize(text, &symbol->text, &width, &height);
    // Fetched again after the text calls: theEHH is a handle, and a pointer into its block holds
    // only as long as the block does not move. The same is done before the corners are stored.
    e = ElementAt(theEHH, index);
    e->polyOffset = int32_t(descent) * 256;
    LargePointRec ink{0, 0};
    if (GetSymbolOffset(index, &ink) == kListNoMemory)
        return kListNoMemory;
    const int16_t across = symbol->field32[0], up = symbol->field32[1];
    // Places the character box so that its ink, not its text origin, sits on the point. With ink.h
    // 2, ink.v 9 and height 12, the starting corner moves by -2 across and -3 up. The four lengths
    // are then scaled from drawing units to user units along their own direction, because
    // Offset3dPoint works on the user point.
    double o1 = -double(ink.h), o2 = double(ink.v) - height, w = width, h = height;
    ScaleFromLCS(&o1, int16_t(-across));
    ScaleFromLCS(&w, int16_t(-across));
    ScaleFromLCS(&o2, int16_t(-up));
    ScaleFromLCS(&h, int16_t(-up));
    LargePointRec unused{};
    Point3dRec p0 = *point;
    Offset3dPoint(&p0, &unused, int16_t(-across), o1);
    Offset3dPoint(&p0, &unused, int16_t(-up), o2);
    Point3dRec p1 = p0, p2 = p0;
    Offset3dPoint(&p1, &unused, int16_t(-across), w);
    Offset3dPoint(&p2, &unused, int16_t(-up), h);
    Point3dRec p3 = p2;
    Offset3dPoint(&p3, &unused, int16_t(-across), w);
    const LargePointRec l0 = Projected(p0), l1 = Projected(p1), l2 = Projected(p2), l3 = Projected(p3);
    e = ElementAt(theEHH, index);
    // Not an upright rectangle: the fields hold two projected corners, the starting corner moved
    // up (p2) and that one moved across (p3). Together with the origin p0 they fix the slanted
    // outline of the turned character. The upright box around the four corners goes into bounds
    // instead.
    e->defRect = LargeRectRec{l2.v, l2.h, l3.v, l3.h};
    e->origin = l0;
    LargeRectRec bounds{l0.v, l0.h, l0.v, l0.h};
    for (const LargePointRec& q : {l1, l2, l3})
        AddToLCSBound(&bounds, &q);
    e->bounds = bounds;
    e->flags |= kElemFlagTurned | kElemFlagDataPart;
    return noErr;
}

namespace {

// Elements the frame's front may still add after the points.
constexpr int64_t kFrontReserve = 2000;

// A run of points of one series in drawing order, when one element a symbol and a drop line a point would
// not fit the table: the run's drop lines as one multi-polygon of two-point polygons (the graphic of its
// first point), then its symbols as one fast-symbol element (upright characters centred on the points).
OSErr BuildPackedRun(const std::vector<ScatterOrderRec>& order, size_t first, size_t end)
{
    const int16_t series = order[first].series;
    AreaPartRec line{};
    if (OSErr err = GetFormat(-kPartDropLines, series, order[first].category, &line, sizeof line); err > 0)
        return err;
    int32_t item = -1;
    // A top of INT32_MIN marks the bounds as still empty. The first projected end replaces them
    // whole; otherwise the zeros given here would be taken in as a corner.
    LargeRectRec bounds{INT32_MIN, 0, 0, 0};
    uint8_t polygon[2 + 2 * sizeof(LargePointRec)];
    // The formats read in the first pass are kept for the second, which builds the symbols. Two
    // passes are needed because the drop lines must be complete as one element before the symbols
    // are started, so that the symbols lie over them.
    std::vector<SymbolRec> symbols(end - first);
    for (size_t i = first; i < end; ++i) {
        SymbolRec& symbol = symbols[i - first];
        if (OSErr err = GetFormat(-kPartSymbol21, series, order[i].category, &symbol, sizeof symbol); err > 0)
            return err;
        const int16_t f = symbol.field32[2];
        if (!(f & 0x7))
            continue;
        Point3dRec point = order[i].point, foot = point;
        if (f & 0x4)
            foot.z = AxisZ.alpha.value;
        else if (f & 0x1)
            foot.y = AxisY.alpha.value;
        else
            foot.x = AxisX.alpha.value;
        const LargePointRec ends[2] = {Projected(point), Projected(foot)};
        // The multi-polygon is opened at the first point that has a drop line, so a run without
        // any adds no element for them.
        if (item < 0 && (item = StartMultiPoly()) < 0)
            return kListNoMemory;
        const uint16_t two = 2;
        // The layout is a 16-bit point count followed directly by the two ends. The points
        // therefore start at offset 2, and copying bytes avoids writing them through a misaligned
        // pointer.
        std::memcpy(polygon, &two, 2);
        std::memcpy(polygon + 2, ends, sizeof ends);
        for (const LargePointRec& q : ends)
            if (bounds.top == INT32_MIN)
                bounds = LargeRectRec{q.v, q.h, q.v, q.h};
            else
                AddToLCSBound(&bounds, &q);
        if (AddOnePoly(polygon, item) < 0)
            return kListNoMemory;
    }
    if (item >= 0) {
        const ChartInfoRec info{-kPartDropLines, series, 0};
        const int16_t index = BuildMultiPolyElement(&line.graphic, &info, item, 0);
        if (index < 0)
            return kListNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        e->bounds = e->defRect = bounds;
    }
    FillHandleRec fill{};
    int16_t element = -1;
    for (size_t i = first; i < end; ++i) {
        const SymbolRec& symbol = symbols[i - first];
        if (symbol.text.labelTextId == -1)
            continue;
        // The element is started by the first point that has a symbol, and FinishFastSymbols is
        // called only if that happened. The origin must be set between BeginFastSymbolPoint and
        // AddFastSymbolPoint, as it is the place of the point being added.
        if (element < 0 && StartFastSymbols(&symbol.text, -kPartSymbol21, series, &fill, &element) != noErr)
            return kListNoMemory;
        BeginFastSymbolPoint(&symbol.text);
        ElementAt(theEHH, element)->origin = Projected(order[i].point);
        if (AddFastSymbolPoint(&fill, series, order[i].category) != noErr) {
            DisposeFastSymbol(&fill, element);
            return kListNoMemory;
        }
    }
    return element >= 0 ? FinishFastSymbols(&fill) : OSErr(noErr);
}

}  // namespace

OSErr BuildScatterSymbols()
{
    std::vector<ScatterOrderRec> order;
    if (GetScatterOrder(&order, GetScatterSortAxis()) != noErr)
        return kListNoMemory;
    // The room left in the element table after what is already built and the reserve for the
    // front. A point may take two elements, a drop line and a symbol: with room for 5000, 2500
    // points are built singly and 2501 are packed.
    const int64_t room = int64_t(kMaxElements) - (theEHH ? (*theEHH)->count : 0) - kFrontReserve;
    if (int64_t(order.size()) * 2 > room) {
        int64_t runs = order.empty() ? 0 : 1;
        // A run ends where the series changes: series 1, 1, 2, 1 make three runs. A run costs up
        // to two elements, hence the doubled count below.
        for (size_t i = 1; i < order.size(); ++i)
            runs += order[i].series != order[i - 1].series;
        // Series whose points alternate too often for a run each are drawn one series after another.
        if (runs * 2 > room)
            std::stable_sort(order.begin(), order.end(),
                             [](const ScatterOrderRec& a, const ScatterOrderRec& b) { return a.series < b.series; });
        for (size_t first = 0; first < order.size();) {
            size_t end = first + 1;
            while (end < order.size() && order[end].series == order[first].series)
                ++end;
            if (OSErr err = BuildPackedRun(order, first, end))
                return err;
            first = end;
        }
        return noErr;
    }
    for (const ScatterOrderRec& entry : order) {
        SymbolRec symbol{};
        if (OSErr err = GetFormat(-kPartSymbol21, entry.series, entry.category, &symbol, sizeof symbol); err > 0)
            return err;
        const ChartInfoRec tag{-kPartSymbol21, entry.series, entry.category};
        const Point3dRec point = entry.point;
        // The drop line goes first so that the symbol is drawn over its end.
        if (OSErr err = Build3dDropLine(&symbol, &tag, &point))
            return err;
        if (OSErr err = Build3dSymbol(&symbol, &point, &tag))
            return err;
    }
    return noErr;
}

// Moves a point lying beyond the faces in flags along the segment toward other, as far as the last
// of those faces. With x running from -2 to 6 and an axis start of 0, t is 2 / 8 = 0.25. If a Y
// face also gives 0.4, the larger value wins, because at 0.25 the point would still be beyond Y.
// Faces not in flags are not tested, so the result can lie outside them.
int16_t ClipToVolume(int16_t flags, const Point3dRec* outside, const Point3dRec* other, Point3dRec* out)
{
    const Point3dRec p = *outside, q = *other;
    double t = 0;
    auto raise = [&](double along) {
        // A segment parallel to a face divides by zero; the infinite or undefined result is
        // ignored.
        if (std::isfinite(along) && along > t)
            t = along;
    };
    if (flags & 0x1)
        raise((AxisX.alpha.value - p.x) / (q.x - p.x));
    if (flags & 0x2)
        raise((p.x - AxisX.omega.value) / (p.x - q.x));
    if (flags & 0x4)
        raise((AxisY.alpha.value - p.y) / (q.y - p.y));
    if (flags & 0x8)
        raise((p.y - AxisY.omega.value) / (p.y - q.y));
    if (flags & 0x10)
        raise((AxisZ.alpha.value - p.z) / (q.z - p.z));
    if (flags & 0x20)
        raise((p.z - AxisZ.omega.value) / (p.z - q.z));
    *out = Point3d(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t);
    return 1;
}

namespace {

// A segment between two points beyond different faces: its part inside the volume, or none when the
// segment passes outside it.
bool ClipBothEnds(int16_t pf, const Point3dRec& pp, int16_t cf, const Point3dRec& cp, Point3dRec* a, Point3dRec* b)
{
    // Example with axes from 0 to 10: from (-4, 8, 5) to (4, 16, 5), the first end is beyond the X
    // start and moves to (0, 12, 5). Its y is above 10, so the segment passes the corner outside
    // and nothing is drawn.
    ClipToVolume(pf, &pp, &cp, a);
    ClipToVolume(cf, &cp, &pp, b);
    // Each end is moved onto the faces it lay beyond; the piece is inside only when both moved ends are.
    auto inside = [](Point3dRec p) {
        const double slack = 1e-9;
        auto within = [&](double v, const AxisRec& axis) {
            // The stored axis values are not aligned for a reference: compared as copies.
            const double start = axis.alpha.value, end = axis.omega.value;
            // An axis may run downward, with its start above its end, so the limits are sorted
            // before comparing.
            const double lo = std::min(start, end), hi = std::max(start, end);
            // A moved end should lie exactly on a face, but rounding may leave it a hair outside.
            // The slack grows with the axis range, 1e-8 for a range of 10, and does not shrink for
            // ranges below 1.
            const double tolerance = slack * std::max(1.0, hi - lo);
            return v >= lo - tolerance && v <= hi + tolerance;
        };
        return within(p.x, AxisX) && within(p.y, AxisY) && within(p.z, AxisZ);
    };
    const Point3dRec aa = *a, bb = *b;
    if (!inside(aa) || !inside(bb))
        return false;
    // The piece runs from the start's entry to the end's exit: it exists when the entry comes first.
    const double dx = cp.x - pp.x, dy = cp.y - pp.y, dz = cp.z - pp.z;
    // Projections of the two moved ends on the direction of the segment. Both carry the same
    // positive factor, its squared length, so comparing them compares the positions along it
    // without a division.
    const double ta = (aa.x - pp.x) * dx + (aa.y - pp.y) * dy + (aa.z - pp.z) * dz;
    const double tb = (bb.x - pp.x) * dx + (bb.y - pp.y) * dy + (bb.z - pp.z) * dz;
    return ta <= tb;
}

}  // namespace

// Walks each series once, keeping the state of the previous point (pf, pp, pL) and the current one
// (cf, cp, cL). A state is -1 for a missing point, 0 for one to be drawn as it is, and otherwise
// the faces it lies beyond. A polyline item is open exactly while the last point's state is 0; a
// gap or an exit from the volume closes it, so one series may give several elements.
OSErr BuildScatterLines()
{
    const bool clip = Clipped();
    for (int16_t position = 1; position <= theNumSeries; ++position) {
        const int16_t series = GetSeriesIndex(position);
        AreaPartRec record{};
        if (OSErr err = GetFormat(-kPartLines, series, 0, &record, sizeof record); err > 0)
            return err;
        GraphicElement graphic = record.graphic;
        graphic.fillPattern = 1;
        const ChartInfoRec tag{-kPartLines, series, 0};
        PointReaders readers;
        if (OSErr err = StartReaders(&readers, series))
            return err;
        int16_t pf = -1, cf = -1;
        Point3dRec pp{}, cp{};
        LargePointRec pL{}, cL{};
        int32_t item = -1, n = 0;
        auto add = [&](const LargePointRec& p) { return AddPolyListItem(p.v, p.h); };
        auto close = [&]() -> OSErr {
            n = 0;
            return BuildPolyLineElement(&graphic, &tag, item) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
        };
        for (int32_t category = 1; category <= theNumCategories; ++category) {
            const int16_t k = int16_t(category);
            Point3dRec p;
            const bool counts = ReadPoint(&readers, GetCategoryIndex(k), &p);
            pf = cf, pL = cL, pp = cp;
            cp = counts ? p : Point3dRec{};
            cf = !counts ? int16_t(-1) : clip ? Point3dVolumeFlags(&cp) : int16_t(0);
            // Nothing is visible between two points beyond a common face. As -1 has all bits set,
            // the test also skips two missing points in a row and a missing point next to one
            // outside. The branches below therefore meet -1 only together with 0.
            if (cf & pf)
                continue;
            // Not reached for skipped points, so cL can be out of date. That does no harm: pL is
            // used only when pf is 0, and a point with state 0 is never skipped.
            cL = Projected(cp);
            int32_t failed = 0;
            if (cf == -1) {
                // n is 1 when the item was opened for a point that no segment has reached yet.
                // Such a lone point between gaps is added twice, giving a line of no length
                // instead of an empty item.
                if (n == 1 && (failed = add(pL)) == 0)
                    failed = add(pL);
                if (failed == 0 && n > 0)
                    if (OSErr err = close())
                        return err;
                n = 0;
            } else if (pf == -1) {
                if ((item = OpenPolyListItem()) < 0)
                    return kListNoMemory;
                // The point is only counted here; the next step adds it, as the start of a segment
                // or as a lone point.
                n = 1;
            } else if (pf != 0 && cf != 0) {
                Point3dRec a, b;
                if (ClipBothEnds(pf, pp, cf, cp, &a, &b)) {
                    const LargePointRec la = Projected(a), lb = Projected(b);
                    // No item is open when the previous point was outside, so a segment that
                    // crosses the volume between two outside points becomes a line element of its
                    // own.
                    if (BuildALine(&la, &lb, &tag, &graphic) < 0)
                        return kListNoMemory;
                }
            } else if (cf != 0) {
                Point3dRec exit;
                ClipToVolume(cf, &cp, &pp, &exit);
                // The line leaves the volume: it ends at the face, and closing it resets n, so a
                // later point inside begins a new item.
                failed = add(pL);
                if (failed == 0)
                    failed = add(Projected(exit));
                if (failed == 0)
                    if (OSErr err = close())
                        return err;
            } else if (pf != 0) {
                if ((item = OpenPolyListItem()) < 0)
                    return kListNoMemory;
                Point3dRec entry;
                ClipToVolume(pf, &pp, &cp, &entry);
                failed = add(Projected(entry));
                if (failed == 0)
                    failed = add(cL);
                // Entry and current point are both added already, so the lone-point handling must
                // not apply to this item.
                n = 2;
            } else {
                failed = add(pL);
                if (failed == 0)
                    failed = add(cL);
                ++n;
            }
            if (failed != 0) {
                ClosePolyListItem();
                return OSErr(failed);
            }
        }
        // A series whose last point is drawn still has its item open here. The other states have
        // closed it within the loop or never opened one.
        if (cf == 0 && n > 0) {
            if (n == 1 && (add(cL) != 0 || add(cL) != 0)) {
                ClosePolyListItem();
                return kListNoMemory;
            }
            if (OSErr err = close())
                return err;
        }
    }
    return noErr;
}

OSErr Build3DScatterChart()
{
    // Both lists name the parts BuildScatterSymbols tags its elements with, 21 for symbols and 67
    // for drop lines. The first is passed with its length; the second has none and ends with a 0,
    // which must stay last.
    static const int16_t kDirtParts[] = {21, 67};
    static const int16_t kReused[] = {-kPartSymbol21, -kPartDropLines, 0};
    return Build3dChartOver(BuildScatterSymbols, kDirtParts, std::size(kDirtParts), kReused);
}

OSErr Build3DScatterLineChart()
{
    static const int16_t kDirtParts[] = {60};
    static const int16_t kReused[] = {-kPartLines, 0};
    return Build3dChartOver(BuildScatterLines, kDirtParts, std::size(kDirtParts), kReused);
}
