// Column3DInput.h - a 3-D column, line or ribbon chart built over records as a damaged document may hold
// them, for the fuzz target Column3DFuzz and the seeded tests of the same records: the build answers a status
// (never a negative one: the callers check) without overrun or endless loop, whatever the records say; so
// does a drag of one of its tick labels or titles over drag records of any bytes, and the build after it.
//
// Input: byte 0 bit 0 the rebuild flag, bits 1-2 the type (1 the 3-D line chart, 2 the 3-D ribbon chart,
// else the 3-D column chart); then chunks, each a tag byte, a key byte and a 16-bit little-endian length
// followed by that many bytes (cut at the end of the input):
//   tag 0  the 3-D options (part 55)         tag 5  the axis-line ends (part 57)
//   tag 1  the projection (part 214)         tag 6  the axis record of axis key % 8 (part -2)
//   tag 2  the column options (part 89)      tag 7  the general record (part 1)
//   tag 3  the major wall grid of axis key   tag 8  the face graphic -(10 + key % 6) of series 1
//          (part -254)                       tag 9  the column grid record -(181 + key % 2) of series 5
//   tag 4  the minor wall grid (part -255)   tag 10 the line options (part 90)
//   tag 11 the ribbon options (part 91)      tag 12 the tick record -(263 + key % 6) of line key / 6 % 13
//   tag 13 the label record -(269 + key % 3) of line key / 3 % 13
//   tag 14 the title record -(301 + key % 3) of line key / 3 % 5
//   tag 15 the drag record -256 (key odd) or -258 of line key / 2 % 13, stored after the build; then the
//          first tick label or title built is dragged by (key - 128) x 97 large units down and across and
//          the chart built again (each tag 15 chunk one drag)
//   other  ends the input
// The chart's format list is first made as a new chart's of the type; the chunks are written over it as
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
#include "chart/threed/LabelDrags3D.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace fuzz_chart {

// Builds the input's chart in document (RunDocument for a fuzz run, one of its own for a test).
inline OSErr BuildColumn3DInput(const uint8_t* data, size_t size, Document& document)
{
    if (size < 1)
        return noErr;
    const int16_t type = (data[0] >> 1 & 3) == 1 ? kChartType3DLine
                         : (data[0] >> 1 & 3) == 2 ? kChartType3DRibbon
                                                   : kChartType3DColumn;
    Handle chartList = document.book.Book().chartList;
    const int16_t rebuild = data[0] & 1;
    DeleteChartItem(kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    SetListItem(chartList, 0, kChart, &record, sizeof record);
    if (InitChFormat(type, &record) != noErr)
        __builtin_trap();   // a new chart of the type always has its list
    struct Drag {
        uint8_t key;
        const uint8_t* bytes;
        int32_t size;
    };
    std::vector<Drag> drags;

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
        case 10: Store(record.formatList, kPartOptions3dLine, 0, bytes, n); break;
        case 11: Store(record.formatList, kPartOptions3dRibbon, 0, bytes, n); break;
        case 12: Store(record.formatList, int16_t(-(263 + key % 6)), int16_t(key / 6 % 13), bytes, n); break;
        case 13: Store(record.formatList, int16_t(-(269 + key % 3)), int16_t(key / 3 % 13), bytes, n); break;
        case 14: Store(record.formatList, int16_t(-(301 + key % 3)), int16_t(key / 3 % 5), bytes, n); break;
        case 15: drags.push_back({key, bytes, n}); break;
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
    OSErr status = MakeChart(kChart, DocWindow{}, &record, &table, rebuild);
    if (theTickList)
        __builtin_trap();   // the build's tick list outlived it
    for (const Drag& drag : drags) {
        if (status < 0 || SetFormatGlobals(kChart) != noErr)
            break;
        Store(record.formatList, (drag.key & 1) ? -256 : -258, int16_t(drag.key / 2 % 13), drag.bytes, drag.size);
        const ElementRec* text = nullptr;
        for (int16_t i = 0; i < (*table)->count && !text; ++i) {
            const ElementRec* e = ElementAt(table, i);
            if ((e->partId <= -269 && e->partId >= -271) || (e->partId <= -301 && e->partId >= -303))
                text = e;
        }
        if (!text)
            break;
        const ElementRec dragged = *text;
        // A text placed by offsets at the 32-bit ends stays there: the drag's end is kept inside them.
        const int64_t by = (int64_t(drag.key) - 128) * 97;
        const auto within = [](int64_t v) {
            return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        };
        Drag3DTextItem(&dragged, dragged.origin,
                       LargePointRec{within(dragged.origin.v + by), within(dragged.origin.h - by)}, 0);
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        if (MakeNewElemTable(&table, 0) != 1)
            __builtin_trap();
        (*table)->polyList = StartPolyList();
        theChartID = -1;
        ResetLabelCounter(0);
        status = MakeChart(kChart, DocWindow{}, &record, &table, 1);
        if (theTickList)
            __builtin_trap();
    }
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
    return status;
}

inline OSErr BuildColumn3DInput(const uint8_t* data, size_t size)
{
    Document document(kChartTypeColumn);
    return BuildColumn3DInput(data, size, document);
}

}  // namespace fuzz_chart
