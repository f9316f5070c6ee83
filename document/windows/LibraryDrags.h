// LibraryDrags.h - library items dragged out of their window (onto pages, into other libraries, to another
// place in the same library), and drops received by a library window.
//
// | function                                     | status                                          |
// |----------------------------------------------|-------------------------------------------------|
// | DragLibStuff, makeLibDragImage,              | built                                           |
// | LibraryDragSource, ReceiveLibraryDrop        |                                                 |
// | DragIntoLibrary, DragInLibrary (drawing      | not built: element drags out of a page start    |
// | objects dragged in)                          | nothing yet, so a library takes only its items  |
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
