// AxisTitles.h - what the axis dialogs share: the kind of an axis, and the title of string list 4023 that
// names the axis a dialog edits.
//
// | function                    | status |
// |-----------------------------|--------|
// | FindAxisType, FindTitleIndex| built  |
// | SpiderDialogTitle           | built  |
#pragma once

#include "core/DocList.h"

#include <cstdint>

enum AxisKind : int16_t {
    kAxisKindValue = 1,
    kAxisKindCategory = 2,
    kAxisKindSeries = 3,
    kAxisKindPolarAngle = 4,
    kAxisKindPolarRadius = 5,
};

enum AxisDialogKind : int16_t {
    kAxisDialogTicksGrids = 1,
    kAxisDialogLabels = 2,
    kAxisDialogAxis = 3,
};

// The kind of an axis from its flags.
int16_t FindAxisType(uint32_t axisFlags);
// The index in 'STR#' 4023 of the title naming axis (1-6) for a dialog of dialogKind, from the chart type,
// the general flags and the axis's kind; 0 when none applies or the formats cannot be read. At chart level
// the window's selected chart is made current first.
int16_t FindTitleIndex(int16_t axis, DocWindow window, int16_t dialogKind);
// The title of a spider chart's axis dialog (title: item titleIndex 6 or 10 of 'STR#' 4023): the name of the
// spoke's category (gl_currentOrientation), a space and the title; a name too wide for a dialog dialogWidth
// pixels wide is cut a character at a time and marked as cut ('STR#' 4021 item 23) until the title fits.
// Without category names, or with a name too long to join, the title alone.
void SpiderDialogTitle(const unsigned char* title, int16_t titleIndex, int16_t dialogWidth, unsigned char* out);
