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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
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

// A face of a built chart: its screen polygon and the user points of its corners.
struct Face3d {
    std::vector<LargePointRec> screen;
    std::vector<Point3dRec> corners;
};

using Poly = std::vector<std::pair<double, double>>;

inline double Area(const Poly& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& q = p[i];
        const auto& r = p[(i + 1) % p.size()];
        a += q.first * r.second - r.first * q.second;
    }
    return a / 2;
}

// The overlap of two convex screen polygons (Sutherland-Hodgman clipping), in square large units.
inline double OverlapArea(Poly subject, Poly clip)
{
    if (Area(subject) < 0)
        std::reverse(subject.begin(), subject.end());
    if (Area(clip) < 0)
        std::reverse(clip.begin(), clip.end());
    for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const auto a = clip[i], b = clip[(i + 1) % clip.size()];
        auto inside = [&](const std::pair<double, double>& p) {
            return (b.first - a.first) * (p.second - a.second) - (b.second - a.second) * (p.first - a.first) >= 0;
        };
        Poly out;
        for (size_t j = 0; j < subject.size(); ++j) {
            const auto p = subject[j], q = subject[(j + 1) % subject.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin)
                out.push_back(p);
            if (pin != qin) {
                const double dx = q.first - p.first, dy = q.second - p.second;
                const double ex = b.first - a.first, ey = b.second - a.second;
                const double t = (ex * (a.second - p.second) - ey * (a.first - p.first)) / (ex * dy - ey * dx);
                out.push_back({p.first + t * dx, p.second + t * dy});
            }
        }
        subject = out;
    }
    return subject.size() < 3 ? 0 : std::abs(Area(subject));
}

// For every pair of faces (in display-list order) whose screen polygons overlap by more than a square
// point, the later one must not lie wholly farther from the eye than the earlier (DistanceToEye). Calls
// failure(i, j) for the first three pairs that do; answers how many do.
template <typename Report>
int PainterOrderFailures(const std::vector<Face3d>& faces, Report failure)
{
    auto distances = [](const Face3d& f, double* nearest, double* farthest) {
        *nearest = 1e300, *farthest = -1e300;
        for (const Point3dRec& p : f.corners) {
            double d;
            DistanceToEye(&p, &d);
            *nearest = std::min(*nearest, d), *farthest = std::max(*farthest, d);
        }
    };
    auto poly = [](const Face3d& f) {
        Poly p;
        for (const LargePointRec& q : f.screen)
            p.push_back({double(q.h), double(q.v)});
        return p;
    };
    int failures = 0;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            if (OverlapArea(poly(faces[i]), poly(faces[j])) <= 256.0 * 256)
                continue;
            double nearI, farI, nearJ, farJ;
            distances(faces[i], &nearI, &farI);
            distances(faces[j], &nearJ, &farJ);
            const double slack = 1e-9 * std::max(std::abs(farI), 1.0);
            if (nearJ > farI + slack && ++failures <= 3)
                failure(i, j);
        }
    return failures;
}

}  // namespace test_support
