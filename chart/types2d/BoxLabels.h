// BoxLabels.h - the value label at the value end of a bar or column and the summation label above a stack,
// made inside the box builder's part loop (Boxes.h) from its working record.
//
// Chart-wide position codes (part 75, or 244 in the overlay pass): 1 no value labels; 2 labels only in the
// first segment of a broken value axis; 4 and 5 no label where clipping cuts off the value end; 20 floating
// value labels (kDrawingTypeValueLabel); summation labels are always placed with code 5. A summation
// label's settings are stored per category under series theNumSeries + 1 (cake type 68: series +
// theNumSeries for each series).
//
// | function                              | status | built by |
// |---------------------------------------|--------|----------|
// | SetBoxLabelElement, SetSummationLabel | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct BoxBuildRec;

// Fills element record->element with the current point's value label (summation 0) or a summation label
// (summation 1). When no label is to be shown the element is returned to the table and record->element
// becomes -1. 0 or the status of the value re-read, AddChartLabel or SetShowValue.
OSErr SetBoxLabelElement(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal,
                         int16_t summation);
// The summation label of the current stack in a new element: 0, 4022 when no element is free, or the
// status of the settings read or of SetBoxLabelElement.
OSErr SetSummationLabel(BoxBuildRec* record);
