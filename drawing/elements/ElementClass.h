// ElementClass.h - the root of the drawing element classes: the data records of the element messages, the
// answers every class inherits, and the bounds of an element from its outline.
//
// | function / record                          | status | built by |
// |--------------------------------------------|--------|----------|
// | ElementClass                               | built  |          |
// | UpdateLBounds                              | built  |          |
// | ElementTrackRec, ElementPathRec,           | built  |          |
// | ElementEditRec, RotateCommand              |        |          |
// | SizeSetupFailed, debuggerInstalled         | built  |          |
//
// Every element class hands what it does not handle to its parent and, at the end of the chain, here;
// kMsgUpdatePublisher is answered 0 by every class. The hit test, hilite, delete, rotate and the other
// one-element messages carry an ElementMsgRec (drawing/core/ElementLoop.h); creation, sizing and set-up a
// TrackerRec (drawing/editor/Tracking.h); attribute changes an AttribChangeRec.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGPath.h"

#include <cstdint>

struct TrackerRec;

// The data of kMsgOffset, kMsgSizeSetup, kMsgResize and kMsgGroupResize (in memory only).
struct ElementTrackRec {
    TrackerRec* tracker;
    ElementTableHandle table;
    int16_t index;
    LargePointRec clickPoint;
};

// The data of kMsgGetPath: the element in, a new path out (the receiver makes it, the caller releases it).
struct ElementPathRec {
    ElementRec* element;
    CGMutablePathRef path;
};

// The data of kMsgEdit.
struct ElementEditRec {
    int16_t index;
    LargePointRec clickPoint;
};

// The command of kMsgRotate (ElementMsgRec::rotateCommand).
enum RotateCommand : int16_t {
    kRotateRight = 0,       // a quarter turn clockwise
    kRotateLeft = 1,        // a quarter turn anticlockwise
    kFlipVertical = 2,
    kFlipHorizontal = 3,
    kRotateAsk = 4,         // the editor asks for an angle and sends kRotateToAngle plus it
    kRotateToAngle = 100,   // 100 + an angle of 0-359: set that angle
};

// Set to 1 by a size set-up that could not prepare the tracked copy; the resizing caller clears it before
// sending kMsgSizeSetup and gives up when it is set afterwards.
extern int16_t SizeSetupFailed;
// When set, a size set-up with a bad element reference traps into an attached debugger before failing.
extern int16_t debuggerInstalled;

int16_t ElementClass(int16_t message, DocWindow window, void* data);

// Recomputes the element's bounds: a line's from its end points and arrow heads, any other element's from
// the bounding box of the outline path its class gives (the rotated defining rectangle by default); a
// class that gives no path gets its defining rectangle as it stands.
void UpdateLBounds(DocWindow window, ElementRec* element);
