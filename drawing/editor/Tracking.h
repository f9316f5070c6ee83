// Tracking.h - the record of a mouse tracking in the drawing editor and the geometry the element classes
// ask of it while they create and resize elements.
//
// | function                        | status                                                | built by       |
// |---------------------------------|-------------------------------------------------------|----------------|
// | TrackerRec, CurrentTracker      | built (the record and the global)                     |                |
// | NewTrackerObject                | built                                                 |                |
// | MakePlainGraphic                | built                                                 |                |
// | LPointToRectQuad                | built                                                 |                |
// | MakeSquare, MakeProportional    | built                                                 |                |
// | TrackMouse, ResizeTracker       | built                                                 |                |
// | EditingComplexObject            | built                                                 |                |
// | TrackTable                      | built                                                 |                |
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstddef>

#pragma pack(push, 2)
// The state of one mouse tracking (356 bytes). The byte switches come first, then the tracked image (a whole
// element, drawn and reshaped by its class while the mouse moves) and a saved copy of the element resized.
struct TrackerRec {
    uint8_t corner;             //   0 0-3 the quadrant dragged (0 top-left, 1 top-right, 2 bottom-left,
                                //     3 bottom-right); 4 a line's start, 5 its end
    uint8_t creating;           //   1 a new element is being drawn
    uint8_t moving;             //   2 elements are being dragged (also a corner edit's mode byte)
    uint8_t noGrid;             //   3 the tracking does not snap to the grid
    uint8_t square;             //   4 constrain to a square
    uint8_t proportional;       //   5 constrain to the saved element's proportions
    uint8_t constraint;         //   6 0 free, 2 vertical moves only, 3 horizontal moves only, 4 square
    uint8_t noAxisLock;         //   7 the command key does not lock the move to one axis
    int16_t pointIndex;         //   8
    ElementRec image;           //  10 the tracked image
    ElementRec saved;           // 138 the element being resized, as it was
    LargePointRec anchor;       // 266 the point of the last step (start point at first)
    LargePointRec current;      // 274 the latest mouse point, snapped and constrained
    LargeRectRec startRect;     // 282 the starting rectangle; TrackMouse keeps the extent before its last
                                //     step here (the feedback to erase)
    LargeRectRec currentRect;   // 298 the tracked extent
    Handle ownData;             // 314 the resized element's own data handle (the image reshapes a copy)
    uint32_t userPtr;           // 318 free for the caller
    ProcPtr constrainProc;      // 322 TrackConstrainProc: after every size step
    ProcPtr leaveProc;          // 326 TrackLeaveProc: at every poll; non-zero, the mouse is over another window
    ProcPtr dropProc;           // 330 TrackDropProc: once the mouse left; non-zero ends the tracking
    uint8_t drawFirst;          // 334 draw the image once before tracking starts
    uint8_t noFinalInval;       // 335 no invalidation of the extent when the tracking ends
    LargePointRec startPoint;   // 336 the mouse point where the tracking started, unchanged
    ProcPtr statusProc;         // 344 TrackStatusProc: after every move
    LargePointRec sparePoint;   // 348 an arc's centre of rotation while an end is dragged
};
static_assert(offsetof(TrackerRec, image) == 10 && offsetof(TrackerRec, ownData) == 314);
static_assert(offsetof(TrackerRec, drawFirst) == 334 && offsetof(TrackerRec, sparePoint) == 348);
static_assert(sizeof(TrackerRec) == 356);
#pragma pack(pop)

// The callbacks a caller may install (by ProcedureID). Points are window-local pixels.
using TrackConstrainProc = void(TrackerRec* tracker);
using TrackLeaveProc = int16_t(DocWindow window, Point local);
using TrackDropProc = int16_t(DocWindow window, TrackerRec* tracker, Point local, int16_t left);
using TrackStatusProc = void(DocWindow window, TrackerRec* tracker);

// The tracking in progress, null otherwise; the drawing window's update draws its image last.
extern TrackerRec* CurrentTracker;

// Follows the mouse while the button is down: the mouse point (snapped to the grid unless noGrid, or the
// option key once seen) moves currentRect by the dragged corner or whole (ResizeTracker); the image's class
// recomputes the image (kMsgSize) and the feedback is invalidated and redrawn at once. The shift key at the
// first move asks for a square (unless proportional), the command key for a lock to the axis of the larger
// first move (unless noAxisLock); the constraint then holds for the whole drag. The caller has set the
// image's class, anchor (the click, large units), currentRect and startRect, and the callbacks it wants.
// Answers 1 when the mouse was released away from where it started, 0 otherwise and when a drop ended it.
int16_t TrackMouse(DocWindow window, TrackerRec* tracker);
// Moves currentRect by current - anchor (after copying it into startRect): whole when moving, else the
// dragged corner (0 and 4 top-left, 1 top-right, 2 bottom-left, 3 and 5 bottom-right).
void ResizeTracker(DocWindow window, TrackerRec* tracker);
// The loop of the table charts' drag boxes: the image's class draws an outline of the image's defRect
// (kMsgDraw, with the pen in exclusive-or, so that drawing it again at the same place takes it away),
// moves defRect as the mouse goes (kMsgSize, with the tracker; no grid, no constraints), and at the release,
// after the last outline was taken away, marks what the window must redraw (kMsgInvalidate). Nothing is
// redrawn through the window while the mouse moves. The leave and drop callbacks act as in TrackMouse.
// Answers 1 when the mouse was released away from where it started, 0 otherwise and when a drop ended it.
int16_t TrackTable(DocWindow window, TrackerRec* tracker);
// 1 for the images whose classes redraw more than their extent (corner, arc and curve editors, dragged
// outlines, a polygon being drawn): the tracking invalidates the whole drawing area for them.
uint8_t EditingComplexObject(const TrackerRec* tracker);

// Clears the record and gives the tracked image the plain tracking style (MakePlainGraphic).
void NewTrackerObject(TrackerRec* tracker);
// The plain tracking style: no fill (fill pattern 1), line pattern 7, colour indexes 1 on 0, a pen of a
// quarter point (64 in 1/256 point), no blend, dash or shadow; the other fields keep their values. A frame
// that lets what it is dragged over show through. Answers graphic.
GraphicElement* MakePlainGraphic(GraphicElement* graphic);

// The quadrant of r in which p lies: 0 left-top, 1 right-top, 2 left-bottom, 3 right-bottom. The centre is
// the midpoint of the normalised rectangle; a point on a centre line counts as right or bottom.
int16_t LPointToRectQuad(const LargePointRec* p, const LargeRectRec* r);

// Set the image's defining rectangle from the current rectangle with the corner opposite the dragged one
// fixed. MakeSquare: both sides become the smaller signed side of currentRect. MakeProportional: the saved
// element's bounds scaled by the width ratio when the drag is narrower than high, else by the height ratio.
// A corner other than 0-3 leaves currentRect (square) or the saved bounds (proportional).
void MakeSquare(TrackerRec* tracker);
void MakeProportional(TrackerRec* tracker);
