// Grid contour charts built as new charts are: the data they refuse, the bands a fill paints at every point,
// the lines of constant data, and the labels placed along contour lines.
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/XYZContours.h"
#include "chart/threed/XYZNetwork.h"
#include "drawing/core/PolyList.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/PolygonInside.h"
#include "tests/support/TableElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using test_support::ResourcedPageChart;
using test_support::SheetCell;

struct ContourChart : ResourcedPageChart {
    std::vector<ElementRec> Of(int16_t part) const { return test_support::TableElementsOf(table, part); }
};

std::vector<std::vector<SheetCell>> Cells(const std::vector<std::vector<double>>& z)
{
    std::vector<std::vector<SheetCell>> cells;
    for (const auto& row : z) {
        cells.emplace_back();
        for (double v : row)
            cells.back().push_back(v);
    }
    return cells;
}

// values[category][series]: a hill and a pit.
std::vector<std::vector<double>> HillAndPit(int categories, int series)
{
    const std::vector<double> row(static_cast<size_t>(series));
    std::vector<std::vector<double>> z(static_cast<size_t>(categories), row);
    for (int c = 0; c < categories; ++c)
        for (int s = 0; s < series; ++s)
            z[size_t(c)][size_t(s)] = 8 * std::exp(-((c - 3) * (c - 3) + (s - 3) * (s - 3)) / 6.0) -
                                      6 * std::exp(-((c - 8) * (c - 8) + (s - 9) * (s - 9)) / 5.0);
    return z;
}

// A contour-line element (a polygon in the table's poly list) through the points; -1 when it cannot be made.
int16_t NewLineElement(const std::vector<LargePointRec>& points)
{
    const int32_t item = OpenPolyListItem();
    for (const LargePointRec& p : points)
        if (AddPolyListItem(p.v, p.h) != 0)
            return -1;
    if (ClosePolyListItem() <= 0)
        return -1;
    const int16_t index = NewChartElement(kDrawingTypeCPoly);
    if (index < 0)
        return -1;
    ElementRec* e = ElementAt(theEHH, index);
    e->polyOffset = item;
    e->subTable = (*theEHH)->polyList;
    e->flags |= kElemFlagPolyList;
    return index;
}

// The smallest grid builds; a grid one series or one category wide is refused as too few data, before
// its one-wide numbered axis would be refused as an axis that cannot be scaled.
TEST(ContourCharts, TheSmallestGridBuildsAndAOneWideGridIsRefused)
{
    for (int16_t type : {kChartTypeContourFill, kChartTypeContourLine}) {
        ContourChart smallest;
        EXPECT_EQ(smallest.Build(type, Cells({{1, 2}, {3, 4}})), noErr) << type;
        ContourChart oneSeries;
        EXPECT_EQ(oneSeries.Build(type, Cells({{1}, {3}, {2}})), kChartErrTooFewData) << type;
        ContourChart oneCategory;
        EXPECT_EQ(oneCategory.Build(type, Cells({{1, 3, 2}})), kChartErrTooFewData) << type;
    }
}

TEST(ContourCharts, ConstantDataGiveTheBasePolygonOnly)
{
    const auto flat = Cells(std::vector<std::vector<double>>(5, std::vector<double>(4, 3.0)));
    ContourChart fill;
    ASSERT_EQ(fill.Build(kChartTypeContourFill, flat), noErr);
    EXPECT_EQ(fill.Of(-68).size(), 1u);
    ContourChart lines;
    ASSERT_EQ(lines.Build(kChartTypeContourLine, flat), noErr);
    EXPECT_TRUE(lines.Of(-122).empty());
    EXPECT_TRUE(lines.Of(-123).empty());
}

// Every point of the plot shows, in the last band polygon drawn over it, the band of the value the network
// interpolates there: the bands cover the grid without gaps, and no band is painted over another's place.
TEST(ContourCharts, EveryPointShowsTheBandOfItsInterpolatedValue)
{
    const auto z = HillAndPit(12, 13);
    ContourChart chart;
    ASSERT_EQ(chart.Build(kChartTypeContourFill, Cells(z)), noErr);
    const std::vector<ElementRec> bands = chart.Of(-68);
    ASSERT_GT(bands.size(), 3u);

    // The levels the chart used (kept as part -231, series 5) and its axes.
    uint8_t ticks[2 + 12 * 80] = {};
    ASSERT_LE(GetFormat(int16_t(-kPartTickListItem), 5, 0, ticks, sizeof ticks), 0);
    uint16_t count = 0;
    std::memcpy(&count, ticks, 2);
    ASSERT_GT(count, 2);
    std::vector<double> levels;
    for (int i = 0; i < count; ++i) {
        TickEntryRec entry;
        std::memcpy(&entry, ticks + 2 + 12 * i, sizeof entry);
        levels.push_back(entry.value.value);
    }
    ASSERT_EQ(InitXYZAxes(), noErr);

    // The same network in the test: the grid's triangles and the points' large coordinates.
    XYZObjectRec net;
    net.gridSeries = 13;
    net.gridCategories = 12;
    for (int s = 0; s < 13; ++s)
        for (int c = 0; c < 12; ++c) {
            XYZPointRec p;
            p.x = s + 1, p.y = c + 1, p.z = z[size_t(c)][size_t(s)];
            net.points.push_back(p);
        }
    ASSERT_EQ(XYZEdges__BuildTableEdges(&net), noErr);
    net.levels = levels;
    XYZPoints__SetPointTickIndexes(&net);

    auto bandAt = [&](double v, double h, bool* nearLevel) {
        for (const XYZEdgeRec& e : net.edges) {
            const int32_t e1 = e.end[0].linkA;
            if (e1 < 0)
                continue;
            const XYZEdgeRec& E1 = net.edges[size_t(e1)];
            const int32_t r = E1.end[0].point == e.end[0].point ? E1.end[1].point : E1.end[0].point;
            const XYZPointRec &a = net.points[size_t(e.end[0].point)], &b = net.points[size_t(e.end[1].point)],
                              &c = net.points[size_t(r)];
            const double det = (b.lcs.h - a.lcs.h) * double(c.lcs.v - a.lcs.v) -
                               (c.lcs.h - a.lcs.h) * double(b.lcs.v - a.lcs.v);
            const double wb = ((h - a.lcs.h) * (c.lcs.v - a.lcs.v) - (c.lcs.h - a.lcs.h) * (v - a.lcs.v)) / det;
            const double wc = ((b.lcs.h - a.lcs.h) * (v - a.lcs.v) - (h - a.lcs.h) * (b.lcs.v - a.lcs.v)) / det;
            if (wb < 0 || wc < 0 || wb + wc > 1)
                continue;
            const double value = a.z + wb * (b.z - a.z) + wc * (c.z - a.z);
            int band = 1;
            *nearLevel = false;
            for (double level : levels) {
                if (std::fabs(value - level) < 0.02 * (levels[1] - levels[0]))
                    *nearLevel = true;
                if (value >= level)
                    ++band;
            }
            return band;
        }
        return -1;
    };

    int sampled = 0, wrong = 0;
    const LargeRectRec frame = chart.record.plotFrame;
    for (int i = 1; i < 60; ++i)
        for (int j = 1; j < 60; ++j) {
            const double v = frame.top + (frame.bottom - frame.top) * i / 60.0;
            const double h = frame.left + (frame.right - frame.left) * j / 60.0;
            bool nearLevel = false;
            const int expected = bandAt(v, h, &nearLevel);
            if (expected < 0 || nearLevel)
                continue;
            int shown = 0;
            for (const ElementRec& e : bands)
                if (test_support::InsidePolygon(test_support::ItemPoints(e), v, h))
                    shown = e.series;
            ++sampled;
            wrong += shown != expected;
        }
    EXPECT_GT(sampled, 2000);
    EXPECT_LE(wrong, sampled / 200) << wrong << " of " << sampled << " points show another band";
}

// Labels along a major contour line at the label spacing: an open line shares the left-over length between
// its ends, a closed one spreads its labels evenly.
TEST(ContourCharts, LabelsAlongOpenAndClosedLines)
{
    ContourChart chart;
    ASSERT_EQ(chart.Build(kChartTypeContourLine, Cells(HillAndPit(6, 6))), noErr);
    theEHH = chart.table;
    struct Case {
        std::vector<int32_t> h;          // the line's points along v = 20,000
        int32_t spacing;
        std::vector<int32_t> centres;    // where its labels stand
    } const cases[] = {
        {{20000, 30000}, 4000, {21001, 25001, 29001}},   // open: (10,000 mod 4,000) / 2 + 1 from the start
        {{20000, 25000, 20000}, 4000, {24000, 21000}},   // closed: two labels 5,000 apart
        {{20000, 23000}, 4000, {}},                      // shorter than 30 points
        {{20000, 27680}, 9000, {23841}},                 // one label in the middle
        {{20000, 30000}, 256, {}},                       // a spacing of one point labels nothing
    };
    for (const Case& c : cases) {
        const size_t before = chart.Of(-136).size();
        std::vector<LargePointRec> points;
        for (int32_t h : c.h)
            points.push_back({20000, h});
        const int16_t index = NewLineElement(points);
        ASSERT_GE(index, 0);
        SetChartInfo(index, -122, 3, 0);
        // Only this line is labelled: the chart's own major lines are passed over.
        for (int16_t i = (*theEHH)->first; i >= 0; i = ElementAt(theEHH, i)->next)
            if (i != index && ElementAt(theEHH, i)->partId == -122)
                ElementAt(theEHH, i)->partId = -123;

        XYZObjectRec o;
        o.levels = {0, 1, 2, 3};
        o.contourOptions.contourFlags = kContourLabels;
        o.contourOptions.lengthUnits = 2;   // points
        o.contourOptions.labelDistance.value = c.spacing / 256.0;
        o.contourOptions.labelPlacement = 1;
        ASSERT_EQ(XYZContourLine__BuildContourLabels(&o), noErr);
        const std::vector<ElementRec> labels = chart.Of(-136);
        ASSERT_EQ(labels.size() - before, c.centres.size()) << c.h.back();
        for (size_t k = 0; k < c.centres.size(); ++k) {
            const ElementRec& label = labels[before + k];
            EXPECT_EQ(label.series, 3);
            EXPECT_NEAR((label.defRect.left + label.defRect.right) / 2, c.centres[k], 1) << c.h.back();
        }
        ElementAt(theEHH, index)->partId = -123;
    }
}

// A line between points at the two ends of 32 bits is longer than 32 bits hold: its length is the largest,
// never a square past 64 bits; a closed one's is negated.
TEST(ContourCharts, ALineBetweenTheEndsOf32BitsHasTheLargestLength)
{
    ContourChart chart;
    ASSERT_EQ(chart.Build(kChartTypeContourLine, Cells(HillAndPit(6, 6))), noErr);
    theEHH = chart.table;
    const std::vector<std::vector<LargePointRec>> lines = {
        {{0, INT32_MIN}, {0, INT32_MAX}},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}},
    };
    for (size_t k = 0; k < lines.size(); ++k) {
        const int16_t index = NewLineElement(lines[k]);
        ASSERT_GE(index, 0);
        XYZObjectRec o;
        EXPECT_EQ(XYZContourLine__GetPolyLength(&o, index), k == 0 ? INT32_MAX : -INT32_MAX) << k;
    }
}

// A contour chart whose general record is marked three-dimensional (a damaged document) reads its own axes:
// its lines are the same after any chart built before it, never drawn on the scaling of the last
// three-dimensional chart (there once a line 2^31 long, labelled for a minute). Its axes are not scaled for
// a flat drawing, so it draws none.
TEST(ContourCharts, AChartMarkedThreeDimensionalIsDrawnOnItsOwnAxes)
{
    const auto lines = [](const AxisRec& lastBuilt) {
        ContourChart chart;
        EXPECT_TRUE(chart.Prepare(kChartTypeContourLine, Cells(HillAndPit(6, 6))));
        GeneralRec general{};
        EXPECT_EQ(GetListItem(chart.record.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
        general.flags |= kGeneralFlag3D;
        EXPECT_EQ(SetListItem(chart.record.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
        AxisX = AxisY = AxisZ = lastBuilt;
        EXPECT_EQ(MakeNewChart(chart.kId, chart.window.window, &chart.record, &chart.table), noErr);
        std::vector<std::vector<int32_t>> bounds;
        for (int16_t part : {-122, -123})
            for (const ElementRec& e : chart.Of(part))
                bounds.push_back({part, e.bounds.top, e.bounds.left, e.bounds.bottom, e.bounds.right});
        return bounds;
    };
    AxisRec other{};
    other.alpha.value = -5;
    other.omega.value = 20;
    other.displayScale.value = 4.0e9;
    other.displayOffset.value = -7.0e5;
    EXPECT_EQ(lines(other), lines(AxisRec{}));
}

// Every contour type starts with labels 4 units apart along a line and depression ticks 0.125 units apart,
// 3 points long: the two spacings are told apart by their values.
TEST(ContourCharts, TheDefaultOptionsSpaceLabelsAndDepressionTicksApart)
{
    for (int16_t type : {kChartTypeContourLine, kChartTypeContourFill, kChartTypeXYZContourLine,
                         kChartTypeXYZContourFill}) {
        SCOPED_TRACE(type);
        FreeContourOptionsRec options{};
        FormatRequestRec request{kPartFreeContourOptions, 0, 0, &options, int32_t(sizeof options), 0, 1, 0};
        ASSERT_NE(DefaultParts[type], nullptr);
        ASSERT_EQ(DefaultParts[type](&request), noErr);
        EXPECT_EQ(+options.contourFlags, int32_t(kContourLabels | kContourDTicks));
        EXPECT_EQ(+options.labelDistance.value, 4.0);
        EXPECT_EQ(+options.dTickDistance.value, 0.125);
        EXPECT_EQ(+options.dTickLength, 768);
    }
}

// On a logarithmic Z axis the levels are the logarithms of the values: the label of level 2 reads 100.
TEST(ContourCharts, LabelsOnALogarithmicZAxisShowTheValue)
{
    ContourChart chart;
    ASSERT_EQ(chart.Build(kChartTypeContourLine, Cells(HillAndPit(6, 6))), noErr);
    theEHH = chart.table;
    XYZObjectRec o;
    o.levels = {0, 1, 2, 3};
    const uint32_t flags = AxisZ.flags;
    for (const bool log : {false, true}) {
        AxisZ.flags = log ? flags | kAxisFlagLog : flags & ~uint32_t(kAxisFlagLog);
        const size_t before = chart.Of(-136).size();
        ASSERT_EQ(XYZContourLine__BuildAContourLabel(&o, LargePointRec{20000, 20000}, nullptr, 0, 2), noErr);
        const std::vector<ElementRec> labels = chart.Of(-136);
        ASSERT_EQ(labels.size(), before + 1);
        EXPECT_NE(test_support::element_dump::LabelText(chart.table, labels.back()).find(log ? "text=\"100\"" : "text=\"2\""),
                  std::string::npos)
            << test_support::element_dump::LabelText(chart.table, labels.back());
    }
    AxisZ.flags = flags;
}

// A label on a point at the corner of the 32-bit plane, alone or at either end of a line to the opposite
// corner, is held at that corner: the point along the line and the label's centring offset are taken in 64
// bits (they wrapped to the other edge).
TEST(ContourCharts, ALabelAtTheCornerOf32BitsIsHeldThere)
{
    ContourChart chart;
    ASSERT_EQ(chart.Build(kChartTypeContourLine, Cells(HillAndPit(6, 6))), noErr);
    theEHH = chart.table;
    XYZObjectRec o;
    o.levels = {0, 1, 2, 3};
    ASSERT_EQ(o.contourOptions.labelPlacement, 0) << "centred on its point";
    const LargePointRec corner{INT32_MIN, INT32_MIN}, opposite{INT32_MAX, INT32_MAX};
    const struct {
        LargePointRec p;
        const LargePointRec* q;
        int32_t distance;
    } cases[] = {{corner, nullptr, 0}, {corner, &opposite, 0}, {opposite, &corner, INT32_MAX}};
    for (const auto& c : cases) {
        ASSERT_EQ(XYZContourLine__BuildAContourLabel(&o, c.p, c.q, c.distance, 2), noErr);
        const ElementRec label = chart.Of(-136).back();
        EXPECT_EQ(label.defRect.top, INT32_MIN) << c.distance;
        EXPECT_EQ(label.defRect.left, INT32_MIN) << c.distance;
        EXPECT_GT(label.defRect.right, label.defRect.left) << c.distance;
    }
}

// A scattered chart of x, y, z in three columns (one series): its gather entry reads the columns as the
// series' x, y and z.
struct XYZChart : ContourChart {
    OSErr Make(int16_t type, const std::vector<std::vector<double>>& xyz)
    {
        charts.SetSeriesSheet(Cells(xyz));
        charts.AddDataChart(kId, type, 0, 1, int16_t(xyz.size()));
        Handle gather = book.Book().gatherList;
        const int32_t entry = GetItemOffset(gather, 0, int16_t(-kId));
        const int16_t sheet = book.Sheet(0).id;
        const int16_t rows = int16_t(xyz.size());
        for (const auto& [key, column] : {std::pair<int16_t, int16_t>{0x1001, 1}, {0x1301, 2}, {0x1601, 3}}) {
            const int16_t range[7] = {1, sheet, 0, 1, column, rows, column};
            EXPECT_EQ(SetListItem(gather, GetItemOffset(gather, 0, int16_t(-kId)), key, range, sizeof range), noErr);
        }
        (void)entry;
        ChartListRec item{};
        EXPECT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        DeleteHandle(item.formatList);
        DeleteHandle(item.dataTypeList);
        item = ChartListRec{};
        item.plotFrame = LargeRectRec{60 * 256, 60 * 256, (test_support::kHeight - 60) * 256,
                                      (test_support::kWidth - 160) * 256};
        EXPECT_EQ(SetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        record = item;
        if (InitChFormat(type, &record) != noErr)
            return -1;
        return MakeNewChart(kId, window.window, &record, &table);
    }
    void MarkDataChanged()
    {
        Handle gather = book.Book().gatherList;
        const int32_t entry = GetItemOffset(gather, 0, int16_t(-kId));
        Ptr header = GetListItemPtr(gather, entry, 1, 4);
        ASSERT_NE(header, nullptr);
        uint16_t state;
        std::memcpy(&state, header + 2, 2);
        state |= kGatherStateDirty;
        std::memcpy(header + 2, &state, 2);
    }
};

std::vector<std::vector<double>> Survey(int n)
{
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < n; ++i) {
        const double x = std::fmod(i * 0.618034, 1.0) * 10, y = std::fmod(i * 0.414214, 1.0) * 8;
        rows.push_back({x, y, std::sin(x / 2) * std::cos(y / 2) * 5 + x * 0.3});
    }
    return rows;
}

// The network is kept between builds: a change of the levels only reuses it, a change of the data or of a
// logarithmic axis triangulates again.
TEST(ContourCharts, OnlyALevelChangeReusesTheScatteredNetwork)
{
    XYZChart chart;
    const int32_t before = XYZNetworksBuilt;
    ASSERT_EQ(chart.Make(kChartTypeXYZContourLine, Survey(120)), noErr);
    EXPECT_EQ(XYZNetworksBuilt, before + 1);
    EXPECT_FALSE(chart.Of(-122).empty());

    AxisRec z{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 5, 0, &z, sizeof z), 0);
    z.flags &= ~uint32_t(kAxisFlagAutoMajor);
    z.majorStep.value = 0.5;
    chart.charts.StorePart(chart.kId, int16_t(-kPartAxis), 5, &z, sizeof z);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(XYZNetworksBuilt, before + 1) << "a level change triangulates again";

    chart.MarkDataChanged();
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(XYZNetworksBuilt, before + 2) << "a data change reuses the old network";
}

} // namespace
