// LibraryDrags.cpp - dragging library items (see the header).
#include "document/windows/library/LibraryDrags.h"

#include "chart/objects/PlotRecords.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/DragHandlers.h"
#include "document/notebook/Undo.h"
#include "document/windows/library/LibraryCollect.h"
#include "drawing/dialogs/SizeDialogs.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowDrags.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "shell/TemplateMenus.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// A library drag carries a single item, so the flavour, the bounds and the drag itself all use
// this one reference.
constexpr DragItemRef kLibraryDragItem = 1;
// Sets none of the kCollect bits (0x08, 0x10, 0x20): the selected elements are collected, with a
// thumbnail and with the elaborate answer.
constexpr int16_t kCollectForLibrary = 5;     // the collection's purpose: a chart library
constexpr int16_t kNoNewItemsMessage = 114;   // the library takes no new items

// The source page a drag item's 'DAZO' names, when it is an open drawing window.
DocWindow NativeSource(DragRef drag, DragItemRef item)
{
    NativeDragRec rec{};
    Size size = Size(sizeof rec);
    // The size must match exactly; a shorter or longer flavour is not read as a NativeDragRec.
    if (GetFlavorData(drag, item, kNativeDragFlavor, &rec, &size, 0) != noErr || size != Size(sizeof rec))
        return 0;
    const DocWindow window = DocWindow(rec.window);
    // The record holds just a window reference, which may no longer be valid, so the window and
    // its state are checked before its drawing table is asked for.
    if (!window || !IsValidWindowRef(window) || !GetWindowState(window) || !IsElementTable(WindowDrawingTable(window)))
        return 0;
    return window;
}

}  // namespace

// Draws the item into an offscreen world the size of its cell and gives that world to the caller,
// who must dispose of it. Null means no picture, which DragLibStuff accepts.
GWorldPtr makeLibDragImage(DocWindow window, int16_t index)
{
    Handle library = WindowLibrary(window);
    const LibItemDescRec* item = LibItem(library, index);
    if (!item)
        return nullptr;
    // Copied out of the library so that the drawing below does not rely on a pointer into the
    // library's handle.
    const LibItemDescRec desc = *item;
    Rect r{};
    GetLibItemRect(window, library, index, &r);
    // Moves the cell to the origin and widens it by a pixel each way: a cell from 100 to 172
    // across becomes 0 to 73.
    OffsetRect(&r, int16_t(-r.left), int16_t(-r.top));
    r.right = int16_t(r.right + 1);
    r.bottom = int16_t(r.bottom + 1);
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 0, &r, nullptr, nullptr, 0) != noErr || !world)
        return nullptr;
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    // The current port and device are remembered here and put back after drawing, or later drawing
    // would land in the offscreen world.
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    EraseRect(&r);
    TemplateDesc cell;
    // The descriptor is copied byte for byte into a TemplateDesc, which works only while the two
    // structures have the same size; the build stops if they differ.
    static_assert(sizeof cell == sizeof desc);
    std::memcpy(&cell, &desc, sizeof cell);
    DrawTheTemplate(&cell, &r, 0);
    SetGWorld(port, device);
    return world;
}

// Turns a press on an item into a drag once the mouse has moved; a plain click returns false
// without creating a drag. The outline is in window coordinates and remains the caller's, since
// only a copy of it is shifted.
bool DragLibStuff(DocWindow window, RgnHandle outline, int16_t index, const ClickRec* click)
{
    if (!click || !LibItem(WindowLibrary(window), index))
        return false;
    Point start = click->where;
    WindowLocalToGlobal(window, &start);
    if (!WaitMouseMoved(start))
        return false;
    DragRef drag = nullptr;
    if (NewDrag(&drag) != noErr)
        return false;
    // The drag carries a window and an index, not the item's contents, so the receiver reads the
    // item from the open library. The sender-only flag keeps the flavour inside this application,
    // where the window reference has a meaning.
    const LibDragRec rec{uint32_t(window), index};
    bool done = false;
    if (AddDragItemFlavor(drag, kLibraryDragItem, kLibraryItemFlavor, &rec, Size(sizeof rec), flavorSenderOnly)
        == noErr) {
        RgnHandle global = NewRgn();
        CopyRgn(outline, global);
        // The window's local origin in global coordinates is the distance to shift: with the
        // origin at 300 across and 200 down, the outline moves by those amounts.
        Point corner{0, 0};
        WindowLocalToGlobal(window, &corner);
        OffsetRgn(global, corner.h, corner.v);
        Rect bounds{};
        GetRegionBounds(global, &bounds);
        SetDragItemBounds(drag, kLibraryDragItem, &bounds);
        GWorldPtr image = makeLibDragImage(window, index);
        // Without an image the drag still goes on, showing the outline region alone.
        if (image)
            SetDragImage(drag, GetGWorldPixMap(image), nullptr, Point{0, 0}, kDragRegionAndImage);
        EventRecord event = click->event;
        event.where = start;
        done = TrackDrag(drag, &event, global) == noErr;
        // The drag goes first because it refers to the image's pixel map; the world is disposed of
        // after it.
        DisposeDrag(drag);
        if (image)
            DisposeGWorld(image);
        DisposeRgn(global);
        return done;
    }
    DisposeDrag(drag);
    return false;
}

// Resolves the record written by DragLibStuff into an open library and an item. The two outputs
// are written only on success, so a caller's starting values survive a false answer.
bool LibraryDragSource(DragRef drag, DragItemRef item, DocWindow* window, int16_t* index)
{
    LibDragRec rec{};
    Size size = Size(sizeof rec);
    if (GetFlavorData(drag, item, kLibraryItemFlavor, &rec, &size, 0) != noErr || size != Size(sizeof rec))
        return false;
    const DocWindow source = DocWindow(rec.token);
    if (!WindowLibrary(source) || !LibItem(WindowLibrary(source), rec.index))
        return false;   // a window that is no open library, or an item it does not hold
    *window = source;
    *index = rec.index;
    return true;
}

bool StoreSelectionInLibrary(DocWindow source, DocWindow library, int16_t position)
{
    unsigned char name[128] = {};
    int16_t templateFlag = 1;
    // Asked before anything is collected, so cancelling the dialog leaves nothing to dispose of.
    if (!NameLibItemDialog(source, library, name, &templateFlag, 0))
        return false;
    Handle charts = nullptr, objects = nullptr, data = nullptr, gather = nullptr, fonts = nullptr;
    PicHandle picture;
    Boolean elaborate = false;
    if (!CollectDrawingData(source, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                            kCollectForLibrary))
        return false;
    // A negative position means the end: with six items it becomes 6. The largest 16-bit value
    // stands in when there is no library header to give a count.
    if (position < 0)
        position = LibHeader(WindowLibrary(library)) ? LibHeader(WindowLibrary(library))->count : int16_t(32767);
    const bool stored = StuffIntoLibrary(library, position, charts, picture, objects, data, gather, fonts, name,
                                         elaborate ? 1 : 0);
    // The collected handles are released whether or not the item was stored, because ownership
    // stays here throughout.
    for (Handle h : {charts, objects, data, gather, fonts})
        if (h)
            DisposeHandle(h);
    if (picture)
        KillPicture(picture);
    return stored;
}

// Follows the mouse within one window until the button is released. True requires a release inside
// the window; on false the offset stays at zero.
bool DragInLibrary(DocWindow window, RgnHandle outline, Point start, Point* offset)
{
    if (offset)
        *offset = Point{0, 0};
    WStateHandle state = GetWindowState(window);
    if (!state || !outline)
        return false;
    Point mouse = start;
    for (;;) {
        // The library selects the item under the mouse and scrolls at its edges.
        MouseTrackRec track{};
        track.mouse = mouse;
        QVSendMessage((**state).classProc, kMsgGetMouse, window, &track);
        if (AreWeInAnotherWindow(window, mouse))
            return false;
        // Tested after the message, so the library has already been told of the last mouse
        // position when the loop ends.
        if (!StillDown())
            break;
        // GetMouse answers in the coordinates of the current port, and the message handler may
        // have changed the port.
        SetPortWindowPort(window);
        GetMouse(&mouse);
    }
    Rect all{};
    GetWindowPortBounds(window, &all);
    if (!PtInRect(mouse, &all))
        return false;
    if (offset)
        *offset = Point{int16_t(mouse.v - start.v), int16_t(mouse.h - start.h)};
    return true;
}

// Tracks an outline of one cell through DragInLibrary and reports the item under the release
// point. True with an index of -1 is a valid drop that hit no item.
bool DragIntoLibrary(DocWindow window, Point local, int16_t* index)
{
    Handle library = WindowLibrary(window);
    if (index)
        *index = -1;
    if (!library)
        return false;
    // An item's rectangle centred on the point, a pixel smaller right and down.
    Rect cell{};
    GetLibItemRect(window, library, 0, &cell);
    const int16_t height = int16_t(cell.bottom - cell.top), width = int16_t(cell.right - cell.left);
    // For a cell 72 high centred on v = 100, the top is 100 - 36 = 64 and the bottom 64 + 72 - 1 =
    // 135.
    const Rect r = {int16_t(local.v - height / 2), int16_t(local.h - width / 2),
                    int16_t(local.v - height / 2 + height - 1), int16_t(local.h - width / 2 + width - 1)};
    RgnHandle outline = NewRgn();
    RectRgn(outline, &r);
    Point moved{};
    const bool dropped = DragInLibrary(window, outline, local, &moved);
    DisposeRgn(outline);
    if (!dropped)
        return false;
    const Point at = {int16_t(local.v + moved.v), int16_t(local.h + moved.h)};
    if (index)
        *index = FindLibItem(window, at);
    return true;
}

// Handles two kinds of item: elements from a drawing window become a new library item, and library
// items are moved or copied. Items of neither kind are passed over, and if nothing is taken the
// drop is reported as not accepted.
OSErr ReceiveLibraryDrop(DocWindow window, DragRef drag, Point local)
{
    Handle library = WindowLibrary(window);
    if (!library)
        return dragNotAcceptedErr;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    if (LibHeader(library)->readOnly) {
        // Drag items are numbered from 1. The alert appears once, and only for page elements;
        // library items are refused without one.
        for (uint16_t i = 1; i <= items; ++i) {
            DragItemRef item = 0;
            GetDragItemReferenceNumber(drag, i, &item);
            if (NativeSource(drag, item)) {
                OKAlert(kNoNewItemsMessage);   // a page's elements were offered to a library that takes none
                break;
            }
        }
        return dragNotAcceptedErr;
    }
    bool taken = false;
    for (uint16_t i = 1; i <= items; ++i) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        // A page's elements: a new item before the one under the point (or at the end); the first such
        // item ends the drop.
        if (const DocWindow page = NativeSource(drag, item)) {
            SetDirty(1);
            CommitUndo(window);
            taken = StoreSelectionInLibrary(page, window, FindLibItem(window, local));
            break;
        }
        DocWindow source = 0;
        int16_t index = -1;
        if (!LibraryDragSource(drag, item, &source, &index))
            continue;
        int16_t target = FindLibItem(window, local);
        if (source == window) {
            // Onto another item: before it; past the items: to the end.
            const int16_t count = LibHeader(library)->count;
            // For A B C D with B dragged past the end, the first move gives A C B D and the
            // second, item 3 before item 2, gives A C D B. The selection then follows B to index
            // 3. If the item is already last, nothing moves and the drop still counts.
            if (target < 0) {
                // Before the last item, then the last item before it.
                if (index != count - 1) {
                    RearrangeLibItem(window, index, int16_t(count - 1));
                    RearrangeLibItem(window, int16_t(count - 1), int16_t(count - 2));
                    LibHeader(library)->selected = int16_t(count - 1);
                }
                taken = true;
            } else {
                // Dropping an item on itself counts as taken even when there is nothing to
                // rearrange.
                taken = RearrangeLibItem(window, index, target) || target == index;
            }
        } else {
            // The copy is written before the test of taken, so it is attempted for each item even
            // after an earlier one succeeded.
            taken = CopyFromLibToLib(source, window, index, target < 0 ? int16_t(32767) : target) || taken;
        }
    }
    return taken ? OSErr(noErr) : OSErr(dragNotAcceptedErr);
}
