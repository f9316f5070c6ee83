// TableInput.h - table, whisker, candle and box charts built over records as a damaged document may hold
// them, for the fuzz target TableChartFuzz and the seeded tests of the same records: the build answers a
// status (never a negative one: the callers check) without overrun or endless loop, whatever the records
// and the cells' texts say.
//
// Input: byte 0 bits 0-1 the chart type (0 the table chart, 1 the whisker chart, 2 the candle chart, 3 the
// box chart), bit 2 the rebuild flag; then chunks, each a tag byte, a key byte and a 16-bit little-endian
// length followed by that many bytes (cut at the end of the input):
//   tag 0  the table options (part 80)          tag 7  the general record (part 1)
//   tag 1  a data row's size (-304, key % 40)   tag 8  a text record: -163, -166 or -233 (key % 3) of
//   tag 2  a data column's size (-305, key % 12)       series key / 3 % 6 (-233: its negation,
//   tag 3  the label row's size (part 306)              category key / 18 % 5)
//   tag 4  the label column's size (part 307)   tag 9  a back record: -164, -167 or -234, keyed likewise
//   tag 5  an old row size (-158, key % 40)     tag 10 a rule: -78 (key even) or -79 of line key / 2 % 8
//   tag 6  an old column size (-159, key % 12)  tag 11 the whisker options (part 282)
//   tag 12 the derived-data record (part 285)   tag 13 the table back -81 (key even) or the frame -11
//   tag 14 the text of the sheet's text cell: the bytes as they are (any encoding, zero bytes as 1), at
//          most 255
//   other  ends the input
// The chart's format list is first made as a new chart's of the type; the chunks are written over it as
// stored bytes. The data sheet (3 series x 4 categories, a text cell and an empty one) is a new document's;
// the whisker types read its first series as open, high, low and close sets.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz_chart {

// Builds the input's chart in document (RunDocument for a fuzz run, one of its own for a test).
inline OSErr BuildTableInput(const uint8_t* data, size_t size, Document& document)
{
    if (size < 1)
        return noErr;
    static constexpr int16_t kTypes[4] = {kChartTypeTable2, kChartTypeWhisker, kChartTypeCandle, kChartTypeBox};
    const int16_t type = kTypes[data[0] & 3];
    const int16_t rebuild = (data[0] >> 2) & 1;
    Handle chartList = document.book.Book().chartList;
    DeleteChartItem(kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    SetListItem(chartList, 0, kChart, &record, sizeof record);
    if (InitChFormat(type, &record) != noErr)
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
        const int16_t zoneSeries = int16_t(key / 3 % 6);
        switch (tag) {
        case 0: Store(record.formatList, kPartTable2Options, 0, bytes, n); break;
        case 1: Store(record.formatList, int16_t(-kPartTable2Row304), int16_t(key % 40), bytes, n); break;
        case 2: Store(record.formatList, int16_t(-kPartTable2Col305), int16_t(key % 12), bytes, n); break;
        case 3: Store(record.formatList, kPartTable2Row306, 0, bytes, n); break;
        case 4: Store(record.formatList, kPartTable2Col307, 0, bytes, n); break;
        case 5: Store(record.formatList, int16_t(-kPartTable2Row158), int16_t(key % 40), bytes, n); break;
        case 6: Store(record.formatList, int16_t(-kPartTable2Col159), int16_t(key % 12), bytes, n); break;
        case 7: Store(record.formatList, kPartGeneral, 0, bytes, n); break;
        case 8:
        case 9: {
            static constexpr int16_t kTexts[3] = {-163, -166, -233}, kBacks[3] = {-164, -167, -234};
            const int16_t part = (tag == 8 ? kTexts : kBacks)[key % 3];
            if (key % 3 != 2) {
                Store(record.formatList, part, zoneSeries, bytes, n);
                break;
            }
            // A value cell's record: the series' sub-list keyed by category.
            int32_t top = GetItemOffset(record.formatList, 0, part);
            if (!top && NewListItem(record.formatList, 0, kListKindBS, part) == 0)
                break;
            top = GetItemOffset(record.formatList, 0, part);
            // Series keys run from -1 and categories from 1, as the build stores them: key 0 of a sub-list
            // is its heritage record, not an item.
            const int16_t series = int16_t(-zoneSeries - 1);
            if (!GetItemOffset(record.formatList, top, series) && NewListItem(record.formatList, top, kListKindBS, series) == 0)
                break;
            const int32_t sub = top + GetItemOffset(record.formatList, top, series);
            SetListItem(record.formatList, sub, int16_t(key / 18 % 5 + 1), bytes, n);
            break;
        }
        case 10: Store(record.formatList, int16_t((key & 1) ? -79 : -78), int16_t(key / 2 % 8), bytes, n); break;
        case 11: Store(record.formatList, kPartWhiskerOptions, 0, bytes, n); break;
        case 12: Store(record.formatList, kPartProcessDataFormat, 0, bytes, n); break;
        case 13: Store(record.formatList, int16_t((key & 1) ? -11 : -81), 1, bytes, n); break;
        case 14: {
            CellValueRec cell{};
            cell.flags = kCellText;
            const size_t count = length < 255 ? length : 255;
            for (size_t i = 0; i < count; ++i)
                cell.text[i] = bytes[i] ? char(bytes[i]) : char(1);
            CellSet(document.book.Sheet(0).content, &cell, 2, 2);
            break;
        }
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

inline OSErr BuildTableInput(const uint8_t* data, size_t size)
{
    Document document(kChartTypeColumn);
    return BuildTableInput(data, size, document);
}

}  // namespace fuzz_chart
