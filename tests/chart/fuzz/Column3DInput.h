// Column3DInput.h - a 3-D column chart built over records as a damaged document may hold them, for the fuzz
// target Column3DFuzz and the seeded tests of the same records: the build answers a status (never a negative
// one: the callers check) without overrun or endless loop, whatever the records say.
//
// Input: byte 0 bit 0 the rebuild flag; then chunks, each a tag byte, a key byte and a 16-bit little-endian
// length followed by that many bytes (cut at the end of the input):
//   tag 0  the 3-D options (part 55)         tag 5  the axis-line ends (part 57)
//   tag 1  the projection (part 214)         tag 6  the axis record of axis key % 8 (part -2)
//   tag 2  the column options (part 89)      tag 7  the general record (part 1)
//   tag 3  the major wall grid of axis key   tag 8  the face graphic -(10 + key % 6) of series 1
//          (part -254)                       tag 9  the column grid record -(181 + key % 2) of series 5
//   tag 4  the minor wall grid (part -255)   other  ends the input
// The chart's format list is first made as a new 3-D column chart's; the chunks are written over it as
// stored bytes. The data sheet (3 series x 4 categories, a text cell and an empty one) is a new document's.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_chart {

inline OSErr BuildColumn3DInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return noErr;
    Document document(kChartType3DColumn);
    Handle chartList = document.book.Book().chartList;
    const int16_t rebuild = data[0] & 1;
    DeleteChartItem(kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    SetListItem(chartList, 0, kChart, &record, sizeof record);
    if (InitChFormat(kChartType3DColumn, &record) != noErr)
        __builtin_trap();   // a new chart of the type always has its list

    size_t at = 1;
    while (at + 4 <= size) {
        const uint8_t tag = data[at], key = data[at + 1];
        size_t length = size_t(data[at + 2]) | size_t(data[at + 3]) << 8;
        at += 4;
        if (length > size - at)
            length = size - at;
        const uint8_t* bytes = data + at;
        at += length;
        const int32_t n = int32_t(length);
        switch (tag) {
        case 0: Store(record.formatList, kPartOptions3d, 0, bytes, n); break;
        case 1: Store(record.formatList, kPartTransform3D, 0, bytes, n); break;
        case 2: Store(record.formatList, kPartOptions3dColumn, 0, bytes, n); break;
        case 3: Store(record.formatList, int16_t(-kPart3dGrid), key, bytes, n); break;
        case 4: Store(record.formatList, int16_t(-kPartGraphicElement255), key, bytes, n); break;
        case 5: Store(record.formatList, kPartAxisReference, 0, bytes, n); break;
        case 6: Store(record.formatList, int16_t(-kPartAxis), int16_t(key % 8), bytes, n); break;
        case 7: Store(record.formatList, kPartGeneral, 0, bytes, n); break;
        case 8: Store(record.formatList, int16_t(-(10 + key % 6)), 1, bytes, n); break;
        case 9: Store(record.formatList, int16_t(-(181 + key % 2)), 5, bytes, n); break;
        default: at = size; break;
        }
    }
    SetListItem(chartList, 0, kChart, &record, sizeof record);

    ElementTableHandle table;
    if (MakeNewElemTable(&table, 0) != 1)
        __builtin_trap();
    (*table)->polyList = StartPolyList();
    theChartID = -1;
    ResetLabelCounter(0);
    const OSErr status = MakeChart(kChart, DocWindow{}, &record, &table, rebuild);
    if (theTickList)
        __builtin_trap();   // the build's tick list outlived it
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return status;
}

}  // namespace fuzz_chart
