// TableElements.h - the elements of a chart's element table read back for tests: the display list (back to
// front), those of one part, the points of a poly-list element from the poly list being built, and a chart
// built again over its previous build (whose unchanged parts the build copies).
#pragma once

#include "chart/engine/ChartBuild.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace test_support {

inline std::vector<ElementRec> TableElements(ElementTableHandle table)
{
    std::vector<ElementRec> out;
    ForEachLinked(table, [&](int16_t i) { out.push_back(*ElementAt(table, i)); });
    return out;
}

inline std::vector<ElementRec> TableElementsOf(ElementTableHandle table, int16_t partId)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : TableElements(table))
        if (e.partId == partId)
            out.push_back(e);
    return out;
}

// The points of a single-form poly-list element (types 24-26), from the list being built.
inline std::vector<LargePointRec> ItemPoints(const ElementRec& e)
{
    std::vector<LargePointRec> out;
    uint16_t n = 0;
    std::memcpy(&n, *currentList + e.polyOffset, sizeof n);
    for (uint16_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, *currentList + e.polyOffset + 2 + 8 * i, sizeof p);
        out.push_back(p);
    }
    return out;
}

// Builds chart |id| again into a new table, with its current table as the previous build, which is then
// freed. (Chart: any fixture with a table member.)
template <typename Chart>
OSErr RebuildOverPrevious(Chart& chart, int16_t id, DocWindow window)
{
    ElementTableHandle old = chart.table;
    (*old)->polyList = EndPolyList();
    (*old)->listsOwned = 1;
    EXPECT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    TheOldChart = old;
    const OSErr status = MakeOldChart(int16_t(-id), window, &chart.table);
    TheOldChart = ElementTableHandle{};
    DeleteATable(DocWindow{}, old, 0);
    return status;
}

}  // namespace test_support
