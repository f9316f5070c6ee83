// EventTicks.h - the event tick dialog ('DLGI' 5001) of a time line: on which side of the axis its event
// ticks stand (pop-up 5: 1 inside, towards the plot, 2 outside) and the lengths of an event tick's three
// segments in points (far 7, middle 8, near 9, 0 to 50), previewed in diagram 10.
//
// | function                                                   | status                               |
// |------------------------------------------------------------|--------------------------------------|
// | EventTickDialog (ChartOptionDialogs.h)                     | built; the side menu draws its       |
// | InitEventTickDialog, SaveEventTickDialog,                  | choices as pictures ('SICN' 5030,    |
// | DisposeEventTickDialog, WhichSideMenuInit,                 | 5040 with switched axes)             |
// | InitEventTickCounter, SaveWhichSideTickValues,             |                                      |
// | DrawEventTickLengthDiagram and the counter procedures,     |                                      |
// | InstallWhichSidePopup, DrawWhichSidePopup                  |                                      |
//
// Record: the time line options (part 149, TimeLineOptionsRec of chart/special/TimeLine.h): the near, middle
// and far lengths (1/256 point) first, then its flags at byte 34 (0x1 the event labels move by themselves, 0x2
// the ticks stand inside).
#pragma once

#include "chart/special/TimeLine.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kEventTickDialog = 5001;

int16_t InitEventTickDialog(DialogDataHandle dialog);
int16_t SaveEventTickDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeEventTickDialog(DialogDataHandle dialog);
int16_t DrawEventTickLengthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t IncrementEventTickLengthCounter(DialogDataHandle dialog, int16_t item, int16_t direction);
// The side menu (91): two items of 40 x 22 pixels, item n drawn as icon n of 'SICN' 5030 (5040 while the
// chart's axes are switched), centred.
void InstallWhichSidePopup(MenuRef menu);
void DrawWhichSidePopup(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
void GetWhichSidePopupSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);
