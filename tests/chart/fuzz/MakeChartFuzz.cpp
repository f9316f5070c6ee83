// MakeChartFuzz.cpp - whole chart builds over damaged chart scripts and axis records, as documents and
// libraries may hold them: MakeChart answers a status without overrun, endless loop or leak of its build
// state (no tick list left behind), whatever the records say.
//
// Input: byte 0 the chart type (0-79: types outside 1-76 included), byte 1 bit 0 the rebuild flag; then
// chunks, each a tag byte and a 16-bit little-endian length followed by that many bytes (cut at the end
// of the input):
//   tag 0       a chart script stored as the type's item of part -319 (any size)
//   tags 1-6    the axis record of that axis number (part -2; any size)
//   tag 7       the general record (part 1; any size)
//   tag 8       an axis-break record for axis 1 (part -318)
//   other tags  end the input.
// The chart's format list is first made as a new chart's (InitChFormat), or holds the type alone when the
// type has none; the chunks are written over it as stored bytes. The data sheet (3 series x 4 categories,
// with a text cell and an empty one) and the gather entry are made once for the run (RunDocument).
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <cstdint>
#include <cstring>

using fuzz_chart::kChart;
using fuzz_chart::Store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    fuzz_chart::Document& document = fuzz_chart::RunDocument();
    Handle chartList = document.book.Book().chartList;
    const int16_t type = int16_t(data[0] % 80);
    const int16_t rebuild = data[1] & 1;

    // A fresh entry for the chart, with a new chart's format list.
    DeleteChartItem(kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    SetListItem(chartList, 0, kChart, &record, sizeof record);
    if (InitChFormat(type, &record) != noErr) {
        record.formatList = NewListHandle(kListKindBS);
        GeneralRec general{};
        general.chartType = type;
        SetListItem(record.formatList, 0, 1, &general, sizeof general);
    }

    size_t at = 2;
    while (at + 3 <= size) {
        const uint8_t tag = data[at];
        size_t length = size_t(data[at + 1]) | size_t(data[at + 2]) << 8;
        at += 3;
        if (length > size - at)
            length = size - at;
        const uint8_t* bytes = data + at;
        at += length;
        if (tag == 0)
            Store(record.formatList, -kPartChartScript, type, bytes, int32_t(length));
        else if (tag <= 6)
            Store(record.formatList, -kPartAxis, tag, bytes, int32_t(length));
        else if (tag == 7)
            Store(record.formatList, 1, 0, bytes, int32_t(length));
        else if (tag == 8)
            Store(record.formatList, -kPartAxisBreak, 1, bytes, int32_t(length));
        else
            break;
    }
    SetListItem(chartList, 0, kChart, &record, sizeof record);

    ElementTableHandle table;
    if (MakeNewElemTable(&table, 0) != 1)
        __builtin_trap();
    (*table)->polyList = StartPolyList();
    theChartID = -1;
    ResetLabelCounter(0);   // as chart creation and every rebuild do: keys from 1, whatever the last input made
    MakeChart(kChart, DocWindow{}, &record, &table, rebuild);
    if (theTickList)
        __builtin_trap();   // the build's tick list outlived it
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return 0;
}
