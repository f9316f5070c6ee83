// Surface3DRenderTest.cpp - 3-D scatter, wire-frame and surface charts drawn to 800 x 600-pixel pictures and
// compared with the reference pictures in tests/chart/golden/. CORVANTINE_UPDATE_GOLDENS=1 writes them anew.
#include "chart/engine/ChartTypes.h"
#include "chart/threed/Surfaces3D.h"
#include "chart/threed/WireFrame3D.h"
#include "tests/chart/threed/Charts3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using test_support::Chart3D;
using test_support::SheetCell;
using test_support::View;

// Two series of points on spirals, x, y, z a row.
std::vector<std::vector<SheetCell>> Spirals()
{
    std::vector<std::vector<SheetCell>> rows;
    for (int i = 0; i < 18; ++i) {
        const double t = i / 2.5;
        rows.push_back({5 + 4 * std::cos(t), 5 + 4 * std::sin(t), 1 + i / 2.2, 5 + 2 * std::cos(-t), 5 + 2 * std::sin(-t),
                        9 - i / 2.5});
    }
    return rows;
}

// A saddle with a hill: the values of a grid, values[category][series].
std::vector<std::vector<double>> Saddle(int categories, int series)
{
    std::vector<std::vector<double>> z(size_t(categories), std::vector<double>(static_cast<size_t>(series)));
    for (int c = 0; c < categories; ++c)
        for (int s = 0; s < series; ++s) {
            const double x = (c - (categories - 1) / 2.0) / 3, y = (s - (series - 1) / 2.0) / 3;
            z[size_t(c)][size_t(s)] = 5 + x * x - y * y + 3 * std::exp(-((x - 1) * (x - 1) + (y - 1) * (y - 1)));
        }
    return z;
}

TEST(Surface3DRender, ScatterWithDropLines)
{
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareTriples(kChartType3DScatter, Spirals()));
    ASSERT_EQ(chart.BuildWith(View(35, 25)), noErr);
    test_support::Expect3dGolden(chart, "scatter3d-drop-lines");
}

TEST(Surface3DRender, FilledWireFrameInPerspective)
{
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareGrid(kChartType3DWireFrame, test_support::Grid(Saddle(12, 10))));
    chart.Store(kPartOptions3dWireFrame, 0, int16_t(kWireFrameFilled | kWireFrameRampColours));
    ASSERT_EQ(chart.BuildWith(View(40, 30, 50)), noErr);
    test_support::Expect3dGolden(chart, "wireframe3d-filled-perspective");
}

// The contour options of a surface chart: its flags, labels 4 inches apart.
FreeContourOptionsRec SurfaceOptions(uint32_t flags)
{
    FreeContourOptionsRec options{};
    options.contourFlags = int32_t(flags);
    options.labelDistance.value = 4;
    options.dTickDistance.value = 0.125;
    return options;
}

// A filled grid surface over its floor's contour lines. (Skirts take the floor's place: a chart shows one
// or the other.)
TEST(Surface3DRender, FilledGridSurfaceWithFloorContours)
{
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareGrid(kChartTypeSurfaceFill, test_support::Grid(Saddle(16, 14))));
    chart.Store(kPartFreeContourOptions, 0, SurfaceOptions(kSurfaceFloorLines));
    ASSERT_EQ(chart.BuildWith(View(35, 28)), noErr);
    test_support::Expect3dGolden(chart, "surface-fill-floor-contours");
}

// Scattered points as a line surface: the level lines hidden where the surface covers them.
TEST(Surface3DRender, XYZLineSurfaceWithCoveredPartsRemoved)
{
    std::vector<std::vector<SheetCell>> rows;
    for (int i = 0; i < 400; ++i) {
        const double x = std::fmod(i * 0.618034, 1.0) * 10, y = std::fmod(i * 0.414214, 1.0) * 10;
        rows.push_back({x, y, 5 + 3 * std::sin(x / 1.4) * std::cos(y / 1.8)});
    }
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareTriples(kChartTypeXYZSurfaceLine, rows));
    ASSERT_EQ(chart.BuildWith(View(30, 22, 50)), noErr);
    test_support::Expect3dGolden(chart, "surface-xyz-lines-covered");
}

}  // namespace
