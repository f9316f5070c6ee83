// Charts3D.h - 3-D charts of any type built headless as new charts are, in an 800 x 600 window with the view
// stored before the build: grids of values (values[category - 1][series - 1]) or triples x, y, z a series
// in consecutive columns; axis ranges can be fixed before the build.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "tests/chart/threed/Column3DCharts.h"
#include "tests/chart/types2d/LineCharts.h"

#include <utility>
#include <vector>

namespace test_support {

struct Chart3D : ResourcedPageChart {
    // Prepares a grid chart; nothing is built.
    bool PrepareGrid(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        if (!Prepare(type, values))
            return false;
        return UseDocumentColors();
    }
    // Prepares a chart of triples: columns[row] holds series 1's x, y, z, then series 2's ... (stored as the
    // series' values, its x and its z: y, x, z).
    bool PrepareTriples(int16_t type, std::vector<std::vector<SheetCell>> columns)
    {
        for (auto& row : columns)
            for (size_t i = 0; i + 1 < row.size(); i += 3)
                std::swap(row[i], row[i + 1]);
        PreparePairs(*this, type, type, columns, 0, 3);
        return !::testing::Test::HasFatalFailure() && UseDocumentColors();
    }
    // A value axis of the prepared chart with fixed ends and step (no automatic scaling).
    void FixAxis(int16_t axis, double low, double high, double step, uint32_t flags = 0x1040004)
    {
        AxisRec record{};
        GetDefaultGraphic(&record.graphic, 0);
        record.flags = flags;
        record.alpha.value = low;
        record.omega.value = high;
        record.majorStep.value = step;
        record.minorCount = 2;
        record.axisOn = 1;
        record.labelInterval = 1;
        StoreBefore(*this, int16_t(-kPartAxis), axis, record);
    }
    template <typename T>
    void Store(int16_t part, int16_t series, const T& value)
    {
        StoreBefore(*this, part, series, value);
    }
    OSErr BuildWith(const Options3dRec& view)
    {
        StoreBefore(*this, kPartOptions3d, 0, view);
        return MakeNewChart(kId, window.window, &record, &table);
    }
    std::vector<ElementRec> Of(int16_t part) const { return TableElementsOf(table, part); }
    std::vector<ElementRec> All() const { return TableElements(table); }
};

inline std::vector<std::vector<SheetCell>> Grid(const std::vector<std::vector<double>>& z)
{
    std::vector<std::vector<SheetCell>> cells;
    for (const auto& row : z) {
        cells.emplace_back();
        for (double v : row)
            cells.back().push_back(v);
    }
    return cells;
}

}  // namespace test_support
