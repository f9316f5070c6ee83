// Lists.h - the List Manager: a grid of cells of bytes shown in a rectangle of a window, drawn and
// highlighted by a list definition, with a selection, clicks and double clicks.
//
// A list definition is a procedure found by its resource number in the List Manager's registry
// (RegisterListDefinition): a list made with LNew for number n calls the procedure registered for n, and
// the 'LDEF' resource of that number, when the application ships one, is only its marker: no code is
// ever read from or written into a resource. CreateCustomList names the procedure itself. Number 0 is the
// standard definition: each cell's text (Mac Roman) drawn from the cell's left, plus 4, at the font's
// baseline, and a selected cell inverted.
//
// Storage: the cells' bytes one after another in the list's cells handle; cellArray holds one 16-bit
// entry per cell (row by row, columns of a row together), its low 15 bits the offset of the cell's bytes
// in cells, bit 15 set when the cell is selected, and one entry more, the end of the last cell's bytes. A
// cell's data is thus at most 32767 bytes in all; LSetCell refuses what would pass that (the list is left
// as it was).
//
// The definition's messages: lInitMsg 0 (made), lDrawMsg 1 (draw the cell in its rectangle, selected or
// not), lHiliteMsg 2 (turn the cell's highlight over), lCloseMsg 3 (the list goes). With drawing off
// (LSetDrawingMode) nothing is drawn until it is turned on again. The List Manager draws no scroll bars:
// the caller scrolls with LScroll and shows its own.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/display/DisplayInput.h"   // EventModifiers
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

using Cell = Point;   // v row, h column, from 0
using ListBounds = Rect;

struct ListRec;
using ListHandle = THandle<ListRec>;

// Selection flags (selFlags).
enum : int8_t {
    lOnlyOne = -128,          // 0x80: at most one cell selected
    lExtendDrag = 64,
    lNoDisjoint = 32,
    lNoExtend = 16,           // shift does not extend the selection
    lNoRect = 8,
    lUseSense = 4,
    lNoNilHilite = 2,         // empty cells are never highlighted
};
enum : int16_t { lInitMsg = 0, lDrawMsg = 1, lHiliteMsg = 2, lCloseMsg = 3 };

using ListDefProcPtr = void (*)(int16_t message, Boolean selected, Rect* cellRect, Cell cell, int16_t dataOffset,
                                int16_t dataLength, ListHandle list);
using ListDefUPP = ListDefProcPtr;
inline ListDefUPP NewListDefUPP(ListDefProcPtr p) { return p; }
inline void DisposeListDefUPP(ListDefUPP) {}
enum : int32_t { kListDefUserProcType = 0, kListDefStandardTextType = 1 };
// A list's click loop: called again and again while the button stays down after a click in the cells;
// false ends the tracking.
using ListClickLoopUPP = Boolean (*)();

struct ListDefSpec {
    int32_t defType;          // kListDefUserProcType: userProc; kListDefStandardTextType: the standard one
    ListDefUPP userProc;
};

#pragma pack(push, 2)
struct ListRec {
    Rect rView;               // where the cells show, window-local
    WindowRef port;           // the list's window
    Point indent;             // not used by the standard definition's drawing beyond its 4-pixel margin
    Point cellSize;           // v height, h width in pixels
    ListBounds visible;       // the cells shown: top row, left column, bottom and right (exclusive)
    int8_t selFlags;
    Boolean lActive;
    Boolean drawIt;
    Boolean hasGrow;
    uint32_t clikTime;        // ticks of the last click
    Point clikLoc;            // where it was (window-local)
    Cell lastClick;           // the cell it hit; (-1, -1) before any
    int32_t refCon;
    Handle userHandle;
    ListBounds dataBounds;    // rows top..bottom - 1, columns left..right - 1 (top and left are 0)
    Handle cells;             // the cells' bytes
    THandle<uint16_t> cellArray;   // offsets and selection bits (see above)
    int16_t definitionID;     // the registry number, or -1 for a custom list
    ListDefUPP listDefProc;   // the definition found when the list was made
    ListClickLoopUPP lClickLoop;   // null: none
};
#pragma pack(pop)

// Registers (or with null removes) the definition of resource number id; paramErr for number 0.
OSStatus RegisterListDefinition(int16_t id, ListDefUPP proc);
ListDefUPP FindListDefinition(int16_t id);   // null when none is registered (0: the standard one)

// A list in window over rView with dataBounds' rows and columns of empty cells; definition theProc from
// the registry (0 the standard one). Null for a window that does not exist, an unregistered definition,
// a negative data size or no memory. The definition hears lInitMsg.
ListHandle LNew(const Rect* rView, const ListBounds* dataBounds, Point cellSize, int16_t theProc, WindowRef window,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert);
OSStatus CreateCustomList(const Rect* rView, const ListBounds* dataBounds, Point cellSize, const ListDefSpec* def,
                          WindowRef window, Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert,
                          ListHandle* outList);
void LDispose(ListHandle list);   // lCloseMsg, then the list's memory

// Rows and columns: count inserted before row (column) number; a number past the end appends. Answer the
// first new number (-1 when nothing was added).
int16_t LAddRow(int16_t count, int16_t rowNum, ListHandle list);
int16_t LAddColumn(int16_t count, int16_t colNum, ListHandle list);
// count 0 deletes every row (column).
void LDelRow(int16_t count, int16_t rowNum, ListHandle list);
void LDelColumn(int16_t count, int16_t colNum, ListHandle list);

// Cell data. Cells outside dataBounds are ignored (LGetCell answers *dataLen 0).
void LSetCell(const void* dataPtr, int16_t dataLen, Cell cell, ListHandle list);
void LClrCell(Cell cell, ListHandle list);
// Copies at most *dataLen bytes and sets *dataLen to the number copied.
void LGetCell(void* dataPtr, int16_t* dataLen, Cell cell, ListHandle list);
// The cell's bytes in the cells handle; offset -1 and length 0 for a cell outside the list.
void LGetCellDataLocation(int16_t* offset, int16_t* len, Cell cell, ListHandle list);

// The selection.
void LSetSelect(Boolean setIt, Cell cell, ListHandle list);
// With next, the first selected cell at or after *cell (row by row); else whether *cell is selected.
Boolean LGetSelect(Boolean next, Cell* cell, ListHandle list);

// Geometry and drawing.
void LRect(Rect* cellRect, Cell cell, ListHandle list);   // the empty rectangle for a cell not shown
void LDraw(Cell cell, ListHandle list);
void LUpdate(RgnHandle updateRgn, ListHandle list);       // every shown cell meeting the region (null: all)
void LSetDrawingMode(Boolean drawIt, ListHandle list);
void LScroll(int16_t dRows, int16_t dCols, ListHandle list);
void LActivate(Boolean act, ListHandle list);

// A click at pt (window-local) with modifiers: selects by the selection flags (only the cell clicked;
// shift extends from the last click, command toggles, unless the flags forbid); answers true for the
// second click on the same cell within the double-click time. While the button stays down the list's
// click loop runs (until it answers false), and in a list without shift or command held the selection
// follows the mouse over the cells; the last click is the cell where the tracking ended.
Boolean LClick(Point pt, EventModifiers modifiers, ListHandle list);
void SetListClickLoop(ListHandle list, ListClickLoopUPP loop);
Cell LLastClick(ListHandle list);

int8_t GetListSelectionFlags(ListHandle list);
void SetListSelectionFlags(ListHandle list, int8_t flags);
int32_t GetListRefCon(ListHandle list);
void SetListRefCon(ListHandle list, int32_t refCon);
ListBounds* GetListDataBounds(ListHandle list, ListBounds* bounds);
ListBounds* GetListVisibleCells(ListHandle list, ListBounds* visible);
Rect* GetListViewBounds(ListHandle list, Rect* view);
WindowRef GetListPort(ListHandle list);
Handle GetListDataHandle(ListHandle list);
