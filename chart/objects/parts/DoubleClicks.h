// DoubleClicks.h - a double click on a part of the selected chart opens the option dialog of that part.
//
// | function           | status | built by |
// |--------------------|--------|----------|
// | DoubleClickedPiece | built  |          |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// Opens the dialog of the part element at index of the selected chart's parts table (a chart format undo
// recorded first; kept when the dialog changed the chart, which is then rebuilt, dropped otherwise): 1 when
// the double click was taken, 0 when the part has no dialog or double clicks on parts are switched off.
int16_t DoubleClickedPiece(DocWindow window, ElementTableHandle parts, int16_t index);
