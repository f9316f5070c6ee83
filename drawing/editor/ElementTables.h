// ElementTables.h - what the rest of the program asks of the drawing editor about whole element tables:
// the class procedure of each element type, disposing of tables, their memory and bounds.
//
// | function                                 | status                                   | built by       |
// |------------------------------------------|------------------------------------------|----------------|
// | ToolToClass                              | least slice: only unlinked charts, master | drawing editor |
// |                                          | and prototype items have a class          |                |
// | DeleteATable, GetTableMemory, TableLRect | built                                    |                |
#pragma once

#include "drawing/core/ElementTable.h"

// The class procedure (its id) of an element type: UnChartClass for unlinked charts (41, 42, 51),
// MasterClass for master items (100-105), ProtoClass for prototype items (120-125); 0 for any other type
// until the element classes exist.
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
// The union of the (selected) elements' bounds with their shadows; *count elements counted. noErr, or
// kElemTableDamaged with the union of the elements met before the damage.
OSErr TableLRect(DocWindow window, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly,
                 int16_t* count);
