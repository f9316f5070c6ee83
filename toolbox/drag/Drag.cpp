// Drag.cpp - drags: their items and flavours, the handlers of the windows, and TrackDrag's loop over the
// live pointer (one poll a tick: the headless display plays a scripted gesture at each poll).
#include "toolbox/drag/Drag.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

// Holds drags as items with typed flavours and carries each from its start to a drop on a window,
// in a folder or in another application. TrackDrag runs a whole gesture: it polls the pointer,
// tells the tracking handlers what it passes over, then offers the drop to the receive handlers.
// Drops from the desktop are built into drags by the DragReceiveDesktop functions and go through a
// shorter form of that sequence. Live drags and both handler lists are static and shared; calls
// given a drag look it up among the live ones before reading it. Handlers and send procedures can
// call back into this code, so windows, handlers and flavours are looked up again after they run.
struct OpaqueDragRef {
    struct Flavor {
        FlavorType type = 0;
        FlavorFlags flags = 0;
        // False marks a promise the sender has yet to fill. It is separate from data being empty,
        // since a flavour may really hold zero bytes.
        bool hasData = false;
        std::vector<uint8_t> data;
    };
    struct Item {
        // The sender's own number and the key for lookups; it need not match the item's place in
        // the list.
        DragItemRef ref = 0;
        Rect bounds = {0, 0, 0, 0};
        std::vector<Flavor> flavors;
    };
    // Kept in the order added, which is what the one-based index of GetDragItemReferenceNumber
    // counts.
    std::vector<Item> items;
    DragSendDataUPP sendProc = nullptr;
    void* sendRefCon = nullptr;
    // The image and mask are kept as handles only; disposing of the drag does not dispose of them.
    PixMapHandle image = nullptr;
    RgnHandle imageMask = nullptr;
    Point imageOffset = {0, 0};
    DragImageFlags imageFlags = 0;
    DragBehaviors behaviors = kDragBehaviorZoomBackAnimation;
    // Worked out anew at each tracking step; kDragHasLeftSenderWindow is the one bit carried from
    // step to step.
    DragAttributes attributes = 0;
    // The modifiers now, at the press and at the release. The first two start without the button
    // bit of the event.
    int16_t modifiers = 0, downModifiers = 0, upModifiers = 0;
    // All are global points. mouse and pinned move together at each tracking step; SetDragMouse
    // changes pinned alone.
    Point origin = {0, 0}, mouse = {0, 0}, pinned = {0, 0};
    std::string dropFolder;   // a drop outside: the folder it landed in, empty for none
    // The highlight shown: the window whose port it is drawn in and the frame inverted there.
    WindowRef hiliteWindow = 0;
    // Owned by the drag and null while no highlight shows. HideDragHilite inverts it again and
    // disposes of it.
    RgnHandle hiliteFrame = nullptr;
};

namespace {

// The pair of proc and window identifies an installed handler; refCon is only passed along.
struct Handler {
    void* proc = nullptr;   // a DragTrackingHandlerUPP or DragReceiveHandlerUPP
    WindowRef window = 0;   // 0: every window
    void* refCon = nullptr;
};

// The list is built at first use, so a call made while other statics are being set up still finds
// it ready.
std::vector<DragRef>& LiveDrags()
{
    static std::vector<DragRef> drags;
    return drags;
}
std::vector<Handler>& TrackingHandlers()
{
    static std::vector<Handler> handlers;
    return handlers;
}
std::vector<Handler>& ReceiveHandlers()
{
    static std::vector<Handler> handlers;
    return handlers;
}

// Compares the reference with the list and does not look through it, so one already disposed of
// can be tested. Null is not live.
bool Live(DragRef drag)
{
    const auto& drags = LiveDrags();
    return drag && std::find(drags.begin(), drags.end(), drag) != drags.end();
}

// The result points into the drag's vector and holds until an item is added.
OpaqueDragRef::Item* FindItem(DragRef drag, DragItemRef ref)
{
    for (auto& item : drag->items)
        if (item.ref == ref)
            return &item;
    return nullptr;
}

// The result points into the item's vector and holds until a flavour is added to it.
OpaqueDragRef::Flavor* FindFlavor(OpaqueDragRef::Item* item, FlavorType type)
{
    for (auto& flavor : item->flavors)
        if (flavor.type == type)
            return &flavor;
    return nullptr;
}

// The item of ref: badDragRefErr for a drag that is not live, badDragItemErr for no such item.
OSErr ItemOf(DragRef drag, DragItemRef ref, OpaqueDragRef::Item** out)
{
    if (!Live(drag))
        return badDragRefErr;
    *out = FindItem(drag, ref);
    return *out ? OSErr{noErr} : OSErr{badDragItemErr};
}

// The flavour with its data, asking the sender for a promised one.
OSErr Supplied(DragRef drag, DragItemRef ref, FlavorType type, OpaqueDragRef::Flavor** out)
{
    // A flavour that already has its data is handed out at once. The sender is asked for a
    // promised one when its size or data is first wanted, and the answer then stays in the drag.
    OpaqueDragRef::Item* item = nullptr;
    if (OSErr err = ItemOf(drag, ref, &item))
        return err;
    OpaqueDragRef::Flavor* flavor = FindFlavor(item, type);
    if (!flavor)
        return badDragFlavorErr;
    if (!flavor->hasData) {
        if (!drag->sendProc)
            return cantGetFlavorErr;
        // The sender fills the promise by calling SetDragItemFlavorData from inside this call.
        // What counts is whether the data arrived, so its result is not read.
        drag->sendProc(type, drag->sendRefCon, ref, drag);
        // The send procedure may have added flavours (or disposed of the drag): find it again.
        if (!Live(drag))
            return badDragRefErr;
        item = FindItem(drag, ref);
        flavor = item ? FindFlavor(item, type) : nullptr;
        if (!flavor || !flavor->hasData)
            return cantGetFlavorErr;
    }
    *out = flavor;
    return noErr;
}

// One procedure may be installed for several windows and also for window 0. Installing the same
// pair again is refused even with another refCon.
OSErr Install(std::vector<Handler>& list, void* proc, WindowRef window, void* refCon)
{
    if (!proc)
        return paramErr;
    for (const Handler& h : list)
        if (h.proc == proc && h.window == window)
            return duplicateHandlerErr;
    list.push_back(Handler{proc, window, refCon});
    return noErr;
}

// Needs the same window as at installation: removing with window 0 leaves the entries made for
// single windows.
OSErr Remove(std::vector<Handler>& list, void* proc, WindowRef window)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->proc == proc && it->window == window) {
            list.erase(it);
            return noErr;
        }
    return handlerNotFoundErr;
}

// The handlers serving window, its own first, in the order installed.
std::vector<Handler> Serving(const std::vector<Handler>& list, WindowRef window)
{
    // With A installed for every window, B for this one and C for every window, the order returned
    // is B, A, C. The result is a copy, so callers can walk it while handlers come and go.
    std::vector<Handler> out;
    // Over no window even the handlers installed for every window stay silent.
    if (!window)
        return out;
    for (const Handler& h : list)
        if (h.window == window)
            out.push_back(h);
    for (const Handler& h : list)
        if (!h.window)
            out.push_back(h);
    return out;
}

void Track(DragTrackingMessage message, WindowRef window, DragRef drag)
{
    // A handler may remove handlers (a window closing): walk a copy, and skip the ones gone since.
    for (const Handler& h : Serving(TrackingHandlers(), window)) {
        // The list is read afresh for each handler, as is the window's validity below, because the
        // handler before may have changed either.
        const auto& now = TrackingHandlers();
        const bool still = std::any_of(now.begin(), now.end(), [&](const Handler& n) {
            return n.proc == h.proc && n.window == h.window;
        });
        if (still && IsValidWindowRef(window))
            reinterpret_cast<DragTrackingHandlerUPP>(h.proc)(message, window, h.refCon, drag);
    }
}

// The application's window under a global point, 0 over none.
WindowRef WindowUnder(Point where)
{
    // The desk and the menu bar count as no window, whatever FindWindow stored.
    WindowRef window = 0;
    const WindowPartCode part = FindWindow(where, &window);
    return part == inDesk || part == inMenuBar ? WindowRef{0} : window;
}

// The drop on window: its receive handlers in turn until one takes it (noErr) or fails otherwise than by
// refusing; userCanceledErr when every one refused.
OSErr Receive(WindowRef window, DragRef drag)
{
    // A window without receive handlers skips the loop, and the drop ends as refused.
    for (const Handler& h : Serving(ReceiveHandlers(), window)) {
        const OSErr err = reinterpret_cast<DragReceiveHandlerUPP>(h.proc)(window, h.refCon, drag);
        if (err == noErr)
            return noErr;
        if (err != dragNotAcceptedErr)
            return err;
    }
    return userCanceledErr;
}

// Every tracking handler that heard the drag begin hears it end, over the last window it was told of.
void LeaveHandlers(const std::vector<Handler>& entered, DragRef drag)
{
    for (const Handler& e : entered) {
        const auto& now = TrackingHandlers();
        // Only proc is compared: the entry keeps the last window visited, while the handler may
        // have been installed for window 0.
        const bool still = std::any_of(now.begin(), now.end(), [&](const Handler& n) { return n.proc == e.proc; });
        if (still && IsValidWindowRef(e.window))
            reinterpret_cast<DragTrackingHandlerUPP>(e.proc)(kDragTrackingLeaveHandler, e.window, e.refCon, drag);
    }
}

// Inverting the same region twice restores the pixels, so showing and hiding a highlight share
// this. The port in use before is set again afterwards.
void InvertFrame(WindowRef window, RgnHandle frame)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    InvertRgn(frame);
    SetPort(saved);
}

}  // namespace

// The caller owns the new drag and ends it with DisposeDrag. Being in the live list is what makes
// the other calls accept it.
OSErr NewDrag(DragRef* drag)
{
    if (!drag)
        return paramErr;
    *drag = new OpaqueDragRef;
    LiveDrags().push_back(*drag);
    return noErr;
}

OSErr DisposeDrag(DragRef drag)
{
    if (!Live(drag))
        return badDragRefErr;
    // Must come before the drag leaves the list, since HideDragHilite refuses a drag that is not
    // live and the inverted frame would stay on the screen.
    HideDragHilite(drag);
    auto& drags = LiveDrags();
    drags.erase(std::find(drags.begin(), drags.end(), drag));
    delete drag;
    return noErr;
}

// The first flavour given for an unknown ref creates the item. Null data makes a promise, and size
// is then only checked for being negative.
OSErr AddDragItemFlavor(DragRef drag, DragItemRef ref, FlavorType type, const void* data, Size size, FlavorFlags flags)
{
    if (!Live(drag))
        return badDragRefErr;
    if (size < 0)
        return paramErr;
    OpaqueDragRef::Item* item = FindItem(drag, ref);
    if (!item) {
        drag->items.push_back(OpaqueDragRef::Item{ref, {0, 0, 0, 0}, {}});
        // Taken after the push, because growing the vector may move the items.
        item = &drag->items.back();
    }
    if (FindFlavor(item, type))
        return duplicateFlavorErr;
    OpaqueDragRef::Flavor flavor;
    flavor.type = type;
    flavor.flags = flags;
    if (data) {
        flavor.hasData = true;
        // The bytes are copied, so the caller's buffer may go as soon as this returns.
        flavor.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
    item->flavors.push_back(std::move(flavor));
    return noErr;
}

// Writes size bytes at offset into an existing flavour, which fills a promise or patches data
// already there. Neither the item nor the flavour is created here.
OSErr SetDragItemFlavorData(DragRef drag, DragItemRef ref, FlavorType type, const void* data, Size size,
                            uint32_t offset)
{
    if (!Live(drag))
        return badDragRefErr;
    if (size < 0 || (size > 0 && !data))
        return paramErr;
    OpaqueDragRef::Item* item = FindItem(drag, ref);
    if (!item)
        return badDragItemErr;
    OpaqueDragRef::Flavor* flavor = FindFlavor(item, type);
    if (!flavor)
        return badDragFlavorErr;
    if (!flavor->hasData)
        flavor->data.clear();
    // The data grow but do not shrink. With 4 bytes held, 3 bytes at offset 6 make 9, and bytes 4
    // and 5 are zero; 2 bytes at offset 0 leave the length at 4.
    if (flavor->data.size() < size_t(offset) + size_t(size))
        flavor->data.resize(size_t(offset) + size_t(size));
    if (size > 0)
        std::memcpy(flavor->data.data() + offset, data, size_t(size));
    // Set even when size is 0, so a sender can fill a promise with empty data.
    flavor->hasData = true;
    return noErr;
}

OSErr CountDragItems(DragRef drag, uint16_t* count)
{
    if (!Live(drag))
        return badDragRefErr;
    // The output pointer may be null; the call then only tells whether the drag is live.
    if (count)
        *count = uint16_t(drag->items.size());
    return noErr;
}

OSErr GetDragItemReferenceNumber(DragRef drag, uint16_t index, DragItemRef* ref)
{
    if (!Live(drag))
        return badDragRefErr;
    // Indexes run from 1 to the count, so 0 is refused before index - 1 could wrap.
    if (index < 1 || index > drag->items.size())
        return badDragItemErr;
    if (ref)
        *ref = drag->items[index - 1].ref;
    return noErr;
}

OSErr CountDragItemFlavors(DragRef drag, DragItemRef ref, uint16_t* count)
{
    OpaqueDragRef::Item* item = nullptr;
    if (OSErr err = ItemOf(drag, ref, &item))
        return err;
    if (count)
        *count = uint16_t(item->flavors.size());
    return noErr;
}

OSErr GetFlavorType(DragRef drag, DragItemRef ref, uint16_t index, FlavorType* type)
{
    OpaqueDragRef::Item* item = nullptr;
    if (OSErr err = ItemOf(drag, ref, &item))
        return err;
    // One-based as for items; the order is that in which the flavours were added.
    if (index < 1 || index > item->flavors.size())
        return badDragFlavorErr;
    if (type)
        *type = item->flavors[index - 1].type;
    return noErr;
}

// Reads the flags without asking the sender, so a handler can look at a promised flavour and leave
// it unfilled.
OSErr GetFlavorFlags(DragRef drag, DragItemRef ref, FlavorType type, FlavorFlags* flags)
{
    OpaqueDragRef::Item* item = nullptr;
    if (OSErr err = ItemOf(drag, ref, &item))
        return err;
    OpaqueDragRef::Flavor* flavor = FindFlavor(item, type);
    if (!flavor)
        return badDragFlavorErr;
    if (flags)
        *flags = flavor->flags;
    return noErr;
}

// The size of a promised flavour is known only once the sender has supplied it, so asking for it
// can run the send procedure.
OSErr GetFlavorDataSize(DragRef drag, DragItemRef ref, FlavorType type, Size* size)
{
    OpaqueDragRef::Flavor* flavor = nullptr;
    if (OSErr err = Supplied(drag, ref, type, &flavor))
        return err;
    if (size)
        *size = Size(flavor->data.size());
    return noErr;
}

OSErr GetFlavorData(DragRef drag, DragItemRef ref, FlavorType type, void* data, Size* size, uint32_t offset)
{
    // On entry *size is the room in data. Null data is allowed with a size of 0, which copies
    // nothing.
    if (!size || *size < 0 || (*size > 0 && !data))
        return paramErr;
    OpaqueDragRef::Flavor* flavor = nullptr;
    if (OSErr err = Supplied(drag, ref, type, &flavor))
        return err;
    const size_t held = flavor->data.size();
    // Holding offset to the length keeps the subtraction below from wrapping. With 10 bytes held,
    // offset 8 and room for 5, 2 bytes are copied and *size becomes 2; offset 12 gives 0.
    const size_t from = std::min<size_t>(offset, held);
    const size_t n = std::min<size_t>(size_t(*size), held - from);
    if (n > 0)
        std::memcpy(data, flavor->data.data() + from, n);
    *size = Size(n);
    return noErr;
}

OSErr SetDragItemBounds(DragRef drag, DragItemRef ref, const Rect* bounds)
{
    if (!Live(drag))
        return badDragRefErr;
    if (!bounds)
        return paramErr;
    // The item must exist already, so bounds are set after its first flavour has been added.
    OpaqueDragRef::Item* item = FindItem(drag, ref);
    if (!item)
        return badDragItemErr;
    item->bounds = *bounds;
    return noErr;
}

OSErr GetDragItemBounds(DragRef drag, DragItemRef ref, Rect* bounds)
{
    OpaqueDragRef::Item* item = nullptr;
    if (OSErr err = ItemOf(drag, ref, &item))
        return err;
    if (bounds)
        *bounds = item->bounds;
    return noErr;
}

OSErr SetDragSendProc(DragRef drag, DragSendDataUPP proc, void* refCon)
{
    if (!Live(drag))
        return badDragRefErr;
    // One procedure serves every promised flavour of the drag; setting another replaces it, and
    // null leaves unfilled promises to fail with cantGetFlavorErr.
    drag->sendProc = proc;
    drag->sendRefCon = refCon;
    return noErr;
}

OSErr SetDragImage(DragRef drag, PixMapHandle image, RgnHandle mask, Point offset, DragImageFlags flags)
{
    if (!Live(drag))
        return badDragRefErr;
    drag->image = image;
    drag->imageMask = mask;
    drag->imageOffset = offset;
    drag->imageFlags = flags;
    return noErr;
}

OSErr ChangeDragBehaviors(DragRef drag, DragBehaviors set, DragBehaviors clear)
{
    if (!Live(drag))
        return badDragRefErr;
    // clear is applied last, so a bit given in both set and clear ends up off.
    drag->behaviors = (drag->behaviors | set) & ~clear;
    return noErr;
}

OSErr GetDragBehaviors(DragRef drag, DragBehaviors* behaviors)
{
    if (!Live(drag))
        return badDragRefErr;
    if (behaviors)
        *behaviors = drag->behaviors;
    return noErr;
}

// Does not return until the button is up or the drag has ended outside. It gives noErr when a
// receiver or an outside folder took the drop, and userCanceledErr when everyone refused.
OSErr TrackDrag(DragRef drag, const EventRecord* event, RgnHandle outline)
{
    if (!Live(drag))
        return badDragRefErr;
    if (!event || !outline)
        return paramErr;
    drag->origin = drag->mouse = drag->pinned = event->where;
    // The button bit is dropped, so handlers see only the keys held.
    drag->downModifiers = drag->modifiers = int16_t(event->modifiers & ~btnState);
    drag->upModifiers = 0;
    drag->dropFolder.clear();
    // The sender is the window under the press. If the press was over none, this is 0 and no later
    // step reports the pointer as inside the sender's window.
    const WindowRef sender = WindowUnder(event->where);
    drag->attributes = sender ? kDragInsideSenderApplication | kDragInsideSenderWindow : 0;

    // Which window the pointer is over, and whose handlers have heard of the drag.
    WindowRef over = 0;
    // Tracking handlers told kDragTrackingEnterHandler, each with the last window it was told of.
    std::vector<Handler> entered;
    // Entries are keyed by procedure, so one serving several windows hears
    // kDragTrackingEnterHandler once per drag. On later windows only its entry changes, which
    // gives the final leave message the last window.
    auto enter = [&](WindowRef window) {
        for (const Handler& h : Serving(TrackingHandlers(), window)) {
            auto it = std::find_if(entered.begin(), entered.end(), [&](const Handler& e) { return e.proc == h.proc; });
            if (it == entered.end()) {
                entered.push_back(Handler{h.proc, window, h.refCon});
                reinterpret_cast<DragTrackingHandlerUPP>(h.proc)(kDragTrackingEnterHandler, window, h.refCon, drag);
            } else {
                *it = Handler{h.proc, window, h.refCon};
            }
        }
        Track(kDragTrackingEnterWindow, window, drag);
    };
    auto leave = [&](WindowRef window) {
        if (!window)
            return;
        Track(kDragTrackingLeaveWindow, window, drag);
    };
    // One poll's work: the drag's state is brought up to date first, so handlers that ask for the
    // mouse, modifiers or attributes see this step's values.
    auto step = [&](const DisplayLiveInputRec& live) {
        drag->mouse = drag->pinned = live.where;
        drag->modifiers = int16_t(live.modifiers);
        const WindowRef now = WindowUnder(live.where);
        // Once set, the has-left bit stays. Moving from the sender to another window of ours gives
        // it with the inside-application bit; coming back adds the inside-window bit to both.
        DragAttributes a = drag->attributes & kDragHasLeftSenderWindow;
        if (now)
            a |= kDragInsideSenderApplication;
        if (now && now == sender)
            a |= kDragInsideSenderWindow;
        else
            a |= kDragHasLeftSenderWindow;
        drag->attributes = a;
        // The old window hears the leave before the new one hears the enter, so a receiver can
        // take down its highlight before the next puts one up.
        if (now != over) {
            leave(over);
            over = now;
            if (over)
                enter(over);
        }
        if (over)
            Track(kDragTrackingInWindow, over, drag);
    };

    // Played at the press point with the button down, so the window under the press hears the drag
    // begin there even if the first poll finds the pointer elsewhere.
    step(DisplayLiveInputRec{event->where, 1, EventModifiers(drag->downModifiers), {}});
    DisplayLiveInputRec live;
    bool handedOut = false;
    OSErr outResult = userCanceledErr;
    for (;;) {
        PresentDrawnWindows();   // the receivers' highlighting shows as it goes
        DisplayReadLiveInput(&live);
        // Done before the button is tested, so the release point is tracked too and over is the
        // window the drop falls on.
        step(live);
        if (!(live.buttons & 1))
            break;
        if (!over && DisplayTakesDragsOut()) {
            // Out of the application's windows with the button held: the desktop's own drag goes on,
            // unless the pointer comes back over one of them first.
            HideDragHilite(drag);
            Boolean back = false;
            outResult = DisplayDragOut(drag, sender, live.where, &back);
            // The handlers have not been told the drag ended and entered is intact, so tracking
            // resumes without a second enter-handler message.
            if (back)
                continue;
            // From here the drag belongs to the desktop, so the handlers hear the end now.
            // Emptying the list makes the LeaveHandlers call at the bottom do nothing.
            LeaveHandlers(entered, drag);
            entered.clear();
            handedOut = true;
            // Read again for the modifiers at the end of the outside drag; the button bit is
            // cleared because the gesture is over.
            DisplayReadLiveInput(&live);
            live.buttons &= ~1u;
            break;
        }
    }
    // The moves and the release the gesture queued belong to the drag: nothing after it sees them.
    WaitMouseUp();
    const EventTypeSpec gesture[] = {{kEventClassMouse, kEventMouseDragged},
                                     {kEventClassMouse, kEventMouseMoved},
                                     {kEventClassMouse, kEventMouseUp}};
    FlushEventsMatchingListFromQueue(GetMainEventQueue(), 3, gesture);
    drag->upModifiers = int16_t(live.modifiers);

    OSErr result = userCanceledErr;
    if (handedOut) {
        // The drop fell in another application, so neither inside bit may remain for a sender that
        // asks after the drag.
        drag->attributes &= ~DragAttributes(kDragInsideSenderApplication | kDragInsideSenderWindow);
        result = outResult;
    } else if (over) {
        result = Receive(over, drag);
    } else {
        std::string folder;
        if (DisplayDropOutside(drag, live.where, &folder)) {
            drag->dropFolder = folder;
            result = noErr;
        } else {
            drag->dropFolder = folder;   // a folder that refused still is where the drop happened
        }
    }
    // The window dropped on hears the drag leave it after its receive handler ran, and every handler
    // that heard the drag begin hears it end.
    if (over && IsValidWindowRef(over))
        leave(over);
    LeaveHandlers(entered, drag);
    // Takes down a highlight that a handler left showing.
    HideDragHilite(drag);
    return result;
}

namespace {

// Null until a procedure is set; refusals are then not passed on.
DesktopDropRefusalProc gRefusalProc = nullptr;

void Refuse(const std::string& what, DesktopDropRefusal why)
{
    if (gRefusalProc)
        gRefusalProc(what, why);
}

// Runs a drag from another application (its items made) over window at where: it enters the window,
// passes over the point once, is received and leaves. The drag is disposed of.
OSErr ReceiveFromOutside(DragRef drag, WindowRef window, Point where, EventModifiers modifiers)
{
    // From another application: it has left its own window and is in none of ours but by arriving here.
    drag->origin = drag->mouse = drag->pinned = where;
    // A drop arrives as one moment, so the press, current and release modifiers are all the same
    // value.
    drag->modifiers = drag->downModifiers = drag->upModifiers = int16_t(modifiers & ~btnState);
    drag->attributes = kDragHasLeftSenderWindow;
    std::vector<Handler> entered;
    for (const Handler& h : Serving(TrackingHandlers(), window)) {
        // A procedure installed both for this window and for every window appears twice in the
        // list but is told of the drag once.
        if (std::none_of(entered.begin(), entered.end(), [&](const Handler& e) { return e.proc == h.proc; })) {
            entered.push_back(Handler{h.proc, window, h.refCon});
            reinterpret_cast<DragTrackingHandlerUPP>(h.proc)(kDragTrackingEnterHandler, window, h.refCon, drag);
        }
    }
    Track(kDragTrackingEnterWindow, window, drag);
    Track(kDragTrackingInWindow, window, drag);
    // A tracking handler may have closed the window just now, in which case the drop counts as
    // refused.
    const OSErr result = IsValidWindowRef(window) ? Receive(window, drag) : OSErr{userCanceledErr};
    if (IsValidWindowRef(window))
        Track(kDragTrackingLeaveWindow, window, drag);
    LeaveHandlers(entered, drag);
    // The callers hand their drag over to this function and must not touch it after the call.
    DisposeDrag(drag);
    return result;
}

}  // namespace

void SetDesktopDropRefusalProc(DesktopDropRefusalProc proc)
{
    gRefusalProc = proc;
}

OSErr DragReceiveDesktopFiles(WindowRef window, Point where, EventModifiers modifiers,
                              const std::vector<std::string>& paths)
{
    if (!IsValidWindowRef(window))
        window = WindowUnder(where);
    DragRef drag = nullptr;
    // NewDrag is reached only with a window to drop on, so this early return has no drag to
    // dispose of.
    if (!window || NewDrag(&drag) != noErr) {
        SysBeep(1);
        return userCanceledErr;
    }
    // Counts the files accepted and numbers their items. Of three paths whose second is a folder,
    // the items are 1 and 2, with no gap.
    DragItemRef ref = 0;
    for (const std::string& path : paths) {
        // Only plain files are offered: a folder, a device, a pipe or a file gone since is refused by name
        // (a device or a pipe would never end a read).
        struct stat st {};
        if (path.empty() || path[0] != '/') {
            Refuse(path, DesktopDropRefusal::NotLocal);
            continue;
        }
        // stat follows symbolic links, so a link is judged by what it points to and a broken one
        // is reported as missing.
        if (::stat(path.c_str(), &st) != 0) {
            Refuse(path, DesktopDropRefusal::Missing);
            continue;
        }
        // Tested before the general check below so that a folder is refused with its own reason.
        if (S_ISDIR(st.st_mode)) {
            Refuse(path, DesktopDropRefusal::Folder);
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            Refuse(path, DesktopDropRefusal::NotAFile);
            continue;
        }
        FSRef file{};
        Boolean isFolder = false;
        HFSFlavor flavor{};
        FSCatalogInfo info{};
        FInfo finder{};
        // The order matters: the path gives the reference, the reference fills the file spec in
        // the flavour, and the spec finds the Finder information. A failure at any stage refuses
        // this path alone.
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &file, &isFolder) != noErr || isFolder ||
            FSGetCatalogInfo(&file, kFSCatInfoNodeFlags, &info, nullptr, &flavor.fileSpec, nullptr) != noErr ||
            FSpGetFInfo(&flavor.fileSpec, &finder) != noErr) {
            Refuse(path, DesktopDropRefusal::Missing);
            continue;
        }
        flavor.fileType = finder.fdType;
        flavor.fileCreator = finder.fdCreator;
        flavor.fdFlags = finder.fdFlags;
        AddDragItemFlavor(drag, ++ref, flavorTypeHFS, &flavor, sizeof flavor, 0);
    }
    // Only when no path was accepted does the drop fail as a whole; otherwise the files that
    // passed go on without the refused ones.
    if (ref == 0) {
        DisposeDrag(drag);
        SysBeep(1);
        return userCanceledErr;
    }
    return ReceiveFromOutside(drag, window, where, modifiers);
}

// Offers one item with the same text in two flavours, UTF-16 and UTF-8, whatever encoding the
// bytes came in.
OSErr DragReceiveDesktopText(WindowRef window, Point where, EventModifiers modifiers, const std::string& bytes)
{
    if (!IsValidWindowRef(window))
        window = WindowUnder(where);
    DragRef drag = nullptr;
    if (!window || bytes.empty() || NewDrag(&drag) != noErr) {
        SysBeep(1);
        return userCanceledErr;
    }
    // UTF-8 as the desktop's text targets promise; bytes that are not are Latin-1, one character each.
    std::u16string text;
    if (!toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text,
                                  true)) {
        // Clears whatever the failed decoding left. Each byte then becomes the character of the
        // same number: E9 turns into U+00E9, which is C3 A9 in the UTF-8 flavour.
        text.clear();
        text.reserve(bytes.size());
        for (unsigned char c : bytes)
            text.push_back(char16_t(c));
    }
    // The same text as 'TEXT' (UTF-8) too: sheets read the first, pages the second.
    std::string utf8;
    toolbox_intl::AppendUTF8FromUTF16(text, utf8);
    // Size counts bytes, two for each UTF-16 unit. Both strings are local, which works because
    // AddDragItemFlavor copies them.
    if (AddDragItemFlavor(drag, 1, FOUR_CHAR_CODE("utxt"), text.data(), Size(text.size() * sizeof(char16_t)), 0) != noErr ||
        AddDragItemFlavor(drag, 1, FOUR_CHAR_CODE("TEXT"), utf8.data(), Size(utf8.size()), 0) != noErr) {
        DisposeDrag(drag);
        SysBeep(1);
        return userCanceledErr;
    }
    return ReceiveFromOutside(drag, window, where, modifiers);
}

namespace {

// Pairs a desktop data type with the flavour offered to the receivers. Several types share one
// flavour, and the order of the table is the order DesktopDataKinds returns.
struct DataKindRec {
    const char* type;
    FlavorType flavor;
};
// A PDF first: it keeps the page as drawn.
constexpr DataKindRec kDataKinds[] = {
    {"application/pdf", FOUR_CHAR_CODE("PDF ")},
    {"image/png", FOUR_CHAR_CODE("PICT")}, {"image/tiff", FOUR_CHAR_CODE("PICT")},
    {"image/jpeg", FOUR_CHAR_CODE("PICT")}, {"image/gif", FOUR_CHAR_CODE("PICT")},
    {"image/bmp", FOUR_CHAR_CODE("PICT")}, {"image/x-bmp", FOUR_CHAR_CODE("PICT")},
    {"image/x-ms-bmp", FOUR_CHAR_CODE("PICT")}, {"image/webp", FOUR_CHAR_CODE("PICT")},
    {"image/jp2", FOUR_CHAR_CODE("PICT")}, {"image/vnd.adobe.photoshop", FOUR_CHAR_CODE("PICT")},
    {"image/x-tga", FOUR_CHAR_CODE("PICT")}, {"image/x-icon", FOUR_CHAR_CODE("PICT")},
    {"image/vnd.microsoft.icon", FOUR_CHAR_CODE("PICT")}, {"image/x-xpixmap", FOUR_CHAR_CODE("PICT")},
    {"image/x-xbitmap", FOUR_CHAR_CODE("PICT")},
    {"video/quicktime", FOUR_CHAR_CODE("MooV")}, {"video/mp4", FOUR_CHAR_CODE("MooV")},
    {"video/webm", FOUR_CHAR_CODE("MooV")}, {"video/ogg", FOUR_CHAR_CODE("MooV")},
    {"video/x-matroska", FOUR_CHAR_CODE("MooV")},
};

}  // namespace

// The whole name must match exactly, so a type with parameters after it is not found. The 0
// returned then means the data cannot be taken.
FlavorType DesktopDataFlavor(const std::string& type)
{
    for (const DataKindRec& kind : kDataKinds)
        if (type == kind.type)
            return kind.flavor;
    return 0;
}

std::vector<std::string> DesktopDataKinds()
{
    std::vector<std::string> kinds;
    for (const DataKindRec& kind : kDataKinds)
        kinds.emplace_back(kind.type);
    return kinds;
}

// PDF and movie bytes are passed on as they came, while images are first converted to a picture.
// The drag is made only after that, so a refused conversion has no drag to dispose of.
OSErr DragReceiveDesktopData(WindowRef window, Point where, EventModifiers modifiers, const std::string& type,
                             const std::string& bytes)
{
    // 256 times 2 to the 20th, or 268,435,456 bytes; data of exactly that size are still taken.
    constexpr size_t kMostDroppedData = size_t(256) << 20;
    if (!IsValidWindowRef(window))
        window = WindowUnder(where);
    const FlavorType flavor = DesktopDataFlavor(type);
    // Reports the reason, beeps and gives the result to return, so each refusal below is one
    // statement.
    const auto refuse = [](const std::string& why) {
        Refuse(why, DesktopDropRefusal::Unreadable);
        SysBeep(1);
        return OSErr{userCanceledErr};
    };
    // These cases beep without a reason being passed to the refusal procedure.
    if (!window || bytes.empty() || !flavor) {
        SysBeep(1);
        return userCanceledErr;
    }
    if (bytes.size() > kMostDroppedData)
        return refuse("the dropped data are larger than 256 MB");
    std::string data = bytes;
    if (flavor == FOUR_CHAR_CODE("PICT")) {
        // The picture's pixels, at its size in points, as a picture of this toolbox.
        GraphicsImportComponent importer = nullptr;
        const OSErr err = GetGraphicsImporterForBytes(bytes.data(), bytes.size(), &importer);
        if (err != noErr)
            return refuse(err == codecBadDataErr ? GraphicsImportRefusal() : "the dropped data are no picture that can be read");
        PicHandle picture;
        const OSErr made = GraphicsImportGetAsPictureInPoints(importer, &picture);
        // Closed before the result is looked at, so the importer is released whether or not the
        // picture was made.
        CloseComponent(importer);
        if (made != noErr || !picture)
            return refuse(made == paramErr ? "at its resolution the picture is more than the 32,767 points a page reaches"
                                           : "no memory for the picture's pixels");
        // The picture's bytes replace the image file's and are copied out, so the handle can be
        // disposed of on the next line.
        data.assign(*Handle(picture), size_t(GetHandleSize(picture)));
        KillPicture(picture);
    }
    DragRef drag = nullptr;
    if (NewDrag(&drag) != noErr) {
        SysBeep(1);
        return userCanceledErr;
    }
    if (AddDragItemFlavor(drag, 1, flavor, data.data(), Size(data.size()), 0) != noErr) {
        DisposeDrag(drag);
        SysBeep(1);
        return userCanceledErr;
    }
    return ReceiveFromOutside(drag, window, where, modifiers);
}

OSErr GetDragAttributes(DragRef drag, DragAttributes* attributes)
{
    if (!Live(drag))
        return badDragRefErr;
    if (attributes)
        *attributes = drag->attributes;
    return noErr;
}

OSErr GetDragModifiers(DragRef drag, int16_t* modifiers, int16_t* mouseDownModifiers, int16_t* mouseUpModifiers)
{
    if (!Live(drag))
        return badDragRefErr;
    if (modifiers)
        *modifiers = drag->modifiers;
    if (mouseDownModifiers)
        *mouseDownModifiers = drag->downModifiers;
    // Stays 0 while TrackDrag is still polling and is filled once the gesture has ended.
    if (mouseUpModifiers)
        *mouseUpModifiers = drag->upModifiers;
    return noErr;
}

OSErr GetDragMouse(DragRef drag, Point* mouse, Point* globalPinnedMouse)
{
    if (!Live(drag))
        return badDragRefErr;
    if (mouse)
        *mouse = drag->mouse;
    if (globalPinnedMouse)
        *globalPinnedMouse = drag->pinned;
    return noErr;
}

OSErr SetDragMouse(DragRef drag, Point globalPinnedMouse)
{
    if (!Live(drag))
        return badDragRefErr;
    // Holds until the next tracking step, which sets the pinned point to the live pointer again.
    drag->pinned = globalPinnedMouse;
    return noErr;
}

OSErr GetDragOrigin(DragRef drag, Point* globalInitialMouse)
{
    if (!Live(drag))
        return badDragRefErr;
    if (globalInitialMouse)
        *globalInitialMouse = drag->origin;
    return noErr;
}

// A noErr with a typeNull descriptor means there is no folder to name: the drop was on a window,
// or nowhere. Otherwise the descriptor holds an FSRef to the folder.
OSErr GetDropLocation(DragRef drag, AEDesc* dropLocation)
{
    if (!Live(drag))
        return badDragRefErr;
    if (!dropLocation)
        return paramErr;
    *dropLocation = AEDesc{typeNull, nullptr};
    if (drag->dropFolder.empty())
        return noErr;
    FSRef ref{};
    Boolean isDirectory = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(drag->dropFolder.c_str()), &ref, &isDirectory) != noErr)
        return noErr;   // the folder is gone: the drop landed nowhere that can still be named
    return AECreateDesc(typeFSRef, &ref, sizeof ref, dropLocation);
}

OSErr InstallTrackingHandler(DragTrackingHandlerUPP handler, WindowRef window, void* refCon)
{
    // The procedure is kept as void* so that tracking and receive handlers share one list type;
    // Track casts it back to this type before calling.
    return Install(TrackingHandlers(), reinterpret_cast<void*>(handler), window, refCon);
}

OSErr RemoveTrackingHandler(DragTrackingHandlerUPP handler, WindowRef window)
{
    return Remove(TrackingHandlers(), reinterpret_cast<void*>(handler), window);
}

OSErr InstallReceiveHandler(DragReceiveHandlerUPP handler, WindowRef window, void* refCon)
{
    return Install(ReceiveHandlers(), reinterpret_cast<void*>(handler), window, refCon);
}

OSErr RemoveReceiveHandler(DragReceiveHandlerUPP handler, WindowRef window)
{
    return Remove(ReceiveHandlers(), reinterpret_cast<void*>(handler), window);
}

// Inverts a band two units wide along the frame, in the window of the current port. The caller
// must therefore have set that port first.
OSErr ShowDragHilite(DragRef drag, RgnHandle hiliteFrame, Boolean inside)
{
    if (!Live(drag))
        return badDragRefErr;
    if (!hiliteFrame)
        return paramErr;
    // A drag shows one highlight at a time, so the old one goes first, even if this call then
    // fails for want of a window.
    HideDragHilite(drag);
    GrafPtr port = nullptr;
    GetPort(&port);
    const WindowRef window = port ? GetWindowFromPort(port) : WindowRef{0};
    if (!window)
        return paramErr;   // a drop highlight belongs to a window
    RgnHandle outer = NewRgn();
    RgnHandle inner = NewRgn();
    CopyRgn(hiliteFrame, outer);
    CopyRgn(hiliteFrame, inner);
    // For a square from 0 to 100, inside gives the band between it and the square from 2 to 98;
    // outside gives the band between the square from -2 to 102 and it.
    if (inside)
        InsetRgn(inner, 2, 2);
    else
        InsetRgn(outer, -2, -2);
    // The band is left in outer, which the drag now owns; inner was needed only for the
    // subtraction.
    DiffRgn(outer, inner, outer);
    DisposeRgn(inner);
    drag->hiliteWindow = window;
    drag->hiliteFrame = outer;
    InvertFrame(window, outer);
    return noErr;
}

// Succeeds without doing anything when no highlight shows, so other functions call it freely
// before they show, drop or dispose.
OSErr HideDragHilite(DragRef drag)
{
    if (!Live(drag))
        return badDragRefErr;
    if (drag->hiliteFrame) {
        // A window closed while the drag ran has taken its highlight with it.
        if (IsValidWindowRef(drag->hiliteWindow))
            InvertFrame(drag->hiliteWindow, drag->hiliteFrame);
        // Disposed of even when the window has gone, and set to null so that a second call does
        // not invert or free it again.
        DisposeRgn(drag->hiliteFrame);
        drag->hiliteFrame = nullptr;
        drag->hiliteWindow = 0;
    }
    return noErr;
}
