// ContourCharts.cpp - the contour chart types (see the header).
#include "chart/threed/ContourCharts.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>

#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Symbols.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/XYZContours.h"
#include "chart/threed/XYZNetwork.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"

// Builds the grid and scattered contour charts, caches the triangulated network of the scattered
// kinds and answers requests for default parts. BuildContourCharts drives a build: it stores the
// level ticks, checks the data, then rebuilds the contours or copies them from the old chart, and
// adds grids, axes, labels and titles last. The scattered kinds try the network cached in
// theFormatList before they triangulate again. The default procedures form a chain, from the chart
// kind to the common contour parts and on to DefaultPart. Everything works on the current chart's
// globals, such as theGeneral, theDirty and theTickList, so these must be set up before a call.
int32_t XYZNetworksBuilt = 0;

namespace {

// Number 5 is also the number InitXYZAxes reads AxisZ under. BuildContourCharts uses it twice: as
// the tick list item it reads, and as the series under which the copy goes into the format list.
constexpr int16_t kLevelAxis = 5;

// Requests may carry a part id with either sign, as in -kPartAxis; dropping the sign lets one case
// label serve both.
int16_t PartOf(const FormatRequestRec* request)
{
    return int16_t(std::abs(int32_t(request->partId)));
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

bool NewColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

bool DataOnly()
{
    return (theGeneral.flags & kGeneralFlagDataOnly) != 0;
}

// ---- Stored forms ----------------------------------------------------------------------------------------

template <typename T>
void Put(std::vector<uint8_t>& out, size_t at, T value)
{
    // The image is packed, so a field can lie at an offset its type is not aligned to, such as a
    // double at 10; memcpy allows that where a pointer cast would not. There is no bounds check:
    // the caller sizes the buffer first.
    std::memcpy(out.data() + at, &value, sizeof value);
}

// The reading half of Put, with the same freedom of alignment. The caller must have proved that
// the bytes are there; the restore does so by matching item sizes against the counts.
template <typename T>
T Get(const uint8_t* in, size_t at)
{
    T value;
    std::memcpy(&value, in + at, sizeof value);
    return value;
}

// A real takes ten bytes in the stored forms: the eight of the double, then two zeros. This is why
// x, y and z of a point lie at 0, 10 and 20, and why a reader takes just the first eight.
void PutReal(std::vector<uint8_t>& out, size_t at, double value)
{
    Put(out, at, value);
    Put<int16_t>(out, at + 8, 0);
}

// Reverses XYZPointsImage, so the offsets in the two must change together. The buffer must hold
// count * 46 bytes and count must not be negative, since it sizes the vector directly.
std::vector<XYZPointRec> PointsFromImage(const uint8_t* in, int32_t count)
{
    std::vector<XYZPointRec> points(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* p = in + size_t(i) * 46;
        XYZPointRec& r = points[size_t(i)];
        r.x = Get<double>(p, 0);
        r.y = Get<double>(p, 10);
        r.z = Get<double>(p, 20);
        r.lcs.v = Get<int32_t>(p, 30);
        r.lcs.h = Get<int32_t>(p, 34);
        r.flags = Get<int16_t>(p, 38);
        r.lip = Get<int16_t>(p, 40);
        r.yOrder = Get<int16_t>(p, 42);
        r.level = Get<int16_t>(p, 44);
    }
    return points;
}

std::vector<XYZEdgeRec> EdgesFromImage(const uint8_t* in, int32_t count)
{
    std::vector<XYZEdgeRec> edges(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* e = in + size_t(i) * 42;
        XYZEdgeRec& r = edges[size_t(i)];
        for (int k = 0; k < 2; ++k) {
            // Each of the two ends takes 18 bytes: the first fills 0-17, the second 18-35, and the
            // three fields of the edge itself follow at 36, 38 and 40, which makes 42.
            const uint8_t* end = e + 18 * k;
            r.end[k].point = Get<int32_t>(end, 0);
            r.end[k].level = Get<int16_t>(end, 4);
            r.end[k].triangle = Get<int32_t>(end, 6);
            r.end[k].linkA = Get<int32_t>(end, 10);
            r.end[k].linkB = Get<int32_t>(end, 14);
        }
        r.highLevel = Get<int16_t>(e, 36);
        r.lowLevel = Get<int16_t>(e, 38);
        r.edgeFlags = Get<int16_t>(e, 40);
    }
    return edges;
}

} // namespace

// Lays the object out in the fixed 402 bytes that the restore demands. Of these the restore reads
// back the stamp, the kind, the network flags and the two counts, at 0, 2, 88, 90 and 126.
std::vector<uint8_t> XYZObjectImage(const XYZObjectRec& o)
{
    std::vector<uint8_t> out(402, 0);
    Put(out, 0, o.netStamp);
    Put(out, 2, o.kind);
    // The options and the ramp go in as raw bytes, so their layouts in memory are part of the
    // stored form: 4 + 50 ends at 54 and 54 + 26 at 80, where the next fields start.
    std::memcpy(out.data() + 4, &o.contourOptions, 50);
    std::memcpy(out.data() + 54, &o.ramp, 26);
    Put(out, 80, o.rampState);
    Put(out, 82, o.workCount);
    Put(out, 86, o.levelCount);
    Put(out, 88, o.netFlags);
    Put(out, 90, o.pointCount());
    // 94 and 102: the points and edges handles, meaningless in a copy: 0.
    Put(out, 98, o.levelItemOffset);
    // The edge buffer: handle 0, bytes used and allocated, blocking, bytes taken from the front, items.
    const int32_t edgeBytes = o.edgeCount() * 42;
    // Used and allocated are the same here, as the copy has no spare room; 10 edges give 420 for
    // both.
    Put(out, 110, edgeBytes);
    Put(out, 114, edgeBytes);
    Put(out, 118, o.pointCount() * 42);
    Put(out, 126, o.edgeCount());
    // 130-401: the walk, search, path and label state of the build that made the network, and the surface
    // state: none of it outlives a build, so the copy keeps 0 there (and the largest circle radius).
    PutReal(out, 146, o.maxRadius);
    return out;
}

// Each point becomes 46 bytes, so the item size alone tells how many points it holds; the restore
// compares that with the count in the object's image.
std::vector<uint8_t> XYZPointsImage(const std::vector<XYZPointRec>& points)
{
    std::vector<uint8_t> out(points.size() * 46, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        const XYZPointRec& r = points[i];
        const size_t p = i * 46;
        PutReal(out, p + 0, r.x);
        PutReal(out, p + 10, r.y);
        PutReal(out, p + 20, r.z);
        Put(out, p + 30, r.lcs.v);
        Put(out, p + 34, r.lcs.h);
        Put(out, p + 38, r.flags);
        Put(out, p + 40, r.lip);
        Put(out, p + 42, int16_t(r.yOrder));
        Put(out, p + 44, int16_t(r.level));
    }
    return out;
}

// Must keep the offsets of EdgesFromImage. No edges give an empty vector, which StoreBytes has a
// branch for.
std::vector<uint8_t> XYZEdgesImage(const std::vector<XYZEdgeRec>& edges)
{
    std::vector<uint8_t> out(edges.size() * 42, 0);
    for (size_t i = 0; i < edges.size(); ++i) {
        const XYZEdgeRec& r = edges[i];
        const size_t e = i * 42;
        for (int k = 0; k < 2; ++k) {
            const size_t end = e + 18 * size_t(k);
            Put(out, end + 0, r.end[k].point);
            Put(out, end + 4, r.end[k].level);
            Put(out, end + 6, r.end[k].triangle);
            Put(out, end + 10, r.end[k].linkA);
            Put(out, end + 14, r.end[k].linkB);
        }
        Put(out, e + 36, r.highLevel);
        Put(out, e + 38, r.lowLevel);
        Put(out, e + 40, r.edgeFlags);
    }
    return out;
}

// ---- Network cache ---------------------------------------------------------------------------------------

int16_t XYZFormatSquash(Handle formatList)
{
    // The result is 1 on every path, so the restore can return it directly as its non-zero answer
    // that the network must be built.
    if (!formatList)
        return 1;
    // An item is looked up before it is cleared, so a list that holds just some of the three, or
    // none, is fine. The list is compacted once, after all of them.
    for (int16_t id : {kPartContourStuff, kPartNetPoint, kPartEdge})
        if (GetItemOffset(formatList, 0, id) != 0)
            ClearListItem(formatList, 0, id);
    CompactList(formatList, 0, 1);
    return 1;
}

namespace {

OSErr StoreBytes(int16_t id, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) {
        // An empty item: SetListItem needs a buffer.
        uint8_t none = 0;
        return SetListItem(theFormatList, 0, id, &none, 0);
    }
    return SetListItem(theFormatList, 0, id, bytes.data(), int32_t(bytes.size()));
}

} // namespace

// Stores object, points and edges as a set: when a later item fails, those already stored are
// cleared again, so that no partial network stays behind. The caller may ignore the status, since
// a missing cache costs just a new triangulation.
OSErr XYZContourFill__SaveNetToFormat(XYZObjectRec* o)
{
    // With this switch on nothing is kept, and an earlier network is removed too, so that a later
    // build does not restore it. This counts as success.
    if (EdgeShortCircut) {
        XYZFormatSquash(theFormatList);
        return noErr;
    }
    // The stamp has to be set before the image is made, because the restore rejects an image
    // without it.
    o->netStamp = kXYZNetStamp;
    if (const OSErr err = StoreBytes(kPartContourStuff, XYZObjectImage(*o)); err != noErr)
        return err;
    if (const OSErr err = StoreBytes(kPartNetPoint, XYZPointsImage(o->points)); err != noErr) {
        ClearListItem(theFormatList, 0, kPartContourStuff);
        return err;
    }
    if (const OSErr err = StoreBytes(kPartEdge, XYZEdgesImage(o->edges)); err != noErr) {
        ClearListItem(theFormatList, 0, kPartContourStuff);
        ClearListItem(theFormatList, 0, kPartNetPoint);
        return err;
    }
    return noErr;
}

// Loads the cached network into a copy of the object and hands it over only after every check has
// passed. On failure the caller's object is therefore unchanged and can go straight to
// triangulation.
OSErr XYZContourFill__RestoreNetFromFormat(XYZObjectRec* o)
{
    if (!theFormatList)
        return kListNoItem;
    uint8_t copy[402] = {};
    // An item of another size is a damaged cache and is squashed; no item at all gives
    // kListNoItem. Both answers are non-zero.
    if (GetItemSize(theFormatList, 0, kPartContourStuff) != 402)
        return GetItemOffset(theFormatList, 0, kPartContourStuff) ? XYZFormatSquash(theFormatList)
                                                                   : OSErr(kListNoItem);
    if (const OSErr err = GetListItem(theFormatList, 0, kPartContourStuff, copy, 402); err != noErr)
        return err;
    const int32_t pointCount = Get<int32_t>(copy, 90);
    const int32_t edgeCount = Get<int32_t>(copy, 126);
    const int32_t pointBytes = GetItemSize(theFormatList, 0, kPartNetPoint);
    const int32_t edgeBytes = GetItemSize(theFormatList, 0, kPartEdge);
    // A stale or damaged cache: another kind, counts that do not match the items, more points than a chart
    // may have. It is cleared and the network built again.
    if (Get<int16_t>(copy, 0) != kXYZNetStamp || Get<int16_t>(copy, 2) != o->kind || pointCount < 3 ||
        pointCount > kXYZMaxPoints || edgeCount < 3 || int64_t(pointBytes) != int64_t(pointCount) * 46 ||
        int64_t(edgeBytes) != int64_t(edgeCount) * 42 || int64_t(edgeCount) > int64_t(pointCount) * 3)
        return XYZFormatSquash(theFormatList);
    const Ptr points = GetListItemPtr(theFormatList, 0, kPartNetPoint, pointBytes);
    const Ptr edges = points ? GetListItemPtr(theFormatList, 0, kPartEdge, edgeBytes) : nullptr;
    // ListError may be 0 here, and 0 would tell the caller that the network was restored;
    // kListNoItem stands in for it.
    if (!points || !edges)
        return ListError ? ListError : OSErr(kListNoItem);
    XYZObjectRec restored = *o;
    restored.points = PointsFromImage(reinterpret_cast<const uint8_t*>(points), pointCount);
    restored.edges =
        EdgesFromImage(reinterpret_cast<const uint8_t*>(GetListItemPtr(theFormatList, 0, kPartEdge, edgeBytes)),
                       edgeCount);
    // The flag that the levels are set is dropped, because the cache outlives a change of the
    // levels: NetworkDirty does not ask about them. Keeping the flag would vouch for levels of an
    // earlier build.
    restored.netFlags = int16_t(Get<int16_t>(copy, 88) & ~kXYZLevelsSet);
    // The network must pass the same check a new one does before any walk uses it.
    for (const XYZPointRec& p : restored.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return XYZFormatSquash(theFormatList);
    if (XYZEdges__CheckNetwork(&restored) != noErr)
        return XYZFormatSquash(theFormatList);
    // Just the flags, points and edges are taken over; the options, ramp and other fields stay as
    // the kind's XYZInit left them.
    o->netFlags = restored.netFlags;
    o->points.swap(restored.points);
    o->edges.swap(restored.edges);
    return noErr;
}

// ---- Axes and the format procedure -----------------------------------------------------------------------

OSErr InitXYZAxes()
{
    // A three-dimensional chart's axes were read by its own set-up (Init3dGlobals, before its back planes).
    // The contour types are drawn flat whatever their general record says: one marked three-dimensional (a
    // damaged document) still reads its own axes here, never drawing over the last 3-D chart's.
    const bool flat = theChartType == kChartTypeContourLine || theChartType == kChartTypeContourFill ||
                      theChartType == kChartTypeXYZContourLine || theChartType == kChartTypeXYZContourFill;
    if ((theGeneral.flags & kGeneralFlag3D) && !flat)
        return noErr;
    // The numbers are the axis numbers of the format list, not positions: X is 3, Y is 1 and Z is
    // 5.
    struct {
        AxisRec* axis;
        int16_t number;
    } const axes[] = {{&AxisX, 3}, {&AxisY, 1}, {&AxisZ, 5}};
    for (const auto& a : axes) {
        // Only a positive status stops the loop; a zero or negative one leaves the record in use.
        const OSErr err = GetFormat(int16_t(-kPartAxis), a.number, 0, a.axis, sizeof(AxisRec));
        if (err > 0)
            return err;
    }
    return noErr;
}

OSErr FormatContourCharts()
{
    // Each row gives part, series and record size. For part -2 the series is the axis number, in
    // the order X, Y, Z of InitXYZAxes, and the 36 bytes of part -3 are the record GridTick
    // answers with.
    static constexpr struct {
        int16_t part, series, size;
    } kParts[] = {{1, 0, 58},   {-2, 3, 166}, {-2, 1, 166}, {-2, 5, 166}, {-3, 3, 36},
                  {-3, 1, 36},  {-5, 3, 36},  {-5, 1, 36},  {-43, 1, 40}, {-69, 3, 40}};
    for (const auto& p : kParts)
        if (const OSErr err = InitPartFormat(p.part, p.series, 0, p.size); err != noErr)
            return err;
    return noErr;
}

// ---- Builds ----------------------------------------------------------------------------------------------

namespace {

// The grid builders: the network of the cells, then the kind's build.
OSErr GridContents(bool lines)
{
    if (const OSErr err = InitXYZAxes(); err != noErr)
        return err;
    // The object lives for this one build and owns the network while it does. Unlike the scattered
    // kinds, a grid's network is made anew each time and is not stored.
    XYZObjectRec object;
    if (lines)
        XYZContourLine__XYZInit(&object);
    else
        XYZContourFill__XYZInit(&object);
    OSErr err = XYZEdges__ITableEdges(&object);
    if (err == noErr)
        err = lines ? XYZContourLine__Build(&object) : XYZContourFill__Build(&object);
    // Reached after a failed network or build too, so the object is released on every path that
    // initialised it.
    XYZEdges__Destroy(&object);
    return err;
}

bool NetworkDirty()
{
    // The gathered data, a logarithmic axis switched or the clipping to the axes changed.
    return IsChartDataDirty(theChartID) || (theDirty.axisDirt & kAxisFlagLog) ||
           (theDirty.generalDirt & kGeneralFlagClipBroken);
}

// Gets the network from the cache or by triangulating, then runs the kind's build on it. A new
// network is saved before that build, so the cache holds it as the triangulation left it.
OSErr ScatteredContents(bool lines)
{
    if (const OSErr err = InitXYZAxes(); err != noErr)
        return err;
    XYZObjectRec object;
    if (lines)
        XYZContourLine__XYZInit(&object);
    else
        XYZContourFill__XYZInit(&object);
    OSErr err = noErr;
    // The dirt is asked first: a cache that passes all checks of the restore can still belong to
    // the old data, which the restore has no way to see.
    if (NetworkDirty() || XYZContourFill__RestoreNetFromFormat(&object) != noErr) {
        err = XYZEdges__IXYZEdges(&object);
        // Counted before the status is looked at, so a failed triangulation counts as well.
        ++XYZNetworksBuilt;
        if (err != noErr) {
            XYZEdges__Destroy(&object);
            return err;
        }
        (void)XYZContourFill__SaveNetToFormat(&object);   // a network that cannot be kept is still drawn
    }
    err = lines ? XYZContourLine__Build(&object) : XYZContourFill__Build(&object);
    XYZEdges__Destroy(&object);
    // Data points and their values belong to the scattered line chart alone. BuildContourCharts
    // does the same for code 7 when it copies the contours, so a change here is needed there too.
    if (err == noErr && lines) {
        const int16_t switched = Switched() ? 1 : 0;
        if ((err = BuildSymbols(switched)) == noErr)
            err = BuildValues(switched);
    }
    return err;
}

bool ContoursDirty()
{
    if (theDirty.state & kDirtyRebuildAll)
        return true;
    // Holds every part that BuildContourCharts copies from the old chart, so a changed part is
    // rebuilt and not copied. 127, the contour options, and 232 are not copied but also force a
    // rebuild. A part added to the copied list belongs here as well.
    for (int16_t part : {68, 122, 123, 136, 128, 229, 127, 232})
        if (GetDirt(part))
            return true;
    return false;
}

} // namespace

OSErr BuildContourLines()
{
    return GridContents(true);
}

OSErr BuildContourFills()
{
    return GridContents(false);
}

OSErr BuildContoursFree()
{
    return ScatteredContents(true);
}

OSErr BuildContoursFreeFilled()
{
    return ScatteredContents(false);
}

OSErr CheckContourData(int16_t type)
{
    switch (type) {
    case kChartType3DWireFrame:
    case kChartTypeContourLine:
    case kChartTypeContourFill:
    case kChartTypeSurfaceLine:
    case kChartTypeSurfaceFill:
        // A grid of 2 by 2 has one cell and passes; 1 by 10 has none and fails.
        return theNumCategories < 2 || theNumSeries < 2 ? OSErr(kChartErrTooFewData) : OSErr(noErr);
    case kChartTypeXYZContourLine:
    case kChartTypeXYZContourFill:
    case kChartTypeXYZSurfaceLine:
    case kChartTypeXYZSurfaceFill:
        // For scattered data the categories are the rows, one point each, and the number of series
        // does not matter.
        return theNumCategories < 3 ? OSErr(kChartErrTooFewData) : OSErr(noErr);
    default:
        return noErr;
    }
}

OSErr BuildContourCharts(int16_t code)
{
    // Without a level item there is nothing to contour by, so the build ends here; the fallback to
    // kListNoItem keeps a clear ListError from turning this into success.
    const int32_t offset = theTickList ? GetItemOffset(theTickList, 0, kLevelAxis) : 0;
    if (offset == 0)
        return ListError ? ListError : OSErr(kListNoItem);
    {
        const int32_t itemSize = GetItemSize(theTickList, 0, kLevelAxis);
        uint16_t count = 0;
        if (itemSize >= 2)
            std::memcpy(&count, *theTickList + offset, 2);
        // The item is a 2-byte count followed by 12 bytes a tick, and the stored size is the
        // smaller of what the count claims and what the item holds. A count of 5 asks for 62
        // bytes; if the item has 50, 50 are copied. An item too short for its count stores
        // nothing.
        const int32_t size = std::min<int32_t>(2 + 12 * int32_t(count), std::max<int32_t>(itemSize, 0));
        if (size >= 2) {
            // The ticks go through a buffer of their own, so that no pointer into the tick list's
            // handle is held while SetFormat works on memory. Its status is ignored: the chart is
            // built even when the copy could not be stored.
            std::vector<char> ticks(static_cast<size_t>(size));
            std::memcpy(ticks.data(), *theTickList + offset, size_t(size));
            (void)SetFormat(int16_t(-kPartTickListItem), kLevelAxis, 0, ticks.data(), size);
        }
    }
    // Maps a contour code to its chart type; the zeros mark codes that do not exist. Code 7 gives
    // 24, while 5, 0 and 11 all end as kChartErrUnknownKind.
    static constexpr int16_t kTypeOfCode[] = {0, 33, 0, 0, 36, 0, 0, 24, 0, 0, 32};
    const int16_t type = code >= 1 && code <= 10 ? kTypeOfCode[code] : 0;
    if (type == 0)
        return kChartErrUnknownKind;
    if (const OSErr err = CheckContourData(type); err != noErr)
        return err;
    OSErr err = noErr;
    if (!DataOnly() && (err = BuildBack()) != noErr)
        return err;
    // Copying needs an old chart to copy from and no change in a part that shapes the contours;
    // otherwise they are built.
    if (!TheOldChart || ContoursDirty()) {
        switch (code) {
        case 1: err = BuildContourLines(); break;
        case 4: err = BuildContourFills(); break;
        case 7: err = BuildContoursFree(); break;
        // Can only be code 10, since the type table has turned away all other codes.
        default: err = BuildContoursFreeFilled(); break;
        }
    } else {
        // Every part the contours were built with is copied: bands, both line kinds, labels, ticks, the
        // network view. The data points of a scattered line chart are built again.
        static const int16_t kReused[] = {-68, -122, -123, -128, -136, -229, 0};
        err = CopyList(kReused);
        if (err == noErr && code == 7) {
            const int16_t switched = Switched() ? 1 : 0;
            if ((err = BuildSymbols(switched)) == noErr)
                err = BuildValues(switched);
        }
    }
    if (err != noErr)
        return err;
    if (DataOnly())
        return noErr;
    // Each step runs only when the one before succeeded, and err keeps the status of the first
    // that failed. Switched axes change which tick labels are built: 0 when switched, 1 when not.
    if ((err = BuildGridsTicks(0)) != noErr || (err = BuildGridsTicks(1)) != noErr || (err = BuildAxes()) != noErr ||
        (err = BuildTickLabels(Switched() ? 0 : 1)) != noErr || (err = RotateLabels(0, 2)) != noErr ||
        (err = BuildTitles()) != noErr)
        return err;
    return noErr;
}

OSErr BuildContourLineChart()
{
    return BuildContourCharts(1);
}

OSErr BuildContourFillChart()
{
    return BuildContourCharts(4);
}

OSErr BuildXYZContourLineChart()
{
    return BuildContourCharts(7);
}

OSErr BuildXYZContourFillChart()
{
    return BuildContourCharts(10);
}

// ---- Default parts ---------------------------------------------------------------------------------------

namespace {

// A width of -1 keeps the default's own pen; 0 is a width like any other and is set.
GraphicElement Graphic(int16_t penWidth = -1)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, 0);
    if (penWidth >= 0)
        graphic.penWidth = penWidth;
    return graphic;
}

OSErr AnswerGraphic(FormatRequestRec* request, int16_t penWidth = -1)
{
    const GraphicElement graphic = Graphic(penWidth);
    return AnswerDefault(request, &graphic, sizeof graphic);
}

// Parts 3 and 4: the grid and tick records of the flat axes.
OSErr GridTick(FormatRequestRec* request, int16_t part)
{
    // The record is put together by bytes because its 4-byte field starts at 30, where a plain
    // struct would insert padding: 30 bytes of graphic, 4 of zero and a 2-byte 1 make 36.
    uint8_t record[36] = {};
    // Part 4 gets half the pen width of part 3 and a line pattern of its own, so the two stay
    // apart when drawn.
    GraphicElement graphic = Graphic(part == 4 ? 64 : 128);
    if (part == 4)
        graphic.linePattern = 3;
    if (NewColours())
        graphic.lineColor = 112;
    std::memcpy(record, &graphic, 30);
    const int32_t zero = 0;
    std::memcpy(record + 30, &zero, 4);
    const int16_t one = 1;
    std::memcpy(record + 34, &one, 2);
    return AnswerDefault(request, record, sizeof record);
}

OSErr ContourOptions(FormatRequestRec* request)
{
    FreeContourOptionsRec options{};
    options.contourFlags = int32_t(kContourLabels | kContourDTicks);
    options.labelDistance.value = 4.0;
    options.dTickLength = 768;
    options.dTickDistance.value = 0.125;
    return AnswerDefault(request, &options, sizeof options);
}

OSErr General(FormatRequestRec* request, int16_t type, uint32_t flags)
{
    // The four kinds differ in type and flags alone; the legend values are shared, and fields not
    // set here stay zero.
    GeneralRec general{};
    general.chartType = type;
    general.flags = flags;
    general.legendH.value = 1.25;
    general.legendV.value = 0.25;
    general.legendWidth = 256;
    general.legendHeight = 256;
    return AnswerDefault(request, &general, sizeof general);
}

OSErr LabelText(FormatRequestRec* request, bool xyz)
{
    // The default text is fetched first and single bytes of the record are changed afterwards, so
    // that the fetch cannot overwrite them.
    ShowValuesRec record{};
    GetDefaultText(&record.text);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
    if (NewColours())
        bytes[5] = 121;
    // Skipped in one case only, a grid chart with the special colours; a scattered chart gets
    // these bytes with either colour setting.
    if (!NewColours() || xyz) {
        bytes[15] = 2;
        bytes[14] = 0;
    }
    bytes[38] = 1;
    record.rotation = 1;
    record.flags |= 1;
    return AnswerDefault(request, &record, sizeof record);
}

// Leaves zeros wherever the answer does not fill the caller's buffer. A missing or empty buffer is
// passed over.
void ClearBuffer(FormatRequestRec* request)
{
    if (request->buffer && request->size > 0)
        std::memset(request->buffer, 0, size_t(request->size));
}

} // namespace

// Answers the parts the contour kinds have in common; the procedures of the single kinds come here
// for whatever they do not set themselves.
OSErr InitContourParts(FormatRequestRec* request)
{
    ClearBuffer(request);
    switch (PartOf(request)) {
    case kPartAxis: {
        const int16_t n = request->series;
        AxisRec axis{};
        axis.axisOn = 1;
        axis.labelInterval = 1;
        // For an axis request the series field is the axis number. With the axes not switched, 1
        // and 2 run over the categories and 3 and 4 over the series; switching gives 3 and 4 the
        // categories.
        const bool categoryAxis = Switched() ? (n == 3 || n == 4) : (n == 1 || n == 2);
        const bool seriesAxis = !Switched() && (n == 3 || n == 4);
        if (categoryAxis) {
            axis.flags = 0x8E0010;
            // The ends are the reverse of the series axis below: with 5 categories omega is 1 and
            // alpha 5, while 5 series give omega 5 and alpha 1.
            axis.omega.value = 1;
            axis.alpha.value = theNumCategories;
        } else if (seriesAxis) {
            axis.flags = 0x860018;
            axis.omega.value = theNumSeries;
            axis.alpha.value = 1;
        } else {
            axis.flags = 0x1C14;
            axis.omega.value = 10;
            axis.alpha.value = 0;
        }
        axis.majorStep.value = 1;
        axis.minorCount = 2;
        axis.graphic = Graphic();
        if (NewColours())
            axis.graphic.lineColor = 112;
        if (n == 2 || n == 4)
            axis.flags |= 0x100;
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case 3:
    case 4: return GridTick(request, PartOf(request));
    case kPartGraphicElement106: return AnswerGraphic(request);
    case kPartFreeContourOptions: return ContourOptions(request);
    case kPartTicks3dFormat128: return AnswerGraphic(request, 64);
    case kPartContourRamp: {
        ContourRampRec ramp{};
        ramp.primaryFill = 1;
        ramp.secondaryFill = 1;
        ramp.colourAbove = 1;
        return AnswerDefault(request, &ramp, sizeof ramp);
    }
    default: return DefaultPart(request);
    }
}

// Scattered data have values on all their axes, so every axis gets the same numeric default, 0 to
// 10 in steps of 2, whatever its number. What falls through to InitContourParts is the ramp and
// the parts of DefaultPart.
OSErr InitXYZContourParts(FormatRequestRec* request)
{
    ClearBuffer(request);
    switch (PartOf(request)) {
    case kPartAxis: {
        AxisRec axis{};
        axis.flags = 0x1001C04;
        axis.omega.value = 10;
        axis.alpha.value = 0;
        axis.majorStep.value = 2;
        axis.minorCount = 2;
        axis.axisOn = 1;
        axis.labelInterval = 1;
        axis.graphic = Graphic();
        if (NewColours())
            axis.graphic.lineColor = 112;
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case 3:
    case 4: return GridTick(request, PartOf(request));
    case kPartGraphicElement106: return AnswerGraphic(request);
    case kPartFreeContourOptions: return ContourOptions(request);
    case kPartTicks3dFormat128: return AnswerGraphic(request, 64);
    default: return InitContourParts(request);
    }
}

// Parts answered here go out without clearing the buffer first; those passed on are cleared by
// InitContourParts.
OSErr InitContourFillParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return General(request, kChartTypeContourFill, 0x8);
    case 68: {
        GraphicElement graphic{};
        GetDefaultRampGraphic(&graphic);
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartGraphicElement106: return AnswerGraphic(request);
    default: return InitContourParts(request);
    }
}

OSErr InitContourLineParts(FormatRequestRec* request)
{
    ClearBuffer(request);
    switch (PartOf(request)) {
    case kPartGeneral: return General(request, kChartTypeContourLine, 0x2008);
    // The lines of part 122 are twice as wide as those of 123, which sets the two kinds of contour
    // line apart.
    case kPartGraphicElement122: return AnswerGraphic(request, 256);
    case kPartGraphicElement123: return AnswerGraphic(request, 128);
    case kPartShowValues136: return LabelText(request, false);
    default: return InitContourParts(request);
    }
}

OSErr InitXYZContourFillParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return General(request, kChartTypeXYZContourFill, 0x10188);
    case 63: return AnswerGraphic(request);
    case 68: {
        GraphicElement graphic{};
        GetDefaultRampGraphic(&graphic);
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    default: return InitXYZContourParts(request);
    }
}

OSErr InitXYZContourLineParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return General(request, kChartTypeXYZContourLine, 0x12198);
    case kPartGraphicElement122: return AnswerGraphic(request, 256);
    case kPartGraphicElement123: return AnswerGraphic(request, 128);
    case kPartTicks3dFormat128: return AnswerGraphic(request, 64);
    case kPartShowValues136: return LabelText(request, true);
    // Part 229 is the view of the network itself. It shares the width of the part 122 lines, so
    // its fixed colour is what tells it from them.
    case kPartGraphicElement229: {
        GraphicElement graphic = Graphic(256);
        graphic.lineColor = 4;
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    default: return InitXYZContourParts(request);
    }
}
