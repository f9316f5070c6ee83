// WindowDrags.h - a drag of elements that leaves its window: the mouse tracking's callbacks that notice
// another window under the mouse and carry the drag on there, and the copy of a window's selection into
// another drawing window where it is dropped.
//
// | function / global                         | status                                           | built by  |
// |-------------------------------------------|--------------------------------------------------|-----------|
// | AreWeInAnotherWindow, DragSomewhereElse,  | built (drawing, layout and background pages,     |           |
// | DragIntoWindow, CopyFromWindToWind,       | chart libraries, and other programs through the  |           |
// | specialTrackerBreak                       | drag layer)                                      |           |
#pragma once

#include "drawing/core/ElementTable.h"

struct TrackerRec;

// Non-zero while every point outside the tracking window counts as another window (the slide sorter sets
// it around its drag of slides).
extern int16_t specialTrackerBreak;

// A tracking's leave procedure: 1 when the local point (of window) lies over another of the program's
// visible windows that takes a drag of elements (a drawing, layout or background page, a chart library),
// over none of the program's windows (the drag may go on to another program), or anywhere outside window
// while specialTrackerBreak is set; 0 over window's own visible region.
int16_t AreWeInAnotherWindow(DocWindow window, Point local);
// A tracking's drop procedure once the mouse has left source: follows the mouse over the other windows; over
// a drawing page the drag goes on there (DragIntoWindow, on a copy of the tracker) and a release there away
// from where the mouse came in copies the source's selection onto that page (CopyFromWindToWind); over a
// chart library a release stores the selection as a new item (DragIntoLibrary, the name asked); over none of
// the program's windows the selection goes on as a drag of the drag layer (DragStuff), answering 1. Back over
// source it answers what the last attempt answered (0 when there was none: the source's tracking goes on);
// a release anywhere else ends the drag with 1. With flag 0 a pending mouse-up also ends it with 1.
int16_t DragSomewhereElse(DocWindow source, TrackerRec* tracker, Point local, int16_t flag);
// Carries a drag on in target from the local point where the mouse came in: the shape jumps to the mouse
// (snapped to target's grid), the tracking runs in target and cannot leave it again. 1 when the mouse was
// released in target's visible area away from where it came in.
int16_t DragIntoWindow(DocWindow target, TrackerRec* tracker, Point local);
// Copies source's selected elements (their charts with their formats and data) into target, their
// top-left at the top-left of the tracker's currentRect (target's large units); target's document becomes
// the current one and target comes to the front. 1 when something was placed, 0 when nothing could be
// collected or placed.
int16_t CopyFromWindToWind(DocWindow source, DocWindow target, TrackerRec* tracker);
