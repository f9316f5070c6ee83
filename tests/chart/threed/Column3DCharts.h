// Column3DCharts.h - 3-D column charts of a test document in an 800 x 600 window, built headless as a new
// chart is: the values (values[category - 1][series - 1]), the view and the column options stored before the
// build; the elements read back by part with their projected points.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/threed/Column3D.h"
#include "chart/threed/Globals3d.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/TableElements.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace test_support {

// The view of a chart in the middle of the window: a 240-point cube, 40-point walls.
inline Options3dRec View(int16_t rotation, int16_t elevation, int16_t perspective = 100)
{
    Options3dRec o{};
    o.rotation = rotation;
    o.elevation = elevation;
    o.perspective = perspective;
    o.flags = 0x3C0E;
    o.boxExtent[0] = o.boxExtent[1] = o.boxExtent[2] = 240 * 256;
    o.centreV = 300 * 256;
    o.centreH = 400 * 256;
    o.rotationCentreFraction = Point3dRec{0.5, 0, 0.5, 0, 0.5, 0};
    for (int32_t& t : o.wallThickness)
        t = 10 * 256;
    return o;
}

inline Column3DOptionsRec Columns(int16_t shape, double width = 0.5, double depth = 0.5, int32_t cap = 4608)
{
    Column3DOptionsRec c{};
    c.widthFraction.value = width;
    c.depthFraction.value = depth;
    c.columnShape = shape;
    c.capHeight = cap;
    return c;
}

struct Column3DChart : ResourcedPageChart {
    // Prepares the chart; the records are stored when Build runs.
    void Prepare3D(const std::vector<std::vector<SheetCell>>& values)
    {
        ASSERT_TRUE(Prepare(kChartType3DColumn, values));
        ASSERT_TRUE(UseDocumentColors());
    }
    OSErr Build3D(const std::vector<std::vector<SheetCell>>& values, const Options3dRec& view,
                  const Column3DOptionsRec& columns)
    {
        Prepare3D(values);
        if (::testing::Test::HasFatalFailure())
            return -1;
        StoreBefore(*this, kPartOptions3d, 0, view);
        StoreBefore(*this, kPartOptions3dColumn, 0, columns);
        return MakeNewChart(kId, window.window, &record, &table);
    }
    std::vector<ElementRec> Elements() const { return TableElements(table); }
    std::vector<ElementRec> ElementsOf(int16_t partId) const { return TableElementsOf(table, partId); }
    static std::vector<LargePointRec> Points(const ElementRec& e) { return ItemPoints(e); }
};

// Draws the chart's table to a picture and compares it with tests/chart/golden/NAME.png (one pixel in a
// thousand may differ).
inline void Expect3dGolden(PageChart& chart, const std::string& name)
{
    OSErr status = noErr;
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz, &status);
    EXPECT_EQ(status, noErr);
    render_support::Tolerance tolerance;
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/" + name + ".png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

inline LargePointRec Projected(double x, double y, double z)
{
    LargePointRec p;
    AxToLarge(x, y, z, &p);
    return p;
}

}  // namespace test_support
