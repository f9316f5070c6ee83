// 3-D wire-frame, scatter and scatter-line charts built as new charts are: the data they refuse, the lines
// and cells of a wire frame and their painting order, the drawing order of scattered symbols, their drop
// lines, and scatter lines cut at the axis volume.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Scatter3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/WireFrame3D.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/FastSymbols.h"
#include "tests/chart/threed/Charts3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using test_support::Chart3D;
using test_support::Grid;
using test_support::SheetCell;
using test_support::View;

// ---- Wire frames ----------------------------------------------------------------------------------------

TEST(WireFrame3D, OneSeriesIsTooFewAndTwoByTwoIsOneCell)
{
    Chart3D narrow;
    ASSERT_TRUE(narrow.PrepareGrid(kChartType3DWireFrame, Grid({{1}, {3}, {2}})));
    EXPECT_EQ(narrow.BuildWith(View(30, 20)), kChartErrTooFewData);
    Chart3D oneCategory;
    ASSERT_TRUE(oneCategory.PrepareGrid(kChartType3DWireFrame, Grid({{1, 3, 2}})));
    EXPECT_EQ(oneCategory.BuildWith(View(30, 20)), kChartErrTooFewData);

    for (const int16_t flags : {int16_t(kWireFrameFilled | kWireFrameRampColours), kWireFrameFilled}) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareGrid(kChartType3DWireFrame, Grid({{1, 2}, {3, 4}})));
        chart.Store(kPartOptions3dWireFrame, 0, flags);
        ASSERT_EQ(chart.BuildWith(View(30, 20)), noErr);
        const std::vector<ElementRec> ramped = chart.Of(-68), plain = chart.Of(-87);
        if (flags & kWireFrameRampColours) {
            ASSERT_EQ(ramped.size(), 1u);
            EXPECT_TRUE(plain.empty());
            // Tagged with the band of its mean value on the ramp's numbering (tick index + 2).
            EXPECT_GE(ramped[0].series, 2);
        } else {
            ASSERT_EQ(plain.size(), 1u);
            EXPECT_TRUE(ramped.empty());
            EXPECT_EQ(test_support::ItemPoints(plain[0]).size(), 4u);
        }
    }
}

// A line through every series and every category; a missing value breaks both lines through it, and a
// series with no value gives no line.
TEST(WireFrame3D, LinesBreakAtMissingValues)
{
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareGrid(kChartType3DWireFrame, Grid({{1, 5, 9}, {2, 6, 8}, {3, 7, 7}, {4, 8, 6}})));
    ASSERT_EQ(chart.BuildWith(View(30, 20)), noErr);
    EXPECT_EQ(chart.Of(int16_t(63)).size(), 3u + 4u);

    auto values = Grid({{1, 5, 9}, {2, 6, 8}, {3, 7, 7}, {4, 8, 6}});
    values[1][1] = SheetCell();   // category 2 of series 2
    for (auto& row : values)
        row[2] = SheetCell();     // series 3 empty
    Chart3D broken;
    ASSERT_TRUE(broken.PrepareGrid(kChartType3DWireFrame, values));
    ASSERT_EQ(broken.BuildWith(View(30, 20)), noErr);
    std::vector<size_t> sizes;
    for (const ElementRec& e : broken.Of(int16_t(63)))
        sizes.push_back(test_support::ItemPoints(e).size());
    // Series 1 whole (4); series 2 in two pieces (1 and 2); categories 1, 3, 4 over series 1-2 (2 each),
    // category 2 only its series-1 node (1). (The reversed axes decide which comes first.)
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 2, 2, 2, 2, 4}));
}

// Filled cells far to near: in a parallel view from the front right the far corner's cell comes first and the
// rows run toward the origin; in perspective every cell's floor centre is no nearer than the next one's.
TEST(WireFrame3D, CellsArePaintedFarToNear)
{
    std::vector<std::vector<double>> z(5, std::vector<double>(4));
    for (size_t c = 0; c < z.size(); ++c)
        for (size_t s = 0; s < z[c].size(); ++s)
            z[c][s] = double(c * s % 5);
    for (const int16_t perspective : {int16_t(100), int16_t(40)}) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareGrid(kChartType3DWireFrame, Grid(z)));
        chart.Store(kPartOptions3dWireFrame, 0, int16_t(kWireFrameFilled));
        ASSERT_EQ(chart.BuildWith(View(30, 20, perspective)), noErr);
        const std::vector<WireCellRec> order = GetWireFrameOrder();
        ASSERT_EQ(order.size(), 4u * 3u);
        std::vector<double> distances;
        for (const WireCellRec& cell : order) {
            const Point3dRec centre = Point3d(cell.category - 0.5, cell.series - 0.5, AxisZ.alpha.value);
            double d;
            DistanceToEye(&centre, &d);
            distances.push_back(d);
        }
        if (PerspectiveOn) {
            for (size_t i = 1; i < distances.size(); ++i)
                EXPECT_GE(distances[i - 1], distances[i]) << i;
        } else {
            // Table order from the far corner: the first cell is the farthest, the last the nearest.
            EXPECT_EQ(distances.front(), *std::max_element(distances.begin(), distances.end()));
            EXPECT_EQ(distances.back(), *std::min_element(distances.begin(), distances.end()));
            EXPECT_EQ(order[0].series, order[1].series) << "rows are laid one after another";
        }
        EXPECT_EQ(chart.Of(-68).size() + chart.Of(-87).size(), 12u);
    }
}

// ---- Scatter ---------------------------------------------------------------------------------------------

// Triples of one series: x, y, z a row.
std::vector<std::vector<SheetCell>> Triples(const std::vector<std::vector<double>>& points)
{
    std::vector<std::vector<SheetCell>> rows;
    for (const auto& p : points)
        rows.push_back({p[0], p[1], p[2]});
    return rows;
}

// The default symbol lies in the X-Z plane with a drop line to the floor: the points are sorted on Y. Seen
// from beyond the largest y they are drawn in rising y; from before the smallest, in falling y.
TEST(Scatter3D, DefaultSymbolsAreDrawnAlongYFarToNear)
{
    const auto points = Triples({{2, 5, 3}, {7, 1, 6}, {4, 9, 2}, {5, 3, 8}, {1, 7, 5}});
    for (const int16_t rotation : {int16_t(30), int16_t(210)}) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareTriples(kChartType3DScatter, points));
        ASSERT_EQ(chart.BuildWith(View(rotation, 20)), noErr);
        ASSERT_EQ(GetScatterSortAxis(), 1);
        const std::vector<ElementRec> symbols = chart.Of(-kPartSymbol21);
        ASSERT_EQ(symbols.size(), 5u);
        EXPECT_EQ(chart.Of(-67).size(), 5u) << "a drop line a point";
        std::vector<double> ys;
        for (const ElementRec& e : symbols)
            ys.push_back(points[size_t(e.category - 1)][1].number);
        const bool eyeBeyond = userEye.y > 9;
        ASSERT_TRUE(eyeBeyond || userEye.y < 1) << userEye.y;
        EXPECT_TRUE(eyeBeyond ? std::is_sorted(ys.begin(), ys.end())
                              : std::is_sorted(ys.rbegin(), ys.rend()));
        // Each drop line comes before its symbol, from the point down to the Z minimum.
        const std::vector<ElementRec> all = chart.All();
        for (size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i + 1].partId == -kPartSymbol21) {
                EXPECT_EQ(all[i].partId, -67);
            }
    }
}

TEST(Scatter3D, SortAxisAndDropLineFollowTheSymbol)
{
    struct Case {
        int16_t across, up, drop, axis;
    } const cases[] = {
        {5, 7, 0xC, 1},   // X-Z plane, drop to Z: sorted on Y
        {6, 7, 0x4, 3},   // Y-Z plane: sorted on X
        {5, 6, 0x0, 5},   // lying flat: sorted on Z
        {5, 7, 0x2, 3},   // every axis taken, the drop line along X: X
        {5, 6, 0x4, 1},   // every axis taken: Y while the drop line is not on it
    };
    for (const Case& c : cases) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareTriples(kChartType3DScatter, Triples({{2, 5, 3}, {7, 1, 6}, {4, 9, 2}})));
        SymbolRec symbol{};
        GetDefaultSymbol(&symbol, 1);
        symbol.field32[0] = c.across, symbol.field32[1] = c.up, symbol.field32[2] = c.drop;
        chart.Store(int16_t(-kPartSymbol21), 1, symbol);
        ASSERT_EQ(chart.BuildWith(View(30, 20)), noErr);
        EXPECT_EQ(GetScatterSortAxis(), c.axis) << c.across << " " << c.up << " " << c.drop;
        EXPECT_EQ(chart.Of(-67).size(), (c.drop & 0x7) ? 3u : 0u);
    }
}

// With clipping on, a point outside the axis volume gets neither symbol nor drop line.
TEST(Scatter3D, ClippedPointsOutsideTheVolumeAreLeftOut)
{
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareTriples(kChartType3DScatter, Triples({{2, 5, 3}, {12, 1, 6}, {4, 9, 2}, {5, 3, -1}})));
    for (const int16_t axis : {int16_t(1), int16_t(3), int16_t(5)})
        chart.FixAxis(axis, 0, 10, 2);
    ASSERT_EQ(chart.BuildWith(View(30, 20)), noErr);
    ASSERT_NE(theGeneral.flags & kGeneralFlagClipBroken, 0u);
    EXPECT_EQ(chart.Of(-kPartSymbol21).size(), 2u);
    EXPECT_EQ(chart.Of(-67).size(), 2u);
}

// More points than the elements a chart holds can show one by one: each series' run is one element of drop
// lines and one of symbols, every point in them.
TEST(Scatter3D, PointsBeyondTheElementsAChartHoldsArePackedByRun)
{
    std::vector<std::vector<double>> cloud;
    for (int i = 0; i < 20000; ++i)
        cloud.push_back({std::fmod(i * 0.618034, 1.0) * 10, std::fmod(i * 0.414214, 1.0) * 10, std::fmod(i * 0.7071, 1.0) * 10});
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareTriples(kChartType3DScatter, Triples(cloud)));
    ASSERT_EQ(chart.BuildWith(View(30, 20)), noErr);
    const std::vector<ElementRec> symbols = chart.Of(-kPartSymbol21), drops = chart.Of(-67);
    ASSERT_EQ(symbols.size(), 1u);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(symbols[0].type, kDrawingTypeFSymbol);
    EXPECT_EQ(GetNumberOfFastSymbols(symbols[0].data), 20000);
    int32_t lines = 0;
    std::memcpy(&lines, *currentList + drops[0].polyOffset + 4, 4);
    EXPECT_EQ(lines, 20000);
    // The drop lines come before the symbols.
    const std::vector<ElementRec> all = chart.All();
    size_t dropAt = 0, symbolAt = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].partId == -67)
            dropAt = i;
        if (all[i].partId == -kPartSymbol21)
            symbolAt = i;
    }
    EXPECT_LT(dropAt, symbolAt);
}

// ---- Scatter lines ---------------------------------------------------------------------------------------

struct ScatterLines {
    Chart3D chart;
    OSErr Build(const std::vector<std::vector<SheetCell>>& rows)
    {
        if (!chart.PrepareTriples(kChartType3DScatterLine, rows))
            return -1;
        for (const int16_t axis : {int16_t(1), int16_t(3), int16_t(5)})
            chart.FixAxis(axis, 0, 10, 2);
        return chart.BuildWith(View(30, 20));
    }
    std::vector<std::vector<LargePointRec>> Lines() const
    {
        std::vector<std::vector<LargePointRec>> lines;
        for (const ElementRec& e : chart.Of(-60))
            lines.push_back(e.type == kDrawingTypeLine
                                ? std::vector<LargePointRec>{{e.defRect.top, e.defRect.left},
                                                             {e.defRect.bottom, e.defRect.right}}
                                : test_support::ItemPoints(e));
        return lines;
    }
};

bool Near(const LargePointRec& a, const LargePointRec& b)
{
    return std::abs(a.v - b.v) <= 2 && std::abs(a.h - b.h) <= 2;
}

TEST(Scatter3D, ScatterLinesBreakAtGapsAndKeepLonePoints)
{
    ScatterLines lines;
    std::vector<std::vector<SheetCell>> rows = Triples({{1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {4, 4, 4}, {0, 0, 0}, {6, 6, 6}});
    rows[2][2] = SheetCell();
    rows[4][0] = SheetCell();
    ASSERT_EQ(lines.Build(rows), noErr);
    const auto got = lines.Lines();
    ASSERT_EQ(got.size(), 3u);
    // The first two points; a lone point given twice; the last point alone after a gap.
    ASSERT_EQ(got[0].size(), 2u);
    EXPECT_TRUE(Near(got[0][0], test_support::Projected(1, 1, 1)));
    EXPECT_TRUE(Near(got[0][1], test_support::Projected(2, 2, 2)));
    for (size_t i : {size_t(1), size_t(2)}) {
        ASSERT_EQ(got[i].size(), 2u);
        EXPECT_TRUE(Near(got[i][0], got[i][1]));
    }
    EXPECT_TRUE(Near(got[1][0], test_support::Projected(4, 4, 4)));
    EXPECT_TRUE(Near(got[2][0], test_support::Projected(6, 6, 6)));
}

// A segment from below the X minimum to above the Z maximum is one separate line between its two clipped
// ends; one that passes outside the volume past two faces is not drawn at all.
TEST(Scatter3D, ScatterLinesAreCutAtTheVolume)
{
    ScatterLines across;
    ASSERT_EQ(across.Build(Triples({{-2, 5, 5}, {6, 5, 13}})), noErr);
    auto got = across.Lines();
    ASSERT_EQ(got.size(), 1u);
    // The segment (-2, 5, 5) to (6, 5, 13) enters at x = 0 (z = 7) and leaves at z = 10 (x = 3).
    EXPECT_TRUE(Near(got[0][0], test_support::Projected(0, 5, 7)));
    EXPECT_TRUE(Near(got[0][1], test_support::Projected(3, 5, 10)));

    ScatterLines past;
    ASSERT_EQ(past.Build(Triples({{-2, 5, 9}, {2, 5, 13}})), noErr);
    EXPECT_TRUE(past.Lines().empty()) << "the segment runs outside the corner of the volume";

    ScatterLines leaving;
    ASSERT_EQ(leaving.Build(Triples({{2, 5, 5}, {4, 5, 5}, {14, 5, 5}, {6, 5, 5}})), noErr);
    got = leaving.Lines();
    // Inside, inside, out past X max, back in: one polyline to the exit at x = 10 and one from the entry.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(Near(got[0].back(), test_support::Projected(10, 5, 5)));
    EXPECT_TRUE(Near(got[1].front(), test_support::Projected(10, 5, 5)));
    EXPECT_TRUE(Near(got[1].back(), test_support::Projected(6, 5, 5)));
}

} // namespace
