// LibraryItems.h - the serialised element table: a table with its lists and attached handles flattened
// into one handle, as libraries, pictographs and built-in drawings carry it, and rebuilt from it.
//
// | function                         | status                                                               |
// |----------------------------------|----------------------------------------------------------------------|
// | PutHandle, SaveTableToHandle     | built (no temporary-memory fallback: the heap has no such split)     |
// | MakeHandle                       | built                                                                |
// | MakeTableFromHandle              | built: tables of either byte order; class procedures are given from  |
// |                                  | the element types                                                    |
//
// Serialised form: blocks without padding, each an int32 length N (this platform's order) and N bytes.
// A table contributes: (1) the table handle (20-byte header and 128-byte slots; the header's platform byte,
// byte 8 of the first block, names the writer's byte order), (2) its poly list when the header's poly-list
// field is set, (3) its text list when its text-list field is set, (4) for each element in display order:
// its data handle when set (a group's member table, flag 0x10, written as a table recursively), then its
// sub-table recursively when it holds one. Handle fields in the written table keep their old values; the
// reader takes them only as presence marks. A table written in the other byte order is converted block by
// block as it is read: every length, count, display link and poly-list offset is checked after converting.
#pragma once

#include "core/DocList.h"
#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"

// Appends one block (the handle's size, then its bytes); true on success.
Boolean PutHandle(Handle h, FillHandleRec* fill);
// Appends the serialised form of the table; true on success.
Boolean SaveTableToHandle(ElementTableHandle table, FillHandleRec* fill);
// Takes the first block off the front of serialised as a new handle (its length swapped first when swap is
// set); null when the block is longer than what remains or memory runs out.
Handle MakeHandle(Handle serialised, Boolean swap);
// Rebuilds the table at the front of serialised, consuming the blocks it reads: a new table (every
// element unselected, its handles its own, its platform byte this platform's) or null, having freed
// whatever it had built. A table of the other byte order has every block converted on the way. Every length,
// count and link is checked against the bytes present, and every chart part's poly-list offset against
// its table's poly list (a part with a handle of its own is refused too: its points are the list's).
// Chart labels (kElemFlagChartLabel) name the new table as the owner of their text. window and drawingId
// are passed to nested reads.
ElementTableHandle MakeTableFromHandle(Handle serialised, DocWindow window, int16_t drawingId);
