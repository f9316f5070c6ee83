// Drag.h - drags of this application's things: a drag holds items, each with data in several flavours
// (four-character types), and TrackDrag runs it while the button is held, telling the windows it passes
// over (their tracking handlers) and giving it, on release, to the window under the pointer (its receive
// handler) or, over none of the application's windows, to the desktop: a backend that runs drags of its own
// takes the drag over as soon as it leaves the application's windows (DragOut; back over one of them the
// toolbox tracks it again), any other is given the release (DropOutside).
//
// Invariants:
//  (1) Items are numbered by the reference the sender gives; AddDragItemFlavor with a new reference adds
//      an item at the end, so items keep the order they were first named in.
//  (2) A flavour added without data is promised: GetFlavorData asks the drag's send procedure for it the
//      first time it is read, and the data then stays (SetDragItemFlavorData).
//  (3) A sender-only flavour (flavorSenderOnly) is never offered outside the application.
//  (4) Handlers are called on the main thread from inside TrackDrag (or DragReceiveDesktopFiles), with
//      the drag's state as it is at that moment; GetDragAttributes, GetDragModifiers, GetDragMouse and
//      GetDropLocation answer what the last step of tracking found.
//
// Files dragged in from the desktop arrive as a drag of another application: one item per file, each with
// one 'hfs ' flavour (HFSFlavor), tracked over the window they were dropped on in one step; text dragged
// in arrives the same way as one item with its 'utxt', and a picture, a PDF document or a movie dragged in as
// data as one item of the flavour its kind gives (DragReceiveDesktopData).
#pragma once

#include "toolbox/Types.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <string>
#include <vector>

struct OpaqueDragRef;
using DragRef = OpaqueDragRef*;
using DragItemRef = uint32_t;
using FlavorType = OSType;
using FlavorFlags = uint32_t;
using DragAttributes = uint32_t;
using DragBehaviors = uint32_t;
using DragImageFlags = uint32_t;
using DragTrackingMessage = int16_t;

enum : FlavorFlags {
    flavorSenderOnly = 0x1,         // only the sending application may read it
    flavorSenderTranslated = 0x2,
    flavorNotSaved = 0x4,
};

constexpr FlavorType flavorTypeHFS = FOUR_CHAR_CODE("hfs ");   // a file: its HFSFlavor

#pragma pack(push, 2)
// The data of an 'hfs ' flavour: the file's type, creator and Finder flags as its Finder information
// gives them (FSpGetFInfo: a file without it has the type its name extension maps to, creator 0), and the
// file itself.
// OFFSET SIZE FIELD
//    0    4  fileType
//    4    4  fileCreator
//    8    2  fdFlags
//   10   70  fileSpec
struct HFSFlavor {
    OSType fileType;
    OSType fileCreator;
    uint16_t fdFlags;
    FSSpec fileSpec;
};
#pragma pack(pop)
static_assert(sizeof(HFSFlavor) == 80);

enum : DragAttributes {
    kDragHasLeftSenderWindow = 0x1,       // the pointer has been outside the window the drag began in
    kDragInsideSenderApplication = 0x2,   // the pointer is over a window of this application
    kDragInsideSenderWindow = 0x4,        // the pointer is over the window the drag began in
};

enum : DragBehaviors {
    kDragBehaviorZoomBackAnimation = 0x1,   // a refused drop animates back to where it began
};

enum : DragImageFlags {
    kDragRegionAndImage = 0x10,   // the outline is shown with the image
};

enum : DragTrackingMessage {
    kDragTrackingEnterHandler = 1,   // the pointer entered the first window this handler serves
    kDragTrackingEnterWindow = 2,
    kDragTrackingInWindow = 3,       // at each step over the window
    kDragTrackingLeaveWindow = 4,
    kDragTrackingLeaveHandler = 5,   // the pointer left the last window this handler serves
};

enum : OSErr {
    badDragRefErr = -1850,        // no such drag (or it was disposed of)
    badDragItemErr = -1851,       // no item of that reference
    badDragFlavorErr = -1852,     // the item has no such flavour
    duplicateFlavorErr = -1853,   // the item has that flavour already
    cantGetFlavorErr = -1854,     // a promised flavour whose sender gave no data
    duplicateHandlerErr = -1855,  // this handler is installed on the window already
    handlerNotFoundErr = -1856,
    dragNotAcceptedErr = -1857,   // a handler's answer: the window does not take this drag
};

// Tracking: called for every message of TrackDrag over window; a dragNotAcceptedErr answer to the
// in-window message marks the window as refusing the drag (the pointer shows it), nothing else.
using DragTrackingHandlerUPP = OSErr (*)(DragTrackingMessage message, WindowRef window, void* refCon, DragRef drag);
// Receiving: the drop on window; noErr when it took the drop.
using DragReceiveHandlerUPP = OSErr (*)(WindowRef window, void* refCon, DragRef drag);
// Supplies a promised flavour: puts its data with SetDragItemFlavorData.
using DragSendDataUPP = OSErr (*)(FlavorType type, void* refCon, DragItemRef item, DragRef drag);

OSErr NewDrag(DragRef* drag);
OSErr DisposeDrag(DragRef drag);

// Adds a flavour to item (the item is made when new). data null: the flavour is promised (invariant 2).
OSErr AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size,
                        FlavorFlags flags);
// The data of a promised (or any) flavour, replacing what it held.
OSErr SetDragItemFlavorData(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size,
                            uint32_t offset);
OSErr CountDragItems(DragRef drag, uint16_t* count);
// The reference of item index (1 to count).
OSErr GetDragItemReferenceNumber(DragRef drag, uint16_t index, DragItemRef* item);
OSErr CountDragItemFlavors(DragRef drag, DragItemRef item, uint16_t* count);
OSErr GetFlavorType(DragRef drag, DragItemRef item, uint16_t index, FlavorType* type);
OSErr GetFlavorFlags(DragRef drag, DragItemRef item, FlavorType type, FlavorFlags* flags);
// The flavour's size, asking the sender for a promised one first.
OSErr GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, Size* size);
// Copies at most *size bytes from offset; *size becomes the bytes copied.
OSErr GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, void* data, Size* size, uint32_t offset);
// Global bounds of the item's outline (an empty rectangle when never set).
OSErr SetDragItemBounds(DragRef drag, DragItemRef item, const Rect* bounds);
OSErr GetDragItemBounds(DragRef drag, DragItemRef item, Rect* bounds);
OSErr SetDragSendProc(DragRef drag, DragSendDataUPP proc, void* refCon);
// The image drawn under the pointer (the drag keeps the references, the caller keeps ownership until
// the drag is disposed of). Shown by backends that draw drags; kept for tests otherwise.
OSErr SetDragImage(DragRef drag, PixMapHandle image, RgnHandle mask, Point offset, DragImageFlags flags);
OSErr ChangeDragBehaviors(DragRef drag, DragBehaviors set, DragBehaviors clear);
OSErr GetDragBehaviors(DragRef drag, DragBehaviors* behaviors);

// Runs the drag from the mouse-down of event, with outline (global) as what the user sees move, until
// the button is released: noErr when the drop was taken, userCanceledErr when it was refused or landed on
// nothing, else a receive handler's error.
OSErr TrackDrag(DragRef drag, const EventRecord* event, RgnHandle outline);

// Files dropped from the desktop at where (global) on window (0, or a window gone since: the window under
// where), the keys held then being modifiers: a drag of one item per plain file of paths (absolute;
// folders, devices, what is gone since and addresses of no local file, which a backend passes as they
// were written, are left out and told to the refusal procedure; items numbered from 1 in the order
// given), each with its 'hfs ' flavour, coming from outside the application (kDragHasLeftSenderWindow
// alone). Its tracking
// handlers hear it enter, pass over the point once and, after the receive handlers, leave. noErr when a
// receive handler took it; userCanceledErr when none did, there was no window or no file (a beep then
// says so); else a receive handler's error.
OSErr DragReceiveDesktopFiles(WindowRef window, Point where, EventModifiers modifiers,
                              const std::vector<std::string>& paths);
// Text dropped from the desktop, as DragReceiveDesktopFiles receives files: one item whose 'utxt' holds
// the bytes read as UTF-8, or as Latin-1 when they are not UTF-8, and whose 'TEXT' holds the same text as
// UTF-8. userCanceledErr for no bytes.
OSErr DragReceiveDesktopText(WindowRef window, Point where, EventModifiers modifiers, const std::string& bytes);

// Data dropped from the desktop (not as a file), as DragReceiveDesktopFiles receives files: one item, without
// bounds, whose flavour the kind (a MIME type) gives: application/pdf its bytes as 'PDF '; a picture
// (image/png, image/jpeg, image/tiff, image/gif, image/bmp and the other kinds DesktopDataFlavor names) a
// 'PICT' of its pixels whose frame is its size in points at its resolution (toolbox/movies'
// GraphicsImportGetAsPictureInPoints); a movie (video/quicktime, video/mp4, video/webm, video/ogg,
// video/x-matroska) its bytes as 'MooV'. Data of no such kind, more than 256 MB of it, or a picture that
// does not read (damaged, too large: see GraphicsImport.h) is refused and told to the refusal procedure
// (Unreadable, with the reason as what), with userCanceledErr and no drag.
OSErr DragReceiveDesktopData(WindowRef window, Point where, EventModifiers modifiers, const std::string& type,
                             const std::string& bytes);
// The flavour data of that kind become ('PDF ', 'PICT' or 'MooV'), 0 for a kind no drop takes.
FlavorType DesktopDataFlavor(const std::string& type);
// Every kind of data a drop takes, in the order a window prefers them.
std::vector<std::string> DesktopDataKinds();

// Why a path dropped from the desktop was left out of the drag (Unreadable: data dropped that could not be
// read; what is then the reason, in words).
enum class DesktopDropRefusal { Missing, Folder, NotAFile, NotLocal, Unreadable };
// Told each path (or address, NotLocal) a desktop drop leaves out, in the order given; null: none told.
using DesktopDropRefusalProc = void (*)(const std::string& what, DesktopDropRefusal why);
void SetDesktopDropRefusalProc(DesktopDropRefusalProc proc);

OSErr GetDragAttributes(DragRef drag, DragAttributes* attributes);
// Each may be null: the keys now, at the mouse-down, at the release (0 until then).
OSErr GetDragModifiers(DragRef drag, int16_t* modifiers, int16_t* mouseDownModifiers, int16_t* mouseUpModifiers);
// The pointer (global) and where the outline is drawn (the pointer unless a handler moved it).
OSErr GetDragMouse(DragRef drag, Point* mouse, Point* globalPinnedMouse);
OSErr SetDragMouse(DragRef drag, Point globalPinnedMouse);
OSErr GetDragOrigin(DragRef drag, Point* globalInitialMouse);
// Where a drop outside the application landed: a typeFSRef of the folder, typeNull when it was no folder
// or the drop was in a window. A copy: the caller disposes of it.
OSErr GetDropLocation(DragRef drag, AEDesc* dropLocation);

// Handlers serve one window, or with window 0 every window. Installing one twice on a window answers
// duplicateHandlerErr.
OSErr InstallTrackingHandler(DragTrackingHandlerUPP handler, WindowRef window, void* refCon);
OSErr RemoveTrackingHandler(DragTrackingHandlerUPP handler, WindowRef window);
OSErr InstallReceiveHandler(DragReceiveHandlerUPP handler, WindowRef window, void* refCon);
OSErr RemoveReceiveHandler(DragReceiveHandlerUPP handler, WindowRef window);

// The drop highlight: a two-pixel frame inside (or outside) the region, drawn by inverting in the current
// port, which must be a window's (else paramErr); HideDragHilite inverts it back. One highlight per drag.
OSErr ShowDragHilite(DragRef drag, RgnHandle hiliteFrame, Boolean inside);
OSErr HideDragHilite(DragRef drag);
