// ExportRender.cpp - a 100,000-point scatter chart made from a sheet of cells and exported, as a whole
// process, for timing beside gnuplot (export_bench.sh).
//
//   export_render cells OUTPUT          write the sheet as tab-separated cells (labels in the first row
//                                       and column) and, beside it, OUTPUT.dat: the same points as "x y"
//                                       lines for gnuplot
//   export_render pdf|png CELLS OUTPUT  read the cells, build the chart on a drawing page and export the
//                                       page: a 600 x 400-point PDF, or the same page converted to an
//                                       1800 x 1200-pixel PNG (at 216 dots per inch)
//
// The sheet: a header row ("Reading", "Run s" over each pair of columns), then one sample a row: its number
// in column 0, then per series s (4 series of 25,000 points, a series holds at most 32,767) the reading
// in [0, 100) and the value measured, 20 + 0.6 x plus Gaussian noise (sd 6) and a 1 % share of outliers.
// The chart is type 9 on a page window at 1:1; the page is exported as the application exports a drawing:
// the PDF and EPS output driver writes the PDF, and the PNG is converted from it.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/slides/Export.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/ShareFolder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int16_t kChart = 1;
constexpr int kWidth = 600, kHeight = 400;   // the page, points
constexpr int16_t kSeries = 4;
constexpr int16_t kPoints = 25000;            // per series
constexpr int32_t kPt = 256;

int WriteCells(const std::string& path)
{
    std::mt19937 rng(90210);
    std::uniform_real_distribution<double> reading(0.0, 100.0);
    std::normal_distribution<double> noise(0.0, 6.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> x(size_t(kSeries) * kPoints), y(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = reading(rng);
        y[i] = 20.0 + 0.6 * x[i] + noise(rng);
        if (unit(rng) < 0.01)
            y[i] += (unit(rng) - 0.5) * 120.0;   // an outlier
    }
    FILE* cells = std::fopen(path.c_str(), "w");
    FILE* data = std::fopen((path + ".dat").c_str(), "w");
    if (!cells || !data)
        return 1;
    for (int s = 1; s <= kSeries; ++s)
        std::fprintf(cells, "\tReading\tRun %d", s);
    std::fputc('\n', cells);
    for (int r = 0; r < kPoints; ++r) {
        std::fprintf(cells, "%d", r + 1);
        for (int s = 0; s < kSeries; ++s) {
            const size_t i = size_t(s) * kPoints + size_t(r);
            std::fprintf(cells, "\t%.17g\t%.17g", x[i], y[i]);
        }
        std::fputc('\n', cells);
    }
    for (size_t i = 0; i < x.size(); ++i)
        std::fprintf(data, "%.17g %.17g\n", x[i], y[i]);
    return std::fclose(cells) == 0 && std::fclose(data) == 0 ? 0 : 1;
}

// The file's bytes, read at once; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string* text)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        text->resize(size_t(size));
        ok = std::fread(text->data(), 1, text->size(), file) == text->size();
    }
    std::fclose(file);
    return ok;
}

// The tab-separated cells file stored into a new cell block, a cell at a time as the sheet stores what a
// file brings: a number where the whole field reads as one, else text; *rows and *columns the block's size.
// A field is tried with from_chars first (correctly rounded, as strtod is, so a field it reads whole gets the
// same number); any other field goes through strtod, which also takes what from_chars does not (leading
// blanks, a plus sign, hexadecimal, infinities).
Handle ReadCells(const std::string& path, int16_t* rows, int16_t* columns)
{
    std::string text;
    if (!ReadWhole(path, &text))
        return nullptr;
    // The size first, so that the block's offset table is made once.
    size_t lines = 0, most = 0, fields = 1;
    for (char c : text) {
        if (c == '\t') {
            ++fields;
        } else if (c == '\n') {
            ++lines;
            most = std::max(most, fields);
            fields = 1;
        }
    }
    if (lines == 0 || lines > 32000 || most > 256)
        return nullptr;
    Handle block = CellNewHandle();
    if (!block || CellSetSize(block, int16_t(lines - 1), int16_t(most - 1)) != noErr)
        return nullptr;
    int16_t r = 0, c = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    CellValueRec value{};
    for (const char* at = begin; at < end;) {
        const char* stop = at;
        while (stop < end && *stop != '\t' && *stop != '\n')
            ++stop;
        size_t length = size_t(stop - at);
        if (length && at[length - 1] == '\r')
            --length;
        if (length) {
            double number = 0;
            const auto read = std::from_chars(at, at + length, number);
            bool isNumber = read.ec == std::errc() && read.ptr == at + length;
            char field[256];
            const size_t n = std::min<size_t>(length, sizeof field - 1);
            if (!isNumber) {
                std::memcpy(field, at, n);
                field[n] = '\0';
                char* last = nullptr;
                number = std::strtod(field, &last);
                isNumber = last && *last == '\0';
            }
            if (isNumber) {
                value.flags = kCellNumber;
                value.n.number = number;
            } else {
                value.flags = kCellText;
                std::memcpy(value.text, field, n + 1);
            }
            if (CellSet(block, &value, r, c) != noErr)
                return nullptr;
        }
        if (stop < end && *stop == '\n') {
            ++r;
            c = 0;
        } else {
            ++c;
        }
        at = stop + 1;
    }
    *rows = int16_t(lines);
    *columns = int16_t(most);
    return block;
}

std::string Range(int16_t sheet, int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    const int16_t range[7] = {1, sheet, 0, top, left, bottom, right};
    return std::string(reinterpret_cast<const char*>(range), sizeof range);
}

int Export(const std::string& format, const std::string& cellsPath, const std::string& out)
{
    if (OpenApplicationResFile() < 0) {
        std::fprintf(stderr, "export_render: cannot open the application's resources in %s\n", ShareFolderPath().c_str());
        return 1;
    }
    initQuartzCFMDrawing();
    if (InstallDrawingFlippers() != noErr || InstallChartFlippers() != noErr)
        return 1;
    InitDashes();
    InitPatterns();
    InitTheColors();
    InitChartGlobals();
    InitPrefs(true);

    int16_t rowCount = 0, columnCount = 0;
    Handle cells = ReadCells(cellsPath, &rowCount, &columnCount);
    if (!cells) {
        std::fprintf(stderr, "export_render: cannot read the cells of %s\n", cellsPath.c_str());
        return 1;
    }
    test_support::WindowFixture window{ProcedureID(DrawWindClass), Rect{40, 40, 40 + kHeight, 40 + kWidth}};
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    book.UseGreyColors();
    book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
    book.ColorEntry(115) = {0, 6000, 0, 10000, 4000, 10000, 0, 0};
    book.ColorEntry(116) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
    book.ColorEntry(117) = {10000, 5000, 0, 0, 5000, 10000, 0, 0};
    book.BuildColorTable();
    DeleteHandle(book.Sheet(0).content);
    book.Sheet(0).content = cells;

    // Series s plots its reading column (2s - 1) across and its measured column (2s) up.
    const int16_t points = int16_t(rowCount - 1), series = int16_t((columnCount - 1) / 2);
    charts.AddDataChart(kChart, kChartTypeScatter, 0, series, points);
    const int16_t sheet = book.Sheet(0).id;
    Handle gather = book.Book().gatherList;
    auto entry = [&] { return GetItemOffset(gather, 0, int16_t(-kChart)); };
    for (int16_t s = 1; s <= series; ++s) {
        const std::string x = Range(sheet, 1, int16_t(2 * s - 1), points, int16_t(2 * s - 1));
        const std::string y = Range(sheet, 1, int16_t(2 * s), points, int16_t(2 * s));
        SetListItem(gather, entry(), int16_t(kDataKindValues + s), x.data(), int32_t(x.size()));
        SetListItem(gather, entry(), int16_t(kDataKindX + s), y.data(), int32_t(y.size()));
    }
    const std::string names = Range(sheet, 0, 1, 0, int16_t(2 * series));
    SetListItem(gather, entry(), kDataKindSeriesNames, names.data(), int32_t(names.size()));

    ChartListRec record{};
    GetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);
    DeleteHandle(record.formatList);
    record = ChartListRec{};
    // 45 points free on three sides, 120 on the right for the legend.
    record.plotFrame = LargeRectRec{45 * kPt, 45 * kPt, (kHeight - 45) * kPt, (kWidth - 120) * kPt};
    GeneralRec general{};
    if (InitChFormat(kChartTypeScatter, &record) != noErr ||
        GetListItem(record.formatList, 0, 1, &general, sizeof general) != noErr)
        return 1;
    general.flags |= kGeneralFlagHasX;
    SetListItem(record.formatList, 0, 1, &general, sizeof general);
    SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);

    ElementTableHandle table;
    MakeNewElemTable(&table, 0);
    (*table)->polyList = StartPolyList();
    const OSErr built = MakeChart(kChart, window.window, &record, &table, 0);
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    if (built != noErr) {
        std::fprintf(stderr, "export_render: the chart build failed with %d\n", built);
        return 1;
    }
    window.State().classData = table;

    // The page: 600 x 400 points (the area asked for grown by the export's 2 points).
    FileParamRec file;
    ExportRequest request;
    request.file = &file;
    request.useBounds = 1;
    request.bounds = {2 * kPt, 2 * kPt, (kHeight - 2) * kPt, (kWidth - 2) * kPt};
    auto specOf = [](const std::string& path, FSSpec* where) {
        Str255 name;
        name[0] = uint8_t(std::min<size_t>(path.size(), 255));
        std::memcpy(name + 1, path.data(), name[0]);
        const OSErr err = FSMakeFSSpec(0, 0, name, where);
        return err == noErr || err == fnfErr;
    };
    int16_t done = 0;
    if (format == "pdf") {
        if (!specOf(out, &file.spec))
            return 1;
        done = ExportToPDF(window.window, &request, 0, 0);
    } else {
        (**currentPrefs).exportResolution = 2;   // 216 dots per inch: 1800 x 1200 pixels
        file.fileType = FOUR_CHAR_CODE("PNG ");
        if (!specOf(out + ".pdf", &file.spec) || !specOf(out, &request.imageFile))
            return 1;
        done = ExportToPDF(window.window, &request, 1, 1);
    }
    window.State().classData = nullptr;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    if (!done) {
        std::fprintf(stderr, "export_render: the export failed\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "cells")
        return WriteCells(argv[2]);
    if (argc == 4 && (std::string(argv[1]) == "pdf" || std::string(argv[1]) == "png"))
        return Export(argv[1], argv[2], argv[3]);
    std::fprintf(stderr, "usage: export_render cells OUTPUT | export_render pdf|png CELLS OUTPUT\n");
    return 2;
}
