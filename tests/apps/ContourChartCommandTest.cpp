// ContourChartCommandTest.cpp - the chart command making contour charts of a grid and of scattered X, Y, Z
// points, compared with the reference pictures in tests/chart/golden/ (CORVANTINE_UPDATE_GOLDENS=1 writes
// them anew); point sets a contour chart refuses; a saved scattered chart opening to the same picture.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

// A grid of z(category, series), categories down the rows and series across.
template <typename Z>
std::string Grid(int categories, int series, Z z)
{
    std::ostringstream out;
    for (int s = 1; s <= series; ++s)
        out << "\ts" << s;
    out << "\n";
    for (int c = 1; c <= categories; ++c) {
        out << "c" << c;
        for (int s = 1; s <= series; ++s)
            out << "\t" << z(c, s);
        out << "\n";
    }
    return out.str();
}

// Scattered points, x, y and z a row.
std::string Scattered(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::ostringstream out;
    out << "\tx\ty\tz\n";
    for (int i = 1; i <= n; ++i) {
        const double x = 10 * unit(random), y = 8 * unit(random);
        char row[96];
        std::snprintf(row, sizeof row, "%d\t%.4f\t%.4f\t%.4f\n", i, x, y,
                      5 * std::sin(x / 2) * std::cos(y / 2) + 0.3 * x);
        out << row;
    }
    return out.str();
}

double Wave(int c, int s)
{
    return std::round((10 * std::sin(c / 4.0) * std::cos(s / 5.0) + (c - 10) * (c - 10) / 20.0) * 1e4) / 1e4;
}

// A saddle whose level lines cross at its centre, and a pit exactly on a level.
double Saddle(int c, int s)
{
    return c == 2 && s == 5 ? 4 : ((c - 5) * (c - 5) - (s - 5) * (s - 5)) / 2.0 + 4;
}

void ExpectChart(const std::string& type, const std::string& cells, const std::string& golden)
{
    ScratchFolder folder("contour-chart-command");
    const std::string sheet = folder.Path("cells.txt"), png = folder.Path("chart.png");
    std::ofstream(sheet, std::ios::binary) << cells;
    const RunResult made = RunCorvantine({"--headless", "--chart", type, "--cells", sheet, "--out", png});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    render_support::Tolerance tolerance;
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/" + golden + ".png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

TEST(ContourChartCommand, FilledGridWithItsColourLegend)
{
    ExpectChart("contour fill", Grid(20, 20, Wave), "contour-grid-fill");
}

TEST(ContourChartCommand, LabelledLinesWithDepressionTicks)
{
    ExpectChart("contour line", Grid(20, 20, Wave), "contour-grid-lines");
}

TEST(ContourChartCommand, ScatteredPointsFilledInsideTheirHull)
{
    ExpectChart("xyz contour fill", Scattered(400, 5), "contour-xyz-fill");
}

TEST(ContourChartCommand, BasinAndSaddleBottoms)
{
    ExpectChart("contour line", Grid(9, 9, Saddle), "contour-bottoms");
}

TEST(ContourChartCommand, PointSetsThatCannotBeContoured)
{
    ScratchFolder folder("contour-chart-refused");
    const std::string sheet = folder.Path("cells.txt"), png = folder.Path("chart.png");
    struct Case {
        std::string type, cells, says;
    } const cases[] = {
        // Three equal points and one other merge into two.
        {"xyz contour line", "\tx\ty\tz\n1\t1\t1\t3\n2\t1\t1\t4\n3\t1\t1\t5\n4\t2\t2\t5\n", "2201"},
        // Three points on a line make no triangle.
        {"xyz contour line", "\tx\ty\tz\n1\t1\t1\t3\n2\t2\t2\t4\n3\t3\t3\t5\n", "cannot be used for this chart type"},
        {"xyz contour line", "\tx\ty\tz\n1\t1\t2\t3\n2\t2\t3\t4\n", "can be charted"},
        // A grid of one series or one category has no cell to contour (not an axis that cannot be scaled).
        {"contour line", "\tA\n1\t1\n2\t3\n3\t2\n", "can be charted"},
        {"contour fill", "\tA\tB\tC\n1\t1\t2\t3\n", "can be charted"},
    };
    for (const Case& c : cases) {
        std::ofstream(sheet, std::ios::binary | std::ios::trunc) << c.cells;
        const RunResult run = RunCorvantine({"--headless", "--chart", c.type, "--cells", sheet, "--out", png});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::ifstream(png).good());
    }
    // 32,768 points in two series of 16,384: one more than a chart may have, refused before any sorting.
    std::ostringstream big;
    big << "\tx\ty\tz\tx2\ty2\tz2\n";
    for (int i = 0; i < 16384; ++i)
        big << i << "\t" << i % 181 << "\t" << i / 181 << "\t1\t" << i % 177 + 0.5 << "\t" << i / 177 + 0.5 << "\t2\n";
    std::ofstream(sheet, std::ios::binary | std::ios::trunc) << big.str();
    const RunResult run = RunCorvantine({"--headless", "--chart", "xyz contour fill", "--cells", sheet, "--out", png});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("2202"), std::string::npos) << run.err;
}

TEST(ContourChartCommand, ASavedScatteredChartOpensToTheSamePicture)
{
    ScratchFolder folder("contour-chart-saved");
    const std::string sheet = folder.Path("cells.txt"), png = folder.Path("chart.png"), doc = folder.Path("chart.qv7"),
                      again = folder.Path("again.png");
    std::ofstream(sheet, std::ios::binary) << Scattered(300, 9);
    const RunResult made =
        RunCorvantine({"--headless", "--chart", "xyz contour line", "--cells", sheet, "--out", png, "--save", doc});
    ASSERT_EQ(made.status, 0) << made.err;
    const RunResult opened = RunCorvantine({"--headless", "--open", doc, "--out", again});
    ASSERT_EQ(opened.status, 0) << opened.err;
    render_support::Picture first, second;
    ASSERT_TRUE(render_support::ReadPNG(png, &first));
    ASSERT_TRUE(render_support::ReadPNG(again, &second));
    ASSERT_EQ(first.pixels.size(), second.pixels.size());
    EXPECT_TRUE(first.pixels == second.pixels);
}

}  // namespace
