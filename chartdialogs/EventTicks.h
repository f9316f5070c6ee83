// EventTicks.h - the event tick dialog ('DLGI' 5001) of a time line: on which side of the axis its event
// ticks stand (pop-up 5: 1 inside, towards the plot, 2 outside) and the lengths of an event tick's three
// segments in points (far 7, middle 8, near 9, 0 to 50), previewed in diagram 10.
//
// | function                                                   | status                               |
// |------------------------------------------------------------|--------------------------------------|
// | EventTickDialog (ChartOptionDialogs.h)                     | built; the side menu lists its       |
// | InitEventTickDialog, SaveEventTickDialog,                  | choices as text (the drawn side      |
// | DisposeEventTickDialog, WhichSideMenuInit,                 | icons of the menu are not drawn yet) |
// | InitEventTickCounter, SaveWhichSideTickValues,             |                                      |
// | DrawEventTickLengthDiagram and the counter procedures      |                                      |
//
// Record: the time line options (part 149, TimeLineOptionsRec of chart/special/TimeLine.h): the near, middle
// and far lengths (1/256 point) first, then its flags at byte 34 (0x1 the event labels move by themselves, 0x2
// the ticks stand inside).
#pragma once

#include "chart/special/TimeLine.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kEventTickDialog = 5001;

int16_t InitEventTickDialog(DialogDataHandle dialog);
int16_t SaveEventTickDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeEventTickDialog(DialogDataHandle dialog);
int16_t DrawEventTickLengthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t IncrementEventTickLengthCounter(DialogDataHandle dialog, int16_t item, int16_t direction);
