// FuzzChartDocument.h - what the chart-build fuzz targets share: a document (a window, a notebook with a
// 3-series x 4-category data sheet holding a text cell and an empty one, and the chart's gather entry), made
// once for a whole run or for each test, and a writer of raw bytes into a chart's format list.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz_chart {

constexpr int16_t kChart = 1;

struct Document {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};

    // chartType: the type the chart's gather entry is made for.
    explicit Document(int16_t chartType)
    {
        InitChartGlobals();
        charts.SetSeriesSheet({{1.5, 20, -3}, {2.5, "n/a", 4}, {test_support::SheetCell(), 7, 0.25}, {9, 11, 2}});
        charts.AddDataChart(kChart, chartType, 0x8, 3, 4);
        KeepGather();
    }
    // A document with no sheet or chart set up, for builds that set up their own (NewFuzzChart).
    Document()
    {
        InitChartGlobals();
        KeepGather();
    }

    // The document as made for the next build: the chart globals set up afresh, the last build's chart item
    // and its format list deleted, and the gather list's bytes (its entries are sub-lists inside the one
    // handle) put back as made.
    void Renew()
    {
        InitChartGlobals();
        DeleteChartItem(kChart, book.Book().chartList);
        const Handle gather = book.Book().gatherList;
        SetHandleSize(gather, Size(gatherAsMade.size()));
        std::memcpy(*gather, gatherAsMade.data(), gatherAsMade.size());
    }
    void KeepGather()
    {
        const Handle gather = book.Book().gatherList;
        gatherAsMade.assign(*gather, *gather + GetHandleSize(gather));
    }

    std::vector<char> gatherAsMade;
};

// The document every input of a fuzz run builds in, renewed (Renew) for each: making the window, the
// notebook and the sheet was most of a small build's work. It is never destroyed, so that no window of it
// meets the toolbox's teardown at exit; the leak checker reaches it through this static pointer.
inline Document& RunDocument()
{
    static Document* const document = new Document(kChartTypeColumn);
    document->Renew();
    return *document;
}

// The same for the builds that set up their own sheet and chart.
inline Document& RunBareDocument()
{
    static Document* const document = new Document();
    document->Renew();
    return *document;
}

// Writes bytes as the item |part| of the format list; a negative part id goes into its sub-list (made when
// missing) under the key |series|.
inline void Store(Handle list, int16_t part, int16_t series, const uint8_t* bytes, int32_t size)
{
    int32_t position = 0;
    int16_t key = part;
    if (part < 0) {
        position = GetItemOffset(list, 0, part);
        if (position == 0 && NewListItem(list, 0, kListKindBS, part) == 0)
            return;
        position = GetItemOffset(list, 0, part);
        key = series;
    }
    SetListItem(list, position, key, bytes, size);
}

}  // namespace fuzz_chart
