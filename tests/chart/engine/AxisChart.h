// AxisChart.h - a current chart with axis records on the default plot frame (12800-76800) and a new element
// table with an open poly list, as the chart build has them when its parts are built: the axis, back and
// grid builders run on it and their elements are read back with their poly-list points.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLists.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/engine/CurrentChart.h"
#include "tests/support/TableElements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace test_support {

inline AxisRec MakeAxis(double alpha, double omega, double major, int16_t minor, uint32_t flags = kAxisFlagValue)
{
    AxisRec axis{};
    axis.alpha.value = alpha;
    axis.omega.value = omega;
    axis.majorStep.value = major;
    axis.minorCount = minor;
    axis.flags = flags;
    axis.axisOn = 1;
    axis.graphic.penWidth = 128;
    axis.graphic.lineColor = 5;
    return axis;
}

inline AxisBreakRec MakeBreak(double low, double high, int16_t markStyle = 1, int32_t markSize = 0)
{
    AxisBreakRec b{};
    b.breakLow.value = low;
    b.breakHigh.value = high;
    b.position.value = 0.5;
    b.gap = 1842;
    b.flags = 0x3;
    b.markStyle = markStyle;
    b.markSize = markSize;
    b.graphic.lineColor = 7;
    return b;
}

struct AxisChart : CurrentChart {
    explicit AxisChart(uint32_t flags = kGeneralFlagPlotBack, int16_t type = 2) : CurrentChart(type)
    {
        general.flags = flags;
        EXPECT_EQ(SetListItem(formatList, 0, 1, &general, sizeof general), noErr);
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        theEHH = table;
        (*table)->polyList = StartPolyList();
    }
    ~AxisChart()
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        theEHH = ElementTableHandle{};
        if (theTickList)
            DisposeHandle(theTickList);
        theTickList = nullptr;
    }

    // Stores a record of the current chart (negative part ids under their sub-list, keyed by series).
    template <typename T>
    void Store(int16_t partId, int16_t series, const T& record)
    {
        ASSERT_LE(SetFormat(partId, series, 0, &record, sizeof record), 0);
    }
    void StoreAxis(int16_t axis, const AxisRec& record) { Store(int16_t(-kPartAxis), axis, record); }

    // The axis crossings and the display scaling of the stored axes, as the build makes them.
    void Map()
    {
        ASSERT_EQ(FixIntersect(), noErr);
        ASSERT_EQ(SetDisplayScaling(), noErr);
    }

    AxisRec Axis(int16_t axis)
    {
        AxisRec record{};
        EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0);
        record.axisNumber = axis;
        return record;
    }

    // The elements of the display list, front first.
    std::vector<ElementRec> Elements() { return TableElements(table); }
    std::vector<ElementRec> ElementsOf(int16_t partId) { return TableElementsOf(table, partId); }
    // The points of a poly-list element, from the list being built.
    std::vector<LargePointRec> Points(const ElementRec& e) { return ItemPoints(e); }

    ElementTableHandle table;
};

// A value axis on the default frame with its tick list, ready for a label pass.
struct ValueAxisChart : AxisChart {
    explicit ValueAxisChart(const AxisRec& axis, uint32_t flags = kGeneralFlagPlotBack) : AxisChart(flags)
    {
        StoreAxis(1, axis);
        StoreAxis(3, MakeAxis(0, 4, 1, 0, 0));
        Map();
        EXPECT_EQ(SetTickList(), noErr);
        theFirstTime = 1;
    }
};

}  // namespace test_support
