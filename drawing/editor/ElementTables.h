// ElementTables.h - what the drawing core needs of the element classes, the drawing editor and the
// dialog toolkit: the class procedure of each element type, the delete message, disposing of whole tables,
// their memory and bounds, and the one-button alert.
//
// The element classes register their procedures by type (SetElementClass); until they do, every type
// has no class procedure. The delete hook is the class message an element gets before its handles are
// freed; the alert hook shows alert 1000 (the toolkit installs it; without it an alert is only counted).
#pragma once

#include "drawing/core/ElementTable.h"

void SetElementClass(int16_t type, ProcPtr proc);   // types 100-105 and 120-125 share one entry each
void ToolToClass(int16_t type, ProcPtr* out);       // 0 for a type without a class
ProcPtr UnChartClass();
ProcPtr ProtoClass();
ProcPtr MasterClass();

using ElementDeleteProc = void (*)(DocWindow window, ElementTableHandle table, int16_t index);
void SetElementDeleteHook(ElementDeleteProc proc);

// Disposes of the table's lists, every element's handles (member and parts tables recursively) and the
// table itself; 1. Nothing for a null table. A damaged table is disposed of as far as it can be read: every
// slot once, every handle at most once, a nested table that holds itself never entered again.
int16_t DeleteATable(DocWindow window, ElementTableHandle table, int16_t flag);
// Adds to *total the bytes of the table, its poly list and, per element, its parts and member tables
// (recursively) or its data handle. noErr, or kElemTableDamaged (the walk ends there).
OSErr GetTableMemory(DocWindow window, ElementTableHandle table, int32_t* total);
// The union of the (selected) elements' bounds with their shadows; *count elements counted. noErr, or
// kElemTableDamaged with the union of the elements met before the damage.
OSErr TableLRect(DocWindow window, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly,
                 int16_t* count);

using OKAlertProc = int16_t (*)(int16_t message);
void SetOKAlertHook(OKAlertProc proc);
int16_t OKAlert(int16_t message);
