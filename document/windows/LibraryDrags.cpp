// LibraryDrags.cpp - dragging library items (see the header).
#include "document/windows/LibraryDrags.h"

#include "chart/objects/PlotRecords.h"
#include "document/windows/LibraryEditing.h"
#include "document/windows/LibraryRecords.h"
#include "document/windows/LibraryWindows.h"
#include "shell/TemplateMenus.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// Carries a library item between windows as a small record of source window and index, not as the
// item's data. DragLibStuff packs that record and tracks the drag under a picture from
// makeLibDragImage. On a drop, ReceiveLibraryDrop has LibraryDragSource check each record against
// the open libraries before the item is moved or copied.
constexpr DragItemRef kLibraryDragItem = 1;

}  // namespace

GWorldPtr makeLibDragImage(DocWindow window, int16_t index)
{
    Handle library = WindowLibrary(window);
    const LibItemDescRec* item = LibItem(library, index);
    if (!item)
        return nullptr;
    // The descriptor is copied out because item points into the library's relocatable block, which
    // may move when the calls below allocate memory.
    const LibItemDescRec desc = *item;
    Rect r{};
    GetLibItemRect(window, library, index, &r);
    OffsetRect(&r, int16_t(-r.left), int16_t(-r.top));
    // Once shifted to the origin, the rectangle gains one column and one row: a cell 60 wide spans
    // 0 to 61 here.
    r.right = int16_t(r.right + 1);
    r.bottom = int16_t(r.bottom + 1);
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 0, &r, nullptr, nullptr, 0) != noErr || !world)
        return nullptr;
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    // The current port and device are kept and set again after drawing; otherwise later drawing
    // would land in the off-screen world.
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    EraseRect(&r);
    TemplateDesc cell;
    static_assert(sizeof cell == sizeof desc);
    std::memcpy(&cell, &desc, sizeof cell);
    DrawTheTemplate(&cell, &r, 0);
    SetGWorld(port, device);
    return world;
}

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
    const LibDragRec rec{uint32_t(window), index};
    bool done = false;
    if (AddDragItemFlavor(drag, kLibraryDragItem, kLibraryItemFlavor, &rec, Size(sizeof rec), flavorSenderOnly)
        == noErr) {
        RgnHandle global = NewRgn();
        CopyRgn(outline, global);
        Point corner{0, 0};
        WindowLocalToGlobal(window, &corner);
        // The outline arrives in window coordinates but the drag is tracked in screen coordinates,
        // so a copy is shifted by the global position of the window's (0, 0). The caller's region
        // stays as it was.
        OffsetRgn(global, corner.h, corner.v);
        Rect bounds{};
        GetRegionBounds(global, &bounds);
        SetDragItemBounds(drag, kLibraryDragItem, &bounds);
        GWorldPtr image = makeLibDragImage(window, index);
        if (image)
            SetDragImage(drag, GetGWorldPixMap(image), nullptr, Point{0, 0}, kDragRegionAndImage);
        EventRecord event = click->event;
        event.where = start;
        done = TrackDrag(drag, &event, global) == noErr;
        DisposeDrag(drag);
        if (image)
            DisposeGWorld(image);
        DisposeRgn(global);
        return done;
    }
    DisposeDrag(drag);
    return false;
}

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

OSErr ReceiveLibraryDrop(DocWindow window, DragRef drag, Point local)
{
    Handle library = WindowLibrary(window);
    if (!library || LibHeader(library)->readOnly || LibHeader(library)->oldFormat)
        return dragNotAcceptedErr;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    bool taken = false;
    for (uint16_t i = 1; i <= items; ++i) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        DocWindow source = 0;
        int16_t index = -1;
        if (!LibraryDragSource(drag, item, &source, &index))
            continue;
        int16_t target = FindLibItem(window, local);
        if (source == window) {
            // Onto another item: before it; past the items: to the end.
            const int16_t count = LibHeader(library)->count;
            if (target < 0) {
                // Before the last item, then the last item before it.
                if (index != count - 1) {
                    // A move goes before its target, so reaching the end takes two. With items A B
                    // C D and index 1, the first gives A C B D and the second puts D before B: A C
                    // D B, with the dragged item last at 3.
                    RearrangeLibItem(window, index, int16_t(count - 1));
                    RearrangeLibItem(window, int16_t(count - 1), int16_t(count - 2));
                    LibHeader(library)->selected = int16_t(count - 1);
                }
                taken = true;
            } else {
                taken = RearrangeLibItem(window, index, target) || target == index;
            }
        } else {
            // The copy stands to the left of the || so that it still runs when an earlier item was
            // already taken.
            taken = CopyFromLibToLib(source, window, index, target < 0 ? int16_t(32767) : target) || taken;
        }
    }
    return taken ? OSErr(noErr) : OSErr(dragNotAcceptedErr);
}
