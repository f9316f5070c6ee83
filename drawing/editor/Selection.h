// Selection.h - what the element classes ask of the editor's selection: the stacking order of the selected
// elements, selection handles, and snapping to the grid.
//
// | function                         | status                                              | built by        |
// |----------------------------------|-----------------------------------------------------|-----------------|
// | MoveInPile, Shuffle, SetLock     | built                                               |                 |
// | HilitePoint, HiliteRect,         | built: square or round handles, black with a white   |                 |
// | HiliteLine, HilitePolyLine,      | centre, no shadow                                    |                 |
// | HilitePoly                       |                                                      |                 |
// | LargeToGrid                      | built by the document windows' rulers (Rulers.h)    |                 |
// | ClickATable, UnHiliteAll         | built                                               |                 |
// | HiliteToggle, RemoveHilites      | built                                               |                 |
// | HiliteMany, SelectNewOne,        | built                                               |                 |
// | ProtoIsSelected                  |                                                     |                 |
// | SelectedToNewTable               | built                                               |                 |
// | UngroupOne, UngroupSelected      | built                                               |                 |
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

// Selection bits besides kElemFlagSelected: a fast-symbol element with a selected symbol, and an element in
// point-editing mode (UnHiliteAll clears both with the selection); a pending toggle, which HiliteToggle
// carries out.
constexpr uint32_t kElemFlagPartSelected = 0x4, kElemFlagToggle = 0x8, kElemFlagEditPoints = 0x10000;

// Handle kinds: 8 x 8 pixel squares, except kinds 3 and 6, which are circles; kind 7 is a square 4 pixels
// larger and kind 8 one 2 pixels larger. Erasing a handle invalidates the 24 x 24 pixels around its point.
enum : int16_t { kHandleSquare = 1, kHandleCircle = 3 };

// One handle of the kind at the point, drawn or (erase) erased, in the window being drawn.
void HilitePoint(const LargePointRec* point, int16_t kind, int16_t erase);

// Moves the selected elements of the window's element table to the back (0) or the front (1) of the
// stacking order, keeping their order among themselves, and invalidates them.
void MoveInPile(DocWindow window, int16_t toFront);
// Moves each selected element of the window's table one step towards the front (forward 1) or the back (0)
// of the stacking order, past the unselected element beside it; a selected run moves together, one at an
// end of the pile stays. The moved elements are invalidated.
void Shuffle(DocWindow window, int16_t forward);
// Locks (lock 1) or unlocks the selected elements of the window's table and invalidates them.
void SetLock(DocWindow window, int16_t lock);

// Draws (erase 0) or erases (erase 1) handles on the corners of r, in the window being drawn: top-left,
// bottom-right, top-right, bottom-left. Nothing while a picture is being made (for each drawer here).
void HiliteRect(const LargeRectRec* r, int16_t kind, int16_t erase);
// The same handles on a line's two end points: (top, left) and (bottom, right) of its defining rectangle.
void HiliteLine(const LargeRectRec* line, int16_t kind, int16_t erase);
// The same handles at the centre of each 16-byte item of points (two large points, v then h), offset by
// (dv, dh): a polyline's segment midpoints from its anchor.
void HilitePolyLine(Handle points, int32_t dv, int32_t dh, int16_t kind, int16_t erase);
// Handles of the kind on the points of a point handle (LargePointRec offsets from the anchor (v, h)): on
// every point, only on those of index 1 modulo 3 (everyThird: a Bezier's anchors), or on the midpoints of
// consecutive points (midpoints). A last point equal to the first gets no handle of its own.
void HilitePoly(Handle points, int32_t anchorV, int32_t anchorH, int16_t kind, int16_t everyThird,
                int16_t midpoints, int16_t erase);

// Snaps a large point to the window's grid (document/windows/Rulers.h says how).
void LargeToGrid(DocWindow window, LargePointRec* p);

// The front-most element of the table that accepts a click at the large point: elements whose bounds,
// grown by 13 window pixels, hold the point (layout items, type 100 and above, not while the notebook hides
// layouts) get kMsgClick with the click record copied in; the first that
// answers non-zero is the result and the record (which it may change) is copied back into *click. -1 when
// none accepts it. click may be null.
int16_t ClickATable(DocWindow window, ElementTableHandle table, const LargePointRec* point, ClickRec* click);

// Deselects every element of the table (the window's when table is null) in drawing, template and
// background windows (a split window's drawing pane prepared for it): a selected element gets kMsgUnhilite
// when its bounds meet the update area, and always when it is a text element or a chart; multi-charts are
// deselected through their sub-tables too. With the rulers shown the erasing is clipped to the page area.
// Clears kElemFlagSelected, kElemFlagPartSelected and kElemFlagEditPoints, the one- and several-selected
// bytes, the window's selected chart and DuplicateOffset.
void UnHiliteAll(DocWindow window, ElementTableHandle table);

// Flips the selection of every element of the table that carries kElemFlagToggle (clearing the mark) and
// erases or draws its handles where it meets the update area: a multi-chart's sub-charts are toggled
// instead, the multi-chart staying selected. DuplicateOffset starts again.
void HiliteToggle(DocWindow window, ElementTableHandle table);
// Clears kElemFlagSelected, kElemFlagPartSelected and kElemFlagEditPoints on every element of the table:
// no drawing, no messages, no sub-tables.
void RemoveHilites(DocWindow window, ElementTableHandle table);

// 1 while HiliteMany meets a selected layout placeholder (type 120 or above), else 0.
extern int16_t ProtoIsSelected;

// Draws the handles of every selected element of the table (the window's when table is null) that meets the
// update area and is not being dragged (kElemFlagInDragImage), back to front, and answers how many are selected, the selected sub-charts of multi-charts
// included. A selected chart placeholder of a layout (123-125) met after a layout placeholder becomes
// ProtoChartToUse; when no layout placeholder is selected ProtoChartToUse is -1 afterwards.
int16_t HiliteMany(DocWindow window, ElementTableHandle table);

// Makes the element at index the only selection, after committing the window's pending undo: with the text
// tool (34) and a text class, the class is sent kMsgSelect so that editing starts; otherwise the element is
// flagged selected, a chart becomes the window's selected chart and a master text item (102) is sent
// kMsgSelect. Handles are drawn. 1; 0 for an index outside the table.
int16_t SelectNewOne(DocWindow window, ElementTableHandle table, int16_t index);

// Moves the selected elements of table (back to front, in their order) into newTable, which is grown by
// their number first. Every element is copied into a new slot before any is taken out of table: 1 when
// all were moved; 0 with table untouched (and the copies' slots freed again) when newTable could not take
// them all. A chart's data record is pointed at its new place. A moved element keeps every field: its
// handles and its rendering index belong to it in its new slot.
int16_t SelectedToNewTable(DocWindow window, ElementTableHandle table, ElementTableHandle newTable);

// Dissolves the group at index of the window's table: its members take new slots at the front of the
// window's table, in their order, selected; the group's slot and member table are freed and its area
// invalidated. 1; 0 when index names no group or the window's table could not take every member: the
// members moved so far stay in the window's table and the rest stay in the group (bounds recomputed),
// so no member is lost.
int16_t UngroupOne(DocWindow window, int16_t index);
// Dissolves every selected group of the window's table, back to front, stopping at the first that fails.
void UngroupSelected(DocWindow window);
