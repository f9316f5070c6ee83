// LibraryDrags.h - library items dragged out of their window (onto pages, into other libraries, to another
// place in the same library), and drops received by a library window.
//
// | function                                     | status                                          |
// |----------------------------------------------|-------------------------------------------------|
// | DragLibStuff, makeLibDragImage,              | built                                           |
// | LibraryDragSource, ReceiveLibraryDrop        |                                                 |
// | DragIntoLibrary, DragInLibrary (drawing      | built                                           |
// | objects dragged in), a page's elements       |                                                 |
// | dropped on a library ('DAZO')                |                                                 |
//
// The 'QLib' flavour (sender-only, in-process, 6 bytes, this machine's order):
//   OFFSET SIZE FIELD
//      0     4  token of the source library window (its window reference), checked against the open
//               library windows when the drop is received
//      4     2  index of the dragged item, checked against the source library's items
#pragma once

#include "core/DocList.h"
#include "framework/WindowEvents.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr FlavorType kLibraryItemFlavor = FOUR_CHAR_CODE("QLib");

#pragma pack(push, 2)
struct LibDragRec {
    uint32_t token;
    int16_t index;
};
#pragma pack(pop)
static_assert(sizeof(LibDragRec) == 6);

// Drags item index of the library window from the click (window-local point in click->where), outline
// (window coordinates) as what moves. False when the mouse was released before it moved (no drag) or the
// drag could not be made; true when a drag ran and ended without error.
bool DragLibStuff(DocWindow window, RgnHandle outline, int16_t index, const ClickRec* click);
// An off-screen world holding item index's cell as the window draws it; null for a negative index. The
// caller disposes of it (DisposeGWorld).
GWorldPtr makeLibDragImage(DocWindow window, int16_t index);
// The library window and item a drag item's 'QLib' flavour names; false when it has none, or names a
// window that is no open library or an index outside its items.
bool LibraryDragSource(DragRef drag, DragItemRef item, DocWindow* window, int16_t* index);
// A drop on a library window at local: an item of the same library moves before the item under the point
// (or to the end), an item of another library is copied there. dragNotAcceptedErr when nothing was taken.
OSErr ReceiveLibraryDrop(DocWindow window, DragRef drag, Point local);

// Elements of a page dragged over a library window from the local point where they came in: an item-sized
// outline follows the mouse there, the library selecting the item under it. True when the button was
// released inside the window, with *index the item there (-1: none, the end); false when the mouse left it.
bool DragIntoLibrary(DocWindow window, Point local, int16_t* index);
// The tracking of DragIntoLibrary: outline (window coordinates) moves with the mouse from start until the
// release; true with *offset (vertical, horizontal, pixels) moved when it was released inside the window.
bool DragInLibrary(DocWindow window, RgnHandle outline, Point start, Point* offset);
// Stores source's selected elements as a new item of the library window at position (-1: at the end),
// under the name the user gives (NameLibItemDialog). False for a cancel or when nothing could be stored.
bool StoreSelectionInLibrary(DocWindow source, DocWindow library, int16_t position);
