// Frame3D.h - the frame every three-dimensional chart build runs its own series in: the common back (what
// must be rebuilt, the 3-D globals, the copies of the tick lists, the projection, the walls with their
// grids, the back axis lines and the tick lines) and the common front (the axis lines in front of the data,
// then the 3-D tick labels moved to the end of the display list, or to its start for the tick lines judged
// to lie behind the chart). Elements are drawn in display-list order: this order is the painter's order,
// and nothing is sorted by depth afterwards.
//
// | function                                        | status | built by |
// |-------------------------------------------------|--------|----------|
// | Build3dCommonBack, Build3dCommonFront           | built  |          |
// | LabelMoveToBackFlags, Build3dChartOver          | built  |          |
#pragma once

#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>

// Bit n set when the labels of tick line n go to the back of the display list (set by the tick lines).
extern int32_t LabelMoveToBackFlags;

// Sets the rebuild-all bit of theDirty when the general or axis flags changed, the 3-D option flags 0x1F0
// changed, or part 1, 2 or 55 is dirty; then the memory check, Init3dGlobals, Set3dTickListInfo,
// InitUser3dToLarge and Build3dBackPlanes. 0, 2000 when memory is short, or the first non-zero status.
OSErr Build3dCommonBack();
// The front axis lines, then the labels of parts 269-271 moved to the end of the display list (or to its
// start when their tick line's bit of LabelMoveToBackFlags is set). 0 or the status of the axis lines.
OSErr Build3dCommonFront();

// The whole build of a 3-D chart type around its series: the memory check, the common back, then build()
// or, when there is a last build to copy from (TheOldChart) and neither the rebuild bit nor any of the
// |count| parts is dirty, the last build's elements of the parts in |reused| (ending in 0); then the common
// front and the memory check again. 0, 2000 when memory is short (or an element could not be made), or
// the first failing status.
OSErr Build3dChartOver(OSErr (*build)(), const int16_t* parts, size_t count, const int16_t* reused);
