// ElementTables.h - what the rest of the program asks of the drawing editor about whole element tables:
// the class procedure of each element type, disposing of tables, their memory and bounds.
//
// | function                                 | status                                   | built by       |
// |------------------------------------------|------------------------------------------|----------------|
// | ToolToClass                              | built                                    |                |
// | DeleteATable, GetTableMemory, TableLRect | built                                    |                |
// | ExpandForPen, ExpandBound, ObjectsBound, | built                                    |                |
// | TableTo                                  |                                          |                |
// | ExpandForShadow, ExpandForQuartzShadow   | built                                    |                |
// | CheckForLocks, MoveATable, ShiftObject   | built                                    |                |
// | OffsetATable                             | built                                    |                |
// | WindowDrawingTable                       | built                                    |                |
// | DeleteElements, DeleteOneObject          | built                                    |                |
// | AlignObjects, AlignToGrid                | built                                    |                |
// | RenumberDrawingElements                  | built                                    |                |
// | NumberDrawingElements                    | built                                    |                |
#pragma once

#include "drawing/core/ElementTable.h"

struct ElementTrackRec;

// The class procedure (its id) of an element type or of the drawing tool that makes it: ChartClass,
// Chart3DClass and MultiChartClass for charts (10, 18, 50), UnChartClass for unlinked charts (41, 42, 51),
// TXClass and TXBulletClass for text (34, 49), MasterClass for master items (100-105), ProtoClass for
// prototype items (120-125) and each drawing element's class; 0 for every other value (among them the
// arrow 0, the magnifier 32, the pen 39 and the attribute tools 44-47).
void ToolToClass(int16_t type, ProcPtr* out);

// Disposes of the table's lists, every element (each gets kMsgDelete from its class first, with an
// ElementMsgRec; what the class leaves in the element's data and sub-table fields is freed here: member and
// parts tables recursively) and the table itself; 1. Nothing for a null table. A damaged table is disposed
// of as far as it can be read: every slot once, every handle at most once, a nested table that holds
// itself never entered again.
int16_t DeleteATable(DocWindow window, ElementTableHandle table, int16_t flag);
// Adds to *total the bytes of the table, its poly list and, per element, its parts and member tables
// (recursively) or its data handle. noErr, or kElemTableDamaged (the walk ends there).
OSErr GetTableMemory(DocWindow window, ElementTableHandle table, int32_t* total);
// The bounds of the counted elements (every element, or the selected ones only) with their graphic shadows,
// walked back to front: -1 when none is counted, 0 for one, 1 for more. *out is always written: (0, 0, 0,
// 0) when none is counted. *index (when given) receives the back-most counted element; it means nothing
// when the result is -1. Shadows: kind 1 through ExpandForShadow, kind 3 through ExpandForQuartzShadow;
// pens are not included. Elements with text attributes (kElemFlagText) carry no graphic shadow. A damaged
// display list is walked as far as it can be read.
int16_t TableLRect(DocWindow window, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly,
                   int16_t* index);
// Grows r by half the pen width (large units, integer halving) on every side.
void ExpandForPen(LargeRectRec* r, int16_t penWidth);
// An element's bounds as they are drawn: symbols, labels and shape symbols (11, 17, 31) grown by their text
// shadow when they have one, nothing else; every other element grown by its graphic shadow (kind 1 or 3)
// and its pen.
void ExpandBound(const ElementRec* element, LargeRectRec* r);
// As TableLRect (the same results, the same zero start), but every element contributes ExpandBound of its
// bounds, and an element holding a member or parts table (kElemFlagGroupTable) the bounds of all its
// members (recursively, selected or not) united with its own bounds. A table that holds itself, or one
// nested beyond kMaxTableNesting, is not entered again.
int16_t ObjectsBound(DocWindow window, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly);
// Moves the elements (the selected ones only, or all) so that their bounds (TableLRect) start at (top,
// left): each unlocked one through its class's kMsgOffset. Nothing when no element is counted.
void TableTo(DocWindow window, ElementTableHandle table, int16_t selectedOnly, int32_t top, int32_t left);
// Grows r on the side each shadow offset (whole points, signed) points to: a positive horizontal offset
// extends the right side, zero or negative the left; a positive vertical offset the bottom, else the top.
void ExpandForShadow(LargeRectRec* r, int16_t h, int16_t v);
// Unites r with its soft shadow: r grown by the blur's reach, (stored blur - 100) x 10 points and 6 points
// more on every side (nothing for a blur of 100 or less), and moved by the offsets (whole points).
void ExpandForQuartzShadow(LargeRectRec* r, int16_t h, int16_t v, uint8_t blur);

// The element table of the window (its state's class data); null when the window has no state. The handle
// is not checked to be an element table.
ElementTableHandle WindowDrawingTable(DocWindow window);

// 1 when an element of the window's table is selected and locked, else 0 (also for a window without a
// table).
int16_t CheckForLocks(DocWindow window);
// Sends kMsgOffset with the request to every element of request->table that is not locked, front-most
// first: the selected ones only, or all with selectedOnly 0. Layout items (type 100 and above) move only in
// the layout window (TemplateWindClass). The request's index names each element in turn and is left at the
// last one; the classes move by the tracker's current point minus its anchor.
void MoveATable(DocWindow window, ElementTrackRec* request, int16_t selectedOnly);
// Moves the elements of the table (every one, or the selected ones only) by v down and h right, large
// units, through their classes as MoveATable sends it: locked elements stay, and layout items move only
// in the layout window.
void OffsetATable(DocWindow window, ElementTableHandle table, int16_t selectedOnly, int32_t v, int32_t h);
// Moves one element by (h, v) large units through its class (a nudge); the class's answer, 0 for an index
// outside the table.
int16_t ShiftObject(DocWindow window, ElementTableHandle table, int16_t index, int32_t h, int32_t v);

// Counters of the numbering pass (GRAPHIC_Count is only cleared).
extern int16_t Total_Count, TX_Count, TXBULLET_Count, GRAPHIC_Count;
// Renumbers the text elements of the table, back to front: text and bullet-text elements and their
// placeholders (34, 49, 121, 122) get the pair (place among the numbered elements, number among their
// kind) in series and category; organisation charts count toward the place. A locked element's pair is
// kept negative (its magnitudes kept, so repeated passes leave it as it is). Title placeholders (120) and
// the items a page took from a title master (master kind 100 in the low byte of reserved2) are not
// numbered. 1, or 0 for a damaged table.
int16_t NumberDrawingElements(DocWindow window, ElementTableHandle table);

// Sends kMsgDelete along the display list, back-most first, to every element (selectedOnly 0) or to the
// selected ones that are not locked, with an ElementMsgRec naming the window, the table and the element;
// each next link is read before the delete, which may free the slot. The number of elements whose class
// accepted the delete; 0 for a missing table.
int16_t DeleteElements(DocWindow window, ElementTableHandle table, int16_t selectedOnly);
// Sends kMsgDelete to the element at index alone; value goes in the last two bytes of the message's own
// data (rotateCommand).
void DeleteOneObject(DocWindow window, ElementTableHandle table, int16_t index, int16_t value);

// Alignment bits of AlignObjects: horizontally the first of left, centre, right that is set counts,
// vertically the first of top, centre, bottom; the grid snap comes before either.
enum : int16_t {
    kAlignLeft = 0x1, kAlignCentreH = 0x2, kAlignRight = 0x4,
    kAlignTop = 0x8, kAlignCentreV = 0x10, kAlignBottom = 0x20,
    kAlignToGrid = 0x40,
};
// Sends kMsgAlignToGrid (the element as data) to every selected element of the window's table that is not
// locked.
void AlignToGrid(DocWindow window);
// Aligns the selected unlocked elements of the window's table by their bounds: a lone selected element to
// the page (0, 0, page height, page width), several to their common bounds (TableLRect), each moved through
// its class's kMsgOffset; centring truncates halves toward zero, so an element wider than the reference
// moves left of it. With kAlignToGrid the selection is snapped first (and a lone element then aligns to the
// selection, not the page). The old and new places are invalidated.
void AlignObjects(DocWindow window, int16_t choice);
// Closes a gap in the numbering of one kind: every element of the type among the first count slots (storage
// order) whose second number has a magnitude above threshold has both numbers moved one step toward zero;
// groups' member tables are renumbered too. The number of slots visited; 0 for a missing table.
int16_t RenumberDrawingElements(DocWindow window, ElementTableHandle table, int16_t type, int16_t threshold);
