// ShowValues.h - value labels of data points and the layering of a chart's elements by part.
//
// The display list of the chart's element table (theEHH) is its drawing order: MoveToLast brings the
// elements of a part in front of everything built so far, MoveToFirst puts them behind.
//
// | function                 | status                                 | built by                         |
// |--------------------------|----------------------------------------|----------------------------------|
// | MoveToLast, MoveToFirst  | built                                  |                                  |
// | BuildValues              | least slice: builds nothing, answers 0 | chart engine (shown values)      |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Moves every element of theEHH whose part id has the absolute value of partId to the end (MoveToLast) or
// the front (MoveToFirst) of the display list; the moved elements keep their relative order. A table that
// is missing, damaged or empty is left as it is.
void MoveToLast(int16_t partId);
void MoveToFirst(int16_t partId);

// The value labels of every data point of a point-plotting chart. switched: 1 when the value axis runs
// east-west. A status, 0 on success.
OSErr BuildValues(int16_t switched);
