// WireFrame3D.cpp - format procedure and part defaults of the 3-D wire-frame chart (see the header).
#include "chart/threed/WireFrame3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/DefaultParts.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/SeriesBands3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/engine/ChartStatus.h"
#include "core/ListErrors.h"
#include "drawing/core/PolyList.h"
#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

namespace {

void Put16(uint8_t* at, int16_t value) { std::memcpy(at, &value, sizeof value); }
void Put32(uint8_t* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

// The neutral graphic, its pen in the new colour set's colour when the chart uses it.
void FrameGraphic(uint8_t* record)
{
    GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
    if (theGeneral.flags & kGeneralFlagSpecialColors)
        record[3] = 112;
}

}  // namespace

OSErr Format3DWireFrameChart()
{
    return Default3dInitParts();
}

OSErr Default3DWireFrameParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    const bool upright = request->series == 5;
    uint8_t record[64] = {};
    size_t size = 0;
    switch (part) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DWireFrame, 0x2004);
    case kPartAxis:
        return Default3DAxis(request, 0x860000, 0x8E0008);   // categories reversed, data on the ticks
    case 48:   // the grid of an axis, as older charts keep it: on every wall for the upright axis
        FrameGraphic(record);
        Put32(record + 30, upright ? 15 : 0);
        size = 36;
        break;
    case 50: case 51:   // the older per-axis tick records
        FrameGraphic(record);
        Put32(record + 36, part == 50 ? 2000 : 1000);
        Put32(record + 32, part == 50 && upright ? 0x1A : 0x10);
        size = 64;
        break;
    case 63: case 87:
        GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
        record[0] = 2;
        size = 30;
        break;
    case 68:
        GetDefaultRampGraphic(reinterpret_cast<GraphicElement*>(record));
        size = 30;
        break;
    case 92:
        Put16(record, kWireFrameFilledDefault);
        size = 2;
        break;
    case 106:
        GetDefaultGraphic(reinterpret_cast<GraphicElement*>(record), 0);
        size = 30;
        break;
    case 232:   // the colour ramp's settings
        Put32(record + 0, 0);
        Put16(record + 4, 1);
        Put16(record + 10, 1);
        StoreUnaligned(record + 12, 0.0);
        Put16(record + 24, 1);
        size = 26;
        break;
    default:
        return Default3DParts(request);
    }
    return AnswerDefault(request, record, size);
}

// ---- The build ---------------------------------------------------------------------------------------------

namespace {

constexpr int16_t kPartWireLines = 63;
constexpr int16_t kPartWireCells = 87;
constexpr int16_t kPartWireBands = 68;

// The grid node of category position k and series position s in user units.
Point3dRec Node(int16_t k, int16_t s, double value)
{
    return Point3d(k - 1, s - 1, value);
}

// Closes the open line item and makes it an open polygon when it holds points: 0 or 2000.
OSErr EndWireLine(const GraphicElement& graphic, int32_t item)
{
    if (ClosePolyListItem() == 0)
        return noErr;
    const ChartInfoRec info{kPartWireLines, 0, 0};
    return BuildPolyElement(&graphic, &info, item, 0) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

// One line through the values of a series (across the categories) or of a category (across the series),
// broken at every missing value.
OSErr WireLine(const GraphicElement& graphic, bool alongSeries, int16_t fixed)
{
    const int16_t count = alongSeries ? theNumCategories : theNumSeries;
    DataCursorRec cursor;
    if (alongSeries)
        if (OSErr err = Start3dValues(&cursor, fixed))
            return err;
    int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    for (int32_t i = 1; i <= count; ++i) {
        const int16_t k = alongSeries ? int16_t(i) : fixed, s = alongSeries ? fixed : int16_t(i);
        if (!alongSeries)
            if (OSErr err = Start3dValues(&cursor, s)) {
                ClosePolyListItem();
                return err;
            }
        double value;
        if (!Read3dValue(&cursor, k, &value)) {
            if (OSErr err = EndWireLine(graphic, item))
                return err;
            if ((item = OpenPolyListItem()) < 0)
                return kListNoMemory;
            continue;
        }
        const Point3dRec p = Node(k, s, value);
        if (const int32_t err = Add3dPolyListItem(&p); err != 0) {
            ClosePolyListItem();
            return OSErr(err);
        }
    }
    return EndWireLine(graphic, item);
}

std::vector<WireCellRec> CellsInTableOrder(bool seriesDown, bool categoriesDown)
{
    std::vector<WireCellRec> cells;
    cells.reserve(size_t(theNumCategories - 1) * size_t(theNumSeries - 1));
    for (int16_t i = 1; i < theNumSeries; ++i) {
        const int16_t s = seriesDown ? int16_t(theNumSeries - i) : i;
        for (int32_t j = 1; j < theNumCategories; ++j)
            cells.push_back(WireCellRec{int16_t(categoriesDown ? theNumCategories - j : j), s});
    }
    return cells;
}

}  // namespace

OSErr Build3DWireFrameChart()
{
    if (theNumCategories < 2 || theNumSeries < 2)
        return kChartErrTooFewData;
    static const int16_t kDirtParts[] = {92, 68, 63, 87, 232};
    static const int16_t kReused[] = {kPartWireLines, -kPartWireCells, -kPartWireBands, 0};
    return Build3dChartOver(Build3dWireFrames, kDirtParts, std::size(kDirtParts), kReused);
}

OSErr Build3dWireFrames()
{
    int16_t flags = 0;
    if (OSErr err = GetFormat(kPartOptions3dWireFrame, 0, 0, &flags, sizeof flags); err > 0)
        return err;
    GraphicElement graphic{};
    if (OSErr err = GetFormat(kPartWireLines, 0, 0, &graphic, sizeof graphic); err > 0)
        return err;
    if (flags & kWireFrameFilled)
        return Build3dFillWireFrames(flags);
    graphic.fillPattern = 1;
    for (int16_t s = 1; s <= theNumSeries; ++s)
        if (OSErr err = WireLine(graphic, true, s))
            return err;
    for (int32_t k = 1; k <= theNumCategories; ++k)
        if (OSErr err = WireLine(graphic, false, int16_t(k)))
            return err;
    return noErr;
}

std::vector<WireCellRec> GetFlatWireFrameOrder()
{
    const double z0 = Options3d.origin.z;
    double d0, dS, dC;
    const Point3dRec origin = Point3d(0, 0, z0), seriesEnd = Point3d(0, theNumSeries, z0),
                     categoryEnd = Point3d(theNumCategories, 0, z0);
    DistanceToEye(&origin, &d0);
    DistanceToEye(&seriesEnd, &dS);
    DistanceToEye(&categoryEnd, &dC);
    return CellsInTableOrder(d0 <= dS, d0 <= dC);
}

std::vector<WireCellRec> GetPerspectiveWireFrameOrder()
{
    std::vector<WireCellRec> cells = CellsInTableOrder(false, false);
    std::vector<std::pair<double, WireCellRec>> byDistance;
    byDistance.reserve(cells.size());
    const double zMin = AxisZ.alpha.value;
    for (const WireCellRec& cell : cells) {
        const Point3dRec centre = Point3d(cell.category - 0.5, cell.series - 0.5, zMin);
        double d;
        DistanceToEye(&centre, &d);
        byDistance.push_back({d, cell});
    }
    // Farthest first; cells at one distance keep the table's order.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = byDistance[i].second;
    return cells;
}

std::vector<WireCellRec> GetWireFrameOrder()
{
    try {
        return PerspectiveOn ? GetPerspectiveWireFrameOrder() : GetFlatWireFrameOrder();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

OSErr Build3dFillWireFrames(int16_t flags)
{
    ContourRampRec ramp{};
    if (OSErr err = GetFormat(kPartContourRamp, 0, 0, &ramp, sizeof ramp); err > 0)
        return err;
    const std::vector<WireCellRec> order = GetWireFrameOrder();
    if (order.empty())
        return kListNoMemory;
    const bool reversedX = (AxisX.flags & kAxisFlagReversed) != 0, reversedY = (AxisY.flags & kAxisFlagReversed) != 0;
    RampStateRec rampState{};
    for (const WireCellRec& cell : order) {
        const int16_t k = cell.category, s = cell.series;
        DataCursorRec cursor;
        double v[4];
        if (OSErr err = Start3dValues(&cursor, s))
            return err;
        const bool low = Read3dValue(&cursor, k, &v[0]) && Read3dValue(&cursor, int16_t(k + 1), &v[1]);
        if (OSErr err = Start3dValues(&cursor, int16_t(s + 1)))
            return err;
        const bool high = Read3dValue(&cursor, k, &v[2]) && Read3dValue(&cursor, int16_t(k + 1), &v[3]);
        if (!low || !high)
            continue;
        const Point3dRec a = Node(k, s, v[0]), b = Node(int16_t(k + 1), s, v[1]), c = Node(k, int16_t(s + 1), v[2]),
                         d = Node(int16_t(k + 1), int16_t(s + 1), v[3]);
        const int16_t seriesKey = int16_t(GetSeriesIndex(s) - (reversedY ? 1 : 0));
        const int16_t categoryKey = int16_t(GetCategoryIndex(k) - (reversedX ? 1 : 0));
        GraphicElement graphic{};
        if (OSErr err = GetFormat(-kPartWireCells, seriesKey, categoryKey, &graphic, sizeof graphic); err > 0)
            return err;
        ChartInfoRec info{-kPartWireCells, seriesKey, categoryKey};
        if (flags & kWireFrameRampColours) {
            const OSErr read = GetFormat(-kPartWireBands, 1, 0, &graphic, sizeof graphic);
            if (read > 0)
                return read;
            const int16_t band = int16_t(GetTickIndex((v[0] + v[1] + v[2] + v[3]) / 4) + 2);
            SetupRampFormat(kPartWireBands, &graphic, &ramp, band, &rampState, read == kChartDefaulted ? 1 : 0);
            info = ChartInfoRec{-kPartWireBands, band, categoryKey};
        }
        if (const int16_t made = Build3d4Poly(&graphic, &info, &a, &b, &d, &c); made < 0)
            return made;
    }
    return noErr;
}
