// ChartEditing.h - what the chart part selection and the chart part drags ask of the drawing editor: the
// drag of the selection, handle hit tests, the fill-tool double click, the small trackers of pie slices and
// rectangles, point handles and the refresh of publishers after a chart was rebuilt.
//
// | function              | status                                                        | built by        |
// |-----------------------|---------------------------------------------------------------|-----------------|
// | SubsSelected          | built                                                         |                 |
// | DragARect             | built (the rectangle's outline dragged as DragARgn drags it)  |                 |
// | SizeARect             | built                                                         |                 |
// | DragPieSlice          | built                                                         |                 |
// | DragElements          | built                                                         |                 |
// | CheckHilited          | built                                                         |                 |
// | CheckForEyeDblClick   | built                                                         |                 |
// | SetPubsAfterChartCalc | built                                                         |                 |
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

#include <cstdint>

// The number of selected elements of the table.
int16_t SubsSelected(ElementTableHandle table);
// Drags the outline of rect from (v, h) (grid snapping unless noGrid): non-zero when it moved, *offset (v, h)
// the move and *touched the start and end places united.
int16_t DragARect(DocWindow window, const LargeRectRec* rect, int32_t v, int32_t h, uint8_t noGrid,
                  LargePointRec* offset, LargeRectRec* touched);
// Resizes *rect from its corner nearest (v, h), the click snapped to the grid unless noGrid, with the
// tracker's constraint code (4 keeps it square): non-zero when it changed, *rect the new rectangle.
int16_t SizeARect(DocWindow window, LargeRectRec* rect, int32_t v, int32_t h, uint8_t noGrid, int16_t constraint);
// Drags the selected elements of table from (v, h), large units: while the mouse is down they are drawn
// where it takes them (snapped to the grid unless option is down) and left out of their old place; on a
// release away from the press the selected unlocked elements move there through their classes (layout
// items only in the layout window), one undo step for the window's own table. Dragged over another
// drawing page the drag goes on there and a release there copies the selection onto that page
// (WindowDrags.h), nothing moving here. 1 when they moved, 0 when nothing is selected, the mouse came back
// where it started or the selection went elsewhere.
int16_t DragElements(DocWindow window, ElementTableHandle table, int32_t v, int32_t h);
// The selected unlocked element of table whose selection handle lies under (v, h) (its hilite drawing is hit
// within its bounds grown by 13 pixels), front-most first; layout items (type 100 on) not while the notebook
// hides them. -1 none.
int16_t CheckHilited(DocWindow window, ElementTableHandle table, int32_t v, int32_t h);
// A double click with the eyedropper, bucket, blend or shadow tool applies the tool at the local point:
// the eyedropper then gives way to the bucket, the bucket to the eyedropper, and every tool but the
// eyedropper to the arrow unless the tool is locked. 1 when a tool acted, else 0 (the last argument is
// not read).
int16_t CheckForEyeDblClick(DocWindow window, const ClickRec* click, Point local, int16_t unused);
// Drags the pie slice at index of the parts table along its mid-angle ray, out of or back into its pie, and
// stores where it was dropped as the slice's explode distance (exception: as a per-point exception of a
// multi-pie's slice): non-zero when it moved. The slice's chart is the engine's current chart.
int16_t DragPieSlice(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h, int16_t exception);
// Refreshes the publishers of table (the window's page) after a chart was rebuilt: each publisher, also
// inside groups, whose bounds meet the window's pending invalid area is sent kMsgUpdatePublisher with an
// ElementTrackRec naming the table and the publisher's index. Nothing when no invalidation is pending.
void SetPubsAfterChartCalc(DocWindow window, ElementTableHandle table);
