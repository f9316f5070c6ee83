// Chart3D.h - the three-dimensional chart element class: a chart whose projection (where its three axes start
// and how long they are) lives in its three-dimensional options (part 55), so that moving or resizing it
// rescales the options instead of mapping a plot frame. Also the accessors of those options.
//
// | function                                    | status | built by |
// |---------------------------------------------|--------|----------|
// | Chart3DClass, Get3dOpt, Set3dOpt,            | built  |          |
// | New3DResize, Move3D                          |        |          |
//
// Options (144 bytes, Options3dRec): axis lengths at byte 8 (axis 3), 12 (axis 1), 16 (axis 5), large
// coordinates; the projection's origin point at byte 20.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// kMsgHilite, kMsgOffset, kMsgSizeSetup, kMsgResize and kMsgGroupResize of its own, kMsgAlignToGrid answers
// 0 (a three-dimensional chart stays where it is); everything else goes to ChartClass.
int16_t Chart3DClass(int16_t message, DocWindow window, void* data);
// Read and write the chart's options (144 bytes): 0 found, -1 defaulted (reading), a positive error; 1 for
// a chart that is not three-dimensional (nothing read or written).
OSErr Get3dOpt(int16_t chartId, void* options);
OSErr Set3dOpt(int16_t chartId, const void* options);
// Rescales the options when the chart's frame goes from oldRect to newRect; 1.
int16_t New3DResize(DocWindow window, const ElementRec* element, const LargeRectRec* oldRect, const LargeRectRec* newRect);
// Maps the projection's origin from oldRect to newRect.
void Move3D(int16_t chartId, const LargeRectRec* oldRect, const LargeRectRec* newRect, int16_t flag);
