// ObjectTracking.h - the shape changes of the drawing editor that start with a mouse press: creating an
// element with a tool and resizing one by a handle, each run through the tracking loop (Tracking.h).
//
// | function      | status                                                                | built by       |
// |---------------|-----------------------------------------------------------------------|----------------|
// | CreateObject  | least slice: elements drawn as a rectangle or a line, polygons and    | drawing editor |
// |               | curves click by click, text boxes by a click or a drag; no size shown | (creation)     |
// |               | in the status box, elements not renumbered                            |                |
// | ResizeObject  | least slice: elements of the window's own table; no chart axes, no   | drawing editor |
// |               | grid snapping of the rectangle, no undo record                        | (creation)     |
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/ClassMessages.h"

// Creates an element of class cls by a drag from point (window pixels): the tracked image grows from the
// empty rectangle at the press by its bottom-right corner; when the mouse moved the class adds the element
// to the window's table (kMsgCreate). Only lines may be locked to an axis with the command key. Answers the
// tracking's answer. A text box (TXClass) is made by a click too (its class makes the default box) and
// answers 1; with paste it is made at the point without tracking and opens with the clipboard pasted
// (kMsgCreateAndPaste).
int16_t CreateObject(DocWindow window, ClassProc cls, Point point, uint8_t paste);
// Resizes element index of the window's table by the corner nearest the click (large units): the class
// sets up the image (kMsgSizeSetup), the tracking reshapes it, and when the mouse moved the class takes
// the new shape (kMsgResize). 0 when nothing changed or the element cannot be resized.
int16_t ResizeObject(DocWindow window, int16_t index, int32_t clickV, int32_t clickH);
