// WindowClasses.h - the window and dialog class procedures of the framework: the root window class, the
// scrolling and floating windows built on it, and the dialog window class.
//
// | function        | status                                                  | built by                          |
// |-----------------|---------------------------------------------------------|-----------------------------------|
// | WindClass       | built                                                   |                                   |
// | ScrollWindClass | built (ScrollWindows.cpp)                               |                                   |
// | MouseTrackRec   | built                                                   |                                   |
// | ForceUpdate     | built (ScrollWindows.cpp)                               |                                   |
// | FloatWindClass  | built                                                   |                                   |
// | DialogWindClass | built (framework/dialogs/DialogClass.h)                 |                                   |
//
// Parents: ScrollWindClass and FloatWindClass hand what they do not handle to WindClass; WindClass and
// DialogWindClass are roots and answer 0 to what they do not handle.
#pragma once

#include "core/DocList.h"

#include <cstdint>

// The root window class: makes the window and its state record (message 0, a WindowCreationRec), closes
// it, brings a background window forward on a click, activates and deactivates, shows and hides, and
// reacts to size changes.
int16_t WindClass(int16_t message, DocWindow window, void* data);
// The class of every window whose document is larger than its view: two scroll bars (reference values 1
// and 2), the view laid out inside them, the grey surround, line, page and thumb scrolling and automatic
// scrolling (ScrollWindows.h holds the arithmetic). What it does not handle goes to WindClass.
int16_t ScrollWindClass(int16_t message, DocWindow window, void* data);

#pragma pack(push, 2)
// The data of kMsgGetMouse: the directions never to scroll automatically, and the mouse (window-local)
// that the window reads into it.
struct MouseTrackRec {
    int16_t noLeft;
    int16_t noUp;
    Point mouse;
};
#pragma pack(pop)
static_assert(sizeof(MouseTrackRec) == 8);

// Redraws the window's content at once (kMsgDrawContent between BeginUpdate and EndUpdate, the port's
// visible region kept), so that what was invalidated shows before the caller goes on.
void ForceUpdate(DocWindow window);
// The floating palettes' base: no title and no top inset; creation flag 0x100 adds zoom boxes, 0x20
// removes the close box. A click brings the palette forward and answers 0, so the subclass handles it.
int16_t FloatWindClass(int16_t message, DocWindow window, void* data);
// The dialog window class of the dialog toolkit.
#include "framework/dialogs/DialogClass.h"
