// GeneralLDEF.h - the application's one list definition, shared by every list whose cells its owner draws:
// drawing and highlighting go to a draw and a hilite procedure the owner installs, with centred text and
// an inverted highlight when none is installed.
//
// | function / global                                          | status |
// |------------------------------------------------------------|--------|
// | GeneralLDEFUPP, ldefDrawProc, ldefHiliteProc, ldefHdl      | built  |
// | GetGeneralLDEFUPP, InitLDEF, DisposeLDEFUPP                | built  |
// | SetLDEFDrawNHiliteProc, GeneralLDEF, DrawLDEF, HiliteLDEF  | built  |
//
// A list reaches the definition either as a custom list made with GetGeneralLDEFUPP, or by the number of
// an 'LDEF' resource: InitLDEF checks that the application ships that resource (its marker) and registers
// the definition under its number with the List Manager, so a list made with LNew for that number calls
// it. Nothing is written into the resource: no procedure address is ever stored in resource data.
#pragma once

#include "toolbox/lists/Lists.h"
#include "toolbox/memory/Handles.h"

// The owner's drawing of a whole cell, highlight included.
using LDEFDrawProc = void (*)(int16_t select, Rect* cellRect, int16_t dataOffset, int16_t dataLength, ListHandle list);
// The owner's highlight: value is the list's selection-flags byte.
using LDEFHiliteProc = void (*)(Rect* cellRect, uint8_t value);

extern ListDefUPP GeneralLDEFUPP;
extern LDEFDrawProc ldefDrawProc;
extern LDEFHiliteProc ldefHiliteProc;
extern Handle ldefHdl;

ListDefUPP GetGeneralLDEFUPP();
// 1 when 'LDEF' resID exists: the definition is registered under resID and both procedures installed;
// 0 (and nothing else changed) when it is missing.
int16_t InitLDEF(int16_t resID, LDEFDrawProc draw, LDEFHiliteProc hilite);
void DisposeLDEFUPP();
void SetLDEFDrawNHiliteProc(LDEFDrawProc draw, LDEFHiliteProc hilite);
void GeneralLDEF(int16_t message, Boolean select, Rect* cellRect, Cell cell, int16_t dataOffset, int16_t dataLength,
                 ListHandle list);
void DrawLDEF(int16_t select, Rect* cellRect, int16_t dataOffset, int16_t dataLength, ListHandle list);
void HiliteLDEF(Rect* cellRect, uint8_t value);
