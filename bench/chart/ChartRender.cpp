// ChartRender.cpp - one chart built from a data sheet and drawn to an 800 x 600-pixel PNG or an 800 x
// 600-point PDF, as a whole process, for timing beside other plotting programs (chart_render_bench.sh).
//
//   chart_render scatter|columns|empty png|pdf OUTPUT    build and draw the chart
//   chart_render scatter|columns data OUTPUT             write the same numbers as text (x y per line)
//
// Cases (fixed seeds, measurements as an instrument gives them, not ramps):
//   scatter  type 9, 100,000 points: 4 series of 25,000 (a series holds at most 32,767 points), x a reading
//            in [0, 100), y = 20 + 0.6 x plus Gaussian noise (sd 6) and a 1 % share of outliers;
//   columns  type 2, one series over 10,000 categories: a slowly drifting level plus noise, in [0, 10);
//   empty    type 2, one series of one category: start-up, resources, fonts and the frame of a chart.
// The chart fills the page (its plot frame 60 points in from three edges, 160 from the right for the legend); its texts are in the application's
// default chart font, its colours the test document's palette (white, black, a blue and greys).
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "shell/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;

constexpr int16_t kChart = 1;
constexpr int kWidth = 800, kHeight = 600;
constexpr int16_t kScatterSeries = 4;
constexpr int16_t kScatterPoints = 25000;   // per series
constexpr int16_t kColumns = 10000;

struct Points {
    std::vector<double> x, y;
};

Points ScatterPoints()
{
    std::mt19937 rng(90210);
    std::uniform_real_distribution<double> reading(0.0, 100.0);
    std::normal_distribution<double> noise(0.0, 6.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Points p;
    for (int i = 0; i < kScatterSeries * kScatterPoints; ++i) {
        const double x = reading(rng);
        double y = 20.0 + 0.6 * x + noise(rng);
        if (unit(rng) < 0.01)
            y += (unit(rng) - 0.5) * 120.0;   // an outlier
        p.x.push_back(x);
        p.y.push_back(y);
    }
    return p;
}

Points ColumnPoints()
{
    std::mt19937 rng(4711);
    std::normal_distribution<double> noise(0.0, 0.8);
    Points p;
    for (int i = 1; i <= kColumns; ++i) {
        const double level = 5.0 + 2.0 * std::sin(i / 700.0) + 0.8 * std::sin(i / 53.0);
        p.x.push_back(i);
        p.y.push_back(std::clamp(level + noise(rng), 0.0, 9.999));
    }
    return p;
}

std::string Range(int16_t sheet, int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    const int16_t range[7] = {1, sheet, 0, top, left, bottom, right};
    return std::string(reinterpret_cast<const char*>(range), sizeof range);
}

// The document, the data sheet, the chart's gather entry and a new chart's format list of the type.
struct Document {
    test_support::WindowFixture window{0, Rect{40, 40, 40 + kHeight, 40 + kWidth}};
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ChartListRec record{};
    bool ok = false;

    explicit Document(const std::string& kind)
    {
        InitChartGlobals();
        InitPrefs(true);
        // The document's colours: white, black, a blue and greys (a new document's palette comes with the
        // document layer; the chart's default colour indexes land on these).
        book.UseGreyColors();
        book.BuildColorTable();
        int16_t type = kChartTypeColumn;
        if (kind == "scatter") {
            type = kChartTypeScatter;
            // Rows: series names, then the points; per series s a Y column 2s - 1 and an X column 2s.
            const Points p = ScatterPoints();
            std::vector<std::vector<SheetCell>> rows(kScatterPoints + 1);
            rows[0].push_back(SheetCell());
            for (int16_t s = 1; s <= kScatterSeries; ++s) {
                rows[0].push_back(SheetCell(("Run " + std::to_string(s)).c_str()));
                rows[0].push_back(SheetCell());
            }
            for (int r = 1; r <= kScatterPoints; ++r) {
                rows[r].push_back(SheetCell(r));
                for (int s = 0; s < kScatterSeries; ++s) {
                    const size_t i = size_t(s) * kScatterPoints + size_t(r - 1);
                    rows[r].push_back(SheetCell(p.y[i]));
                    rows[r].push_back(SheetCell(p.x[i]));
                }
            }
            charts.SetDataSheet(rows);
            charts.AddDataChart(kChart, type, 0, kScatterSeries, kScatterPoints);
            const int16_t sheet = book.Sheet(0).id;
            Handle gather = book.Book().gatherList;
            for (int16_t s = 1; s <= kScatterSeries; ++s) {
                const std::string y = Range(sheet, 1, int16_t(2 * s - 1), kScatterPoints, int16_t(2 * s - 1));
                const std::string x = Range(sheet, 1, int16_t(2 * s), kScatterPoints, int16_t(2 * s));
                SetListItem(gather, GetItemOffset(gather, 0, int16_t(-kChart)), int16_t(0x1000 + s), y.data(),
                            int32_t(y.size()));
                SetListItem(gather, GetItemOffset(gather, 0, int16_t(-kChart)), int16_t(0x1300 + s), x.data(),
                            int32_t(x.size()));
            }
        } else if (kind == "columns") {
            const Points p = ColumnPoints();
            std::vector<std::vector<SheetCell>> values;
            values.reserve(p.y.size());
            for (double v : p.y)
                values.push_back({SheetCell(v)});
            charts.SetSeriesSheet(values);
            charts.AddDataChart(kChart, type, 0, 1, kColumns);
        } else {
            charts.SetSeriesSheet({{SheetCell(4.0)}});
            charts.AddDataChart(kChart, type, 0, 1, 1);
        }
        ChartListRec item{};
        GetListItem(book.Book().chartList, 0, kChart, &item, sizeof item);
        DeleteHandle(item.formatList);
        record = ChartListRec{};
        // 60 points free on three sides, 160 on the right for the legend.
        record.plotFrame = LargeRectRec{60 * 256, 60 * 256, (kHeight - 60) * 256, (kWidth - 160) * 256};
        if (InitChFormat(type, &record) != noErr)
            return;
        SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);
        ok = true;
    }
};

int WriteData(const std::string& kind, const std::string& path)
{
    const Points p = kind == "scatter" ? ScatterPoints() : ColumnPoints();
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return 1;
    for (size_t i = 0; i < p.x.size(); ++i)
        std::fprintf(f, "%.17g %.17g\n", p.x[i], p.y[i]);
    return std::fclose(f) == 0 ? 0 : 1;
}

int Draw(const std::string& kind, const std::string& format, const std::string& path)
{
    Document doc(kind);
    if (!doc.ok) {
        std::fprintf(stderr, "chart_render: the chart's format list cannot be made\n");
        return 1;
    }
    ElementTableHandle table;
    MakeNewElemTable(&table, 0);
    (*table)->polyList = StartPolyList();
    const OSErr built = MakeChart(kChart, doc.window.window, &doc.record, &table, 0);
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    int status = 0;
    if (built != noErr) {
        std::fprintf(stderr, "chart_render: the build failed with %d\n", built);
        status = 1;
    } else if (format == "png") {
        if (!render_support::RenderTableToPNG(doc.window.window, table, render_support::DrawPath::Quartz, path))
            status = 1;
    } else if (render_support::RenderTableToPDF(doc.window.window, table, path) != noErr) {
        status = 1;
    }
    if (std::getenv("CHART_RENDER_VERBOSE"))
        std::fprintf(stderr, "chart_render: %d elements\n", int((*table)->count));
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: chart_render scatter|columns|empty png|pdf|data OUTPUT\n");
        return 2;
    }
    const std::string kind = argv[1], format = argv[2], path = argv[3];
    if (kind != "scatter" && kind != "columns" && kind != "empty")
        return 2;
    if (format == "data")
        return kind == "empty" ? 2 : WriteData(kind, path);
    if (format != "png" && format != "pdf")
        return 2;
    return Draw(kind, format, path);
}
