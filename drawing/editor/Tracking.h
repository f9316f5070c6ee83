// Tracking.h - the record of a mouse tracking in the drawing editor and the geometry the element classes
// ask of it while they create and resize elements.
//
// | function                        | status                                                | built by       |
// |---------------------------------|-------------------------------------------------------|----------------|
// | TrackerRec, CurrentTracker      | built (the record and the global)                     |                |
// | NewTrackerObject                | built                                                 |                |
// | LPointToRectQuad                | built                                                 |                |
// | MakeSquare, MakeProportional    | least slice: the fixed corner is the start rectangle's | drawing editor |
// |                                 | top-left, the dragged one follows the current point   | (tracking)     |
// | TrackMouse                      | not built                                             | drawing editor |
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
    uint8_t constraint;         //   6 0 free, 2 vertical moves only, 3 horizontal moves only
    uint8_t pad7;               //   7
    int16_t pointIndex;         //   8
    ElementRec image;           //  10 the tracked image
    ElementRec saved;           // 138 the element being resized, as it was
    LargePointRec anchor;       // 266 the point of the last step (start point at first)
    LargePointRec current;      // 274
    LargeRectRec startRect;     // 282
    LargeRectRec currentRect;   // 298
    Handle ownData;             // 314 the resized element's own data handle (the image reshapes a copy)
    ProcPtr callbacks[4];       // 318
    uint8_t drawFirst;          // 334 draw the image once before tracking starts
    uint8_t pad335;             // 335
    int32_t reserved[3];        // 336
    LargePointRec sparePoint;   // 348 an arc's centre of rotation while an end is dragged
};
static_assert(offsetof(TrackerRec, image) == 10 && offsetof(TrackerRec, ownData) == 314);
static_assert(offsetof(TrackerRec, drawFirst) == 334 && offsetof(TrackerRec, sparePoint) == 348);
static_assert(sizeof(TrackerRec) == 356);
#pragma pack(pop)

// The tracking in progress, null otherwise; the drawing window's update draws its image last.
extern TrackerRec* CurrentTracker;

// Clears the record and gives the tracked image the plain graphic attributes of a new element.
void NewTrackerObject(TrackerRec* tracker);

// The quadrant of r in which p lies: 0 left-top, 1 right-top, 2 left-bottom, 3 right-bottom. The centre is
// the midpoint of the normalised rectangle; a point on a centre line counts as right or bottom.
int16_t LPointToRectQuad(const LargePointRec* p, const LargeRectRec* r);

// Set the image's defining rectangle from the current rectangle, the start rectangle's top-left fixed and
// the dragged corner moved so that the shape is a square (the larger side wins) or has the proportions of
// the saved element's defining rectangle (the larger relative change wins). The dragged direction is kept.
void MakeSquare(TrackerRec* tracker);
void MakeProportional(TrackerRec* tracker);
