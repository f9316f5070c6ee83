// Column3DRenderTest.cpp - 3-D column charts drawn to 800 x 600-pixel pictures and compared with the
// reference pictures in tests/chart/golden/: box columns, cylinders in perspective, pyramids and monuments
// seen from below, thick walls with their grids. CORVANTINE_UPDATE_GOLDENS=1 writes them anew.
#include "chart/engine/FormatList.h"
#include "tests/chart/threed/Column3DCharts.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::Column3DChart;
using test_support::Columns;
using test_support::View;

const std::vector<std::vector<test_support::SheetCell>> kValues = {
    {3, 5, 2}, {4, 6, 3}, {6, 4, 5}, {7, 8, 6}};

TEST(Column3DRender, BoxColumns)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(kColumnBox)), noErr);
    test_support::Expect3dGolden(chart, "column3d-boxes");
}

TEST(Column3DRender, CylindersInPerspective)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(35, 25, 50), Columns(kColumnCylinder, 0.6, 0.6)), noErr);
    test_support::Expect3dGolden(chart, "column3d-cylinders-perspective");
}

TEST(Column3DRender, PyramidsAndMonumentsFromBelow)
{
    Column3DChart chart;
    const std::vector<std::vector<test_support::SheetCell>> values = {{-3, 5, 2}, {4, -6, 3}, {6, 4, -5}, {7, 8, 6}};
    ASSERT_EQ(chart.Build3D(values, View(220, -25), Columns(kColumnPyramid)), noErr);
    test_support::Expect3dGolden(chart, "column3d-pyramids-below");
    Column3DChart monuments;
    ASSERT_EQ(monuments.Build3D(values, View(220, -25), Columns(kColumnMonument, 0.7, 0.7, 2560)), noErr);
    test_support::Expect3dGolden(monuments, "column3d-monuments-below");
}

TEST(Column3DRender, ThickWallsWithWallGrids)
{
    Column3DChart chart;
    Options3dRec view = View(50, 30);
    for (int32_t& t : view.wallThickness)
        t = 30 * 256;
    ASSERT_EQ(chart.Build3D(kValues, view, Columns(kColumnBox, 0.8, 0.8)), noErr);
    test_support::Expect3dGolden(chart, "column3d-thick-walls");
}

}  // namespace
