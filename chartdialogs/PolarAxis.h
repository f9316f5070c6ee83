// PolarAxis.h - the polar axis dialog ('DLGI' 4024) of a polar chart's angle axis (axis 1): the arc's start
// and end angles (counters 12 and 15, each with an automatic box 13, 16, and a box labelling that angle,
// 14, 17), the major step and minor divisions (6 and 8, automatic boxes 7 and 9), the reference angle the
// arc is measured from (19), and the way angles grow (21 clockwise, 22 counterclockwise; one of the two is
// on).
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | PolarAxisDialog (ChartOptionDialogs.h)                     | built  |
// | InitPolarAxisDialog, SavePolarAxisDialog,                  | built  |
// | DisposePolarAxisDialog, UpdateAngleAxisAuto,               |        |
// | UpdateFullPartialLabelPositions and the click procedures   |        |
//
// Records: the axis of orientation 1 (-2: its start and end values are the arc's angles in degrees, its
// major step degrees, its automatic flags 0x400 start, 0x800 end, 0x1000 step, 0x2000 divisions) and the
// polar options (part 74: 0x1-0x8 the radial axis's four places on a full circle, 0x10 and 0x20 its two
// places on a partial one, 0x40 and 0x80 the start and end angles labelled, 0x100 angles grow clockwise;
// the reference angle in degrees). A circle is partial while end - start < 360. When a save turns a full
// circle partial, or a partial one full, the radial axis moves to the places the new circle has.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kPolarAxisDialog = 4024;

int16_t InitPolarAxisDialog(DialogDataHandle dialog);
int16_t SavePolarAxisDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposePolarAxisDialog(DialogDataHandle dialog);
// Counters 6, 8, 12, 15 and the four automatic boxes from the stored axis (after a Show rebuilt it).
void UpdateAngleAxisAuto(DialogDataHandle dialog);
// The radial axis's places when the circle changed between full and partial since the dialog opened
// (wasPartial): partial to full takes the full circle's right place (0x8) alone, full to partial both
// partial places (0x10, 0x20); otherwise nothing changes.
void UpdateFullPartialLabelPositions(PolarOptionsRec* options, const AxisRec* axis, bool wasPartial);
// Whether the axis's arc is a partial circle (end - start < 360 degrees).
bool IsPartialCircle(const AxisRec* axis);
