// Frame3DTest.cpp - the pieces of the 3-D frame built on a current chart: wall grids thinned along their
// axis, cylinder outlines of their arcs, what the common back marks for rebuilding, and the 3-D tick labels
// the common front moves to either end of the display list.
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/Dirt.h"
#include "chart/threed/Cylinder3D.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/WallGrids3D.h"
#include "chart/types2d/DrawSlice.h"
#include "core/SparseList.h"
#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using test_support::MakeAxis;

// A current 3-D column chart seen at (30, 20) in parallel, X 0-4, Y 0-3, Z 0-10, projected.
struct Frame : test_support::AxisChart {
    Frame() : AxisChart(kGeneralFlag3D, kChartType3DColumn)
    {
        StoreAxis(3, MakeAxis(0, 4, 1, 0, 0x840000));
        StoreAxis(1, MakeAxis(0, 3, 1, 0, 0x840008));
        StoreAxis(5, MakeAxis(0, 10, 2, 1, 0x43c04));
        Options3dRec o{};
        o.rotation = 30, o.elevation = 20, o.perspective = 100;
        o.boxExtent[0] = o.boxExtent[1] = o.boxExtent[2] = 40000;
        o.centreV = o.centreH = 60000;
        o.rotationCentreFraction = Point3dRec{0.5, 0, 0.5, 0, 0.5, 0};
        Store(kPartOptions3d, 0, o);
        EXPECT_EQ(Init3dGlobals(), noErr);
        EXPECT_EQ(InitUser3dToLarge(), noErr);
    }
    // Axis 5's tick list: entries at 0, 1, ..., the even ones major.
    void ZTicks(int count)
    {
        if (!theTickList)
            theTickList = NewListHandle(kListKindBS);
        std::vector<uint8_t> item(2 + 12 * size_t(count), 0);
        const uint16_t n = uint16_t(count);
        std::memcpy(item.data(), &n, sizeof n);
        for (int i = 0; i < count; ++i) {
            const double value = i;
            const int16_t kind = i % 2 == 0 ? 1 : 0;
            std::memcpy(item.data() + 2 + 12 * i, &value, sizeof value);
            std::memcpy(item.data() + 2 + 12 * i + 10, &kind, sizeof kind);
        }
        ASSERT_EQ(SetListItem(theTickList, 0, 5, item.data(), int32_t(item.size())), noErr);
    }
};

Point3dRec P(double x, double y, double z)
{
    Point3dRec p{};
    p.x = x, p.y = y, p.z = z;
    return p;
}

// Six majors (0, 2, ..., 10): first the third (4) after passing over two, then every second.
TEST(WallGrids3D, ThinningStartsPastThinStartAndTakesEveryStepPlusOneth)
{
    Frame chart;
    chart.ZTicks(11);
    AxisZ.firstTickOffset = 2;
    AxisZ.gridThinning = 1;
    Grid3dFormatRec grid{};
    grid.graphic.lineColor = 3;
    const Point3dRec a = P(4, 0, 0), b = P(0, 0, 0);
    ASSERT_EQ(Build3dGrid(5, &a, &b, &grid, 1), noErr);
    const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPart3dGrid));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].series, 5);
    LargePointRec p;
    std::vector<LargePointRec> want;
    for (double z : {4.0, 8.0}) {
        AxToLarge(4, 0, z, &p), want.push_back(p);
        AxToLarge(0, 0, z, &p), want.push_back(p);
    }
    const std::vector<LargePointRec> got = chart.Points(lines[0]);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i].v == want[i].v && got[i].h == want[i].h) << i;

    // The swap flag: the major grid at the minor entries (1, 3, ...), thinned alike: 5 and 9.
    AxisZ.firstTickOffset = 2;
    grid.flags = kGrid3dSwapKinds;
    ASSERT_EQ(Build3dGrid(5, &a, &b, &grid, 1), noErr);
    const std::vector<LargePointRec> swapped = chart.Points(chart.ElementsOf(int16_t(-kPart3dGrid)).back());
    ASSERT_EQ(swapped.size(), 4u);
    AxToLarge(4, 0, 5, &p);
    EXPECT_TRUE(swapped[0].v == p.v && swapped[0].h == p.h);

    // A wall whose faces are none draws no grid whatever its mask; a missing tick list is its list error.
    const size_t before = chart.Elements().size();
    Point3dRec box[8] = {};
    ASSERT_EQ(Build3dWallAxisGrids(box, 0, 3, 5, 1), noErr);
    EXPECT_EQ(chart.Elements().size(), before);
    ClearListItem(theTickList, 0, 5);
    EXPECT_NE(Build3dGrid(5, &a, &b, &grid, 1), noErr);
}

// A cap or grid outline of an arc of n entries holds n + 1 points, a side 2 (n + 1) + 6.
TEST(Cylinder3D, OutlinePointCountsFollowTheArc)
{
    Frame chart;
    const Point3dRec centre = P(2.5, 1.5, 0);
    const double rx = 0.3, ry = 0.3;
    double a1, a2;
    ASSERT_EQ(ElipsHorizonAngles(&centre, rx, ry, &a1, &a2), noErr);
    EXPECT_NEAR(a2 - a1, 3.141592653589793, 1e-12);
    Point3dRec scale;
    LargeRectRec rect;
    int32_t start, end;
    ScaleOvalUserToPseudoLCS(&scale, &centre, &rect, &start, &end, rx, ry, a1, a2);
    EXPECT_EQ(rect.left, int32_t((2.5 - 0.3) * (33554431 / 2.5)));
    Handle arc = CalcDrawSlice(&rect, start, end, 7680);
    ASSERT_NE(arc, nullptr);
    const size_t n = size_t(GetHandleSize(arc) / 8);
    DisposeHandle(arc);

    GraphicElement graphic{};
    const ChartInfoRec tag{-11, 1, 2};
    ASSERT_EQ(Build3dCylinderStuff(&centre, rx, ry, &graphic, &tag, a1, a2, 6), 0);
    ASSERT_EQ(Build3dOvalElement(&centre, rx, ry, &graphic, &tag, a1, a2, 0), 0);
    const std::vector<ElementRec> outlines = chart.ElementsOf(-11);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].type, kDrawingTypeCBezier);
    EXPECT_EQ(outlines[0].category, 2);
    EXPECT_EQ(chart.Points(outlines[0]).size(), 2 * (n + 1) + 6) << "side";
    EXPECT_EQ(chart.Points(outlines[1]).size(), n + 1) << "cap";
    // The side's first point lies on the lower arc at a1, its middle on the upper arc.
    LargePointRec p;
    AxToLarge(2.5 + rx * std::cos(a1), 1.5 + ry * std::sin(a1), 0, &p);
    const LargePointRec first = chart.Points(outlines[0])[0];
    EXPECT_NEAR(first.v, p.v, 2);
    EXPECT_NEAR(first.h, p.h, 2);
    EXPECT_EQ(Build3dCylinderStuff(&centre, rx, ry, &graphic, &tag, a1, a1, 6), -1) << "no arc";
}

TEST(Frame3D, CommonBackMarksARebuildOnlyForWhatMovesTheColumns)
{
    struct Case { uint32_t general, axis, options; int16_t dirtyPart; bool rebuild; };
    const Case cases[] = {
        {0, 0, 0, 269, false},     // a label changed
        {0, 0, 0x10, 0, true},     // a 3-D option flag in 0x1F0
        {0, 0, 0x100, 0, true},
        {0, 0, 0x2, 0, false},     // a wall bit
        {0x40, 0, 0, 0, true},
        {0, 0x4, 0, 0, true},
        {0, 0, 0, 55, true},
        {0, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        Frame chart;
        theDirty = DirtyRec{};
        theDirty.generalDirt = c.general, theDirty.axisDirt = c.axis, theDirty.options3dDirt = c.options;
        if (c.dirtyPart)
            SetDirtyItem(&theDirty, c.dirtyPart);
        Build3dCommonBack();   // without tick lists it stops early: the mark comes first
        EXPECT_EQ((theDirty.state & kDirtyRebuildAll) != 0, c.rebuild) << c.general << " " << c.axis << " "
                                                                        << c.options << " " << c.dirtyPart;
        theDirty = DirtyRec{};
    }
}

// Labels of tick lines marked for the back go first, each before the then-first; the others go last in their
// order; the element last in the list before the front stays where it is.
TEST(Frame3D, CommonFrontMovesTickLabelsToEitherEnd)
{
    Frame chart;
    struct Made { int16_t part, series; };
    const Made made[] = {{-269, 1}, {-3, 0}, {-270, 2}, {-271, 3}, {5, 0}, {-269, 4}};
    std::vector<int16_t> index;
    for (const Made& m : made) {
        index.push_back(NewChartElement(kDrawingTypeRect));
        ElementAt(chart.table, index.back())->partId = m.part;
        ElementAt(chart.table, index.back())->series = m.series;
    }
    LabelMoveToBackFlags = (1 << 2) | (1 << 3);
    ASSERT_GE(userEye.x, AxisX.alpha.value);   // no axis line lies in front of this view
    ASSERT_GE(+userEye.y, +AxisY.alpha.value);
    ASSERT_EQ(Build3dCommonFront(), noErr);
    std::vector<int16_t> order;
    ForEachLinked(chart.table, [&](int16_t i) { order.push_back(i); });
    EXPECT_EQ(order, (std::vector<int16_t>{index[3], index[2], index[1], index[4], index[5], index[0]}));
    LabelMoveToBackFlags = 0;
}

}  // namespace
