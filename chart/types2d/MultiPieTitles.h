// MultiPieTitles.h - the title of each pie of a multi-pie chart: its series name, centred 10 points above
// or below the pie's frame (the current plot frame while the pie is built).
//
// The title is a label element tagged (-42, pie, 0), styled by the pie's title record (part -42 under
// (pie, 0), an AxisTitlesRec) and moved by that record's stored offset, so a title the user dragged keeps
// its place. A title that cannot be made leaves no element behind.
//
// | function / record                      | status | built by |
// |----------------------------------------|--------|----------|
// | MultiPieTitleRec, BuildMultiPieTitle   | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct MultiPieRec;

// The working record of one title (native layout).
struct MultiPieTitleRec {
    char text[256];           // the title, NUL-terminated UTF-8
    AxisTitlesRec title;      // the pie's title record: text attributes, offset at byte 166
    LargeRectRec rect;        // where the title goes
    int16_t element;          // its index in theEHH; -1 none
    int32_t labelWidth;       // the laid-out text, large coordinates
    int32_t labelHeight;
    int16_t noTitle;          // 1: the chart has no series names to take the title from
};

// Makes the title of pie multi->currentPie with the title position of multi->options: 1 above, 2 below;
// any other position makes none. 0 also when the chart has no series-name row (no title then); else the
// status of the failing step (4004 no data sheet, 4022 no element, a read or label error).
OSErr BuildMultiPieTitle(MultiPieRec* multi);
