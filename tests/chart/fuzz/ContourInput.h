// ContourInput.h - contour charts and networks over point sets and stored records as damaged documents may
// hold them, for the fuzz target ContourFuzz and the seeded tests of the same inputs: every step answers a
// status (never a negative one: the callers check) without overrun or endless loop.
//
// Input: byte 0 bit 0 a fill chart (else lines), bit 1 a rebuild; then chunks, each a tag byte and a 16-bit
// little-endian length followed by that many bytes (cut at the end of the input):
//   tag 0  part 124 (the kept network object)     tag 4  part 232 (the colour ramp)
//   tag 1  part 125 (its points)                  tag 5  scattered points, 6 bytes each (x, y, z)
//   tag 2  part 126 (its edges)                   tag 6  a grid: categories, series, then 2 bytes a cell
//   tag 3  part 127 (the contour options)         other  ends the input
// Numbers are 16-bit little-endian values / 64, but for 0x7FFF (no number), 0x7FFE (1e308), 0x8000
// (-1e308) and 0x7FFD (an empty cell). With scattered points the chart is a scattered contour chart of them
// (x, y, z in three columns; at most kChartPoints of them), else a grid contour chart; the points are also
// triangulated apart, all of them, with their levels and basins.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/XYZContours.h"
#include "chart/threed/XYZNetwork.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace fuzz_chart {

constexpr size_t kChartPoints = 2000;   // a sheet of more rows costs an execution more than it finds

inline test_support::SheetCell ContourNumber(const uint8_t* p)
{
    const uint16_t raw = uint16_t(p[0] | p[1] << 8);
    switch (raw) {
    case 0x7FFF: return test_support::SheetCell::NaN();
    case 0x7FFE: return test_support::SheetCell(1e308);
    case 0x8000: return test_support::SheetCell(-1e308);
    case 0x7FFD: return test_support::SheetCell();
    default: return test_support::SheetCell(int16_t(raw) / 64.0);
    }
}

inline double ContourValue(const uint8_t* p)
{
    const test_support::SheetCell cell = ContourNumber(p);
    return cell.kind == test_support::SheetCell::kNumber ? cell.number : 0;
}

// A new chart of |type| as chart kChart of the fixture's document, with its format list: one series of x, y
// and z in the sheet's three columns when rows are given, else a chart of the grid.
inline ChartListRec NewFuzzChart(test_support::ChartFixture& charts, test_support::NotebookFixture& book, int16_t type,
                                 const std::vector<std::vector<test_support::SheetCell>>* rows,
                                 const std::vector<std::vector<test_support::SheetCell>>& grid)
{
    if (rows) {
        charts.SetSeriesSheet(*rows);
        charts.AddDataChart(kChart, type, 0, 1, int16_t(rows->size()));
        Handle gather = book.Book().gatherList;
        const int16_t sheet = book.Sheet(0).id, count = int16_t(rows->size());
        for (const auto& [key, column] : {std::pair<int16_t, int16_t>{0x1001, 1}, {0x1301, 2}, {0x1601, 3}}) {
            const int16_t range[7] = {1, sheet, 0, 1, column, count, column};
            SetListItem(gather, GetItemOffset(gather, 0, int16_t(-kChart)), key, range, sizeof range);
        }
    } else {
        charts.SetSeriesSheet(grid);
        charts.AddDataChart(kChart, type, 0x8, int16_t(grid[0].size()), int16_t(grid.size()));
    }
    Handle chartList = book.Book().chartList;
    DeleteChartItem(kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    SetListItem(chartList, 0, kChart, &record, sizeof record);
    if (InitChFormat(type, &record) != noErr)
        __builtin_trap();   // a new chart of the type always has its list
    return record;
}

// Builds chart kChart into a table of its own, which is then freed: the build's status.
inline OSErr BuildFuzzChart(ChartListRec* record, int16_t rebuild)
{
    ElementTableHandle table;
    if (MakeNewElemTable(&table, 0) != 1)
        __builtin_trap();
    (*table)->polyList = StartPolyList();
    theChartID = -1;
    ResetLabelCounter(0);
    const OSErr status = MakeChart(kChart, DocWindow{}, record, &table, rebuild);
    if (theTickList)
        __builtin_trap();   // the build's tick list outlived it
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return status;
}

// Builders of inputs for the seeded tests: a chunk (tag, 16-bit length, bytes) and a raw 16-bit number.
inline void AppendChunk(std::vector<uint8_t>* input, uint8_t tag, const void* bytes, size_t size)
{
    input->push_back(tag);
    input->push_back(uint8_t(size & 0xFF));
    input->push_back(uint8_t(size >> 8 & 0xFF));
    const auto* p = static_cast<const uint8_t*>(bytes);
    input->insert(input->end(), p, p + size);
}

inline void AppendNumber(std::vector<uint8_t>* out, uint16_t raw)
{
    out->push_back(uint8_t(raw & 0xFF));
    out->push_back(uint8_t(raw >> 8));
}

// The network of scattered points, its levels and basins: a status.
inline OSErr BuildContourNetwork(const std::vector<XYZPointRec>& points, bool lines)
{
    XYZObjectRec object;
    object.kind = lines ? kXYZContourLine : kXYZContourFill;
    object.contourOptions.contourFlags = kContourDTicks;
    object.points = points;
    if (object.pointCount() > kXYZMaxPoints)
        return kChartErrTooManyPoints;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const XYZPointRec& p = points[i];
        x0 = i ? std::min(x0, p.x) : p.x, x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y, y1 = i ? std::max(y1, p.y) : p.y;
        z0 = i ? std::min(z0, p.z) : p.z, z1 = i ? std::max(z1, p.z) : p.z;
    }
    AxisX = AxisRec{}, AxisY = AxisRec{}, AxisZ = AxisRec{};
    AxisX.alpha.value = x0, AxisX.omega.value = x1;
    AxisY.alpha.value = y0, AxisY.omega.value = y1;
    AxisZ.alpha.value = z0, AxisZ.omega.value = z1;
    for (XYZPointRec& p : object.points)
        p.level = 1;
    OSErr status = XYZPoints__GetXYOrders(&object);
    object.maxRadius = 1000 * std::max(x1 - x0, y1 - y0) / 2;
    if (status == noErr)
        status = XYZEdges__BuildEdges(&object);
    if (status == noErr) {
        for (int i = 0; i < 6; ++i)
            object.levels.push_back(z0 + (z1 - z0) * i / 5);
        XYZPoints__SetPointTickIndexes(&object);
        status = XYZEdges__SetEdgeTickIndexes(&object);
    }
    XYZEdges__Destroy(&object);
    return status;
}

// Builds the input's chart in *run (RunBareDocument) for a fuzz run, else in a document of its own.
inline OSErr BuildContourInput(const uint8_t* data, size_t size, Document* run = nullptr)
{
    if (size < 1)
        return noErr;
    const bool fill = data[0] & 1;
    const int16_t rebuild = data[0] >> 1 & 1;

    struct Part {
        int16_t id;
        std::vector<uint8_t> bytes;
    };
    std::vector<Part> parts;
    std::vector<XYZPointRec> points;
    std::vector<std::vector<test_support::SheetCell>> rows;   // the scattered points as the sheet holds them
    std::vector<std::vector<test_support::SheetCell>> grid = {{1.5, 2, 3}, {2.5, 4, 1}, {0, 7, 0.25}, {9, 1, 2}};
    size_t at = 1;
    while (at + 3 <= size) {
        const uint8_t tag = data[at];
        size_t length = size_t(data[at + 1]) | size_t(data[at + 2]) << 8;
        at += 3;
        length = std::min(length, size - at);
        const uint8_t* bytes = data + at;
        at += length;
        if (tag <= 4) {
            static constexpr int16_t kIds[] = {kPartContourStuff, kPartNetPoint, kPartEdge, kPartFreeContourOptions,
                                               kPartContourRamp};
            parts.push_back({kIds[tag], std::vector<uint8_t>(bytes, bytes + length)});
        } else if (tag == 5) {
            for (size_t i = 0; i + 6 <= length && points.size() <= size_t(kXYZMaxPoints); i += 6) {
                XYZPointRec p;
                p.x = ContourValue(bytes + i);
                p.y = ContourValue(bytes + i + 2);
                p.z = ContourValue(bytes + i + 4);
                points.push_back(p);
                if (rows.size() < kChartPoints)
                    rows.push_back({ContourNumber(bytes + i), ContourNumber(bytes + i + 2), ContourNumber(bytes + i + 4)});
            }
        } else if (tag == 6 && length >= 2) {
            const size_t categories = 1 + bytes[0] % 24, series = 1 + bytes[1] % 24;
            grid.assign(categories, std::vector<test_support::SheetCell>(series, test_support::SheetCell(0)));
            for (size_t k = 0; k < categories * series && 2 + 2 * k + 2 <= length; ++k)
                grid[k / series][k % series] = ContourNumber(bytes + 2 + 2 * k);
        } else {
            break;
        }
    }

    OSErr status = noErr;
    {
        std::optional<Document> own;
        Document& document = run ? *run : own.emplace();
        test_support::NotebookFixture& book = document.book;
        test_support::ChartFixture& charts = document.charts;
        const bool scattered = !rows.empty();
        const int16_t type = scattered ? (fill ? kChartTypeXYZContourFill : kChartTypeXYZContourLine)
                                       : (fill ? kChartTypeContourFill : kChartTypeContourLine);
        ChartListRec record = NewFuzzChart(charts, book, type, scattered ? &rows : nullptr, grid);
        for (const Part& p : parts)
            Store(record.formatList, p.id, 0, p.bytes.data(), int32_t(p.bytes.size()));
        SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);

        status = BuildFuzzChart(&record, rebuild);

        // A network kept in the format list is checked before it is used, whatever its bytes.
        theFormatList = record.formatList;
        XYZObjectRec kept;
        kept.kind = fill ? kXYZContourFill : kXYZContourLine;
        if (XYZContourFill__RestoreNetFromFormat(&kept) == noErr) {
            const OSErr checked = XYZEdges__CheckNetwork(&kept);
            if (checked < 0)
                status = checked;
        }
        theFormatList = nullptr;
    }
    if (status < 0)
        return status;
    if (!points.empty())
        status = BuildContourNetwork(points, !fill);
    return status;
}

}  // namespace fuzz_chart
