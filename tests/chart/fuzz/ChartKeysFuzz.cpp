// ChartKeysFuzz.cpp - the legend, the data-point symbols and the shown values of whole chart builds over
// damaged records, as documents and libraries may hold them: the build answers a status without overrun,
// endless loop or leak of its build state, whatever the records say.
//
// Input: byte 0 picks the chart type (line, high-low, range, scatter, column); then chunks, each a tag byte,
// a key byte and a 16-bit little-endian length followed by that many bytes (cut at the end of the input):
//   tag 0  the general record (part 1)
//   tag 1  the chart-wide value-label record (part 76), tag 2 the overlay's (243)
//   tag 3  the value-label record of series |key| (part -45)
//   tag 4  a symbol record of series |key| (parts -21, -64, -65 by key bits 6-7)
//   tag 5  the legend information (part 96), tag 6 a legend name of series |key| (part -46)
//   tag 7  the colour ramp (part 232), tag 8 the overlay information (part 108)
//   tag 9  the axis record of axis |key| % 7 (part -2)
//   other tags end the input.
// The value-label step of the chart's script is turned on, so the build runs the symbols, the values and the
// legend. The data sheet (3 series x 4 categories, with a text cell and an empty one) and the gather entry
// are made once for the run (RunDocument).
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <cstdint>
#include <cstring>

using fuzz_chart::kChart;
using fuzz_chart::Store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz_chart::Document& document = fuzz_chart::RunDocument();
    Handle chartList = document.book.Book().chartList;
    static const int16_t kTypes[] = {kChartTypeLine, kChartTypeHiLo, kChartTypeRange, kChartTypeScatter,
                                     kChartTypeColumn};
    const int16_t type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];

    DeleteChartItem(kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    SetListItem(chartList, 0, kChart, &record, sizeof record);
    if (InitChFormat(type, &record) != noErr)
        return 0;
    SaveScriptItem(kGeneralFlagShowValues, kGeneralFlagShowValues, type, 0, nullptr, kScriptOpValues);

    size_t at = 1;
    while (at + 4 <= size) {
        const uint8_t tag = data[at];
        const uint8_t key = data[at + 1];
        size_t length = size_t(data[at + 2]) | size_t(data[at + 3]) << 8;
        at += 4;
        if (length > size - at)
            length = size - at;
        const uint8_t* bytes = data + at;
        const int32_t n = int32_t(length);
        at += length;
        const int16_t series = int16_t(key & 0x3F);
        switch (tag) {
        case 0: Store(record.formatList, 1, 0, bytes, n); break;
        case 1: Store(record.formatList, kPartSymbolLabels, 0, bytes, n); break;
        case 2: Store(record.formatList, kPartOverlaySymbolLabels, 0, bytes, n); break;
        case 3: Store(record.formatList, int16_t(-kPartShowValues45), series, bytes, n); break;
        case 4: {
            static const int16_t kSymbols[] = {-kPartSymbol21, -kPartSymbol64, -kPartSymbol65, -kPartSymbol21};
            Store(record.formatList, kSymbols[key >> 6], series, bytes, n);
            break;
        }
        case 5: Store(record.formatList, kPartLegendInfo96, 0, bytes, n); break;
        case 6: Store(record.formatList, int16_t(-kPartLegendLabel), series, bytes, n); break;
        case 7: Store(record.formatList, kPartContourRamp, 0, bytes, n); break;
        case 8: Store(record.formatList, kPartOverlayInfo, 0, bytes, n); break;
        case 9: Store(record.formatList, int16_t(-kPartAxis), int16_t(key % 7), bytes, n); break;
        default: at = size; break;
        }
    }
    SetListItem(chartList, 0, kChart, &record, sizeof record);

    ElementTableHandle table;
    if (MakeNewElemTable(&table, 0) != 1)
        __builtin_trap();
    (*table)->polyList = StartPolyList();
    theChartID = -1;
    MakeChart(kChart, DocWindow{}, &record, &table, 0);
    if (theTickList)
        __builtin_trap();   // the build's tick list outlived it
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return 0;
}
