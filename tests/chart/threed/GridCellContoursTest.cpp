// GridCellContoursTest.cpp - the contour polygons of one grid cell: every point of the cell lies in exactly
// one polygon, of the range its value interpolated over its triangle falls in; the ranges of values on and
// beside the boundaries; the diagonal; corners without numbers; the failures.
#include "chart/threed/GridCellContours.h"

#include "chart/engine/DataPass.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/support/PolygonInside.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using test_support::AxisChart;
using test_support::MakeAxis;

// Each test builds contour polygons for a single cell on a fresh CellChart and compares them with
// an answer worked out independently. The constructor installs axes, range graphics and the global
// data type list that the contour code reads. Build then fills the corners, runs
// InitContourHandles and only after that FindContourPolys. The polygons come back as chart
// elements, whose series is the range number. The destructor clears the cell and the global list,
// so no state passes from one test to the next.
CellValueRec Number(double value)
{
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = value;
    return cell;
}

// A flat chart with categories 1-3 up axis 1 and series 1-3 along axis 3, the data range 0-10 and a graphic
// for each range of part -68 (its fill colour the range).
struct CellChart : AxisChart {
    CellChart()
    {
        StoreAxis(1, MakeAxis(1, 3, 1, 0));
        StoreAxis(3, MakeAxis(1, 3, 1, 0));
        Map();
        // The fill colour equals the range number, so a test can tell from an element's colour
        // that it took the graphic of its own series.
        for (int16_t range = 1; range <= 12; ++range) {
            GraphicElement graphic{};
            graphic.fillColor = range;
            Store(int16_t(-kPartCellContour), range, graphic);
        }
        theDataTypeList = NewListHandle(kListKindBS);
        DataTypeEntryRec entry{};
        entry.baseMin.value = 0;
        entry.baseMax.value = 10;
        EXPECT_EQ(SetListItem(theDataTypeList, 0, kDataKindValues, &entry, sizeof entry), noErr);
        cell.category = 1;
        cell.series = 1;
        cell.vAxis = Axis(1);
        cell.hAxis = Axis(3);
        // Four steps over a span of 8 put boundaries at 0, 2, 4, 6 and 8. Range 1 lies below 0,
        // ranges 2 to 5 are the steps, and range 6 lies above 8.
        cell.rangeStart.value = 0;
        cell.rangeEnd.value = 8;
        cell.span.value = 8;
        cell.steps = 4;
        cell.rangeCount = 4;
    }
    ~CellChart()
    {
        ClearContour(&cell);
        DisposeHandle(theDataTypeList);
        theDataTypeList = nullptr;
    }
    // Takes the corners in the cell's order: 0 at the low category and series, 1 one series on, 2
    // one category on, 3 both. An empty optional becomes a zeroed record without kCellNumber,
    // which marks a corner as having no number.
    OSErr Build(std::initializer_list<std::optional<double>> corners)
    {
        int k = 0;
        for (const std::optional<double>& z : corners)
            cell.corner[k++] = z ? Number(*z) : CellValueRec{};
        if (const OSErr err = InitContourHandles(&cell); err != noErr)
            return err;
        return FindContourPolys(&cell);
    }
    ContourCellRec cell;
};

// The value at (dc, ds) inside the cell (0..1 each) over the triangle of the diagonal that holds it.
double Interpolated(const double z[4], int16_t diagonal, double dc, double ds)
{
    if (diagonal == 1)   // corners 0 and 3 joined: 0-1-3 above the diagonal in series, 0-3-2 below
        return ds >= dc ? z[0] + ds * (z[1] - z[0]) + dc * (z[3] - z[1]) : z[0] + dc * (z[2] - z[0]) + ds * (z[3] - z[2]);
    return dc + ds <= 1 ? z[0] + ds * (z[1] - z[0]) + dc * (z[2] - z[0])
                        : z[3] + (1 - ds) * (z[2] - z[3]) + (1 - dc) * (z[1] - z[3]);
}

TEST(GridCellContours, EveryPointLiesInOnePolygonOfItsRange)
{
    struct Case {
        const char* what;
        double z[4];
        int16_t diagonal;
    } const cases[] = {
        {"four ranges across the cell", {0.5, 3.1, 5.2, 7.7}, 1},
        {"corners on the boundaries", {2, 4, 6, 2}, 1},
        {"below the start and past the end", {-3, 1, 9.5, 12}, 1},
        {"within one range", {2.1, 2.5, 3.9, 2.2}, 1},
        {"a saddle", {7, 1, 1.5, 6.5}, 2},
    };
    for (const Case& c : cases) {
        CellChart chart;
        ASSERT_EQ(chart.Build({c.z[0], c.z[1], c.z[2], c.z[3]}), noErr) << c.what;
        // The diagonal must be right before the points are tried, because Interpolated splits the
        // cell along the same one.
        EXPECT_EQ(chart.cell.diagonal, c.diagonal) << c.what;
        const std::vector<ElementRec> polygons = chart.ElementsOf(-kPartCellContour);
        ASSERT_FALSE(polygons.empty()) << c.what;
        for (const ElementRec& e : polygons) {
            EXPECT_EQ(e.type, kDrawingTypeCPoly);
            EXPECT_EQ(e.attr.graphic.fillColor, e.series) << c.what;
            EXPECT_NE(e.flags & kElemFlagPolyList, 0u);
        }
        const AxisRec v = chart.Axis(1), h = chart.Axis(3);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const double dc = (i + 0.5) / 12, ds = (j + 0.5) / 12;
                // Points on either diagonal are left out, whichever one the cell uses, since a
                // point on an edge shared by two triangles may count for both polygons or neither.
                if (i == j || i + j == 11)   // on a diagonal
                    continue;
                const double z = Interpolated(c.z, chart.cell.diagonal, dc, ds);
                // Skips values within 0.04 of an even number, where rounded polygon corners could
                // put the point on either side.
                if (std::fabs(z / 2 - std::round(z / 2)) < 0.02)   // on a boundary
                    continue;
                // With corners 0.5, 3.1, 5.2, 7.7 and diagonal 1, the point dc 0.125, ds 0.625 has
                // the value 0.5 + 1.625 + 0.575 = 2.7, so range 2 + floor(1.35) = 3.
                const int16_t expected = z < 0 ? 1 : z > 8 ? 6 : int16_t(2 + std::floor(z / 2));
                // The cell starts at category 1 and series 1, hence the 1 added to each fraction
                // before scaling.
                const double pv = (1 + dc) * v.displayScale.value + v.displayOffset.value;
                const double ph = (1 + ds) * h.displayScale.value + h.displayOffset.value;
                std::vector<int16_t> holders;
                for (const ElementRec& e : polygons)
                    if (test_support::InsidePolygon(chart.Points(e), pv, ph))
                        holders.push_back(e.series);
                // No holder means a gap and two mean an overlap. The assertion also guards
                // holders[0] below.
                ASSERT_EQ(holders.size(), 1u) << c.what << " at " << dc << ", " << ds << " (" << z << ")";
                EXPECT_EQ(holders[0], expected) << c.what << " at " << dc << ", " << ds << " (" << z << ")";
            }
    }
}

TEST(GridCellContours, RangesOfValuesOnAndBesideTheBoundaries)
{
    CellChart chart;
    ASSERT_EQ(InitContourHandles(&chart.cell), noErr);
    EXPECT_EQ(chart.cell.highIndex, 6);
    struct Case {
        double value;
        bool upward;
        int16_t range;
    } const cases[] = {
        {-0.5, true, 1}, {0, false, 1}, {0, true, 2}, {0.1, false, 2}, {2, false, 2},
        {2, true, 3},    {2 + 1e-12, false, 2}, {7.9, true, 5}, {8, false, 5}, {8, true, 6}, {8.5, false, 6},
    };
    // On a boundary, upward picks the range above and otherwise the one below: 2 gives 3 or 2. A
    // value 1e-12 past the boundary still counts as on it.
    for (const Case& c : cases)
        EXPECT_EQ(FindRangeIndex(&chart.cell, c.value, c.upward), c.range) << c.value << " " << c.upward;
    // No build runs here, so these are set by hand; they close the two outer ranges, giving -1 to
    // 0 and 8 to 10.
    chart.cell.dataMin = -1;   // the data range, as a build reads it
    chart.cell.dataMax = 10;
    double low, high;
    IndexToRange(&chart.cell, 1, &low, &high);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 0);
    IndexToRange(&chart.cell, 3, &low, &high);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 4);
    IndexToRange(&chart.cell, 6, &low, &high);
    EXPECT_EQ(low, 8);
    EXPECT_EQ(high, 10);
}

TEST(GridCellContours, CornersWithoutNumbers)
{
    {
        CellChart chart;   // two numbers: nothing
        ASSERT_EQ(chart.Build({1.0, std::nullopt, std::nullopt, 5.0}), noErr);
        EXPECT_TRUE(chart.ElementsOf(-kPartCellContour).empty());
    }
    struct Case {
        std::optional<double> z[4];
        int16_t diagonal;
    } const cases[] = {
        {{1.0, std::nullopt, 3.0, 5.0}, 1},   // 0 and 3 hold numbers: along them, triangle 0-3-2
        {{std::nullopt, 1.0, 3.0, 5.0}, 2},
        {{1.0, 2.0, 3.0, std::nullopt}, 2},
    };
    for (const Case& c : cases) {
        CellChart chart;
        ASSERT_EQ(chart.Build({c.z[0], c.z[1], c.z[2], c.z[3]}), noErr);
        EXPECT_EQ(chart.cell.diagonal, c.diagonal);
        // One triangle: half the cell.
        double area = 0;
        // Signed areas are summed over all polygons and made absolute only at the end, so the
        // polygons must all wind the same way or they would cancel.
        for (const ElementRec& e : chart.ElementsOf(-kPartCellContour)) {
            const std::vector<LargePointRec> p = chart.Points(e);
            for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                area += (double(p[j].h) * p[i].v - double(p[i].h) * p[j].v) / 2;
        }
        const AxisRec v = chart.Axis(1), h = chart.Axis(3);
        // The cell spans one unit on each axis, so its area is the product of the two scales.
        const double cellArea = std::fabs(v.displayScale.value * h.displayScale.value);
        EXPECT_NEAR(std::fabs(area), cellArea / 2, cellArea * 0.005);
    }
}

TEST(GridCellContours, FailuresAreStatuses)
{
    {
        CellChart chart;
        chart.cell.rangeCount = 0;
        EXPECT_EQ(InitContourHandles(&chart.cell), 4016);
        EXPECT_EQ(chart.cell.counts, nullptr);
    }
    {
        CellChart chart;   // no data range to read
        // Swaps in an empty list, so the build finds no entry for the values. The fixture's
        // destructor disposes of this replacement.
        DisposeHandle(theDataTypeList);
        theDataTypeList = NewListHandle(kListKindBS);
        EXPECT_GT(chart.Build({1.0, 2.0, 3.0, 4.0}), 0);
        EXPECT_TRUE(chart.ElementsOf(-kPartCellContour).empty());
    }
}

}  // namespace
