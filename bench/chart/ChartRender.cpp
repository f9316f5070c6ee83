// ChartRender.cpp - one chart built from a data sheet and drawn to an 800 x 600-pixel PNG or an 800 x
// 600-point PDF, as a whole process, for timing beside other plotting programs (chart_render_bench.sh).
//
//   chart_render scatter|columns|columns-all|empty png|pdf OUTPUT    build and draw the chart
//   chart_render scatter|columns|columns-all data OUTPUT             write the numbers as text (x y per line)
//
// Cases (fixed seeds, measurements as an instrument gives them, not ramps):
//   scatter  type 9, 100,000 points: 4 series of 25,000 (a series holds at most 32,767 points), x a reading
//            in [0, 100), y = 20 + 0.6 x plus Gaussian noise (sd 6) and a 1 % share of outliers;
//   columns  type 2, one series over 10,000 categories: a slowly drifting level plus noise, in [0, 10); its
//            category axis has grid thinning on (grid lines, ticks and labels every 413th category);
//   columns-all  the same without grid thinning (the default): 10,000 category labels;
//   empty    type 2, one series of one category: start-up, resources, fonts and the frame of a chart.
// The program starts the drawing and chart engine as the application does (its resources, flippers, dashes,
// patterns, colours, chart globals and preferences), so the series take the default symbols and colours.
// The chart fills the page (its plot frame 60 points in from three edges, 160 from the right for the
// legend); its texts are in the application's default chart font, its colours the document's palette.
// CHART_RENDER_VERBOSE=1 prints the element count and the number of symbol points built.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/FastSymbols.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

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
    p.x.reserve(size_t(kScatterSeries) * kScatterPoints);
    p.y.reserve(size_t(kScatterSeries) * kScatterPoints);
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
    p.x.reserve(kColumns);
    p.y.reserve(kColumns);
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

// The document's first sheet becomes a cell block of rows 0 ... lastRow and columns 0 ... lastColumn whose
// cells |cell| (row, column, value) fills, a cell at a time as the sheet stores what a user types or a file
// brings: it answers false for an empty cell. False when the block cannot be made.
template <typename Fill>
bool FillSheet(test_support::NotebookFixture& book, int16_t lastRow, int16_t lastColumn, Fill cell)
{
    Handle block = CellNewHandle();
    if (!block || CellSetSize(block, lastRow, lastColumn) != noErr)
        return false;
    for (int16_t r = 0; r <= lastRow; ++r)
        for (int16_t c = 0; c <= lastColumn; ++c) {
            CellValueRec value{};
            if (cell(r, c, &value) && CellSet(block, &value, r, c) != noErr)
                return false;
        }
    SheetRec& sheet = book.Sheet(0);
    DeleteHandle(sheet.content);
    sheet.content = block;
    return true;
}

void Number(CellValueRec* value, double number)
{
    value->flags = kCellNumber;
    value->n.number = number;
}

void Text(CellValueRec* value, const std::string& text)
{
    value->flags = kCellText;
    std::snprintf(value->text, sizeof value->text, "%s", text.c_str());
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
        // The start-up of the application's drawing and chart engine: its resources (the default colour,
        // pattern and symbol lists, the dash table), the byte-order flippers, the pens and the preferences.
        if (OpenApplicationResFile() < 0) {
            std::fprintf(stderr, "chart_render: cannot open the application's resources in %s\n",
                         ShareFolderPath().c_str());
            return;
        }
        initQuartzCFMDrawing();
        if (InstallDrawingFlippers() != noErr || InstallChartFlippers() != noErr)
            return;
        InitDashes();
        InitPatterns();
        InitTheColors();
        InitChartGlobals();
        InitPrefs(true);
        // The document's colours: white, black, a blue and greys; the chart's special colours a pale back
        // (106), dark titles and labels (108, 110, 121) and mid-grey grids and ticks (112); the series'
        // default fills and symbols (114 ...) a red, a green, a blue and an orange (a new document's palette
        // comes with the document layer).
        book.UseGreyColors();
        auto grey = [](int16_t v) { return ColorEntryRec{v, v, v, 0, 0, 0, int16_t(10000 - v), 0}; };
        book.ColorEntry(kSpecialBackFillColor) = grey(9400);
        book.ColorEntry(kSpecialTitleColor) = grey(1500);
        book.ColorEntry(kSpecialLabelColor) = grey(1500);
        book.ColorEntry(kSpecialValueColor) = grey(1500);
        book.ColorEntry(kSpecialPenColor) = grey(7000);
        book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        book.ColorEntry(115) = {0, 6000, 0, 10000, 4000, 10000, 0, 0};
        book.ColorEntry(116) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        book.ColorEntry(117) = {10000, 5000, 0, 0, 5000, 10000, 0, 0};
        book.BuildColorTable();
        int16_t type = kChartTypeColumn;
        if (kind == "scatter") {
            type = kChartTypeScatter;
            // Rows: a header row, then one sample a row: its number in column 0, then per series s a pair of
            // columns, the reading in column 2s - 1 (headed "Reading") and the measured value in column 2s
            // (headed by the series name "Run s"). A scatter series plots its first value set (0x1000 + s)
            // across and its second (0x1300 + s) up, and takes its name from above its second column.
            const Points p = ScatterPoints();
            const bool filled = FillSheet(book, kScatterPoints, 2 * kScatterSeries, [&](int16_t r, int16_t c, CellValueRec* v) {
                if (r == 0) {
                    if (c == 0)
                        return false;
                    Text(v, c % 2 ? std::string("Reading") : "Run " + std::to_string(c / 2));
                } else if (c == 0) {
                    Number(v, r);
                } else {
                    const size_t i = size_t((c - 1) / 2) * kScatterPoints + size_t(r - 1);
                    Number(v, c % 2 ? p.x[i] : p.y[i]);
                }
                return true;
            });
            if (!filled)
                return;
            charts.AddDataChart(kChart, type, 0, kScatterSeries, kScatterPoints);
            const int16_t sheet = book.Sheet(0).id;
            Handle gather = book.Book().gatherList;
            auto entry = [&] { return GetItemOffset(gather, 0, int16_t(-kChart)); };
            for (int16_t s = 1; s <= kScatterSeries; ++s) {
                const int16_t across = int16_t(2 * s - 1), up = int16_t(2 * s);
                const std::string x = Range(sheet, 1, across, kScatterPoints, across);
                const std::string y = Range(sheet, 1, up, kScatterPoints, up);
                SetListItem(gather, entry(), int16_t(kDataKindValues + s), x.data(), int32_t(x.size()));
                SetListItem(gather, entry(), int16_t(kDataKindX + s), y.data(), int32_t(y.size()));
            }
            const std::string names = Range(sheet, 0, 1, 0, 2 * kScatterSeries);
            SetListItem(gather, entry(), kDataKindSeriesNames, names.data(), int32_t(names.size()));
        } else if (kind == "columns" || kind == "columns-all") {
            // The usual layout: the series name "S1" above column 1, the categories "C1" ... in column 0.
            const Points p = ColumnPoints();
            const bool filled = FillSheet(book, kColumns, 1, [&](int16_t r, int16_t c, CellValueRec* v) {
                if (r == 0 && c == 0)
                    return false;
                if (r == 0)
                    Text(v, "S1");
                else if (c == 0)
                    Text(v, "C" + std::to_string(r));
                else
                    Number(v, p.y[size_t(r - 1)]);
                return true;
            });
            if (!filled)
                return;
            charts.AddDataChart(kChart, type, 0, 1, kColumns);
        } else {
            charts.SetSeriesSheet({{test_support::SheetCell(4.0)}});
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
        if (type == kChartTypeScatter) {   // the series carry X values
            GeneralRec general{};
            if (GetListItem(record.formatList, 0, 1, &general, sizeof general) != noErr)
                return;
            general.flags |= kGeneralFlagHasX;
            if (SetListItem(record.formatList, 0, 1, &general, sizeof general) != noErr)
                return;
        }
        SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);
        if (kind == "columns") {
            // The category axis thins its grid lines, ticks and labels to the axis length, as a user sets it
            // for a long series; "columns-all" keeps the default, a label for every category.
            AxisRec axis{};
            if (SetFormatGlobals(kChart) != noErr || GetFormat(-kPartAxis, 3, 0, &axis, sizeof axis) > 0)
                return;
            axis.flags |= kAxisFlagThinGrid;
            if (SetFormat(-kPartAxis, 3, 0, &axis, sizeof axis) > 0)
                return;
        }
        ok = true;
    }
};

int WriteData(const std::string& kind, const std::string& path)
{
    const Points p = kind == "scatter" ? ScatterPoints() : ColumnPoints();   // columns-all: the same numbers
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
    if (std::getenv("CHART_RENDER_VERBOSE")) {
        // The element count and the points the fast-symbol elements hold.
        int32_t points = 0;
        for (int16_t i = 0; i < (*table)->count; ++i) {
            const ElementRec* e = ElementAt(table, i);
            if (e->type == kDrawingTypeFSymbol)
                points += GetNumberOfFastSymbols(e->data);
        }
        std::fprintf(stderr, "chart_render: %d elements, %d symbol points\n", int((*table)->count), int(points));
    }
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: chart_render scatter|columns|columns-all|empty png|pdf|data OUTPUT\n");
        return 2;
    }
    const std::string kind = argv[1], format = argv[2], path = argv[3];
    if (kind != "scatter" && kind != "columns" && kind != "columns-all" && kind != "empty")
        return 2;
    if (format == "data")
        return kind == "empty" ? 2 : WriteData(kind, path);
    if (format != "png" && format != "pdf")
        return 2;
    return Draw(kind, format, path);
}
